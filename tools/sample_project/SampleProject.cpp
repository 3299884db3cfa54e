// Writes a project file from its text description with the program's own project class, on the
// sample catalogues of the program folder and under a session of its own:
//   sample-project <description.txt> <project.fqprj> <settings folder>
// The settings folder receives that session's files: the settings of a program that has been
// started once, which the test of the real program starts from. The format of a description is
// explained at the top of data/projects/SampleColdStore.txt.

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CFrostplannerProgram.h"
#include "app/UCommercialColdRoomWizard.h"
#include "app/USessionDialogs.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/CConnector.h"
#include "model/COperatingConditions.h"
#include "model/UComponentFunction.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UEnumNames.h"
#include "properties/UFileUtilities.h"
#include "properties/UTranslate.h"
#include "properties/UText.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CFrostplannerProject.h"
#include "selections/UColdRoomFunc.h"
#include "selections/USelectionContext.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/USelectionCriteria.h"

#include "ToolSession.h"

namespace {

namespace fs = std::filesystem;
using namespace fp;

constexpr double ZeroCelsiusK = 273.15;

// A message of the start is a fault of the sample: it ends the tool.
class TFailingUser final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string& Title, const std::string& Text) override {
    throw std::runtime_error(Title + ": " + Text);
  }
  bool Ask(TMessageKind, const std::string& Title, const std::string& Text, bool) override {
    throw std::runtime_error(Title + ": " + Text);
  }
  int Choose(TMessageKind, const std::string& Title, const std::string& Text, const std::vector<std::string>&,
             int) override {
    throw std::runtime_error(Title + ": " + Text);
  }
};

struct TPlacement {
  int Code = 0;
  double Length = 0.0;
};

struct TSelectionText {
  std::string Name;
  std::map<std::string, std::string> Values;
  std::vector<TPlacement> Placements;
  int Line = 0;
};

struct TDescription {
  std::map<std::string, std::string> Project;
  std::vector<TSelectionText> Selections;
};

[[noreturn]] void Fail(const std::string& File, int Line, const std::string& Why) {
  throw std::runtime_error(File + ":" + std::to_string(Line) + ": " + Why);
}

TDescription ReadDescription(const std::string& File) {
  std::ifstream in(File);
  if (!in)
    throw std::runtime_error("cannot read " + File);
  TDescription description;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    text = Trim(text.substr(0, text.find('#')));
    if (text.empty())
      continue;
    if (text.front() == '[') {
      if (text.back() != ']')
        Fail(File, line, "a selection's name stands in brackets");
      description.Selections.push_back({Trim(text.substr(1, text.size() - 2)), {}, {}, line});
      continue;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
      Fail(File, line, "\"Key: value\" expected");
    const std::string key = Trim(text.substr(0, colon));
    const std::string value = Trim(text.substr(colon + 1));
    if (description.Selections.empty()) {
      description.Project[key] = value;
    } else if (key == "Place") {
      TPlacement placement;
      if (std::sscanf(value.c_str(), "%d %lf", &placement.Code, &placement.Length) < 1)
        Fail(File, line, "a function code expected");
      description.Selections.back().Placements.push_back(placement);
    } else {
      description.Selections.back().Values[key] = value;
    }
  }
  return description;
}

template <class E>
E Named(const TSelectionText& Selection, const std::string& Key) {
  const auto found = Selection.Values.find(Key);
  if (found == Selection.Values.end())
    throw std::runtime_error(Selection.Name + ": " + Key + " is missing");
  const std::optional<E> value = EnumFromName<E>(found->second);
  if (!value)
    throw std::runtime_error(Selection.Name + ": " + Key + " \"" + found->second + "\" names no value");
  return *value;
}

double Number(const TSelectionText& Selection, const std::string& Key) {
  const auto found = Selection.Values.find(Key);
  if (found == Selection.Values.end())
    throw std::runtime_error(Selection.Name + ": " + Key + " is missing");
  return std::stod(found->second);
}

