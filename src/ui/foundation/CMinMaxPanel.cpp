/*
 * Draws a small round arrow and uses it to fold one widget away while a second one shrinks to a
 * strip. The arrow turns mouse events into a state to paint and a signal on release, which the
 * panel connects to Toggle. Toggle picks Collapse or Expand by FCollapsed, and both move the same
 * arrow widget between the panel and the strip. Collapse saves the strip widget's size limits and
 * Expand puts them back, so the two must alternate.
 */
#include "ui/foundation/CMinMaxPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "ui/foundation/ULayoutCheck.h"

namespace fp {

namespace {

// The down case leaves the switch and shares the final return, so a value is returned on every
// path.
TMinMaxKind Opposite(TMinMaxKind Kind) {
  switch (Kind) {
  case TMinMaxKind::mmkLeft:
    return TMinMaxKind::mmkRight;
  case TMinMaxKind::mmkRight:
    return TMinMaxKind::mmkLeft;
  case TMinMaxKind::mmkUp:
    return TMinMaxKind::mmkDown;
  case TMinMaxKind::mmkDown:
    break;
  }
  return TMinMaxKind::mmkUp;
}

} // namespace

TMinMaxArrow::TMinMaxArrow(QWidget* Parent) : QWidget(Parent) {
  setFixedSize(ImageSize, ImageSize);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
}

void TMinMaxArrow::SetKind(TMinMaxKind Value) {
  if (Value == FKind)
    return;
  FKind = Value;
  update();
}

void TMinMaxArrow::SetState(TImageState Value) {
  if (Value == FState)
    return;
  FState = Value;
  update();
}

void TMinMaxArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  QColor ring = colours.color(QPalette::Dark);
  QColor arrow = ring;
  int width = 1;
  if (FState == TImageState::isHot) {
    ring = colours.color(QPalette::Highlight);
    arrow = Qt::black;
    width = 2;
  } else if (FState == TImageState::isClick) {
    ring = Qt::black;
    arrow = Qt::black;
    width = 3;
  }
  painter.setPen(QPen(ring, width));
  painter.setBrush(Qt::NoBrush);
  // The ring's radius of 8 leaves room for the thickest pen: 8 plus half of 3 is 9.5, which just
  // reaches the edge of the 19 pixel image.
  painter.drawEllipse(QPointF(9.5, 9.5), 8.0, 8.0);
  // The three corners of each arrow in the 19 x 19 image, in the order of TMinMaxKind.
  static constexpr std::array<std::array<QPointF, 3>, 4> Corners{{
      {{{10.5, 6.5}, {6.5, 9.5}, {10.5, 12.5}}},
      {{{8.5, 6.5}, {12.5, 9.5}, {8.5, 12.5}}},
      {{{6.5, 11.0}, {9.5, 7.0}, {12.5, 11.0}}},
      {{{6.5, 8.0}, {9.5, 12.0}, {12.5, 8.0}}},
  }};
  // The enum value is the row index, so reordering TMinMaxKind means reordering the table:
  // mmkRight is 1 and gets the second row, with its tip at x = 12.5.
  const auto& corners = Corners[static_cast<std::size_t>(FKind)];
  QPainterPath path(corners[0]);
  path.lineTo(corners[1]);
  path.lineTo(corners[2]);
  painter.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

void TMinMaxArrow::enterEvent(QEnterEvent*) { SetState(TImageState::isHot); }
void TMinMaxArrow::leaveEvent(QEvent*) { SetState(TImageState::isDefault); }

void TMinMaxArrow::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton)
    SetState(TImageState::isClick);
}

void TMinMaxArrow::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton)
    return;
  // Letting go outside the arrow does not count as a click, so a press can still be taken back.
  if (rect().contains(Event->position().toPoint())) {
    // The state is reset before the signal, because Toggle may give the arrow another parent while
    // the signal is being handled.
    SetState(TImageState::isDefault);
    emit released();
  }
}

