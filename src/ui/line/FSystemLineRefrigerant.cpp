/*
 * Lets the engineer pick a system, a line on its diagram and a refrigerant, while a presenter
 * takes the decisions. Input runs one way: combo changes and mouse events on the diagram go to the
 * presenter. Its answers come back through TView, which fills the combos, sets the labels and
 * tells the diagram box what to paint. TView changes the combos with their signals blocked, so an
 * answer is not taken for a new input. The presenter may use the view only once the widgets exist,
 * which is why the constructor calls Loaded last.
 */
#include "ui/line/FSystemLineRefrigerant.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/line/FOperatingConditionsBase.h"

namespace fp {

// ---- the diagram ----

TLinePictureBox::TLinePictureBox(TSystemLineRefrigerantPresenter& Presenter, QWidget* Parent)
    : QWidget(Parent), FPresenter(Presenter) {
  // The size is fixed to the diagram's, so widget coordinates can be handed to the presenter
  // without scaling.
  setFixedSize(SystemDiagramWidth, SystemDiagramHeight);
  // Without tracking, Qt sends move events only while a button is held, and the line under a
  // resting hand would never be named.
  setMouseTracking(true);
}

// Only stores what to paint; update() queues the repaint, so several calls in a row can end in one
// painting of the last state. Label is not owned and is used again at each repaint, so it has to
// live as long as this state does.
void TLinePictureBox::Show(TSystemType SystemType, int LineIndex, QLabel* Label, TLblType Kind) {
  FSystemType = SystemType;
  FLineIndex = LineIndex;
  FLabel = Label;
  FKind = Kind;
  update();
}

void TLinePictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // With no system the box stays plain white and the label is left as it is.
  if (FSystemType == TSystemType::stNone)
    return;
  if (FLabel != nullptr)
    ImagesDataModule().RedrawBitmap(FSystemType, painter, FLineIndex, *FLabel, FKind);
  else
    ImagesDataModule().RedrawBitmap(FSystemType, painter, FLineIndex);
}

void TLinePictureBox::enterEvent(QEnterEvent*) { FPresenter.MouseEnter(); }

// Feeds the presenter the pointer position in diagram pixels; Click carries no position, so this
// is the only way it learns where the pointer is.
void TLinePictureBox::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint at = Event->position().toPoint();
  FPresenter.MouseMove(at.x(), at.y());
}

void TLinePictureBox::leaveEvent(QEvent*) { FPresenter.MouseLeave(); }

void TLinePictureBox::mouseReleaseEvent(QMouseEvent* Event) {
  // Qt keeps sending mouse events to the pressed widget, so a release can arrive from outside it.
  // Dragging off the diagram before letting go therefore cancels the click.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
    FPresenter.Click();
}

// ---- the presenter's view ----

class TFrameSystemLineRefrigerant::TView final : public ISystemLineRefrigerantView {
public:
  explicit TView(TFrameSystemLineRefrigerant& Frame) : F(Frame) {}

  void SetSystemItems(const std::vector<std::string>& Items) override { Fill(*F.FCBSystem, Items); }
  void SetSystemIndex(int Index) override { Select(*F.FCBSystem, Index); }
  void SetSystemEnabled(bool Enabled) override { F.FCBSystem->setEnabled(Enabled); }
  void SetRefrigerantItems(const std::vector<std::string>& Items, int DropDownCount) override {
    Fill(*F.FCBRefrigerant, Items);
    // At least one entry stays visible: a count of 0 for an empty list becomes 1.
    F.FCBRefrigerant->setMaxVisibleItems(std::max(DropDownCount, 1));
  }
  void SetRefrigerantIndex(int Index) override { Select(*F.FCBRefrigerant, Index); }
  void SetRefrigerantEnabled(bool Enabled) override { F.FCBRefrigerant->setEnabled(Enabled); }
  void SetDiagramHintVisible(bool Visible) override { F.FLblDiagram->setVisible(Visible); }
  void SetLineLabelVisible(bool Visible) override { F.FLblLine->setVisible(Visible); }
  void SetSelectedLineCaption(TSystemType SystemType, int LineIndex) override {
    F.FLblLine->setText(QString::fromStdString(ImagesDataModule().SelectedLineName(SystemType, LineIndex)));
  }
  // plLine sends the name to the bold label above the diagram, any other value to the label below
  // it.
  void ShowPicture(TSystemType SystemType, int LineIndex, TPickerLabel Label, TLblType Kind) override {
    F.FImageLineSelec->Show(SystemType, LineIndex, Label == TPickerLabel::plLine ? F.FLblLine : F.FLblMouseMove,
                            Kind);
  }
  void ClearMouseMoveLabel() override { F.FLblMouseMove->clear(); }

private:
  // clear() and the first addItem() both move the combo's current index. Unblocked, each would
  // reach the presenter as a choice by the engineer. After a fill the index is whatever Qt left,
  // so Select has to follow when a certain entry is meant.
  static void Fill(QComboBox& Box, const std::vector<std::string>& Items) {
    const QSignalBlocker blocker(&Box);
    Box.clear();
    for (const std::string& item : Items)
      Box.addItem(QString::fromStdString(item));
  }
  // Blocked for the same reason as Fill; an index of -1 leaves the combo without a choice.
  static void Select(QComboBox& Box, int Index) {
    const QSignalBlocker blocker(&Box);
    Box.setCurrentIndex(Index);
  }

