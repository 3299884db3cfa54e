/*
 * Turns the station's settings into four ordered lists of wanted positions, has a product selected
 * for each position, and keeps the chosen products and the station type codes. UpdateLines drives
 * this: the definitions are written, products are selected, the sizes shared by liquid feed and
 * drain are matched, and the definitions are then searched for failed station searches.
 * SystemLine() holds the wanted positions and SubSystem() the chosen products, both addressed by
 * the same line index. Loading writes the definitions again to recognise the shared products by
 * caption. CheckForWarnings is a separate step that works on lines already built.
 */
#include "selections/CIndustrialValveStation.h"

#include <string>
#include <utility>

#include "equations/CQVZValve.h"
#include "equations/CStopValve.h"
#include "model/CDataStorage.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CWarnList.h"
#include "model/UGatheredMessages.h"
#include "model/UModelSettings.h"
#include "model/UStoredNumber.h"
#include "model/UUserInteraction.h"
#include "properties/UMath.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/UCommonFunctions.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;
using StationFamily = TValveStationFamilies;

constexpr TACComponentFunction StationFunction = TQVZValve::StationFunction;
constexpr TACComponentFunction StopValveFunction = 1000;
// No pipe, connector or valve below this nominal size (mm) is offered for a station's lines.
constexpr double MinStationLineSize = 20.0;
// The hot-gas line's first stop valve above this nominal size (mm) makes it the large variant.
constexpr double LargeHotGasStopValve = 26.0;

// The order is a contract. WriteLineDefinitions adds its lines in this order, the codes array in
// BuildLines is laid out by it, and EqualizeSharedSizes and UpdateHotGasApplType fetch their lines
// with these values. LineCount has to stay last, since it serves as the number of lines.
enum TLineIndex { LiquidFeed = 0, WetReturn = 1, HotGas = 2, Drain = 3, LineCount = 4 };

// Captions prefix_1, prefix_2 ... in the order the positions take them.
class TCaptions {
public:
  explicit TCaptions(std::string APrefix) : FPrefix(std::move(APrefix)) {}
  // The number advances with each call, so a caption depends on how many positions before it asked
  // for one. Pipes carry fixed captions such as LF_P and use up no number.
  std::string Next() { return FPrefix + "_" + std::to_string(FCounter++); }

private:
  std::string FPrefix;
  int FCounter = 1;
};

// Inlet bore (mm) of the first (or last) product of that class in the line; 0 when there is none.
template <class C>
double InletBore(const TACSelectionLine& Line, bool Last) {
  double bore = 0.0;
  // Without Last the loop stops at the first match; with Last each further match overwrites the
  // bore, so the final one remains. Empty positions and products of other classes fail the cast
  // and are passed over.
  for (int i = 0; i < Line.Count(); ++i)
    if (const auto* component = dynamic_cast<const C*>(Line.Selected(i))) {
      bore = component->ID_1();
      if (!Last)
        break;
    }
  return bore;
}

} // namespace

void RegisterIndustrialValveStationClass() {
  RegisterSelectionClass("TIndustrialValveStation", [](TSelectionKind Kind) -> std::unique_ptr<TFrostplannerSelection> {
    return std::make_unique<TIndustrialValveStation>(Kind);
  });
}

TIndustrialValveStation::TIndustrialValveStation(TSelectionKind ASelectionKind) : TSubSystemSelection(ASelectionKind) {}

TIndustrialValveStation::~TIndustrialValveStation() = default;

