#include "ui/line/USystemLineRefrigerantLogic.h"

#include <algorithm>
#include <utility>

#include "catalogue/CPerformanceDB.h"
#include "model/CDefaultOperatingConditions.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/foundation/UPictureIndexes.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UOperatingConditionsContract.h"

namespace fp {

namespace {

using enum TLineType;

IPickerSession* InstalledSession = nullptr;

bool IsHotGasDefrostSystem(TSystemType S) {
  return S == TSystemType::stPumpDefrost || S == TSystemType::stGravityDefrost;
}

// The family of valve stations and its component function in the catalogue's usage records.
constexpr const char* ValveStationFamily = "QVZ";
constexpr int ValveStationFunction = 500;
// A screen of an expansion device or of a pressure-controlled valve that sets the line.
bool IsExpansionDeviceType(TACComponentSelectionType T) {
  using enum TACComponentSelectionType;
  return (Ord(T) >= Ord(stExpansionElectronic) && Ord(T) <= Ord(stExpansionFloat)) ||
         (Ord(T) >= Ord(stTCHighPressure) && Ord(T) <= Ord(stCstDiffPressure));
}

// The largest number of entries the refrigerant box drops down at once.
constexpr int MaxDropDownCount = 20;

} // namespace

TLineType PickerLineType(TSystemType SystemType, int Index) {
  static constexpr TLineType Standard[] = {ltNone,        ltDischargeLine,  ltLiquidLine,      ltSuctionLine,
                                           ltLiquidFeedLine, ltWetReturnLine, ltHotgasBypassLine};
  static constexpr TLineType Defrost[] = {ltNone, ltCommonHGDefrostLine, ltHGDefrostLine, ltHGDefrostDrainLine};
  static constexpr TLineType Transcritical[] = {ltNone,          ltTCDischargeLine,    ltTCReceiverInLine,
                                                ltTCBypassLine,  ltTCCommonLiquidLine, ltTCLiquidLineMT,
                                                ltTCSuctionLineMT, ltTCLiquidLineLT,   ltTCSuctionLineLT};
  const auto pick = [Index](const auto& Table) {
    return Index > 0 && Index < static_cast<int>(std::size(Table)) ? Table[Index] : ltNone;
  };
  if (SystemType == TSystemType::stTranscritical)
    return pick(Transcritical);
  if (IsHotGasDefrostSystem(SystemType))
    return pick(Defrost);
  return pick(Standard);
}

int PickerLineIndex(TLineType LineType) {
  // Lines inside a line (before or after a valve) show as the line they lie in; every other line
  // as its highlighted picture.
  switch (LineType) {
  case ltIntSinglePhaseLiquidLine: case ltIntTwoPhaseLine:
    return 2;
  case ltHGDefIntDrainInLine: case ltHGDefIntDrainOutLine:
    return 3;
  case ltIntHotgasBypassInLine: case ltIntHotgasBypassOutLine:
    return 6;
  default:
    return SystemDiagramPictureIndex(LineType);
  }
}

// ---- the session ----

IPickerSession& PickerSession() {
  static TLineServicesPickerSource services;
  return InstalledSession != nullptr ? *InstalledSession : services;
}

void InstallPickerSession(IPickerSession* Session) { InstalledSession = Session; }

TScopedPickerSession::TScopedPickerSession(IPickerSession& Session) : FPrevious(InstalledSession) {
  InstalledSession = &Session;
}

TScopedPickerSession::~TScopedPickerSession() { InstalledSession = FPrevious; }

bool TLineServicesPickerSource::IncludedSystem(TSystemType SystemType) const {
  const TPreferences* current = LineScreenServices().CurrentPreferences();
  return current == nullptr || current->GetIncludedSystem(SystemType);
}

std::vector<TPickerRefrigerant> TLineServicesPickerSource::Refrigerants() const {
  std::vector<TPickerRefrigerant> result;
  if (!HasSelectionContext())
    return result;
  const TVarnoltRefrigerantList& master = SelectionContext().MasterRefrigerantList();
  for (int i = 0; i < master.Count(); ++i)
    if (master.Items(i).Allowed())
      result.push_back({master.Items(i).RNumber(), master.Items(i).TotalName()});
  return result;
}

bool TLineServicesPickerSource::RefrigerantOffered(const TACSelectionLine& Selection, const std::string& RNum) const {
  const TLineScreenServices& services = LineScreenServices();
  const TFamilyListServices families = services.Families();
  if (Selection.SelectionKind() == TSelectionKind::skQVZ) {
    const TComponentUsage* usage = families.Catalogue->GetCompUsageInfo(ValveStationFamily, ValveStationFunction);
    if (usage == nullptr)
      return true;
    const auto entry = usage->RefUsage.find(RNum);
    return entry == usage->RefUsage.end() || entry->second != TRefrigerantUsage::ruNotAllowed;
  }
  const TPreferences* current = services.CurrentPreferences();
  if (current == nullptr)
    return true;
  TFamilyList list;
  list.FillFamilies(*current, Selection.SingleComponentSelectionType, RNum, TLineType::ltNone, families);
  for (int i = 0; i < list.Count(); ++i) {
    const TFamilyListItem& family = list.Items(i);
    if (family.FRefUsage != TRefrigerantUsage::ruNotAllowed &&
        (!services.ValidFamilyItem || services.ValidFamilyItem(family)))
      return true;
  }
  return false;
}

// ---- the picker ----

TSystemLineRefrigerantPresenter::TSystemLineRefrigerantPresenter(ISystemLineRefrigerantView& View) : FView(View) {}

void TSystemLineRefrigerantPresenter::Loaded() {
  FLineIndex = 0;
  FSystemTypes.clear();
  std::vector<std::string> items;
  for (TSystemType type : PickerSystemOrder)
    if (PickerSession().IncludedSystem(type)) {
      FSystemTypes.push_back(type);
      items.push_back(SystemTypeToShortString(type));
    }
  FSystemIndex = -1;
  FView.SetSystemItems(items);
  FView.SetSystemIndex(-1);
}

TSystemType TSystemLineRefrigerantPresenter::SystemType() const {
  if (FLockSystem)
    return FOldType;
  if (FSystemIndex < 0 || FSystemIndex >= static_cast<int>(FSystemTypes.size()))
    return TSystemType::stNone;
  return FSystemTypes[static_cast<std::size_t>(FSystemIndex)];
}

int TSystemLineRefrigerantPresenter::IndexOfSystem(TSystemType Type) const {
  const auto found = std::find(FSystemTypes.begin(), FSystemTypes.end(), Type);
  return found == FSystemTypes.end() ? -1 : static_cast<int>(found - FSystemTypes.begin());
}

void TSystemLineRefrigerantPresenter::SetSystemType(TSystemType Value) {
  int index = IndexOfSystem(Value);
  if (index < 0 && Value != TSystemType::stNone) {
    // The preference set leaves the selection's own system out: it is listed anyway, at its
    // place in the order, so that the selection keeps the system it was made for.
    const auto rank = [](TSystemType T) {
      return static_cast<int>(std::find(std::begin(PickerSystemOrder), std::end(PickerSystemOrder), T) -
                              std::begin(PickerSystemOrder));
    };
    const auto place = std::find_if(FSystemTypes.begin(), FSystemTypes.end(),
                                    [&](TSystemType T) { return rank(T) > rank(Value); });
    index = static_cast<int>(place - FSystemTypes.begin());
    FSystemTypes.insert(place, Value);
    std::vector<std::string> items;
    for (TSystemType type : FSystemTypes)
      items.push_back(SystemTypeToShortString(type));
    FView.SetSystemItems(items);
  }
  FSystemIndex = index;
  FView.SetSystemIndex(index);
  Highlight(FLineIndex, FCurLabel, FCurLblType);
  if (FSelectionLine != nullptr)
    FSelectionLine->OperatingConditions().SystemType = SystemType();
}

void TSystemLineRefrigerantPresenter::FillRefrigerants() {
  FRefrigerants = PickerSession().Refrigerants();
  if (FSelectionLine != nullptr) {
    const TACSelectionLine& selection = *FSelectionLine;
    std::erase_if(FRefrigerants, [&selection](const TPickerRefrigerant& R) {
      return !PickerSession().RefrigerantOffered(selection, R.RNum);
    });
  }
  std::vector<std::string> items;
  for (const TPickerRefrigerant& refrigerant : FRefrigerants)
    items.push_back(refrigerant.TotalName);
  FRefrigIndex = -1;
  FView.SetRefrigerantItems(items, std::min(static_cast<int>(items.size()), MaxDropDownCount));
  FView.SetRefrigerantIndex(-1);
}

int TSystemLineRefrigerantPresenter::IndexOfRNum(const std::string& RNum) const {
  for (std::size_t i = 0; i < FRefrigerants.size(); ++i)
    if (SameText(FRefrigerants[i].RNum, RNum))
      return static_cast<int>(i);
  return -1;
}

void TSystemLineRefrigerantPresenter::SelectRefrigerant(int Index) {
  FRefrigIndex = Index;
  FView.SetRefrigerantIndex(Index);
}

std::string TSystemLineRefrigerantPresenter::SelectedRNum() const {
  if (FRefrigIndex < 0 || FRefrigIndex >= static_cast<int>(FRefrigerants.size()))
    return {};
  return FRefrigerants[static_cast<std::size_t>(FRefrigIndex)].RNum;
}

void TSystemLineRefrigerantPresenter::InitFrame(TACSelectionLine& ASelectionLine, bool Stored) {
  FSelectionLine = &ASelectionLine;
  TOperatingConditions& conditions = ASelectionLine.OperatingConditions();
  const TACComponentSelectionType single = ASelectionLine.SingleComponentSelectionType;
  // The screen of a single expansion device is fixed to its line before a product is chosen.
  const bool deviceScreen = ASelectionLine.SingleComponentSelection && IsExpansionDeviceType(single);
  FExpansion = (ASelectionLine.HasExpansionValve() || deviceScreen) &&
               ASelectionLine.SelectionKind() != TSelectionKind::skQVZ;
  FDevice = FExpansion;
  // A new expansion device without products in a hot-gas defrost system (other than a float
  // valve) belongs to plain circulation. A saved or copied one keeps the system the user chose on
  // its page, with or without a product found there.
  if (FExpansion && !Stored && IsHotGasDefrostSystem(conditions.SystemType) && ASelectionLine.Count() == 0 &&
      single != TACComponentSelectionType::stExpansionFloat)
    conditions.SystemType =
        conditions.SystemType == TSystemType::stPumpDefrost ? TSystemType::stPump : TSystemType::stGravity;
  // An expansion device (other than a float valve) still in a hot-gas defrost system is saved,
  // copied or holds products: it is where the system box puts it, locked to its line, which it
  // keeps, as the page was when that system was chosen on it.
  const bool lockedInDefrost = IsHotGasDefrostSystem(conditions.SystemType) && LockedIn(conditions.SystemType);
  if (IsHotGasDefrostSystem(conditions.SystemType) && !lockedInDefrost)
    FExpansion = false;
  if (lockedInDefrost) {
    FView.SetDiagramHintVisible(false);
    FSelectedLine = PickerLineIndex(ASelectionLine.Line().LineType());
    FLineIndex = FSelectedLine;
  } else if (FExpansion) {
    int index = 2;
    TLineType lineType = ltLiquidLine;
    if (conditions.SystemType == TSystemType::stTranscritical) {
      index = 5;
      lineType = ltTCLiquidLineMT;
      if (single == TACComponentSelectionType::stTCHighPressure || single == TACComponentSelectionType::stTCGasBypass) {
        const bool highPressure = single == TACComponentSelectionType::stTCHighPressure;
        index = highPressure ? 2 : 3;
        lineType = highPressure ? ltTCReceiverInLine : ltTCBypassLine;
        FView.SetDiagramHintVisible(false);
        FView.SetSystemEnabled(false);
      }
    } else {
      FView.SetDiagramHintVisible(false);
    }
    FSelectedLine = index;
    FLineIndex = index;
    ASelectionLine.Line().SetLineType(lineType);
  }
  FillRefrigerants();
  if (ASelectionLine.Line().LineType() != ltNone)
    SelectLine(ASelectionLine.Line().LineType());
}

// ---- the diagram ----

bool TSystemLineRefrigerantPresenter::Locked() const {
  return FExpansion && SystemType() != TSystemType::stTranscritical;
}

bool TSystemLineRefrigerantPresenter::Selectable(int Index) const {
  if (!FExpansion)
    return true;
  if (SystemType() != TSystemType::stTranscritical || FSelectionLine == nullptr)
    return false;
  const TACComponentSelectionType single = FSelectionLine->SingleComponentSelectionType;
  if (single == TACComponentSelectionType::stTCHighPressure || single == TACComponentSelectionType::stTCGasBypass)
    return false;
  return Index == 5 || Index == 7;
}

bool TSystemLineRefrigerantPresenter::LockedIn(TSystemType Type) const {
  return FDevice && !(IsHotGasDefrostSystem(Type) && FSelectionLine != nullptr &&
                      FSelectionLine->SingleComponentSelectionType == TACComponentSelectionType::stExpansionFloat);
}

void TSystemLineRefrigerantPresenter::Highlight(int Index, TPickerLabel Label, TLblType Kind) {
  FLineNumber = Index;
  FCurLabel = Label;
  FCurLblType = Kind;
  FView.ShowPicture(SystemType(), Index, Label, Kind);
}

void TSystemLineRefrigerantPresenter::MouseEnter() {
  if (Locked())
    return;
  FLineIndex = 0;
  FView.SetLineLabelVisible(true);
}

void TSystemLineRefrigerantPresenter::MouseMove(int X, int Y) {
  if (Locked())
    return;
  bool changed = false;
  switch (SystemType()) {
  case TSystemType::stPump:
  case TSystemType::stGravity:
    changed = PositionPump(X, Y, FLineIndex);
    break;
  case TSystemType::stPumpDefrost:
  case TSystemType::stGravityDefrost:
    changed = PositionPumpDefrost(X, Y, FLineIndex);
    break;
  case TSystemType::stTranscritical:
    changed = PositionTrans(X, Y, FLineIndex);
    break;
  default:
    changed = PositionDry(X, Y, FLineIndex);
    break;
  }
  if (changed && (SystemType() != TSystemType::stTranscritical || Selectable(FLineIndex)))
    Highlight(FLineIndex, TPickerLabel::plMouseMove, TLblType::ltName);
}

void TSystemLineRefrigerantPresenter::MouseLeave() {
  Highlight(FSelectedLine, TPickerLabel::plLine, TLblType::ltSelected);
  FView.ClearMouseMoveLabel();
}

void TSystemLineRefrigerantPresenter::Click() {
  if (FLineIndex <= 0 || !Selectable(FLineIndex) || FLineIndex == FSelectedLine)
    return;
  if (!ConfirmLoss(trNoop("Changing line type or refrigerant will delete the current selection.")))
    return;
  if (FSelectionLine != nullptr)
    FSelectionLine->Clear();
  ApplyLine(FLineIndex);
}

bool TSystemLineRefrigerantPresenter::ConfirmLoss(const char* Question) const {
  if (FSelectionLine == nullptr || FSelectionLine->Count() == 0 || FIgnoreLineSysWarning)
    return true;
  return UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                               tr(Question) + "\r\n" + tr("Do you want to continue?"), false);
}

