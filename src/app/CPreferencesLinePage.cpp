/*
 * Edits which product families, pipe and connection standards, default values and limits a
 * preference set uses for line components. Loading copies the set into groups of families, check
 * boxes and number fields; LoadFamilies then builds the tree's nodes from the groups, keeping what
 * the catalogue and the user's access allow. Check marks live in the groups and the nodes only
 * point at them, so the tree can be rebuilt without losing any. The widget calls the page's
 * setters and is refreshed through OnChanged; saving writes everything back and matches families
 * by type and name.
 */
#include "app/CPreferencesLinePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "model/CFrostplannerComponent.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CSessionSelectionContext.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

using F = TUnitConvFamilyType;
using L = TPreferencesLinePage;
using TSel = TACComponentSelectionType;

// No row names its TNumberField, so its position ties it to the enumerator: both must keep the
// same order. Bounds are in SI units, whatever unit the user sees; a roughness, for instance, ends
// at 0.01 m, which is 10 mm. Percent fields run from 0 to 100, and LoadPreferences scales those
// the set keeps as fractions.
std::vector<TPreferencesNumber> LineNumberFields() {
  return {
      {"EditDefPipeLength", trNoop("Default length:"), F::ufLength, 2, 0.0, 4.5e7},
      // Roughnesses are thousandths of a millimetre or less: fixed decimals would read them as 0.
      {"EditDefSteelRoughness", trNoop("Steel pipes:"), F::ufRoughness, 2, 0.0, 0.01, nullptr, nullptr, true},
      {"EditDefCopperRoughness", trNoop("Copper pipes:"), F::ufRoughness, 2, 0.0, 0.01, nullptr, nullptr, true},
      {"EditDefStainlessRoughness", trNoop("Stainless steel pipes:"), F::ufRoughness, 2, 0.0, 0.01, nullptr, nullptr,
       true},
      {"EditDefOpeningDegree", trNoop("Default opening degree:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      // The offset of a control valve is a difference of pressures, never an absolute one.
      {"EditDefOffset", trNoop("Default offset:"), F::ufPressureDifference, 3, 0.0, 1e6},
      // The cycle divides the compression work by it: 0 is no efficiency.
      {"EditDefEtaIs", trNoop("Default isentropic efficiency (used when discharge temperature is not defined):"),
       F::ufEtaIs, 2, 0.01, 1.0, nullptr, trNoop("The default isentropic efficiency must be greater than 0.")},
      {"EditReLaminar", trNoop("Reynolds number below which flow is laminar:"), F::ufNumber, 2, 10.0, 10000.0},
      {"EditReTurbulent", trNoop("Reynolds number above which flow is turbulent:"), F::ufNumber, 2, 10.0, 100000.0},
      {"EditDeffQAC",
       trNoop("Default compressor heat loss factor (percent of compressor power rejected as heat). Influences "
              "discharge temperature."),
       F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditDefOpeningDegreeQVZ", trNoop("Default opening degree:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditSelectionCapEXV", trNoop("Electronic expansion valves:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditSelectionCapTXV", trNoop("Thermostatic expansion valve:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditSelectionCapMXV", trNoop("Manual expansion valves:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditSelectionCapFXV", trNoop("Float expansion valves:"), F::ufNumber, 2, 0.0, 100.0, "%"},
      {"EditMaximumVelocity", trNoop("Warning if velocity is larger than:"), F::ufVelocity, 2, 10.0, 10000.0},
      {"EditMaximumTwophaseVelocity", trNoop("Warning if velocity in two-phase in pipes and bends is larger than:"),
       F::ufVelocity, 2, 10.0, 10000.0},
      {"EditMaxTDisc",
       trNoop("Maximum discharge temperature (if discharge temperature is calculated, then it is limited by this "
              "value):"),
       F::ufTemperature, 1, 100.0, 1000.0},
      {"EditMaxDTSatExpValveIn",
       trNoop("Warning if saturation temperature drop before the expansion valve in an QVZ is above:"),
       F::ufTemperatureDifference, 1, 0.0, 1000.0},
  };
}

// The object names and captions of the check boxes, in the order of TBox.
struct TLineBoxDef {
  // The Qt object name of the check box.
  const char* Name;
  // Untranslated: trNoop only marks the text, and Box() translates it when the check box is made.
  const char* Caption;
};
// Box() picks its entry by the value of the TBox. The array size does not guard the list: with an
// entry too few this would still compile and leave null pointers at the end.
constexpr std::array<TLineBoxDef, L::NumBoxes> LineBoxDefs{{
    {"CBSteelDINButtWeld", trNoop("DIN-EN Butt weld")},
    {"CBSteelANSIButtWeld", trNoop("ANSI Butt weld")},
    {"CBSteelANSISocketWeld", trNoop("ANSI Socket weld")},
    {"CBStainlessDINButtWeld", trNoop("DIN-EN SS Butt weld (stainless)")},
    {"CBCopperDINSoldering", trNoop("DIN-EN Soldering")},
    {"CBCopperANSISoldering", trNoop("ANSI Soldering")},
    {"CBSteelPipeDIN", trNoop("DIN-EN")},
    {"CBSteelPipeANSI", trNoop("ANSI")},
    {"CBStainlessPipeDIN", trNoop("DIN-EN SS (stainless)")},
    {"CBCopperPipeDIN", trNoop("DIN-EN")},
    {"CBCopperPipeANSI", trNoop("ANSI")},
    {"CBIncQVZ", trNoop("Include QVZ valve station")},
    {"CBIncludeObsolete", trNoop("Include discontinued products")},
    {"CBShowPerformanceDetails", trNoop("Show Performance curve and Performance details")},
    {"CBAutoExternalReducerExpander", trNoop("Automatically add external reducer and expander")},
    {"CBAutoInternalReducerExpander", trNoop("Automatically add internal reducer and expander")},
}};

// At least one of these has to stay checked; CheckConnection() restores one otherwise. SetBox()
// also uses the list to tell which rule applies to a box.
constexpr std::array<L::TBox, 6> ConnectionBoxes{L::lbSteelDINButtWeld,    L::lbSteelANSIButtWeld,
                                                  L::lbSteelANSISocketWeld, L::lbStainlessDINButtWeld,
                                                  L::lbCopperDINSoldering,  L::lbCopperANSISoldering};
// The same rule for the pipe standards, kept by CheckPipe().
constexpr std::array<L::TBox, 5> PipeBoxes{L::lbSteelPipeDIN, L::lbSteelPipeANSI, L::lbStainlessPipeDIN,
                                            L::lbCopperPipeDIN, L::lbCopperPipeANSI};
// The steel connections and the steel and stainless pipes; the copper connections and pipes.
constexpr std::array<L::TBox, 7> SteelBoxes{L::lbSteelDINButtWeld,    L::lbSteelANSIButtWeld, L::lbSteelANSISocketWeld,
                                             L::lbStainlessDINButtWeld, L::lbSteelPipeDIN,      L::lbSteelPipeANSI,
                                             L::lbStainlessPipeDIN};
// With SteelBoxes this covers each connection and pipe box exactly once, so that SelectByUsage()
// can switch one list on and the other off without leaving a box behind.
constexpr std::array<L::TBox, 4> CopperBoxes{L::lbCopperDINSoldering, L::lbCopperANSISoldering, L::lbCopperPipeDIN,
                                              L::lbCopperPipeANSI};

// The preference fields behind the boxes, in the order of TBox.
constexpr std::array<bool TPreferences::*, L::NumBoxes> BoxFields{
    &TPreferences::FSteelDINButtWeld,     &TPreferences::FSteelANSIButtWeld,
    &TPreferences::FSteelANSISocketWeld,  &TPreferences::FStainlessDINButtWeld,
    &TPreferences::FCopperDINSoldering,   &TPreferences::FCopperANSISoldering,
    &TPreferences::FSteelPipeDIN,         &TPreferences::FSteelPipeANSI,
    &TPreferences::FStainlessPipeDIN,     &TPreferences::FCopperPipeDIN,
    &TPreferences::FCopperPipeANSI,       &TPreferences::FIncludeQVZ,
    &TPreferences::FIncludeDiscontinued,  &TPreferences::FShowPerformanceDetails,
    &TPreferences::FAutoExternalReducerExpander, &TPreferences::FAutoInternalReducerExpander};

// The selection types the tree shows, in tree order: all up to the ejectors but the valve
// station (its own box) and the piping (the pipe boxes).
std::vector<TSel> TreeSelectionTypes() {
  // LoadPreferences and SavePreferences both walk this list, so the groups of the types left out
  // stay in the set as they were. The loop runs over enum values: a type inserted before stEjector
  // would appear in the tree by itself.
  std::vector<TSel> types;
  for (int i = 0; i <= static_cast<int>(TSel::stEjector); ++i) {
    const auto type = static_cast<TSel>(i);
    if (type != TSel::stMultifunction && type != TSel::stPiping)
      types.push_back(type);
  }
  return types;
}

// Null stands for no catalogue, no families under the function code or an unknown family name
// alike; LoadFamilies takes each as a family without products. The list belongs to the catalogue.
const TACProductList* FamilyProducts(const TPerformanceDB* Catalogue, int FuncCode, const std::string& Family) {
  if (Catalogue == nullptr)
    return nullptr;
  const TDBProductFamilyList* families = Catalogue->FamiliesInFuncCodeList(FuncCode);
  if (families == nullptr)
    return nullptr;
  const int index = families->IndexOf(Family);
  return index < 0 ? nullptr : &(*families)[index].DBProducts();
}


// ---- the widget ----

class TLineView final : public QWidget {
public:
  TLineView(L& Page, TUnitController* Units, QWidget* Parent)
      : QWidget(Parent), FPage(Page),
        FEdits(Page.Numbers(), Units, [this](int Field, double Value) {
          return FPage.SetValue(static_cast<L::TNumberField>(Field), Value);
        }) {
    setObjectName(QStringLiteral("TSAC"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PCAC"));
    layout->addWidget(pages);
    // Both tabs must be built before the first Refresh(), which uses the tree and the spin box
    // without testing them for null.
    pages->addTab(ComponentsPage(), Q(fp::tr("Components")));
    pages->addTab(AdvancedPage(), Q(fp::tr("Advanced")));
    FPage.OnChanged = [this] { Refresh(); };
    Refresh();
  }

private:
  // Connected to clicked and not to toggled: clicked comes from the user alone, so setChecked() in
  // Refresh() does not come back here and no FInternalCall test is needed. The entry in FBoxes is
  // how Refresh() finds the box.
  QCheckBox* Box(L::TBox Which, QWidget* Parent) {
    const TLineBoxDef& def = LineBoxDefs.at(static_cast<std::size_t>(Which));
    auto* box = new QCheckBox(Q(fp::tr(def.Caption)), Parent);
    box->setObjectName(QString::fromLatin1(def.Name));
    connect(box, &QCheckBox::clicked, this, [this, Which](bool Checked) { FPage.SetBox(Which, Checked); });
    FBoxes.at(static_cast<std::size_t>(Which)) = box;
    return box;
  }

  QGroupBox* BoxGroup(const QString& Title, std::initializer_list<L::TBox> Boxes, QWidget* Parent) {
    auto* group = new QGroupBox(Title, Parent);
    auto* groupLayout = new QVBoxLayout(group);
    for (L::TBox which : Boxes)
      groupLayout->addWidget(Box(which, group));
    return group;
  }

  QWidget* ComponentsPage() {
    // Made without a parent, like the other page builders here; addTab() gives it to the tab
    // widget, which then owns it.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSComponents"));
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout();
    columns->addLayout(left, 1);
    auto* label = new QLabel(Q(fp::tr("Select the product families you want to include in Frostplanner2:")), page);
    label->setObjectName(QStringLiteral("LblSelectComponents"));
    label->setWordWrap(true);
    left->addWidget(label);
    auto* buttons = new QHBoxLayout();
    // The position decides the action in the click handler below, so a changed order needs the
    // handler changed too.
    const std::array<std::pair<const char*, const char*>, 3> captions{{{"BtnSelectAll", trNoop("Select all")},
                                                                        {"BtnCommercial", trNoop("Commercial components")},
                                                                        {"BtnIndustrial", trNoop("Industrial components")}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
      auto* button = new QPushButton(Q(fp::tr(captions[i].second)), page);
      button->setObjectName(QString::fromLatin1(captions[i].first));
      connect(button, &QPushButton::clicked, this, [this, i] {
        if (i == 0)
          FPage.SelectAll();
        else if (i == 1)
          FPage.SelectCommercial();
        else
          FPage.SelectIndustrial();
      });
      buttons->addWidget(button);
    }
    buttons->addStretch(1);
    left->addLayout(buttons);
    FTree = new QTreeWidget(page);
    FTree->setObjectName(QStringLiteral("VSTComponents"));
    FTree->setHeaderHidden(true);
    FTree->setColumnCount(1);
    left->addWidget(FTree, 1);
    connect(FTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int) {
      if (FInternalCall)
        return;
      // A group passes its check on to its families, which tell the page one by one.
      const int node = Item->data(0, Qt::UserRole).toInt();
      if (FPage.Nodes().Items(node).FIsCategory)
        return;
      // SetNodeChecked() reports a change, which calls Refresh(). The flag makes that return at
      // once, so that the tree is not rewritten while Qt is still handing a group's check mark on
      // to its families.
      FFromTree = true;
      FPage.SetNodeChecked(node, Item->checkState(0) == Qt::Checked);
      FFromTree = false;
    });

    auto* right = new QVBoxLayout();
    columns->addLayout(right);
    right->addWidget(BoxGroup(Q(fp::tr("Steel connections:")),
                              {L::lbSteelDINButtWeld, L::lbSteelANSIButtWeld, L::lbSteelANSISocketWeld,
                               L::lbStainlessDINButtWeld},
                              page));
    right->addWidget(BoxGroup(Q(fp::tr("Steel pipes:")), {L::lbSteelPipeDIN, L::lbSteelPipeANSI, L::lbStainlessPipeDIN}, page));
    right->addWidget(BoxGroup(Q(fp::tr("Copper connections:")), {L::lbCopperDINSoldering, L::lbCopperANSISoldering}, page));
    right->addWidget(BoxGroup(Q(fp::tr("Copper pipes:")), {L::lbCopperPipeDIN, L::lbCopperPipeANSI}, page));
    right->addWidget(BoxGroup(Q(fp::tr("QVZ Valve station")), {L::lbIncQVZ}, page));
    QGroupBox* filters = BoxGroup(Q(fp::tr("Product filters:")), {L::lbIncludeObsolete}, page);
    auto* note = new QLabel(Q(fp::tr("Discontinued products will be shown in parenthesis")), filters);
    note->setWordWrap(true);
    filters->layout()->addWidget(note);
    right->addWidget(filters);
    right->addWidget(
        BoxGroup(Q(fp::tr("Performance curve and performance details")), {L::lbShowPerformanceDetails}, page));
    right->addStretch(1);
    return page;
  }

  // A group box with a grid of numeric rows.
  QGroupBox* NumberGroup(const QString& Title, std::initializer_list<L::TNumberField> Fields, QWidget* Parent) {
    auto* group = new QGroupBox(Title, Parent);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    int row = 0;
    for (L::TNumberField field : Fields)
      FEdits.AddRow(*grid, row++, field, *group);
    return group;
  }

  QWidget* AdvancedPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSAdvanced"));
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(Q(fp::tr("Please note:") + " " +
                              fp::tr("Changing advanced values below is for experts only and may result in unpredictable "
                                 "results.") +
                              " " + fp::tr("Any changes are at your own responsibility.")),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* pages = new QTabWidget(page);
    pages->setObjectName(QStringLiteral("PCACAdvanced"));
    layout->addWidget(pages, 1);
    pages->addTab(DefaultValuesPage(), Q(fp::tr("Default values")));
    pages->addTab(LimitsPage(), Q(fp::tr("Calculation limits")));
    // The grids keep their own state in the page, and this view edits it directly; addTab() takes
    // over its ownership.
    pages->addTab(FPage.Grids().CreateView(nullptr), Q(fp::tr("Selection criteria")));
    pages->addTab(AdditionalPage(), Q(fp::tr("Additional")));
    return page;
  }

  QWidget* DefaultValuesPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSDefaultValues"));
    auto* columns = new QHBoxLayout(page);
    // Two columns of equal width; the long captions wrap.
    auto* leftColumn = new QWidget(page);
    auto* rightColumn = new QWidget(page);
    for (QWidget* column : {leftColumn, rightColumn}) {
      // Ignored makes the layout disregard the width the captions would like, so the equal stretch
      // factors alone share out the space.
      column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      columns->addWidget(column, 1);
    }
    auto* left = new QVBoxLayout(leftColumn);
    auto* right = new QVBoxLayout(rightColumn);
    left->setContentsMargins(0, 0, 0, 0);
    right->setContentsMargins(0, 0, 0, 0);

    // Built by hand instead of with NumberGroup() because a heading across all three columns
    // stands in row 1, between the length and the roughnesses.
    auto* pipes = new QGroupBox(Q(fp::tr("Pipes:")), page);
    auto* pipesGrid = new QGridLayout(pipes);
    pipesGrid->setColumnStretch(0, 1);
    FEdits.AddRow(*pipesGrid, 0, L::lfDefPipeLength, *pipes);
    pipesGrid->addWidget(new QLabel(Q(fp::tr("Default roughness:")), pipes), 1, 0, 1, 3);
    FEdits.AddRow(*pipesGrid, 2, L::lfDefSteelRoughness, *pipes);
    FEdits.AddRow(*pipesGrid, 3, L::lfDefCopperRoughness, *pipes);
    FEdits.AddRow(*pipesGrid, 4, L::lfDefStainlessRoughness, *pipes);
    left->addWidget(pipes);
    left->addWidget(NumberGroup(Q(fp::tr("Manual and electronic control valves:")), {L::lfDefOpeningDegree}, page));
    left->addWidget(NumberGroup(Q(fp::tr("Mechanical control valves:")), {L::lfDefOffset}, page));
    left->addWidget(NumberGroup(Q(fp::tr("QVZ Control valve modules:")), {L::lfDefOpeningDegreeQVZ}, page));
    left->addStretch(1);

    right->addWidget(NumberGroup(Q(fp::tr("Misc. calculation parameters:")),
                                 {L::lfDefEtaIs, L::lfReLaminar, L::lfReTurbulent, L::lfDeffQAC}, page));
    // The long caption wraps inside the group.
    auto* points = new QGroupBox(page);
    auto* pointsLayout = new QHBoxLayout(points);
    auto* pointsCaption = new QLabel(
        Q(fp::tr("Number of points in curves on performance graphs (graphs will update quicker with fewer point)")),
        points);
    pointsCaption->setWordWrap(true);
    pointsLayout->addWidget(pointsCaption, 1);
    // The bounds 10 and 1000 are repeated in SetMaxNumCurvePts(); change both together. The flag
    // keeps a value set by Refresh() from being reported as the user's.
    FCurvePoints = PreferencesSpinEdit("EditMaxNumCurvePts", 10, 1000, *points, [this](int Value) {
      if (!FInternalCall)
        FPage.SetMaxNumCurvePts(Value);
    });
    pointsLayout->addWidget(FCurvePoints);
    right->addWidget(points);
    right->addWidget(NumberGroup(
        Q(fp::tr("Expansion valve load percentage selection criteria:")),
        {L::lfSelectionCapEXV, L::lfSelectionCapTXV, L::lfSelectionCapMXV, L::lfSelectionCapFXV}, page));
    right->addStretch(1);
    // Equal columns, each at least as wide as the wider of the two needs: a caption that does not
    // wrap (a group's row of caption, edit and unit) would otherwise be squeezed.
    const int least = std::max({leftColumn->fontMetrics().averageCharWidth() * 50, left->minimumSize().width(),
                                right->minimumSize().width()});
    // Needs of 300, 280 and 340 pixels would give both columns 340. The layouts are measured after
    // all groups were added; earlier they would ask for too little.
    for (QWidget* column : {leftColumn, rightColumn})
      column->setMinimumWidth(least);
    return page;
  }

  QWidget* LimitsPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSCalculationLimits"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        NumberGroup(Q(fp::tr("Velocity warnings:")), {L::lfMaximumVelocity, L::lfMaximumTwophaseVelocity}, page));
    layout->addWidget(NumberGroup(Q(fp::tr("Temperature limits:")), {L::lfMaxTDisc}, page));
    layout->addWidget(NumberGroup(Q(fp::tr("Temperature warnings:")), {L::lfMaxDTSatExpValveIn}, page));
    layout->addStretch(1);
    return page;
  }

  QWidget* AdditionalPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSAdditional"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BoxGroup(Q(fp::tr("Component in series:")),
                               {L::lbAutoExternalReducerExpander, L::lbAutoInternalReducerExpander}, page));
    layout->addStretch(1);
    return page;
  }

  // The tree anew when its nodes changed, otherwise only the check marks.
  void RefreshTree() {
    const TNodeHolderList& nodes = FPage.Nodes();
    // Nodes are compared by number and text. The items are kept when both agree, and with them
    // what the user has expanded and how far the tree is scrolled; a rebuild would lose that with
    // each click.
    bool same = static_cast<int>(FItems.size()) == nodes.Count();
    for (int i = 0; same && i < nodes.Count(); ++i)
      same = FItems[static_cast<std::size_t>(i)]->text(0) == Q(nodes.Items(i).FText);
    if (!same) {
      // clear() deletes the items, so the pointers in FItems are dropped along with them.
      FTree->clear();
      FItems.clear();
      for (int i = 0; i < nodes.Count(); ++i) {
        const TNodeHolder& node = nodes.Items(i);
        // A family's parent item must exist by now. It does because LoadFamilies() adds each group
        // ahead of its families, so FParent is smaller than i; at() would throw otherwise.
        auto* item = node.FIsCategory ? new QTreeWidgetItem(FTree)
                                      : new QTreeWidgetItem(FItems.at(static_cast<std::size_t>(node.FParent)));
        item->setText(0, Q(node.FText));
        item->setData(0, Qt::UserRole, i);
        // With the automatic tristate Qt works out a group's mark from its families and hands a
        // click on the group down to them, which is why the page hears from families alone.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable |
                       (node.FIsCategory ? Qt::ItemIsAutoTristate : Qt::ItemFlags()));
        FItems.push_back(item);
      }
    }
    // Families first; their groups follow them.
    for (int i = 0; i < nodes.Count(); ++i)
      if (!nodes.Items(i).FIsCategory)
        FItems[static_cast<std::size_t>(i)]->setCheckState(
            0, FPage.NodeState(i) == TCheckState::csChecked ? Qt::Checked : Qt::Unchecked);
    // Qt has nothing to derive the mark of an empty group from. It is shown checked, as
    // NodeState() also answers for a group without families.
    for (int i = 0; i < nodes.Count(); ++i)
      if (nodes.Items(i).FIsCategory && FItems[static_cast<std::size_t>(i)]->childCount() == 0)
        FItems[static_cast<std::size_t>(i)]->setCheckState(0, Qt::Checked);
  }

  void Refresh() {
    // A check mark the tree passed on is shown already.
    if (FFromTree)
      return;
    // Setting check marks and the spin box value emits the same signals as user input. While the
    // flag is set, the handlers of the tree and of the curve points ignore them.
    FInternalCall = true;
    RefreshTree();
    for (int i = 0; i < L::NumBoxes; ++i)
      if (QCheckBox* box = FBoxes.at(static_cast<std::size_t>(i)))
        box->setChecked(FPage.Box(static_cast<L::TBox>(i)));
    FCurvePoints->setValue(FPage.MaxNumCurvePts());
    FEdits.Refresh();
    FInternalCall = false;
  }

  L& FPage;
  TPreferencesNumberEdits FEdits;
  QTreeWidget* FTree = nullptr;
  // Item i shows node i of FPage.Nodes(); the items belong to FTree.
  std::vector<QTreeWidgetItem*> FItems;
  // Indexed by TBox and filled by Box() while the tabs are built.
  std::array<QCheckBox*, L::NumBoxes> FBoxes{};
  QSpinBox* FCurvePoints = nullptr;
  bool FInternalCall = false;
  bool FFromTree = false;
};

} // namespace