void TIndustrialValveStation::Assign(const TFrostplannerSelection& ASelection) {
  TSubSystemSelection::Assign(ASelection);
  const auto* other = dynamic_cast<const TIndustrialValveStation*>(&ASelection);
  // The base part has been copied by now, whatever class the source has; the fields below exist
  // only in another valve station. The position indices are not copied, because
  // WriteLineDefinitions sets them afresh before EqualizeSharedSizes reads them.
  if (other == nullptr || other == this)
    return;
  AngleWay = other->AngleWay;
  IncludeCheckValve = other->IncludeCheckValve;
  EvapApplType = other->EvapApplType;
  LFApplType = other->LFApplType;
  WRApplType = other->WRApplType;
  HGApplType = other->HGApplType;
  DDApplType = other->DDApplType;
  PipeHeight = other->PipeHeight;
  SystemType = other->SystemType;
  TypeCodeLiquidFeed = other->TypeCodeLiquidFeed;
  TypeCodeWetReturn = other->TypeCodeWetReturn;
  TypeCodeHotGas = other->TypeCodeHotGas;
  TypeCodeDrain = other->TypeCodeDrain;
  ManualSelection = other->ManualSelection;
}

std::unique_ptr<TFrostplannerSelection> TIndustrialValveStation::CreateCopy() const {
  auto copy = std::make_unique<TIndustrialValveStation>(SelectionKind());
  copy->AssignOpCond(OperatingConditions());
  copy->Assign(*this);
  return copy;
}

// LoadFromStorage reads each value back under the same key text, so a renamed key or an added
// setting has to be changed in both methods.
void TIndustrialValveStation::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TSubSystemSelection::SaveToStorage(AStorage, Section);
  AStorage.WriteBool(Section, "AngleWay", AngleWay);
  SaveEvapApplType(EvapApplType, AStorage, Section, "EvapApplType");
  SaveLFApplType(LFApplType, AStorage, Section, "LFApplType");
  SaveWRApplType(WRApplType, AStorage, Section, "WRApplType");
  SaveHGApplType(HGApplType, AStorage, Section, "HGApplType");
  SaveDDApplType(DDApplType, AStorage, Section, "DDApplType");
  AStorage.WriteDouble(Section, "PipeHeight", PipeHeight);
  AStorage.WriteBool(Section, "ManualSelection", ManualSelection);
  SaveSystemType(SystemType, AStorage, Section, "SystemType");
  AStorage.WriteString(Section, "TypeCodeLiquidFeed", TypeCodeLiquidFeed);
  AStorage.WriteString(Section, "TypeCodeWetReturn", TypeCodeWetReturn);
  AStorage.WriteString(Section, "TypeCodeHotGas", TypeCodeHotGas);
  AStorage.WriteString(Section, "TypeCodeDrain", TypeCodeDrain);
  AStorage.WriteBool(Section, "IncludeCheckValve", IncludeCheckValve);
}

void TIndustrialValveStation::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  {
    // The setting is switched on only while the base class loads; the end of this block puts the
    // earlier value back before the station's own settings are read.
    const TScopedSetting<bool> storedCandidates(ModelSettings().StoredCandidatesLoading, true);
    TSubSystemSelection::LoadFromStorage(AStorage, Section);
  }
  AngleWay = AStorage.ReadBool(Section, "AngleWay", true);
  LoadEvapApplType(EvapApplType, AStorage, Section, TEvapApplType::eatNoPipe, "EvapApplType");
  LoadLFApplType(LFApplType, AStorage, Section, TLFApplType::lfatQVZ, "LFApplType");
  LoadWRApplType(WRApplType, AStorage, Section, TWRApplType::wratQVZ, "WRApplType");
  LoadHGApplType(HGApplType, AStorage, Section, THGApplType::hgatQVZ, "HGApplType");
  LoadDDApplType(DDApplType, AStorage, Section, TDDApplType::ddatQVZ, "DDApplType");
  PipeHeight = ReadNumberIn(AStorage, Section, "PipeHeight", 3.0, HeightSpan);
  ManualSelection = AStorage.ReadBool(Section, "ManualSelection", false);
  LoadSystemType(SystemType, AStorage, Section, "SystemType", TSystemType::stPump);
  TypeCodeLiquidFeed = AStorage.ReadString(Section, "TypeCodeLiquidFeed", "");
  TypeCodeWetReturn = AStorage.ReadString(Section, "TypeCodeWetReturn", "");
  TypeCodeHotGas = AStorage.ReadString(Section, "TypeCodeHotGas", "");
  TypeCodeDrain = AStorage.ReadString(Section, "TypeCodeDrain", "");
  IncludeCheckValve = AStorage.ReadBool(Section, "IncludeCheckValve", false);
  // This has to come last: the definitions it writes depend on AngleWay, the application types,
  // PipeHeight and SystemType read above. Run earlier, it would work from the values the object
  // had before loading and could mark the wrong products or none.
  MarkSharedPositions();
}

