#pragma once
// What the picker of system type, line and refrigerant decides, apart from its widgets: the system
// types the preference set offers, the refrigerants the selection may be offered, which line of the
// system diagram lies under the mouse and may be picked, which line type a picked line stands for,
// what a change of system or refrigerant does to the selection (after the engineer agreed to lose
// its products) and how the operating-conditions frame is told. The widgets only lay out, paint the
// diagram, forward mouse and box events here and show what this tells them.

#include <functional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/CImagesDataModule.h"

namespace fp {

class IOperatingConditionsFrame;
class TACSelectionLine;

// The system types in the order the system box lists them.
inline constexpr TSystemType PickerSystemOrder[] = {TSystemType::stDry,           TSystemType::stPump,
                                                    TSystemType::stGravity,       TSystemType::stTranscritical,
                                                    TSystemType::stPumpDefrost,   TSystemType::stGravityDefrost};

// The line type that line Index (1-based) of the system's diagram stands for; ltNone for 0 and for
// an index the diagram does not have.
TLineType PickerLineType(TSystemType SystemType, int Index);
// The diagram line that shows a stored line type (internal lines show as the line they lie in).
int PickerLineIndex(TLineType LineType);

// A refrigerant as the refrigerant box offers it.
struct TPickerRefrigerant {
  std::string RNum;
  std::string TotalName;
};

// What the picker reads of the running session.
class IPickerSession {
public:
  virtual ~IPickerSession() = default;
  // The current preference set includes the system type.
  virtual bool IncludedSystem(TSystemType SystemType) const = 0;
  // The session's refrigerants in the order of the list.
  virtual std::vector<TPickerRefrigerant> Refrigerants() const = 0;
  // Whether the selection may be offered the refrigerant: for a valve station the station's usage
  // record does not forbid it, for other selections some family the user may see uses it.
  virtual bool RefrigerantOffered(const TACSelectionLine& Selection, const std::string& RNum) const = 0;
};

// The session view the picker reads: the installed one, else the one over the line screens'
// services and the selection context (TLineServicesPickerSource).
IPickerSession& PickerSession();
// Installs a session view (not owned; it must live until it is uninstalled); nullptr goes back to
// the one over the line screens' services.
void InstallPickerSession(IPickerSession* Session);

// Installs a session view for the lifetime of the guard and puts the previous one back.
class TScopedPickerSession {
public:
  explicit TScopedPickerSession(IPickerSession& Session);
  ~TScopedPickerSession();
  TScopedPickerSession(const TScopedPickerSession&) = delete;
  TScopedPickerSession& operator=(const TScopedPickerSession&) = delete;

private:
  IPickerSession* FPrevious;
};

// The session as the line screens see it: the systems of the current preference set and its
// families (LineScreenServices), the families the user may be offered, the usage records of the
// catalogue and the master refrigerant list of the selection context. Without a current set
// every system and refrigerant is offered; without a selection context the list is empty.
class TLineServicesPickerSource final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType SystemType) const override;
  std::vector<TPickerRefrigerant> Refrigerants() const override;
  bool RefrigerantOffered(const TACSelectionLine& Selection, const std::string& RNum) const override;
};

// Which label the diagram's line name goes to: the label of the selected line, or the one under
// the diagram that follows the mouse.
enum class TPickerLabel { plLine, plMouseMove };

class ISystemLineRefrigerantView {
public:
  virtual ~ISystemLineRefrigerantView() = default;
  // Changes made here raise no change event.
  virtual void SetSystemItems(const std::vector<std::string>& Items) = 0;
  virtual void SetSystemIndex(int Index) = 0;
  virtual void SetSystemEnabled(bool Enabled) = 0;
  virtual void SetRefrigerantItems(const std::vector<std::string>& Items, int DropDownCount) = 0;
  virtual void SetRefrigerantIndex(int Index) = 0;
  virtual void SetRefrigerantEnabled(bool Enabled) = 0;
  // "Click on diagram to select line:"
  virtual void SetDiagramHintVisible(bool Visible) = 0;
  virtual void SetLineLabelVisible(bool Visible) = 0;
  // The selected line's label reads "Selected line: ..." for that line of the system's diagram.
  virtual void SetSelectedLineCaption(TSystemType SystemType, int LineIndex) = 0;
  // Paints the system's diagram with that line highlighted (0: none) and puts its name into the
  // label, in the label kind's form.
  virtual void ShowPicture(TSystemType SystemType, int LineIndex, TPickerLabel Label, TLblType Kind) = 0;
  virtual void ClearMouseMoveLabel() = 0;
};

class TSystemLineRefrigerantPresenter {
public:
  // The view must outlive the presenter.
  explicit TSystemLineRefrigerantPresenter(ISystemLineRefrigerantView& View);