// ---- the node holders ----

int TNodeHolderList::Add(TNodeHolder Holder) {
  // The returned index is what families store as FParent. It stays valid because nodes are
  // appended at the end and go away together in Clear().
  FItems.push_back(std::move(Holder));
  return Count() - 1;
}

// The type has to match as well as the name, so a family of the same name under another selection
// type is not taken for this one. The answer -1 means the tree does not show the family, and
// SavePreferences then stores it as not selected.
int TNodeHolderList::IndexOfFamily(TACComponentSelectionType SelType, std::string_view FamilyName) const {
  for (int i = 0; i < Count(); ++i) {
    const TNodeHolder& holder = FItems[static_cast<std::size_t>(i)];
    if (!holder.FIsCategory && holder.FSelType == SelType && SameText(holder.FFamilyName, FamilyName))
      return i;
  }
  return -1;
}

// ---- the page ----

TPreferencesLinePage::TPreferencesLinePage(const TPreferencesPageContext& Context)
    : FContext(Context), FBoxes(NumBoxes, true), FNumbers(LineNumberFields()), FGrids(Context.Units) {}

std::string TPreferencesLinePage::Caption() const { return fp::tr("Valves and Line Components"); }

// The order matters: LoadFamilies() reads the box for discontinued products, the statuses and the
// groups, so these three are filled before it runs.
void TPreferencesLinePage::LoadPreferences(const TPreferences& Set) {
  FInternalCall = true;
  for (int i = 0; i < NumBoxes; ++i)
    FBoxes[static_cast<std::size_t>(i)] = Set.*BoxFields.at(static_cast<std::size_t>(i));
  FStatuses = Set.StatusInclusion();
  FGroups.clear();
  for (TSel type : TreeSelectionTypes()) {
    const TACSelectedFamilies& group = Set.FACSelectedFamiliesList->GetItems(static_cast<int>(type));
    TGroupState state;
    state.SelType = type;
    state.Header = group.FHeader;
    // Every family of the group is copied, including those the tree will not show, so that a later
    // rebuild with discontinued products still finds their selection.
    for (int i = 0; i < group.Count(); ++i)
      state.Families.push_back({group.Items(i).FamilyName, group.Items(i).FuncCode, group.Items(i).Selected});
    FGroups.push_back(std::move(state));
  }
  LoadFamilies();

  // Opening degrees and the heat loss factor are fractions in the set and percent on the page:
  // 0.35 is shown as 35 and SavePreferences divides it by 100 again. The load percentages of the
  // expansion valves are percent in both places and are not scaled. A field added here needs its
  // counterpart there.
  const std::pair<TNumberField, double> values[] = {
      {lfDefPipeLength, Set.FDefaultPipeLength},
      {lfDefSteelRoughness, Set.FDefaultSteelRoughness},
      {lfDefCopperRoughness, Set.FDefaultCopperRoughness},
      {lfDefStainlessRoughness, Set.FDefaultStainlessRoughness},
      {lfDefOpeningDegree, Set.FDefaultOpeningDegree * 100.0},
      {lfDefOffset, Set.FDefaultOffset},
      {lfDefEtaIs, Set.FDefaultEtaIs},
      {lfReLaminar, Set.FReLaminar},
      {lfReTurbulent, Set.FReTurbulent},
      {lfDeffQAC, Set.FDefaultfQ_AC * 100.0},
      {lfDefOpeningDegreeQVZ, Set.FDefaultOpeningDegreeQVZ * 100.0},
      {lfSelectionCapEXV, Set.FDefaultSelectionCapEXV},
      {lfSelectionCapTXV, Set.FDefaultSelectionCapTXV},
      {lfSelectionCapMXV, Set.FDefaultSelectionCapMXV},
      {lfSelectionCapFXV, Set.FDefaultSelectionCapFXV},
      {lfMaximumVelocity, Set.FMaximumVelocity},
      {lfMaximumTwophaseVelocity, Set.FMaxTwophaseVelocity},
      {lfMaxTDisc, Set.FMaxTDisc},
      {lfMaxDTSatExpValveIn, Set.FMaxDTSatExpValveIn},
  };
  for (const auto& [field, value] : values)
    FNumbers.Load(field, value);
  FMaxNumCurvePts = Set.FMaxNumCurvePts;
  FGrids.LoadPreferences(Set.FDefaultSelectionValues);
  // Has to be cleared before the two checks below: while it is set, CheckStandards() answers true
  // without looking, and a set lacking all standards would stay that way.
  FInternalCall = false;
  // A set without any pipe or connection standard gets one back.
  CheckPipe(lbSteelPipeDIN);
  CheckConnection(lbSteelDINButtWeld);
  Changed();
}