void TIndustrialValveStation::MarkSharedPositions() {
  // The file keeps no mark of the stop valve and the pipe the drain shares with the liquid feed;
  // the line definitions of the stored settings name them, and their products carry the captions
  // of those positions.
  WriteLineDefinitions();
  for (int i = 0; i < SubSystem().Count() && i < SystemLine().Count(); ++i) {
    auto* line = dynamic_cast<TACSelectionLine*>(&SubSystem().Items(i));
    if (line == nullptr)
      continue;
    const TSelectionInLineList& positions = SystemLine()[i].Selections();
    for (int k = 0; k < positions.Count(); ++k) {
      // With pipes and individual valves in both feed and drain, the drain's definition flags LF_P
      // and LF_6 as common, so the drain's products of those names are marked. The feed's own LF_P
      // and LF_6 are not flagged and stay in the report.
      if (!positions[k].CommonComponent)
        continue;
      for (int j = 0; j < line->Count(); ++j)
        if (const TACComponent* product = line->Selected(j); product != nullptr && product->CustomName() == positions[k].Caption)
          line->Items(j).SkipFromReport = true;
    }
  }
}

void TIndustrialValveStation::UpdateLines() {
  // The lines are built position by position, and built again with single valves where no
  // station fits: the user asked for one station and hears of what it lacks once.
  TGatheredMessages gathered;
  BuildLinesOrSingleValves();
  gathered.Tell();
}

void TIndustrialValveStation::BuildLinesOrSingleValves() {
  // Lines left from an earlier build would be taken for the new ones.
  SubSystem().Clear();
  BuildLines();
  bool switched = false;
  // One position that ended with srNoQVZ is enough to move its whole line to individual valves.
  // Lines that found their station keep their type.
  for (int i = 0; i < LineCount && i < SystemLine().Count(); ++i) {
    const TSelectionInLineList& positions = SystemLine()[i].Selections();
    bool noStation = false;
    for (int k = 0; k < positions.Count(); ++k)
      noStation = noStation || positions[k].SelectionResult == TSelectionResult::srNoQVZ;
    if (!noStation)
      continue;
    switched = true;
    // The new type overwrites the setting itself and so outlasts this call: a later UpdateLines
    // starts with individual valves for this line and does not search for a station again. For hot
    // gas, hgatIndLarge is provisional; UpdateHotGasApplType decides between large and small once
    // the valves are selected.
    switch (i) {
    case LiquidFeed: LFApplType = TLFApplType::lfatInd; break;
    case WetReturn: WRApplType = TWRApplType::wratInd; break;
    case HotGas: HGApplType = THGApplType::hgatIndLarge; break;
    default: DDApplType = TDDApplType::ddatInd; break;
    }
  }
  if (!switched)
    return;
  // The plain individual types are refined where the other line is still a station. If the feed
  // failed beside a drain station, lfatInd becomes lfatIndDDQVZ; if the drain failed beside a feed
  // station, ddatInd becomes ddatIndLFQVZ. If both failed, both keep the plain types and the drain
  // shares the feed's last stop valve.
  if (LFApplType == TLFApplType::lfatInd && DDApplType == TDDApplType::ddatQVZ)
    LFApplType = TLFApplType::lfatIndDDQVZ;
  if (DDApplType == TDDApplType::ddatInd && LFApplType == TLFApplType::lfatQVZ)
    DDApplType = TDDApplType::ddatIndLFQVZ;
  // All four lines are built again, not just the failed ones, because the feed's type also decides
  // which positions and captions the drain gets.
  SubSystem().Clear();
  BuildLines();
}