void SetConditions(const TSelectionText& Selection, TOperatingConditions& Conditions) {
  Conditions.SystemType = Named<TSystemType>(Selection, "SystemType");
  Conditions.SetRefrigerant(Selection.Values.at("Refrigerant"));
  Conditions.EvapOpCond().SetTe(ZeroCelsiusK + Number(Selection, "Te"));
  Conditions.EvapOpCond().DT_sh_evap = Number(Selection, "Superheat");
  Conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
  Conditions.CondOpCond().SetTc(ZeroCelsiusK + Number(Selection, "Tc"));
  Conditions.CondOpCond().DT_sc_cond = Number(Selection, "Subcooling");
  Conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  Conditions.OneStage().Capacity = 1000.0 * Number(Selection, "Capacity");
}

// The first family of the code whose usage admits the refrigerant.
std::string FamilyFor(int Code, const std::string& Refrigerant) {
  const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(Code);
  if (families != nullptr)
    for (const auto& family : *families) {
      const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(family->FamilyName(), Code);
      if (usage != nullptr) {
        const auto found = usage->RefUsage.find(Refrigerant);
        if (found != usage->RefUsage.end() && found->second == TRefrigerantUsage::ruNotAllowed)
          continue;
      }
      return family->FamilyName();
    }
  return {};
}

std::unique_ptr<TFrostplannerSelection> LineSelection(const TSelectionText& Selection, TSelectionKind Kind) {
  auto line = std::make_unique<TACSelectionLine>(Kind);
  line->SetSelectionName(Selection.Name);
  TOperatingConditions conditions;
  SetConditions(Selection, conditions);
  line->AssignOpCond(Named<TLineType>(Selection, "LineType"), conditions);
  // The page calculates the cycle before it places anything: the discharge temperature it
  // stores comes from that calculation.
  line->SystemCalculate();
  if (Kind == TSelectionKind::skSingleComponent) {
    line->SingleComponentSelection = true;
    line->SingleComponentSelectionType = Named<TACComponentSelectionType>(Selection, "SingleComponentType");
  }
  // The line starts at its connection's smallest size, as the line page starts it, and every
  // product is placed with the connection matching and the automatic reducers of the page.
  TComponentConnection baseSize;
  double connectorID = 0.0;
  if (const auto connection = Selection.Values.find("Connection"); connection != Selection.Values.end()) {
    TACConnectorSelectionInfo info;
    info.ComponentFunction = static_cast<TACComponentFunction>(std::stoi(connection->second));
    info.ConnectorFamily = Selection.Values.at("ConnectionName");
    info.SelectionCriteria = TSelectionCriteria::scDefault;
    info.SelectionTarget = -1.0;
    info.SortSmallToLarge = true;
    if (!line->SelectConnector(info, SelectionContext().DefaultSelectionValues()))
      throw std::runtime_error(Selection.Name + ": no connector of " + info.ConnectorFamily);
    const auto* connector = dynamic_cast<const TConnector*>(line->ConnectorSelection().Selected());
    if (connector == nullptr || connector->ComponentConnections().Count() == 0)
      throw std::runtime_error(Selection.Name + ": the connector of " + info.ConnectorFamily + " has no end");
    baseSize = connector->ComponentConnections()[0];
    connectorID = connector->ID;
  }
  const ISelectionContext& context = SelectionContext();
  if (Kind == TSelectionKind::skSingleComponent) {
    // The single-component page searches without connection matching, by the saturation
    // temperature drop its criteria show for a new selection, candidates from the smallest inlet.
    for (const TPlacement& placement : Selection.Placements) {
      TACLineComponentSelectionInfo info;
      InitLineComponentSelectionInfo(info);
      info.ProductFamily = FamilyFor(placement.Code, conditions.Refrigerant());
      TSelectionCriteriaInputs criteria;
      criteria.Criterion = TCriterionButton::cbSatTempDrop;
      // The connection type the page shows (and keeps) is the first the preferences offer.
      const std::vector<TConnectionCodeRecord> offered =
          OfferedConnectionTypes(LineScreenServices().CurrentPreferences(), GetPerformanceDB(),
                                 Named<TLineType>(Selection, "LineType"), conditions.Refrigerant());
      if (!offered.empty())
        criteria.ConnectionName = offered.front().FamilyName;
      GetSelectionInfo(criteria, info, line->GetSingleComponentSelectionType(),
                       static_cast<TACComponentFunction>(placement.Code));
      if (line->SelectComponentIntoLine(info, context.DefaultSelectionValues(), -1) < 0)
        throw std::runtime_error(Selection.Name + ": no product of function " + std::to_string(placement.Code));
    }
    // The page's size list shows the connection's sizes from the smallest, the first chosen.
    if (line->ConnectorSelection().Count() > 0)
      line->ConnectorSelection().SetSelectedIdx(0);
    line->SystemCalculate();
    return line;
  }
  for (const TPlacement& placement : Selection.Placements) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = FamilyFor(placement.Code, conditions.Refrigerant());
    info.ComponentFunction = static_cast<TACComponentFunction>(placement.Code);
    info.AdditionalData1 = placement.Length;
    const int placed = line->SelectComponentIntoLine(
        info, ComponentFunctionToSelectionType(placement.Code), context.DefaultSelectionValues(), -1, baseSize,
        context.AutoExternalReducerExpander(), context.AutoInternalReducerExpander(), connectorID,
        ModelSettings().LineSelectionCriteria);
    if (placed < 0)
      throw std::runtime_error(Selection.Name + ": no product of function " + std::to_string(placement.Code) +
                               " fits the line");
  }
  line->SystemCalculate();
  return line;
}