// The two limits have separate ranges, 10 to 10000 and 10 to 100000, so 5000 for laminar and 3000
// for turbulent each pass alone. Here they are looked at as a pair. The name handed over is that
// of the laminar edit.
std::optional<TPreferencesCheckFailure> TPreferencesLinePage::CheckPreferences() const {
  return CheckReynoldsNumbers(Value(lfReLaminar), Value(lfReTurbulent), FNumbers.Field(lfReLaminar).Name);
}

void TPreferencesLinePage::SavePreferences(TPreferences& Set) const {
  for (int i = 0; i < NumBoxes; ++i)
    Set.*BoxFields.at(static_cast<std::size_t>(i)) = FBoxes[static_cast<std::size_t>(i)];
  // Families the tree does not show are stored as not selected.
  for (TSel type : TreeSelectionTypes()) {
    TACSelectedFamilies& group = Set.FACSelectedFamiliesList->GetItems(static_cast<int>(type));
    // A type counts as shown when LoadFamilies() gave it a group node; whether any of its families
    // is checked plays no part.
    bool shown = false;
    for (int i = 0; i < FNodes.Count(); ++i)
      shown = shown || (FNodes.Items(i).FIsCategory && FNodes.Items(i).FSelType == type);
    group.FVisible = shown;
    for (int i = 0; i < group.Count(); ++i) {
      TACSelectedFamily& family = group.Items(i);
      // Looked up by type and name, because the tree may leave families out and node numbers
      // therefore differ from positions in the set. The two fields below both require that a node
      // was found.
      const int node = FNodes.IndexOfFamily(type, family.FamilyName);
      family.PrefVisible = node >= 0;
      family.Selected = node >= 0 && NodeState(node) == TCheckState::csChecked;
    }
  }
  Set.FDefaultPipeLength = Value(lfDefPipeLength);
  Set.FDefaultSteelRoughness = Value(lfDefSteelRoughness);
  Set.FDefaultCopperRoughness = Value(lfDefCopperRoughness);
  Set.FDefaultStainlessRoughness = Value(lfDefStainlessRoughness);
  Set.FDefaultOpeningDegree = Value(lfDefOpeningDegree) / 100.0;
  Set.FDefaultOffset = Value(lfDefOffset);
  Set.FDefaultEtaIs = Value(lfDefEtaIs);
  Set.FReLaminar = Value(lfReLaminar);
  Set.FReTurbulent = Value(lfReTurbulent);
  Set.FDefaultfQ_AC = Value(lfDeffQAC) / 100.0;
  Set.FDefaultOpeningDegreeQVZ = Value(lfDefOpeningDegreeQVZ) / 100.0;
  Set.FDefaultSelectionCapEXV = Value(lfSelectionCapEXV);
  Set.FDefaultSelectionCapTXV = Value(lfSelectionCapTXV);
  Set.FDefaultSelectionCapMXV = Value(lfSelectionCapMXV);
  Set.FDefaultSelectionCapFXV = Value(lfSelectionCapFXV);
  Set.FMaximumVelocity = Value(lfMaximumVelocity);
  Set.FMaxTwophaseVelocity = Value(lfMaximumTwophaseVelocity);
  Set.FMaxTDisc = Value(lfMaxTDisc);
  Set.FMaxDTSatExpValveIn = Value(lfMaxDTSatExpValveIn);
  Set.FMaxNumCurvePts = FMaxNumCurvePts;
  FGrids.SavePreferences(Set.FDefaultSelectionValues);
}