void TIndustrialValveStation::BuildLines() {
  // The definitions come first because both the selection and the later steps read them.
  // SubSystem() is not emptied here, so the caller has to do that before each call.
  WriteLineDefinitions();
  {
    // Restored also when a selection throws, so that no later selection of the session keeps
    // the station's minimum sizes.
    TScopedSetting minPipe(ModelSettings().MinPipeNominalSize, MinStationLineSize);
    TScopedSetting minValve(ModelSettings().MinValveNominalSize, MinStationLineSize);
    CreateLineSelections();
    // This may select a whole line a second time, so it has to run while the minimum sizes above
    // are still in force.
    EqualizeSharedSizes();
    UpdateHotGasApplType();
  }
  // Emptied first, because a line of individual valves has no station position and would otherwise
  // keep the code of an earlier build. The codes are read after the sizes are equalised, so they
  // belong to the final selection.
  TypeCodeLiquidFeed.clear();
  TypeCodeWetReturn.clear();
  TypeCodeHotGas.clear();
  TypeCodeDrain.clear();
  std::string* codes[LineCount] = {&TypeCodeLiquidFeed, &TypeCodeWetReturn, &TypeCodeHotGas, &TypeCodeDrain};
  for (int i = 0; i < LineCount && i < SystemLine().Count(); ++i) {
    const TSelectionInLineList& positions = SystemLine()[i].Selections();
    for (int k = 0; k < positions.Count(); ++k)
      if (positions[k].FunctionCode == StationFunction)
        *codes[i] = positions[k].SelectedCap;
  }
}