void TSystemLineRefrigerantPresenter::ApplyLine(int Index) {
  FSelectedLine = Index;
  Highlight(Index, TPickerLabel::plLine, TLblType::ltSelected);
  if (Index > 0) {
    // While the selection is bound its system box shows no system yet: its line lies in the
    // selection's own system (a hot-gas defrost line read as a plain system's line was another),
    // and the label under the diagram names it there.
    const TSystemType lineSystem = FSystemIndex < 0 && FSelectionLine != nullptr
                                       ? FSelectionLine->OperatingConditions().SystemType
                                       : SystemType();
    if (FSelectionLine != nullptr)
      FSelectionLine->Line().SetLineType(PickerLineType(lineSystem, Index));
    if (FOpCond != nullptr)
      FOpCond->UpdateSelectedLine(SystemType());
    FView.SetSelectedLineCaption(lineSystem, Index);
  } else if (FSelectionLine != nullptr) {
    // A new system starts without a line: the selection forgets the old one too, or the project
    // saves it and the page reopens on a line the engineer no longer had.
    FSelectionLine->Line().SetLineType(ltNone);
  }
  if (FNewLineHeld > 0)
    FNewLinePending = true;
  else if (OnNewLineSelected)
    OnNewLineSelected();
}

void TSystemLineRefrigerantPresenter::SelectLine(TLineType ALineType) {
  FLineIndex = PickerLineIndex(ALineType);
  if ((ALineType == ltLiquidFeedLine || ALineType == ltWetReturnLine) && SystemType() != TSystemType::stPump &&
      SystemType() != TSystemType::stGravity)
    SetSystemType(TSystemType::stPump);
  FView.SetLineLabelVisible(true);
  ApplyLine(FLineIndex);
}