QWidget* TPreferencesLinePage::CreateView(QWidget* Parent) { return new TLineView(*this, FContext.Units, Parent); }

// Rebuilds the nodes from FGroups, the catalogue and the access rights, without touching the
// selections. Called on loading and when the box for discontinued products changes. Node numbers
// from before the call are no longer valid. Without a session or catalogue no product is found and
// the tree stays empty.
void TPreferencesLinePage::LoadFamilies() {
  FNodes.Clear();
  const TPerformanceDB* catalogue =
      FContext.Session != nullptr ? FContext.Session->Environment().Catalogue : nullptr;
  const bool incDisc = Box(lbIncludeObsolete);
  const ISessionIdentity* identity = FContext.Identity;
  const std::string user = identity != nullptr ? identity->UserName() : std::string();
  const std::string password = identity != nullptr ? identity->Password() : std::string();
  const std::string country = identity != nullptr ? identity->CountryCode() : std::string();
  TAccessFacts facts;
  facts.Statuses = &FStatuses;
  facts.UserName = user;
  facts.Password = password;
  // Without an identity the checks run with an empty user and country, the country taken as global
  // and the region as -1.
  facts.CountryGlobal = identity == nullptr || identity->CountryGlobal();
  facts.RegionNumAC = identity != nullptr ? identity->RegionNumAC() : -1;
  facts.CountryCode = country;

  struct TProductsSeen {
    bool Valid = false;  // a product the user may see
    bool Open = false;   // a product open to every user group
    TProductFamilyStatus Statuses;
  };
  // Adds one family's products to what was seen so far. It is called with one shared record for
  // all families of a group and with a fresh one for each family. Valid and Open are gathered
  // separately, so they may come from two different products.
  const auto see = [&](const TFamilyState& Family, TProductsSeen& Seen) {
    if (const TACProductList* products = FamilyProducts(catalogue, Family.FuncCode, Family.Name))
      for (int i = 0; i < products->Count(); ++i) {
        const TInfoCode& code = products->Items(i)->InfoCode();
        Seen.Valid = Seen.Valid || ValidInfoCode(facts, code, incDisc);
        Seen.Open = Seen.Open || code.UserAccessLevels().AllUsersIncluded();
        Seen.Statuses.Include(code.ProductStatus());
      }
  };
  for (std::size_t g = 0; g < FGroups.size(); ++g) {
    const TGroupState& group = FGroups[g];
    TProductsSeen all;
    for (const TFamilyState& family : group.Families)
      see(family, all);
    // The group needs both marks, from whichever of its families. When one family brings Valid and
    // another brings Open, the group is added although neither family passes the same test below;
    // the result is a group without families.
    if (!all.Valid || !all.Open)
      continue;
    // A group node has no parent and no family, hence the two -1. Its own index becomes the parent
    // of the families added next.
    const int parent =
        FNodes.Add({true, group.SelType, static_cast<int>(g), -1, std::string(), group.Header, -1});
    for (std::size_t f = 0; f < group.Families.size(); ++f) {
      const TFamilyState& family = group.Families[f];
      TProductsSeen seen;
      see(family, seen);
      // True when discontinued is the one status found. A family with a single product of another
      // status is not affected and stays in the tree even when discontinued products are left out.
      const bool allDiscontinued = seen.Statuses == TProductFamilyStatus{TProductStatus::psDiscontinued};
      if (!seen.Valid || !seen.Open || (allDiscontinued && !incDisc))
        continue;
      // The plain name is kept for finding the family in the set again, the decorated and
      // translated one for display. The indexes g and f lead back to the selection in FGroups.
      FNodes.Add({false, group.SelType, static_cast<int>(g), static_cast<int>(f), family.Name,
                  DecorateFamilyName(seen.Statuses, CatalogueText(family.Name)), parent});
    }
  }
}