void TIndustrialValveStation::WriteLineDefinitions() {
  SystemLine().Clear();
  const std::string stopValve = AngleWay ? StationFamily::StopValveAngle : StationFamily::StopValve;
  const std::string controlValve = AngleWay ? StationFamily::ControlValveAngle : StationFamily::ControlValve;
  const std::string strainer = AngleWay ? StationFamily::StrainerAngle : StationFamily::Strainer;

  // The pipes follow the preferred connection: stainless, DIN-EN steel, else ANSI steel.
  const TACComponentFunction connection =
      SubSysConnectionCode().ConnectionCodes().Count() > 0 ? SubSysConnectionCode().GetComponentFunction() : 0;
  // ANSI is the starting choice and stays for every connection code other than 2501 and 2001,
  // including the 0 used when no code is set. Family and function have to change together, since
  // each pipe position is built from the pair.
  std::string pipeFamily = StationFamily::PipeANSI;
  TACComponentFunction pipeFunction = 2102;
  if (connection == 2501) {
    pipeFamily = StationFamily::PipeStainless;
    pipeFunction = 2601;
  } else if (connection == 2001) {
    pipeFamily = StationFamily::PipeDIN;
    pipeFunction = 2101;
  }
  const bool pipes = EvapApplType == TEvapApplType::eatPipe && PipeHeight > 0.0;
  // Reset on each run, because the settings decide which positions exist. An index left from an
  // earlier run could point at a different component or past the end of the list.
  FLFLastStopValve = -1;
  FLFPipe = -1;
  FDDFirstStopValve = -1;
  FDDPipe = -1;

  // Liquid feed.
  TSystemLine& feed = SystemLine().Add();
  feed.LineName = tr("Liquid feed line");
  feed.LineType = TLineType::ltLiquidFeedLine;
  feed.SystemType = SystemType;
  {
    TSelectionInLineList& p = feed.Selections();
    TCaptions lf("LF");
    // Every type other than lfatQVZ, lfatIndDDQVZ included, gives the same six individual
    // positions, captioned LF_1 to LF_6. The last stop valve is then at index 5 and the pipe, if
    // there is one, at index 6. With a station the pipe is at index 1 and FLFLastStopValve stays
    // -1.
    if (LFApplType == TLFApplType::lfatQVZ) {
      p.Add("2,3", StationFunction, T::stMultifunction, -1, lf.Next(), false, 0, 0);
    } else {
      p.Add(stopValve, StopValveFunction, T::stStopValve, -1, lf.Next(), false, 0, 0);
      p.Add(strainer, 1400, T::stFilterStrainer, -1, lf.Next(), false, 0, 0);
      p.Add(StationFamily::SolenoidValveA, 103, T::stSolenoidValve, -1, lf.Next(), false, 0, 0);
      p.Add(StationFamily::CheckValve, 201, T::stCheckValve, -1, lf.Next(), false, 0, 0);
      // Rated at 80 % opening, so that the valve can still open further.
      p.Add(controlValve, 301, T::stControlValve, -1, lf.Next(), false, 0.8, 0);
      FLFLastStopValve = p.Add(stopValve, StopValveFunction, T::stStopValve, -1, lf.Next(), false, 0, 0);
    }
    if (pipes)
      FLFPipe = p.Add(pipeFamily, pipeFunction, T::stPiping, -1, "LF_P", false, PipeHeight, -90);
  }

  // Wet return.
  TSystemLine& wet = SystemLine().Add();
  wet.LineName = tr("Wet return line");
  wet.LineType = TLineType::ltWetReturnLine;
  wet.SystemType = SystemType;
  {
    TSelectionInLineList& p = wet.Selections();
    TCaptions wr("WR");
    // Here the pipe stands before the valves, while in the feed it comes after them. The station
    // or first stop valve is still WR_1, because the pipe takes no number.
    if (pipes)
      p.Add(pipeFamily, pipeFunction, T::stPiping, -1, "WR_P", false, PipeHeight, 90);
    if (WRApplType == TWRApplType::wratQVZ) {
      p.Add("J", StationFunction, T::stMultifunction, -1, wr.Next(), false, 0, 0);
    } else {
      p.Add(stopValve, StopValveFunction, T::stStopValve, -1, wr.Next(), false, 0, 0);
      p.Add(StationFamily::SolenoidValveB, 101, T::stSolenoidValve, -1, wr.Next(), false, 0, 0);
      p.Add(stopValve, StopValveFunction, T::stStopValve, -1, wr.Next(), false, 0, 0);
    }
  }

  // Hot-gas defrost.
  const TSystemType defrostSystem = SystemType == TSystemType::stPump ? TSystemType::stPumpDefrost : TSystemType::stGravityDefrost;
  TSystemLine& hotGas = SystemLine().Add();
  hotGas.LineName = tr("Hot gas defrost line");
  hotGas.LineType = TLineType::ltHGDefrostLine;
  // Hot gas and drain carry the defrost variant of the system type. Any SystemType other than
  // stPump, the initial stNone included, leads to stGravityDefrost.
  hotGas.SystemType = defrostSystem;
  {
    TSelectionInLineList& p = hotGas.Selections();
    TCaptions hg("HG");
    // Blanks and letter case in the refrigerant name do not matter. The result chooses the
    // station's function text as well as, for individual valves, the solenoid valve's family and
    // function code.
    const bool co2 = SameText(Trim(Refrigerant()), "R744");
    if (HGApplType == THGApplType::hgatQVZ) {
      p.Add(co2 ? "E,L" : "9,L", StationFunction, T::stMultifunction, -1, hg.Next(), false, 0, 0);
    } else {
      p.Add(stopValve, StopValveFunction, T::stStopValve, -1, hg.Next(), false, 0, 0);
      p.Add(strainer, 1400, T::stFilterStrainer, -1, hg.Next(), false, 0, 0);
      if (co2)
        p.Add(StationFamily::SolenoidValveC, 101, T::stSolenoidValve, -1, hg.Next(), false, 0, 0);
      else
        p.Add(StationFamily::SolenoidValveA, 103, T::stSolenoidValve, -1, hg.Next(), false, 0, 0);
      p.Add(stopValve, StopValveFunction, T::stStopValve, -1, hg.Next(), false, 0, 0);
    }
    if (pipes)
      p.Add(pipeFamily, pipeFunction, T::stPiping, -1, "HG_P", false, PipeHeight, -90);
    // This valve is added in either variant, but its caption differs: HG_2 after a station, HG_5
    // after the four individual positions.
    if (IncludeCheckValve)
      p.Add(StationFamily::CheckValve, 200, T::stCheckValve, -1, hg.Next(), false, 0, 0);
  }

  // Defrost drain: its pipe and, beside an individual liquid feed, its first stop valve are the
  // liquid feed's, so they carry the liquid feed's captions and are reported once.
  TSystemLine& drain = SystemLine().Add();
  drain.LineName = tr("Defrost drain line");
  drain.LineType = TLineType::ltHGDefrostDrainLine;
  drain.SystemType = defrostSystem;
  {
    TSelectionInLineList& p = drain.Selections();
    TCaptions dd("DD");
    if (pipes)
      FDDPipe = p.Add(pipeFamily, pipeFunction, T::stPiping, -1, "LF_P", true, PipeHeight, 90);
    if (DDApplType == TDDApplType::ddatQVZ) {
      p.Add("2A,4A", StationFunction, T::stMultifunction, -1, dd.Next(), false, 0, 0);
    } else {
      // A station feed has no stop valve to share, so the drain gets its own as DD_1, the
      // regulator becomes DD_2 and FDDFirstStopValve stays -1. Beside an individual feed the stop
      // valve takes the feed's caption and uses no DD number, so the regulator is DD_1.
      if (LFApplType == TLFApplType::lfatQVZ) {
        p.Add(stopValve, StopValveFunction, T::stStopValve, -1, dd.Next(), false, 0, 0);
      } else {
        // The caption is looked up through the feed's definition, so the feed has to be written
        // before the drain. MarkSharedPositions later finds the shared product by this text.
        const std::string shared = FLFLastStopValve >= 0 ? feed.Selections()[FLFLastStopValve].Caption : "LF_6";
        FDDFirstStopValve = p.Add(stopValve, StopValveFunction, T::stStopValve, -1, shared, true, 0, 0);
      }
      p.Add(StationFamily::PressureRegulator, 1601, T::stControlValve, -1, dd.Next(), false, 0, 0);
    }
  }
}