// ---- the boxes ----

void TSystemLineRefrigerantPresenter::SystemChanged(int Index) { ChangeSystem(Index, true); }

void TSystemLineRefrigerantPresenter::ChangeSystem(int Index, bool Ask) {
  if (!FDevice) {
    ApplySystem(Index, Ask);
    return;
  }
  // On an expansion valve's page the new system applies its line, then the refrigerant (R744 first
  // for the transcritical system), each applying the line again: the page hears of its line once,
  // when the system is whole, so that what a line brings (its product families, or the note that
  // none is offered there) comes once for one choice.
  struct THold {
    TSystemLineRefrigerantPresenter& Picker;
    explicit THold(TSystemLineRefrigerantPresenter& Owner) : Picker(Owner) { ++Picker.FNewLineHeld; }
    ~THold() { --Picker.FNewLineHeld; }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;
  };
  {
    const THold hold(*this);
    ApplySystem(Index, Ask);
  }
  if (FNewLineHeld == 0 && std::exchange(FNewLinePending, false) && OnNewLineSelected)
    OnNewLineSelected();
}

void TSystemLineRefrigerantPresenter::ApplySystem(int Index, bool Ask) {
  if (FSelectionLine == nullptr)
    return;
  TOperatingConditions& conditions = FSelectionLine->OperatingConditions();
  if (Ask && !ConfirmLoss(trNoop("Changing system type will delete the current selection."))) {
    FSystemIndex = IndexOfSystem(conditions.SystemType);
    FView.SetSystemIndex(FSystemIndex);
    return;
  }
  FSystemIndex = Index;
  const TSystemType newType = SystemType();
  // The device's line is fixed in the new system as a page opened on it fixes it: a float valve
  // in a hot-gas defrost system starts on the drain line, which the user may change, and the
  // project saved so reopens on it just as freely.
  FExpansion = LockedIn(newType);
  FLineIndex = 0;
  if (FDevice)
    FLineIndex = newType == TSystemType::stTranscritical ? 5 : IsHotGasDefrostSystem(newType) ? 3 : 2;

  if (newType == TSystemType::stTranscritical) {
    FLockSystem = true;
    FOldType = conditions.SystemType;
    FView.SetRefrigerantEnabled(false);
    const int co2 = IndexOfRNum("R744");
    if (co2 < 0) {
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                               tr("Selected product type not allowed in transcritical systems"));
      FLockSystem = false;
      FSystemIndex = 0;
      FView.SetSystemIndex(0);
      ChangeSystem(0, false);
      return;
    }
    SelectRefrigerant(co2);
    ChangeRefrigerant(true, true);
    conditions.TCEvapOpCond_LT().UpdateRefrig();
    FLockSystem = false;
  } else {
    FView.SetRefrigerantEnabled(true);
  }

  conditions.SystemType = SystemType();
  // An expansion device's diagram asks for a click only in a system where a click chooses its
  // line, as a page opened on the new system shows it.
  if (FDevice)
    FView.SetDiagramHintVisible(Selectable(FLineIndex));
  FSelectionLine->Clear();
  ApplyLine(FLineIndex);
  Highlight(FSelectedLine, TPickerLabel::plLine, TLblType::ltSelected);
  if (OnSystemChanged)
    OnSystemChanged();
  if (FDevice)
    ChangeRefrigerant(false, false);
}