// Gives the place in FGroups where the selection is kept, so that writing to it outlives a rebuild
// of the nodes. Meant for family nodes: a group has the family index -1, which turns into a huge
// number in the cast and makes at() throw.
bool& TPreferencesLinePage::FamilySelected(int Node) {
  const TNodeHolder& holder = FNodes.Items(Node);
  return FGroups.at(static_cast<std::size_t>(holder.FGroup)).Families.at(static_cast<std::size_t>(holder.FFamily)).Selected;
}

bool TPreferencesLinePage::FamilySelected(int Node) const {
  const TNodeHolder& holder = FNodes.Items(Node);
  return FGroups.at(static_cast<std::size_t>(holder.FGroup)).Families.at(static_cast<std::size_t>(holder.FFamily)).Selected;
}

// A family answers from its own selection, a group by counting its families: two checked out of
// three give csMixed, none gives csUnchecked. A group without families has 0 equal to 0 and counts
// as checked. The recursion ends after one step because the children of a group are families.
TCheckState TPreferencesLinePage::NodeState(int Node) const {
  const TNodeHolder& holder = FNodes.Items(Node);
  if (!holder.FIsCategory)
    return FamilySelected(Node) ? TCheckState::csChecked : TCheckState::csUnchecked;
  int families = 0, checked = 0;
  for (int i = 0; i < FNodes.Count(); ++i)
    if (FNodes.Items(i).FParent == Node) {
      ++families;
      checked += NodeState(i) == TCheckState::csChecked ? 1 : 0;
    }
  if (checked == families)
    return TCheckState::csChecked;
  return checked == 0 ? TCheckState::csUnchecked : TCheckState::csMixed;
}