TMinMaxPanel::TMinMaxPanel(QWidget* Parent) : QWidget(Parent) {
  // The panel and its arrow stand in the corner of what they fold, over it by design.
  setProperty(LayoutCheckOverlay, true);
  FArrow = new TMinMaxArrow(this);
  FArrow->setProperty(LayoutCheckOverlay, true);
  FArrow->SetKind(FMinMaxKind);
  connect(FArrow, &TMinMaxArrow::released, this, &TMinMaxPanel::Toggle);
  PlaceArrow();
}

void TMinMaxPanel::SetMinMaxKind(TMinMaxKind Value) {
  FMinMaxKind = Value;
  if (!FCollapsed)
    FArrow->SetKind(Value);
  PlaceArrow();
}

void TMinMaxPanel::SetImageMargin(int Value) {
  FImageMargin = Value;
  PlaceArrow();
}

bool TMinMaxPanel::Horizontal() const {
  return FMinMaxKind == TMinMaxKind::mmkLeft || FMinMaxKind == TMinMaxKind::mmkRight;
}

// Works from the arrow's current parent, so it must run after any change of parent, FCollapsed or
// arrow kind. With a margin of 1 in a parent 200 wide, the right-hand position is 200 - 1 - 19 =
// 180.
void TMinMaxPanel::PlaceArrow() {
  QWidget* parent = FArrow->parentWidget();
  if (parent == nullptr)
    return;
  // Collapsed, the arrow sits at the strip's top right; expanded at the panel's top right, or
  // top left when it points right.
  if (!FCollapsed && FArrow->Kind() == TMinMaxKind::mmkRight)
    FArrow->move(FImageMargin, FImageMargin);
  else
    FArrow->move(parent->width() - FImageMargin - TMinMaxArrow::ImageSize, FImageMargin);
  FArrow->raise();
}

void TMinMaxPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceArrow();
}

// While collapsed the arrow is a child of the strip, whose resizing does not reach resizeEvent
// here; the filter follows it instead. The event itself is passed on.
bool TMinMaxPanel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FPanelWhenHidden && Event->type() == QEvent::Resize)
    PlaceArrow();
  return QWidget::eventFilter(Watched, Event);
}

// Collapse and Expand use both panels without checking them, so they rely on this test.
void TMinMaxPanel::Toggle() {
  if (!FPanelToHide || !FPanelWhenHidden)
    return;
  if (FCollapsed)
    Expand();
  else
    Collapse();
}

void TMinMaxPanel::Collapse() {
  // With the default margin of 1 and no hidden space the strip is 2 + 0 + 19 = 21 pixels.
  const int strip = 2 * FImageMargin + FHiddenSpace + TMinMaxArrow::ImageSize;
  if (Horizontal()) {
    // The limits must be read before setFixedWidth, which overwrites both minimum and maximum.
    FSavedMinimum = FPanelWhenHidden->minimumWidth();
    FSavedMaximum = FPanelWhenHidden->maximumWidth();
    FPanelToHide->hide();
    FPanelWhenHidden->setFixedWidth(strip);
  } else {
    FSavedMinimum = FPanelWhenHidden->minimumHeight();
    FSavedMaximum = FPanelWhenHidden->maximumHeight();
    FPanelToHide->hide();
    FPanelWhenHidden->setFixedHeight(strip);
  }
  FCollapsed = true;
  FArrow->SetKind(Opposite(FMinMaxKind));
  FArrow->setParent(FPanelWhenHidden);
  // setParent hides a widget, so the arrow has to be shown again after the move.
  FArrow->show();
  FPanelWhenHidden->installEventFilter(this);
  PlaceArrow();
  emit minimized();
}

void TMinMaxPanel::Expand() {
  FPanelWhenHidden->removeEventFilter(this);
  // Only the limits of the folding direction were changed, so only those are restored.
  if (Horizontal()) {
    FPanelWhenHidden->setMinimumWidth(FSavedMinimum);
    FPanelWhenHidden->setMaximumWidth(FSavedMaximum);
  } else {
    FPanelWhenHidden->setMinimumHeight(FSavedMinimum);
    FPanelWhenHidden->setMaximumHeight(FSavedMaximum);
  }
  FPanelToHide->show();
  FCollapsed = false;
  FArrow->SetKind(FMinMaxKind);
  FArrow->setParent(this);
  FArrow->show();
  PlaceArrow();
  emit maximized();
}

} // namespace fp