std::unique_ptr<TFrostplannerSelection> CompressorSelection(const TSelectionText& Selection, TSelectionKind Kind) {
  auto selection = std::make_unique<TCCSelection>(Kind);
  selection->SetSelectionName(Selection.Name);
  SetConditions(Selection, selection->OperatingConditions());
  // The compressor page holds the return gas at the evaporator's and the suction line's superheat.
  selection->OperatingConditions().HoldReturnGasAsTheCompressorPage();
  // The engineer chose the plant's refrigerant in the filter: with every refrigerant the page
  // would work in several-refrigerant mode and hold the condensing temperature below the lowest
  // critical point of them all.
  selection->CCFilter().FRefrigerants.Add(Selection.Values.at("Refrigerant"));
  selection->UpdateValidModels(GetCCPerformanceDB());
  selection->SelectModel();
  // The engineer takes the recommendation.
  selection->SetSelectedIdx(selection->RecommendedIdx());
  if (selection->Selected() == nullptr)
    throw std::runtime_error(Selection.Name + ": the sample compressors offer nothing at these conditions");
  return selection;
}

// A cold room as its wizard leaves it: the conditions, the ambient temperature of the unit, the
// pipe connection, the capacity the unit is searched for and the ranges in their order; the unit,
// the controller and both lines chosen by the room itself.
std::unique_ptr<TFrostplannerSelection> ColdRoomSelection(const TSelectionText& Selection) {
  auto room = std::make_unique<TCommercialColdRoom>();
  room->SetSelectionName(Selection.Name);
  TOperatingConditions conditions;
  SetConditions(Selection, conditions);
  conditions.CondOpCond().Tamb = ZeroCelsiusK + Number(Selection, "Ambient");
  conditions.HoldReturnGasAsTheCompressorPage();
  room->AssignOpCond(conditions);
  room->SetRefrigerant(conditions.Refrigerant());
  room->SubSysConnectionCode().Assign(
      TConnectionCodeHolder(static_cast<int>(Number(Selection, "Connection")), Selection.Values.at("ConnectionName")));
  // The room's details as the wizard leaves a new room taken over as it proposes it ("Manually
  // Define Cold Room Load...", then Next), and the unit searched for their load, so that the page,
  // the report and the wizard opened again show the load the room was selected for.
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  TColdRoom& details = room->ColdRoom();
  TColdRoomWizardInputs inputs = ColdRoomInputsFromRoom(details, catalog);
  inputs.GoodsPerDay = Number(Selection, "GoodsPerDay");
  ColdRoomInputsToRoom(inputs, catalog, details);
  details.RequiredCoolingCapacity();
  conditions.OneStage().Capacity = details.Q_total();
  room->AssignOpCond(conditions);
  room->SearchQe = details.Q_total();
  // The wizard searches in the engineer's region, for the room's application (a chill room:
  // medium temperature) and the plant's refrigerant; the unit page opens on that filter.
  auto& filter = dynamic_cast<TCCCondensingUnitFilter&>(room->CCSelection().CCFilter());
  filter.FRegions.Add(Selection.Values.at("Region"));
  filter.FCondApplications = TCondApplicationSet{};
  filter.FCondApplications.Include(TCondApplication::caCondUnitMT);
  filter.FRefrigerants.Add(conditions.Refrigerant());
  filter.FPowerSupply = TPowerSupply::ps50Hz;
  std::string ranges = Selection.Values.at("Ranges");
  for (std::size_t start = 0; start <= ranges.size();) {
    const std::size_t comma = std::min(ranges.find(',', start), ranges.size());
    const std::string range = Trim(ranges.substr(start, comma - start));
    if (!range.empty())
      room->PriorityRange().Add(range);
    start = comma + 1;
  }
  room->UpdateLines(GetCCPerformanceDB());
  if (!room->ValidSelection)
    throw std::runtime_error(Selection.Name + ": no unit of the ranges serves the room");
  // The room's unit page is named as the room's page names it; its filter, read back from the
  // page, lifts the range restriction of the room's search, and the unit stays chosen among the
  // candidates of that filter. The room's lines are calculated as their pages calculate them.
  TCCSelection& unit = room->CCSelection();
  unit.SetSelectionName(fp::tr("Condensing unit"));
  if (const TCCComponent* chosen = unit.Selected()) {
    const std::string id = chosen->UniqueSelectionID();
    filter.FRanges.Clear();
    unit.UpdateValidModels(GetCCPerformanceDB());
    unit.SelectModel();
    unit.SetSelectedComponent(id);
  }
  for (int i = 0; i < room->SubSystem().Count(); ++i)
    if (auto* line = dynamic_cast<TACSelectionLine*>(&room->SubSystem().Items(i)))
      line->SystemCalculate();
  return room;
}

