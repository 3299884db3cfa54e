#pragma once
// A panel with a small round arrow that collapses another panel out of the way (the conditions
// column of a selection screen) and brings it back: collapsed, the neighbouring panel shrinks to a
// strip that carries the arrow, pointing the way the panel comes back.

#include <QPointer>
#include <QWidget>

namespace fp {

enum class TMinMaxKind { mmkLeft, mmkRight, mmkUp, mmkDown };
enum class TImageState { isDefault, isHot, isClick };

// The 19 x 19 arrow of the panel: a ring with an arrow inside, drawn by its state.
class TMinMaxArrow : public QWidget {
  Q_OBJECT
public:
  static constexpr int ImageSize = 19;
  explicit TMinMaxArrow(QWidget* Parent = nullptr);

  TMinMaxKind Kind() const { return FKind; }
  void SetKind(TMinMaxKind Value);
  TImageState State() const { return FState; }
  void SetState(TImageState Value);

signals:
  void released();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  TMinMaxKind FKind = TMinMaxKind::mmkLeft;
  TImageState FState = TImageState::isDefault;
};

class TMinMaxPanel : public QWidget {
  Q_OBJECT
public:
  explicit TMinMaxPanel(QWidget* Parent = nullptr);

  TMinMaxKind MinMaxKind() const { return FMinMaxKind; }
  void SetMinMaxKind(TMinMaxKind Value);
  int ImageMargin() const { return FImageMargin; }
  void SetImageMargin(int Value);
  QWidget* PanelToHide() const { return FPanelToHide; }
  void SetPanelToHide(QWidget* Value) { FPanelToHide = Value; }
  QWidget* PanelWhenHidden() const { return FPanelWhenHidden; }
  void SetPanelWhenHidden(QWidget* Value) { FPanelWhenHidden = Value; }
  int HiddenSpace() const { return FHiddenSpace; }
  void SetHiddenSpace(int Value) { FHiddenSpace = Value; }

  bool Collapsed() const { return FCollapsed; }
  TMinMaxArrow* Arrow() const { return FArrow; }
  // What a click on the arrow does: collapse or expand (nothing unless both panels are set).
  void Toggle();

signals:
  void minimized();
  void maximized();

protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  bool Horizontal() const;
  void PlaceArrow();
  void Collapse();
  void Expand();

  TMinMaxKind FMinMaxKind = TMinMaxKind::mmkLeft;
  int FImageMargin = 1;
  QPointer<QWidget> FPanelToHide;
  QPointer<QWidget> FPanelWhenHidden;
  int FHiddenSpace = 0;
  TMinMaxArrow* FArrow = nullptr;
  bool FCollapsed = false;
  // The size limits of the strip panel before it collapsed.
  int FSavedMinimum = 0;
  int FSavedMaximum = QWIDGETSIZE_MAX;
};

} // namespace fp