// An index outside the list is ignored. A group writes the mark to each of its families and has
// none of its own, and one Changed() follows for all of them.
void TPreferencesLinePage::SetNodeChecked(int Node, bool Checked) {
  if (Node < 0 || Node >= FNodes.Count())
    return;
  if (FNodes.Items(Node).FIsCategory) {
    for (int i = 0; i < FNodes.Count(); ++i)
      if (FNodes.Items(i).FParent == Node)
        FamilySelected(i) = Checked;
  } else {
    FamilySelected(Node) = Checked;
  }
  Changed();
}

// Reaches the families that have a node; others keep their selection in FGroups. The boxes for
// discontinued products, performance details and automatic reducers are left as they are.
void TPreferencesLinePage::SelectAll() {
  for (int i = 0; i < FNodes.Count(); ++i)
    if (!FNodes.Items(i).FIsCategory)
      FamilySelected(i) = true;
  for (TBox which : SteelBoxes)
    FBoxes[which] = true;
  for (TBox which : CopperBoxes)
    FBoxes[which] = true;
  FBoxes[lbIncQVZ] = true;
  Changed();
}

void TPreferencesLinePage::SelectCommercial() { SelectByUsage(true); }
void TPreferencesLinePage::SelectIndustrial() { SelectByUsage(false); }