  // The widgets exist: the system box lists the system types the preference set includes.
  void Loaded();
  // Binds the selection: line lock, refrigerant list, the stored line. Stored: the selection was
  // loaded or copied, so its system is the one the user chose and stays.
  void InitFrame(TACSelectionLine& ASelectionLine, bool Stored = false);
  // The frame told of every change (not owned); set again whenever the screen switches frames.
  void SetOpCond(IOperatingConditionsFrame* FrameOpCond) { FOpCond = FrameOpCond; }
  IOperatingConditionsFrame* OpCond() const { return FOpCond; }
  // Shows refrigerant and system type of the selection.
  void SetOperatingConditions();
  // Writes refrigerant, system type and line type into the selection.
  void GetOperatingConditions();
  // Refills the refrigerant box after the session's list changed.
  void RefreshRefrigerants();
  // Selects the diagram line of a stored line type.
  void SelectLine(TLineType ALineType);
  // The type of the selected entry (stNone without one); the old type while a switch to the
  // transcritical system is under way.
  TSystemType SystemType() const;
  // Selects the entry of the type (adding it when the preference set leaves it out), highlights
  // the hovered line and stores the type into the operating conditions.
  void SetSystemType(TSystemType Value);

  // ---- events of the widgets ----
  void SystemChanged(int Index);
  void RefrigerantChanged(int Index);
  void MouseEnter();
  void MouseMove(int X, int Y);
  void MouseLeave();
  void Click();

  int SelectedLine() const { return FSelectedLine; }
  int HoverLine() const { return FLineIndex; }
  bool Expansion() const { return FExpansion; }
  // The diagram ignores the mouse.
  bool Locked() const;
  // The R-number of the refrigerant box's entry; empty when none is selected.
  std::string SelectedRNum() const;
  const std::vector<TSystemType>& SystemTypes() const { return FSystemTypes; }
  const std::vector<TPickerRefrigerant>& Refrigerants() const { return FRefrigerants; }
  bool IgnoreLineSysWarning() const { return FIgnoreLineSysWarning; }
  void SetIgnoreLineSysWarning(bool Value) { FIgnoreLineSysWarning = Value; }
  // What the diagram shows: the highlighted line, the label its name goes to and how.
  int PictureLine() const { return FLineNumber; }
  TPickerLabel PictureLabel() const { return FCurLabel; }
  TLblType PictureLabelType() const { return FCurLblType; }

  std::function<void()> OnNewLineSelected;
  std::function<void()> OnSystemChanged;
  // The screen may refuse a refrigerant (AllowChange comes in true).
  std::function<void(const std::string& Refrig, bool& AllowChange)> OnAcceptRefrig;

private:
  bool Selectable(int Index) const;
  // Whether the device's line is fixed in the system (outside a device's page: never).
  bool LockedIn(TSystemType Type) const;
  bool ConfirmLoss(const char* Question) const;
  void ApplyLine(int Index);
  void Highlight(int Index, TPickerLabel Label, TLblType Kind);
  void ChangeSystem(int Index, bool Ask);
  void ApplySystem(int Index, bool Ask);
  // Changes the refrigerant to the box's entry; Silent asks nothing.
  void ChangeRefrigerant(bool Silent, bool IsTrans);
  void FillRefrigerants();
  int IndexOfRNum(const std::string& RNum) const;
  void SelectRefrigerant(int Index);
  int IndexOfSystem(TSystemType Type) const;

  ISystemLineRefrigerantView& FView;
  TACSelectionLine* FSelectionLine = nullptr;
  IOperatingConditionsFrame* FOpCond = nullptr;
  std::vector<TSystemType> FSystemTypes;
  int FSystemIndex = -1;
  std::vector<TPickerRefrigerant> FRefrigerants;
  int FRefrigIndex = -1;
  int FSelectedLine = 0;
  int FLineIndex = 0;
  bool FExpansion = false;
  // The page is an expansion device's: a new system applies the device's line, and the lock
  // follows the system (a float valve in a hot-gas defrost system sits in a line the user picks).
  bool FDevice = false;
  bool FInternalCall = false;
  bool FLockSystem = false;
  TSystemType FOldType = TSystemType::stNone;
  int FLineNumber = 0;
  TPickerLabel FCurLabel = TPickerLabel::plLine;
  TLblType FCurLblType = TLblType::ltSelected;
  bool FIgnoreLineSysWarning = false;
  // While a system is applied on an expansion valve's page the line is applied more than once;
  // the listener hears of it when the system is whole.
  int FNewLineHeld = 0;
  bool FNewLinePending = false;
};

} // namespace fp
