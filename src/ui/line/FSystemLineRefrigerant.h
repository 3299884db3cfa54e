#pragma once
// The picker in the left column of the general component and valve-station screens: the system
// type, a diagram of that system on which the engineer clicks the line the component sits in, and
// the refrigerant. It writes system, line and refrigerant into the screen's selection and tells
// the operating-conditions frame of every change. What a change does is decided by
// TSystemLineRefrigerantPresenter; the frame lays out, paints the diagram and forwards events.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "ui/line/USystemLineRefrigerantLogic.h"

class QComboBox;
class QLabel;

namespace fp {

class TFrameOperatingConditionsBase;
class TMinMaxPanel;

// The 246 x 161 pixel diagram the engineer picks a line on.
class TLinePictureBox : public QWidget {
  Q_OBJECT
public:
  explicit TLinePictureBox(TSystemLineRefrigerantPresenter& Presenter, QWidget* Parent = nullptr);

  // What to paint: the system's diagram with that line highlighted, its name into Label.
  void Show(TSystemType SystemType, int LineIndex, QLabel* Label, TLblType Kind);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  TSystemLineRefrigerantPresenter& FPresenter;
  TSystemType FSystemType = TSystemType::stNone;
  int FLineIndex = 0;
  QLabel* FLabel = nullptr;
  TLblType FKind = TLblType::ltSelected;
};

class TFrameSystemLineRefrigerant : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSystemLineRefrigerant(QWidget* Parent = nullptr);
  ~TFrameSystemLineRefrigerant() override;

  void InitFrame(TACSelectionLine& ASelectionLine, bool Stored = false) { FPresenter->InitFrame(ASelectionLine, Stored); }
  void SetOpCond(TFrameOperatingConditionsBase* FrameOpCond);
  void SetOperatingConditions() { FPresenter->SetOperatingConditions(); }
  void GetOperatingConditions() { FPresenter->GetOperatingConditions(); }
  void RefreshRefrigerants() { FPresenter->RefreshRefrigerants(); }
  void SelectLine(TLineType ALineType) { FPresenter->SelectLine(ALineType); }
  TSystemType SystemType() const { return FPresenter->SystemType(); }
  void SetSystemType(TSystemType Value) { FPresenter->SetSystemType(Value); }
  int SelectedLine() const { return FPresenter->SelectedLine(); }
  bool IgnoreLineSysWarning() const { return FPresenter->IgnoreLineSysWarning(); }
  void SetIgnoreLineSysWarning(bool Value) { FPresenter->SetIgnoreLineSysWarning(Value); }
  // The screen may refuse a refrigerant (AllowChange comes in true).
  void SetOnAcceptRefrig(std::function<void(const std::string& Refrig, bool& AllowChange)> Value) {
    FPresenter->OnAcceptRefrig = std::move(Value);
  }

  TSystemLineRefrigerantPresenter& Presenter() const { return *FPresenter; }
  TMinMaxPanel* PanelSLRTop() const { return FPanelSLRTop; }
  QWidget* PanelSLRLeftTop() const { return FPanelSLRLeftTop; }
  QComboBox* CBSystem() const { return FCBSystem; }
  QComboBox* CBRefrigerant() const { return FCBRefrigerant; }
  QLabel* LblDiagram() const { return FLblDiagram; }
  QLabel* LblLine() const { return FLblLine; }
  QLabel* LblMouseMove() const { return FLblMouseMove; }
  TLinePictureBox* ImageLineSelec() const { return FImageLineSelec; }

signals:
  void newLineSelected();
  void systemChanged();

private:
  class TView;

  std::unique_ptr<TView> FView;
  std::unique_ptr<TSystemLineRefrigerantPresenter> FPresenter;
  TMinMaxPanel* FPanelSLRTop = nullptr;
  QWidget* FPanelSLRLeftTop = nullptr;
  QLabel* FLblSystem = nullptr;
  QComboBox* FCBSystem = nullptr;
  QLabel* FLblDiagram = nullptr;
  QLabel* FLblLine = nullptr;
  TLinePictureBox* FImageLineSelec = nullptr;
  QLabel* FLblMouseMove = nullptr;
  QLabel* FLblRefrigerant = nullptr;
  QComboBox* FCBRefrigerant = nullptr;
};

} // namespace fp