// Checks what the catalogue's usage list assigns to the wanted trade and clears what it assigns to
// the other. Without a catalogue the loop does not run, but the boxes for steel, copper and the
// valve station are set all the same.
void TPreferencesLinePage::SelectByUsage(bool Commercial) {
  const TPerformanceDB* catalogue =
      FContext.Session != nullptr ? FContext.Session->Environment().Catalogue : nullptr;
  for (int i = 0; catalogue != nullptr && i < FNodes.Count(); ++i) {
    // The usage is found by the displayed text, whose enclosing parentheses have to come off
    // first.
    const TComponentUsage* usage = catalogue->ComponentUsage().Find(RemoveEnclosingParentheses(FNodes.Items(i).FText));
    // Nodes the usage does not name (the groups, as a rule) keep their state.
    if (usage == nullptr)
      continue;
    const TCommercialIndustrial scope = usage->CommercialIndustrial;
    // A scope of ciBoth is checked by either button. One of ciIndustrial is checked by the
    // industrial button and cleared by the commercial one.
    const bool checked = scope == TCommercialIndustrial::ciBoth ||
                         (Commercial ? scope == TCommercialIndustrial::ciCommercial
                                     : scope == TCommercialIndustrial::ciIndustrial);
    // A group named in the usage list sets all its families. They come later in the node list, so
    // a family with an entry of its own still gets its own answer afterwards.
    if (FNodes.Items(i).FIsCategory) {
      for (int k = 0; k < FNodes.Count(); ++k)
        if (FNodes.Items(k).FParent == i)
          FamilySelected(k) = checked;
    } else {
      FamilySelected(i) = checked;
    }
  }
  // Commercial means copper on, steel and the valve station off; industrial is the reverse. Either
  // way at least one connection and one pipe standard stays checked, so no CheckStandards() is
  // needed here.
  for (TBox which : SteelBoxes)
    FBoxes[which] = !Commercial;
  for (TBox which : CopperBoxes)
    FBoxes[which] = Commercial;
  FBoxes[lbIncQVZ] = !Commercial;
  Changed();
}