void WriteProject(const TDescription& Description, const std::string& File) {
  TFrostplannerProject project;
  const auto field = [&](const char* Key) {
    const auto found = Description.Project.find(Key);
    return found != Description.Project.end() ? found->second : std::string();
  };
  project.Projectname = field("Project");
  project.Comments = field("Comments");
  project.CreatedBy = field("CreatedBy");
  for (const TSelectionText& selection : Description.Selections) {
    const TSelectionKind kind = Named<TSelectionKind>(selection, "Kind");
    switch (kind) {
      case TSelectionKind::skLineCalculation:
      case TSelectionKind::skSingleComponent:
        project.AddSelection(LineSelection(selection, kind));
        break;
      case TSelectionKind::skCompressor:
      case TSelectionKind::skCondensingUnit:
        project.AddSelection(CompressorSelection(selection, kind));
        break;
      case TSelectionKind::skColdRoom:
        project.AddSelection(ColdRoomSelection(selection));
        break;
      default:
        throw std::runtime_error(selection.Name + ": this tool writes no selection of that kind");
    }
  }
  fs::create_directories(fs::path(File).parent_path());
  project.SaveToFile(File, {});
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sample-project <description.txt> <project.fqprj> <settings folder>\n");
    return 2;
  }
  // No window is shown; the program's start only needs the application object, whose runtime
  // folder lies with the settings.
  const TFolderEnvironment folders = fp::tools::PrepareToolSession(fs::absolute(argv[3]), FP_SAMPLE_PROGRAM_DIR);
  QApplication application(argc, argv);
  try {
    const TDescription description = ReadDescription(argv[1]);
    TFailingUser user;
    // The settings of a user who took what the welcome proposed.
    TUnattendedSessionDialogs dialogs;
    TProgramOptions options;
    options.Folders = folders;
    options.ShowSplash = false;
    options.UserInteraction = &user;
    options.SessionDialogs = &dialogs;
    TFrostplannerProgram program(application, std::move(options));
    if (!program.StartSession())
      throw std::runtime_error("the program's start ended");
    WriteProject(description, argv[2]);
    program.Shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sample-project: %s\n", e.what());
    return 1;
  }
  return 0;
}
