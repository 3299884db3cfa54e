// The gallery screen of the station and relief-case drawings: every module symbol as its button
// shows it on the top row and, upside down, on the bottom row, and the three relief-case sketches
// of the safety-valve screen.

#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

#include "properties/UTranslate.h"
#include "ui/foundation/CQVZDrawer.h"
#include "ui/foundation/CQVZModuleButton.h"
#include "gallery/UScreenGallery.h"

namespace fp {

namespace {

constexpr int ButtonWidth = 76, ButtonHeight = 57, Spacing = 6, Columns = 10;
constexpr int ReliefWidth = 160, ReliefHeight = 100;

// Paints everything itself, without child widgets. The constructor and paintEvent work out the
// rows separately with the same formula, so a change to the grid has to be made in both or the
// drawing no longer fits the fixed size.
class TQVZDrawingsScreen : public QWidget {
public:
  TQVZDrawingsScreen() {
    // Rounds up to whole blocks of ten pictures with two rows each: 23 pictures would give (23 +
    // 9) / 10 = 3 blocks and so 6 rows.
    const int rows = 2 * ((QVZButtonPictureCount + Columns - 1) / Columns);
    setFixedSize(Spacing + Columns * (ButtonWidth + Spacing),
                 Spacing + rows * (ButtonHeight + Spacing) + ReliefHeight + 2 * Spacing);
    setAutoFillBackground(true);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    TDrawDetails details{&palette(), QPalette::Active, QPalette::ButtonText};
    for (int i = 0; i < QVZButtonPictureCount; ++i) {
      for (int flipped = 0; flipped < 2; ++flipped) {
        const int block = i / Columns;
        const int x = Spacing + (i % Columns) * (ButtonWidth + Spacing);
        // Picture 13 is in block 1, column 3: x is 6 + 3 * 82 = 252, and its flipped copy has y =
        // 6 + 3 * 63 = 195.
        const int y = Spacing + (2 * block + flipped) * (ButtonHeight + Spacing);
        QStyleOptionButton option;
        option.initFrom(this);
        // Set after initFrom, which fills in the rectangle of the whole widget.
        option.rect = QRect(x, y, ButtonWidth, ButtonHeight);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        const TModuleDrawing drawing = ModuleDrawingOfImage(i);
        TQVZModuleDrawer drawer;
        drawer.SetScale(TQVZModuleButton::SymbolScale);
        drawer.DrawComponent(painter, x + ButtonWidth / 2 - 8, y + ButtonHeight / 2, drawing.Kind, drawing.Modifiers,
                             flipped == 1, details);
        painter.drawText(QRect(x + 2, y + 1, 20, 12), Qt::AlignLeft | Qt::AlignTop, QString::number(i));
      }
    }
    const int rows = 2 * ((QVZButtonPictureCount + Columns - 1) / Columns);
    const int top = Spacing + rows * (ButtonHeight + Spacing) + Spacing;
    const struct {
      TReleaseCalcBase Base;
      const char* Caption;
    } cases[] = {{TReleaseCalcBase::rcbMassFlow, trNoop("Mass flow")},
                 {TReleaseCalcBase::rcbExternalHeatSource, trNoop("External heat source")},
                 {TReleaseCalcBase::rcbCompressor, trNoop("Compressor")},
                 {TReleaseCalcBase::rcbInternalHeatSource, trNoop("Internal heat source")}};
    // The four boxes with their gaps end at 6 + 4 * 166 = 670, within the 826 pixels that the ten
    // columns give the widget.
    int x = Spacing;
    for (const auto& c : cases) {
      QStyleOptionButton option;
      option.initFrom(this);
      option.rect = QRect(x, top, ReliefWidth, ReliefHeight);
      style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
      painter.save();
      // The drawer works from the box's own corner. Without the restore below, the shifts would
      // add up and move each following box.
      painter.translate(x, top);
      TSVDrawReleaseType drawer;
      drawer.SetPenWidth(1.51);
      // The caption is translated at each paint, so the table holds only the source texts.
      drawer.DrawComponent(painter, ReliefWidth / 2, ReliefHeight / 2, QString::fromStdString(fp::tr(c.Caption)), c.Base,
                           details);
      painter.restore();
      x += ReliefWidth + Spacing;
    }
  }
};

} // namespace

void RegisterQVZDrawingsGallery() {
  RegisterGalleryScreen("qvz-drawings", [](TGalleryContext&) { return std::make_unique<TQVZDrawingsScreen>(); });
}

} // namespace fp