void TIndustrialValveStation::EqualizeSharedSizes() {
  if (SubSystem().Count() <= Drain || SystemLine().Count() <= Drain)
    return;
  auto* feed = dynamic_cast<TACSelectionLine*>(&SubSystem().Items(LiquidFeed));
  auto* drain = dynamic_cast<TACSelectionLine*>(&SubSystem().Items(Drain));
  if (feed == nullptr || drain == nullptr)
    return;
  TSelectionInLineList& feedPositions = SystemLine()[LiquidFeed].Selections();
  TSelectionInLineList& drainPositions = SystemLine()[Drain].Selections();
  bool redoFeed = false;
  bool redoDrain = false;

  // Both lines are read as they stand before either is redone. Without a shared stop valve
  // (a drain station beside an individual feed) there is nothing to equalise.
  const double drainStop = InletBore<TStopValve>(*drain, false);
  const double feedStop = InletBore<TStopValve>(*feed, true);
  const double drainPipe = InletBore<TPipe>(*drain, false);
  const double feedPipe = InletBore<TPipe>(*feed, false);
  // The position with the smaller bore gets the larger one as its Size. With 40 mm in the drain
  // and 50 mm in the feed, the drain's stop valve gets Size 50 and only the drain is redone. An
  // index of -1 means the definition has no such position, and that line is then left as it is.
  if (LFApplType == TLFApplType::lfatInd && !SameValue(drainStop, feedStop)) {
    if (drainStop < feedStop && FDDFirstStopValve >= 0) {
      drainPositions[FDDFirstStopValve].Size = feedStop;
      redoDrain = true;
    } else if (drainStop > feedStop && FLFLastStopValve >= 0) {
      feedPositions[FLFLastStopValve].Size = drainStop;
      redoFeed = true;
    }
  }
  // The pipe is compared independently of the stop valve, so both lines may need redoing, for
  // instance when the feed has the larger valve and the drain the larger pipe. The flags collect
  // the requests, so a line with two new sizes is still selected again only once.
  if (EvapApplType == TEvapApplType::eatPipe && PipeHeight != 0.0 && !SameValue(drainPipe, feedPipe)) {
    if (feedPipe < drainPipe && FLFPipe >= 0) {
      feedPositions[FLFPipe].Size = drainPipe;
      redoFeed = true;
    } else if (feedPipe > drainPipe && FDDPipe >= 0) {
      drainPositions[FDDPipe].Size = feedPipe;
      redoDrain = true;
    }
  }
  auto redo = [this](TACSelectionLine& Line, TSelectionInLineList& Positions) {
    // The whole line is selected again in the order of its positions, not just the changed one. It
    // is emptied first so that the products of the first pass do not stay beside the new ones.
    Line.Clear();
    for (int k = 0; k < Positions.Count(); ++k)
      SelectComponentInLine(Line, Positions[k], -1);
    FillEmptyCustomNames(Line);
  };
  if (redoFeed)
    redo(*feed, feedPositions);
  if (redoDrain)
    redo(*drain, drainPositions);
}

