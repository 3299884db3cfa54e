/*
 * Builds the two foldable areas of a page and ties the details area to the splitter it lies in.
 * Each builder creates the widgets, names the panel to hide, and lets the minimized and maximized
 * signals set the bar's caption. ConnectDetailsFold listens to the same signals: folding stores
 * the results' height in TDetailsFold, opening reads it back to divide the splitter again.
 */
#include "ui/foundation/CCollapsibleArea.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include "properties/UTranslate.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Keeps a small widget in the top right corner of the one it watches, over its content: the
// conditions' caption row has room there, and the conditions keep their whole width.
class TTopRightCorner : public QObject {
public:
  // As a child of Watched the filter is deleted with it, so the creator need not keep a pointer.
  // Corner is held by reference and must live as long as Watched receives events.
  TTopRightCorner(QWidget& Watched, QWidget& Corner) : QObject(&Watched), FCorner(Corner) {
    Watched.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Resize || Event->type() == QEvent::Show) {
      auto* watched = static_cast<QWidget*>(Watched);
      FCorner.move(watched->width() - FCorner.width(), 0);
      FCorner.raise();
    }
    // The event is passed on, so Watched still handles its own resize and show.
    return QObject::eventFilter(Watched, Event);
  }

private:
  QWidget& FCorner;
};

} // namespace

void TDetailsFold::Minimized(int SelectionPanelHeight) {
  FSelectionHeight = SelectionPanelHeight;
  FCreatePLPlots = false;
}

// The stored height is not cleared; it is 0 until the details have been folded once.
int TDetailsFold::Maximized() {
  FCreatePLPlots = true;
  return FSelectionHeight;
}

// Parent is made without a parent widget, so the caller has to place it in a page; Content moves
// into Client through the layout.
TCollapsibleArea MakeConditionsArea(QWidget* Content) {
  TCollapsibleArea area;
  area.Parent = new QWidget();
  auto* parent = new QVBoxLayout(area.Parent);
  parent->setContentsMargins(0, 0, 0, 0);
  parent->setSpacing(0);
  area.Bar = new QLabel();
  area.Bar->hide();
  parent->addWidget(area.Bar);
  area.Client = new QWidget();
  auto* client = new QHBoxLayout(area.Client);
  client->setContentsMargins(0, 0, 0, 0);
  client->addWidget(Content, 1);
  // The arrow stands in the corner of the conditions, pointing up.
  area.MinMax = new TMinMaxPanel(area.Client);
  area.MinMax->SetMinMaxKind(TMinMaxKind::mmkUp);
  // The arrow is in no layout, so it needs a size of its own: the image with the margin on both
  // sides.
  const int side = TMinMaxArrow::ImageSize + 2 * area.MinMax->ImageMargin();
  area.MinMax->setFixedSize(side, side);
  area.MinMax->SetPanelToHide(area.Client);
  area.MinMax->SetPanelWhenHidden(area.Parent);
  new TTopRightCorner(*area.Client, *area.MinMax);
  parent->addWidget(area.Client);
  // The lambdas copy the label pointer because area is a local that is returned by value. The
  // label is also the connection's context, so the connection ends with it.
  QLabel* bar = area.Bar;
  QObject::connect(area.MinMax, &TMinMaxPanel::minimized, bar, [bar] {
    bar->setText(QStringLiteral("  ") + Q(tr("Operating conditions")));
    bar->show();
  });
  QObject::connect(area.MinMax, &TMinMaxPanel::maximized, bar, [bar] {
    bar->clear();
    bar->hide();
  });
  return area;
}

TCollapsibleArea MakeDetailsArea(QWidget* Content) {
  TCollapsibleArea area;
  area.Parent = new QWidget();
  auto* parent = new QVBoxLayout(area.Parent);
  parent->setContentsMargins(0, 0, 0, 0);
  parent->setSpacing(0);
  area.MinMax = new TMinMaxPanel();
  area.MinMax->SetMinMaxKind(TMinMaxKind::mmkDown);
  area.MinMax->setFixedHeight(TMinMaxArrow::ImageSize + 2 * area.MinMax->ImageMargin());
  auto* bar = new QHBoxLayout(area.MinMax);
  // The right margin keeps the caption out of a strip as wide as the arrow image plus 4.
  bar->setContentsMargins(4, 0, TMinMaxArrow::ImageSize + 4, 0);
  area.Bar = new QLabel();
  bar->addWidget(area.Bar, 1);
  parent->addWidget(area.MinMax);
  area.Client = Content;
  parent->addWidget(Content, 1);
  area.MinMax->SetPanelToHide(Content);
  area.MinMax->SetPanelWhenHidden(area.Parent);
  QLabel* label = area.Bar;
  QObject::connect(area.MinMax, &TMinMaxPanel::minimized, label, [label] { label->setText(Q(tr("Performance"))); });
  QObject::connect(area.MinMax, &TMinMaxPanel::maximized, label, [label] { label->clear(); });
  return area;
}

void ConnectDetailsFold(const TCollapsibleArea& Area, QSplitter& Splitter, TDetailsFold& Fold,
                        std::function<void()> Opened) {
  // The handlers keep plain pointers, so Fold must outlive the splitter or the arrow panel,
  // whichever goes first.
  QSplitter* splitter = &Splitter;
  TDetailsFold* fold = &Fold;
  QObject::connect(Area.MinMax, &TMinMaxPanel::minimized, splitter, [splitter, fold] {
    const QList<int> sizes = splitter->sizes();
    // The height the results had before the details closed (the folded bar has already taken
    // its strip, so the results' share is read from the first panel's own height).
    QWidget* results = splitter->widget(0);
    fold->Minimized(results != nullptr ? results->height() : (sizes.isEmpty() ? 0 : sizes.front()));
    // Sizes of 300 and 200 become 500 and 0.
    if (sizes.size() >= 2)
      splitter->setSizes({sizes[0] + sizes[1], 0});
  });
  QObject::connect(Area.MinMax, &TMinMaxPanel::maximized, splitter, [splitter, fold, Opened] {
    const int height = fold->Maximized();
    const QList<int> sizes = splitter->sizes();
    // With no remembered height the present division stays.
    if (sizes.size() >= 2 && height > 0) {
      const int total = sizes[0] + sizes[1];
      // With 300 remembered and a total of 520 the split is 300 and 220; if the total has shrunk
      // to 250, it is 250 and 0.
      splitter->setSizes({std::min(height, total), std::max(0, total - height)});
    }
    // Runs after Maximized has switched the curves on again, so a callback that checks
    // CreatePLPlots finds it true.
    if (Opened)
      Opened();
  });
}

} // namespace fp