  TFrameSystemLineRefrigerant& F;
};

// ---- the frame ----

TFrameSystemLineRefrigerant::TFrameSystemLineRefrigerant(QWidget* Parent)
    : QWidget(Parent), FView(std::make_unique<TView>(*this)),
      FPresenter(std::make_unique<TSystemLineRefrigerantPresenter>(*FView)) {
  // The view and the presenter are built before any widget pointer is set, so the view must not be
  // called until the body below has run.
  const auto text = [](const char* Text) { return QString::fromStdString(fp::tr(Text)); };
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(2);

  FPanelSLRTop = new TMinMaxPanel();
  FPanelSLRTop->SetMinMaxKind(TMinMaxKind::mmkUp);
  auto* top = new QVBoxLayout(FPanelSLRTop);
  top->setContentsMargins(4, 4, 4, 4);
  FPanelSLRLeftTop = new QWidget();
  auto* leftTop = new QVBoxLayout(FPanelSLRLeftTop);
  leftTop->setContentsMargins(0, 0, 0, 0);
  FLblSystem = new QLabel(text("System:"));
  FCBSystem = new QComboBox();
  FLblDiagram = new QLabel(text("Click on diagram to select line:"));
  FLblDiagram->setWordWrap(true);
  FLblLine = new QLabel(text("No line selected..."));
  FLblLine->setObjectName(QStringLiteral("LblLine"));
  QFont bold = FLblLine->font();
  bold.setBold(true);
  FLblLine->setFont(bold);
  FLblLine->setWordWrap(true);
  // Hidden until the presenter asks for it through SetLineLabelVisible.
  FLblLine->hide();
  leftTop->addWidget(FLblSystem);
  leftTop->addWidget(FCBSystem);
  leftTop->addWidget(FLblDiagram);
  leftTop->addWidget(FLblLine);
  top->addWidget(FPanelSLRLeftTop);
  frame->addWidget(FPanelSLRTop);
  // Minimizing hides only the inner panel; the outer one stays.
  connect(FPanelSLRTop, &TMinMaxPanel::maximized, FPanelSLRLeftTop, &QWidget::show);
  connect(FPanelSLRTop, &TMinMaxPanel::minimized, FPanelSLRLeftTop, &QWidget::hide);

  auto* panel = new QWidget();
  auto* picker = new QVBoxLayout(panel);
  picker->setContentsMargins(4, 0, 4, 4);
  FImageLineSelec = new TLinePictureBox(*FPresenter);
  FImageLineSelec->setObjectName(QStringLiteral("ImageLineSelec"));
  picker->addWidget(FImageLineSelec, 0, Qt::AlignHCenter);
  FLblMouseMove = new QLabel();
  FLblMouseMove->setObjectName(QStringLiteral("LblMouseMove"));
  FLblMouseMove->setAlignment(Qt::AlignCenter);
  FLblMouseMove->setWordWrap(true);
  // One line of room is kept for the name of the line under the mouse.
  FLblMouseMove->setMinimumHeight(FLblMouseMove->fontMetrics().height());
  picker->addWidget(FLblMouseMove);
  FLblRefrigerant = new QLabel(text("Refrigerant:"));
  FCBRefrigerant = new QComboBox();
  picker->addWidget(FLblRefrigerant);
  picker->addWidget(FCBRefrigerant);
  frame->addWidget(panel);
  frame->addStretch(1);
  // The 8 pixels are the picker's left and right margins of 4 each: a diagram of 246 needs 254.
  setMinimumWidth(SystemDiagramWidth + 8);

  connect(FCBSystem, &QComboBox::currentIndexChanged, this, [this](int Index) { FPresenter->SystemChanged(Index); });
  connect(FCBRefrigerant, &QComboBox::currentIndexChanged, this,
          [this](int Index) { FPresenter->RefrigerantChanged(Index); });
  // The presenter is no QObject user here: its plain callbacks are turned into the frame's
  // signals.
  FPresenter->OnNewLineSelected = [this] { emit newLineSelected(); };
  FPresenter->OnSystemChanged = [this] { emit systemChanged(); };
  // Comes after the widgets and connections, since it may already drive the view and report
  // changes.
  FPresenter->Loaded();
}

TFrameSystemLineRefrigerant::~TFrameSystemLineRefrigerant() {
  // Both callbacks capture this frame; they are cleared so that nothing emits its signals while
  // its members are being destroyed.
  FPresenter->OnNewLineSelected = nullptr;
  FPresenter->OnSystemChanged = nullptr;
}

void TFrameSystemLineRefrigerant::SetOpCond(TFrameOperatingConditionsBase* FrameOpCond) {
  FPresenter->SetOpCond(FrameOpCond);
}

} // namespace fp