void TIndustrialValveStation::UpdateHotGasApplType() {
  if (HGApplType != THGApplType::hgatIndLarge && HGApplType != THGApplType::hgatIndSmall)
    return;
  if (SubSystem().Count() <= HotGas)
    return;
  const auto* line = dynamic_cast<const TACSelectionLine*>(&SubSystem().Items(HotGas));
  if (line == nullptr)
    return;
  // The first stop valve found decides and later ones are ignored: nominal size 25 gives
  // hgatIndSmall, 32 gives hgatIndLarge. If the line holds no stop valve, the type stays as it
  // was.
  for (int i = 0; i < line->Count(); ++i) {
    const auto* valve = dynamic_cast<const TLineComponent*>(line->Selected(i));
    if (valve != nullptr && valve->ComponentFunction() == StopValveFunction) {
      HGApplType = valve->NS_mm_1() > LargeHotGasStopValve ? THGApplType::hgatIndLarge : THGApplType::hgatIndSmall;
      return;
    }
  }
}

void TIndustrialValveStation::CheckForWarnings() {
  // Errors go first. A component with both errors and warnings is taken out in this pass, so the
  // second pass no longer meets it and the user hears of it once, as an error.
  RemoveFaultyComponents(true);
  RemoveFaultyComponents(false);
}

void TIndustrialValveStation::RemoveFaultyComponents(bool ErrorPass) {
  for (int l = 0; l < SubSystem().Count(); ++l) {
    auto& records = ErrorPass ? FErrors : FWarnings;
    // A list is added even for a line that is skipped or has nothing to record, so the lists of
    // one pass stay in step with the line index. Earlier lists are kept: with four lines, a second
    // call puts its error lists at 4 to 7.
    records.push_back(std::make_unique<TWarnList>());
    TWarnList& list = *records.back();
    auto* line = dynamic_cast<TACSelectionLine*>(&SubSystem().Items(l));
    if (line == nullptr)
      continue;
    // Counting down keeps the remaining indices valid, because deleting position i moves only the
    // positions after it, which have already been visited.
    for (int i = line->Count() - 1; i >= 0; --i) {
      const auto* component = dynamic_cast<const TLineComponent*>(line->Selected(i));
      if (component == nullptr)
        continue;
      const TWarnList& found = ErrorPass ? component->ErrValue() : component->WarnValue();
      if (found.Count() == 0)
        continue;
      const bool station = dynamic_cast<const TQVZValve*>(component) != nullptr;
      const std::string description = GetComponentDescription(*component, !station);
      const std::string& name = line->SelectionName();
      const std::string first =
          ErrorPass ? TrFormat("Selecting %s in line %s at given capacity resulted in a numerical error.", {description, name})
                    : TrFormat("Selecting %s in line %s at given capacity resulted in a warning.", {description, name});
      UserInteraction().Notify(TMessageKind::mkError, tr("Error"),
                               first + "\r\n" + TrFormat("The component will not be included in %s.", {name}));
      // The records are taken over before the delete, since found refers to data of the component
      // that is about to leave the line.
      list.AddWarnErrors(found);
      line->Delete(i);
    }
  }
}

} // namespace fp