// Serves the six connection boxes and the five pipe boxes alike. With one of them checked it does
// nothing; with none it shows the message, checks Fallback again and returns false. It does not
// report a change itself, so the caller has to call Changed() afterwards.
template <std::size_t N>
bool TPreferencesLinePage::CheckStandards(const std::array<TBox, N>& Boxes, TBox Fallback, const char* Message) {
  if (FInternalCall || std::any_of(Boxes.begin(), Boxes.end(), [this](TBox B) { return Box(B); }))
    return true;
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), fp::tr(Message));
  FBoxes[Fallback] = true;
  return false;
}

// SetBox() passes the box just cleared, so the user sees that one come back; loading passes a
// fixed default, as there was no click.
bool TPreferencesLinePage::CheckConnection(TBox Fallback) {
  return CheckStandards(ConnectionBoxes, Fallback, trNoop("You have to select at least one steel or copper connection."));
}

bool TPreferencesLinePage::CheckPipe(TBox Fallback) {
  return CheckStandards(PipeBoxes, Fallback, trNoop("You have to select at least one steel or copper pipe."));
}

// The new state is written before the check, which reads FBoxes. Clearing the last checked pipe
// box stores false, finds none of the five set, shows the message and stores true again; Changed()
// then puts the check mark back on the screen.
void TPreferencesLinePage::SetBox(TBox Which, bool Checked) {
  FBoxes.at(static_cast<std::size_t>(Which)) = Checked;
  if (std::find(ConnectionBoxes.begin(), ConnectionBoxes.end(), Which) != ConnectionBoxes.end())
    CheckConnection(Which);
  else if (std::find(PipeBoxes.begin(), PipeBoxes.end(), Which) != PipeBoxes.end())
    CheckPipe(Which);
  else if (Which == lbIncludeObsolete)
    // The tree anew; the check marks live in the page's groups, so none made since loading is
    // lost.
    LoadFamilies();
  Changed();
}

// The change is reported whether or not the value was taken, so the edits are refreshed after a
// refused entry as well. The result tells the edit which of the two happened.
bool TPreferencesLinePage::SetValue(TNumberField Field, double ValueSI) {
  const bool taken = FNumbers.Enter(Field, ValueSI);
  Changed();
  return taken;
}

// Out-of-range values are moved to the nearest bound: 5 becomes 10 and 5000 becomes 1000. The spin
// box in DefaultValuesPage() has the same bounds.
void TPreferencesLinePage::SetMaxNumCurvePts(int Value) {
  FMaxNumCurvePts = std::clamp(Value, 10, 1000);
  Changed();
}

} // namespace fp