void TSystemLineRefrigerantPresenter::RefrigerantChanged(int Index) {
  if (FInternalCall)
    return;
  FRefrigIndex = Index;
  ChangeRefrigerant(false, false);
}

void TSystemLineRefrigerantPresenter::ChangeRefrigerant(bool Silent, bool IsTrans) {
  if (FSelectionLine == nullptr)
    return;
  const std::string old = FSelectionLine->OperatingConditions().Refrigerant();
  bool changed = false;
  if (Silent || ConfirmLoss(trNoop("Changing line type or refrigerant will delete the current selection."))) {
    const std::string wanted = SelectedRNum();
    bool allow = true;
    if (OnAcceptRefrig)
      OnAcceptRefrig(wanted, allow);
    if (allow && FOpCond != nullptr) {
      std::string error;
      changed = FOpCond->UpdateRefrigerant(IsTrans, old, wanted, error);
      if (changed) {
        ApplyLine(FSelectedLine);
      } else {
        ShowRefrigerantError(error, wanted);
      }
    }
  }
  if (!changed) {
    FInternalCall = true;
    SelectRefrigerant(IndexOfRNum(old));
    FInternalCall = false;
  }
}

void TSystemLineRefrigerantPresenter::SetOperatingConditions() {
  if (FSelectionLine == nullptr)
    return;
  TOperatingConditions& conditions = FSelectionLine->OperatingConditions();
  std::string current = SelectedRNum();
  if (IndexOfRNum(conditions.Refrigerant()) < 0) {
    const std::string fallback = FactoryDefaults().DefaultRefrigerant();
    conditions.SetRefrigerant(fallback);
    SelectRefrigerant(IndexOfRNum(fallback));
    current = fallback;
    if (conditions.SystemType == TSystemType::stTranscritical) {
      conditions.SystemType = TSystemType::stDry;
      FSystemIndex = 0;
      FView.SetSystemIndex(0);
      FSelectedLine = 2;
      FLineIndex = 2;
      FSelectionLine->Line().SetLineType(ltLiquidLine);
      if (OnSystemChanged)
        OnSystemChanged();
      if (OnNewLineSelected)
        OnNewLineSelected();
    }
  }
  if (FOpCond != nullptr) {
    std::string error;
    FOpCond->UpdateRefrigerant(conditions.SystemType == TSystemType::stTranscritical, current,
                               conditions.Refrigerant(), error);
  }
  SelectRefrigerant(IndexOfRNum(conditions.Refrigerant()));
  SetSystemType(conditions.SystemType);
  FView.SetRefrigerantEnabled(conditions.SystemType != TSystemType::stTranscritical);
}

void TSystemLineRefrigerantPresenter::GetOperatingConditions() {
  if (FSelectionLine == nullptr)
    return;
  TOperatingConditions& conditions = FSelectionLine->OperatingConditions();
  const std::string refrigerant = SelectedRNum();
  if (!refrigerant.empty())
    conditions.SetRefrigerant(refrigerant);
  conditions.SystemType = SystemType();
  if (FSelectedLine > 0)
    FSelectionLine->Line().SetLineType(PickerLineType(SystemType(), FSelectedLine));
}

void TSystemLineRefrigerantPresenter::RefreshRefrigerants() {
  std::string remembered = SelectedRNum();
  if (remembered.empty())
    remembered = "R134a";
  FillRefrigerants();
  const int index = IndexOfRNum(remembered);
  FInternalCall = true;
  SelectRefrigerant(index >= 0 ? index : IndexOfRNum("R134a"));
  FInternalCall = false;
  if (index < 0)
    ChangeRefrigerant(true, false);
}

} // namespace fp
