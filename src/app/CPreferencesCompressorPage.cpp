/*
 * Holds the compressor and condensing-unit preferences while they are edited and builds the widget
 * that shows them. LoadPreferences copies a preference set into the page, the setters change that
 * copy, and SavePreferences writes it back. The widget keeps no settings of its own: user input
 * goes to a setter, the page applies its rules, and Refresh draws the page's state again. During
 * that redraw FInternalCall stops the widget's own signals from being taken for user input.
 */
#include "app/CPreferencesCompressorPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/DManageRatingConditions.h"
#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

using C = TPreferencesCompressorPage;

// The page addresses these entries by cfLowerLimit and cfUpperLimit, so their order has to follow
// those constants.
std::vector<TPreferencesNumber> NumberFields() {
  return {
      {"EditLowerLimit", trNoop("Lower limit:"), TUnitConvFamilyType::ufNumber, 2, 1.0, 1e6, "%"},
      {"EditUpperLimit", trNoop("Upper limit:"), TUnitConvFamilyType::ufNumber, 2, 1.0, 1e6, "%"},
  };
}

// The object name and the untranslated caption of one check box; Box translates the caption when
// it makes the widget.
struct TBoxDef {
  const char* Name;
  const char* Caption;
};
// Indexed by TBox, so the entries must stand in the order of that enum. A new box needs its entry
// at the matching place, or the boxes after it get the wrong caption.
constexpr std::array<TBoxDef, C::NumBoxes> BoxDefs{{
    {"CBRefrigerationLT", trNoop("Low temperature, LT")},
    {"CBRefrigerationMT", trNoop("Medium temperature, MT")},
    {"CBHeating", trNoop("Heating")},
    {"CBAC", trNoop("Air conditioning")},
    {"CBRecipFix", trNoop("Fixed speed")},
    {"CBRecipVar", trNoop("Variable speed")},
    {"CBScrollFix", trNoop("Fixed speed")},
    {"CBScrollVar", trNoop("Variable speed")},
    {"CBManifold", trNoop("Include manifold")},
    {"CBCompDiscontinued", trNoop("Discontinued models")},
    {"CBUniversal", trNoop("Universal")},
    {"CBLBP", trNoop("Low back pressure (LBP)")},
    {"CBMBP", trNoop("Medium back pressure (MBP)")},
    {"CBCondDiscontinued", trNoop("Discontinued models")},
    {"CBIncludeCCWithWarnings", trNoop("Include compressors and condensing units with envelope warnings in selection")},
}};

// The two boxes of each group box.
constexpr std::array<std::pair<C::TBox, C::TBox>, 3> GroupChildren{
    {{C::cbRefrigerationLT, C::cbRefrigerationMT}, {C::cbRecipFix, C::cbRecipVar}, {C::cbScrollFix, C::cbScrollVar}}};

// With both flags off the set is empty; nothing is added here to replace it.
TCapacityControlSet Speeds(bool Fixed, bool Variable) {
  TCapacityControlSet set;
  if (Fixed)
    set.Include(TCapacityControl::ccFixedSpeed);
  if (Variable)
    set.Include(TCapacityControl::ccVariableSpeed);
  return set;
}


// A group box shows a mixed state but the user's click only checks or clears it.
class TGroupCheckBox final : public QCheckBox {
public:
  // Tristate is needed so that the box can show the partly checked state which Refresh sets when
  // one of the two children is on.
  TGroupCheckBox(const QString& Text, QWidget* Parent) : QCheckBox(Text, Parent) { setTristate(true); }

protected:
  // Qt calls this when the user clicks. The default for a tristate box would step through the
  // mixed state as well; here a checked box becomes unchecked, and a mixed or unchecked one
  // becomes checked.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// ---- the widget ----

class TCompressorView final : public QWidget {
public:
  // Builds all the controls first and calls Refresh last, because Refresh uses each box, group box
  // and radio button through its stored pointer. The page is held by reference and has to outlive
  // the widget.
  TCompressorView(C& Page, TUnitController* Units, QWidget* Parent)
      : QWidget(Parent), FPage(Page), FUnits(Units),
        FEdits(Page.Numbers(), Units, [this](int Field, double Value) {
          // The page's answer tells the edit whether the number was taken.
          return FPage.SetValue(static_cast<C::TNumberField>(Field), Value);
        }) {
    setObjectName(QStringLiteral("TSCC"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LimitsGroup());
    auto* filters = new QTabWidget(this);
    filters->setObjectName(QStringLiteral("PCCCFilters"));
    filters->addTab(CompressorFilters(), Q(fp::tr("Default Compressor Filters")));
    filters->addTab(CondensingUnitFilters(), Q(fp::tr("Default Condensing Unit Filters")));
    layout->addWidget(filters);
    layout->addWidget(RatingsGroup());
    layout->addStretch(1);
    // The page does not know the dialog; it calls this function from EditRatings. The dialog works
    // on the list passed by reference, which belongs to the page, and exec() returns only when the
    // user has closed it.
    FPage.RunRatings = [this](TRatingCategories& Ratings, bool IsCondUnit) {
      TManageRatingConditionsDlg dialog(FUnits, this);
      dialog.SetRatings(Ratings, IsCondUnit);
      dialog.exec();
    };
    // A setter may change more than the control that was clicked, for example when a rule turns
    // another box back on. Redrawing everything keeps the widget in step with the page.
    FPage.OnChanged = [this] { Refresh(); };
    Refresh();
  }
  ~TCompressorView() override { FPage.RunRatings = nullptr; }

private:
  // Makes the check box for Which, connects it to the page and enters it in FBoxes. Each TBox has
  // to pass through here once before the first Refresh, since a missing one would leave a null
  // pointer there.
  QCheckBox* Box(C::TBox Which, QWidget* Parent) {
    const TBoxDef& def = BoxDefs.at(static_cast<std::size_t>(Which));
    auto* box = new QCheckBox(Q(fp::tr(def.Caption)), Parent);
    box->setObjectName(QString::fromLatin1(def.Name));
    // The signal clicked comes from user action and not from setChecked, so Refresh does not set
    // it off.
    connect(box, &QCheckBox::clicked, this, [this, Which](bool Checked) {
      if (!FInternalCall)
        FPage.SetBox(Which, Checked);
    });
    FBoxes.at(static_cast<std::size_t>(Which)) = box;
    return box;
  }

  // A group box with its two boxes indented below it.
  void Group(QVBoxLayout& Layout, C::TGroupBox Which, const char* Name, const char* Caption, QWidget* Parent) {
    auto* group = new TGroupCheckBox(Q(fp::tr(Caption)), Parent);
    group->setObjectName(QString::fromLatin1(Name));
    // When this runs, nextCheckState has already moved the box on, so the state is either checked
    // or unchecked. SetGroupChecked then carries it over to both children.
    connect(group, &QCheckBox::clicked, this, [this, Which, group] {
      if (!FInternalCall)
        FPage.SetGroupChecked(Which, group->checkState() == Qt::Checked);
    });
    FGroups.at(static_cast<std::size_t>(Which)) = group;
    Layout.addWidget(group);
    auto* children = new QVBoxLayout();
    // The left margin alone makes the indent; the children have the same parent widget as the
    // group box.
    children->setContentsMargins(20, 0, 0, 0);
    children->addWidget(Box(GroupChildren.at(static_cast<std::size_t>(Which)).first, Parent));
    children->addWidget(Box(GroupChildren.at(static_cast<std::size_t>(Which)).second, Parent));
    Layout.addLayout(children);
  }

  QGroupBox* LimitsGroup() {
    auto* group = new QGroupBox(Q(fp::tr("Selection limits")), this);
    auto* layout = new QVBoxLayout(group);
    auto* warn = new QLabel(Q(fp::tr("Display warning if capactity is less or larger than the following limits:")), group);
    warn->setObjectName(QStringLiteral("LblWarnLimit"));
    warn->setWordWrap(true);
    layout->addWidget(warn);
    auto* limits = new QGridLayout();
    FEdits.AddRow(*limits, 0, C::cfLowerLimit, *group);
    FEdits.AddRow(*limits, 1, C::cfUpperLimit, *group);
    limits->setColumnStretch(3, 1);
    layout->addLayout(limits);
    FShowAll = new QRadioButton(Q(fp::tr("Show all models")), group);
    FShowAll->setObjectName(QStringLiteral("RBShowAll"));
    layout->addWidget(FShowAll);
    auto* limited = new QHBoxLayout();
    FShowLimited = new QRadioButton(Q(fp::tr("Show:")), group);
    FShowLimited->setObjectName(QStringLiteral("RBShowLimited"));
    // The range 1 to 101 matches the clamp in SetNumModelsToShow. If only one of them is changed,
    // the spin box offers numbers that the page alters, or the other way round.
    FNumLim = PreferencesSpinEdit("EditNumLim", 1, 101, *group, [this](int Value) {
      if (!FInternalCall)
        FPage.SetNumModelsToShow(Value);
    });
    limited->addWidget(FShowLimited);
    limited->addWidget(FNumLim);
    limited->addWidget(new QLabel(Q(fp::tr("models")), group));
    limited->addStretch(1);
    layout->addLayout(limited);
    layout->addWidget(Box(C::cbIncludeCCWithWarnings, group));
    // One connection serves both radio buttons. They share a parent and exclude each other, so
    // choosing "Show:" switches this one off and arrives here as false. Unlike clicked, toggled
    // also fires on setChecked, so the guard is needed during Refresh.
    connect(FShowAll, &QRadioButton::toggled, this, [this](bool Checked) {
      if (!FInternalCall)
        FPage.SetShowAll(Checked);
    });
    return group;
  }

  QWidget* CompressorFilters() {
    // Made without a parent; the tab widget takes ownership when the constructor adds the page.
    // The same holds for the condensing-unit page.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSCompressorFilters"));
    auto* columns = new QHBoxLayout(page);
    auto* application = new QGroupBox(Q(fp::tr("Application:")), page);
    auto* applicationLayout = new QVBoxLayout(application);
    Group(*applicationLayout, C::gbRefrigeration, "CBRefrigeration", trNoop("Refrigeration"), application);
    applicationLayout->addWidget(Box(C::cbHeating, application));
    applicationLayout->addWidget(Box(C::cbAC, application));
    applicationLayout->addStretch(1);
    columns->addWidget(application);
    auto* types = new QGroupBox(Q(fp::tr("Compressor types:")), page);
    auto* typesLayout = new QVBoxLayout(types);
    Group(*typesLayout, C::gbRecip, "CBRecip", trNoop("Reciprocating"), types);
    Group(*typesLayout, C::gbScroll, "CBScroll", trNoop("Scroll"), types);
    typesLayout->addStretch(1);
    columns->addWidget(types);
    auto* products = new QGroupBox(Q(fp::tr("Product filters:")), page);
    auto* productsLayout = new QVBoxLayout(products);
    productsLayout->addWidget(Box(C::cbManifold, products));
    productsLayout->addWidget(Box(C::cbCompDiscontinued, products));
    productsLayout->addStretch(1);
    columns->addWidget(products);
    return page;
  }

  QWidget* CondensingUnitFilters() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSCondensingUnitFilters"));
    auto* columns = new QHBoxLayout(page);
    auto* application = new QGroupBox(Q(fp::tr("Application:")), page);
    auto* applicationLayout = new QVBoxLayout(application);
    // These three boxes stand alone without a group box, and the page lets the user clear all of
    // them; SavePreferences deals with that case.
    for (C::TBox which : {C::cbUniversal, C::cbLBP, C::cbMBP})
      applicationLayout->addWidget(Box(which, application));
    applicationLayout->addStretch(1);
    columns->addWidget(application);
    auto* products = new QGroupBox(Q(fp::tr("Product filters:")), page);
    auto* productsLayout = new QVBoxLayout(products);
    productsLayout->addWidget(Box(C::cbCondDiscontinued, products));
    productsLayout->addStretch(1);
    columns->addWidget(products);
    columns->addStretch(1);
    return page;
  }

  QGroupBox* RatingsGroup() {
    auto* group = new QGroupBox(Q(fp::tr("Rating conditions:")), this);
    auto* layout = new QHBoxLayout(group);
    // Both buttons as wide as the wider caption.
    auto* buttons = new QVBoxLayout();
    const std::array<std::pair<const char*, const char*>, 2> captions{
        {{"BtnCompressorRatings", trNoop("Compressor rating conditions...")},
         {"BtnCondUnitsRatings", trNoop("Condensing units rating conditions...")}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
      auto* button = new QPushButton(Q(fp::tr(captions[i].second)), group);
      button->setObjectName(QString::fromLatin1(captions[i].first));
      // The index is captured by value, because the loop variable is gone when the button is
      // clicked. Index 1 is the condensing-unit button, so the order of the captions decides which
      // ratings are edited.
      connect(button, &QPushButton::clicked, this, [this, i] { FPage.EditRatings(i == 1); });
      buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->addStretch(1);
    return group;
  }

  // Copies the whole state of the page into the controls. The flag stays set throughout, because
  // setting a spin box or radio button emits signals that would otherwise call the page's setters,
  // whose change would start another redraw.
  void Refresh() {
    FInternalCall = true;
    for (int i = 0; i < C::NumBoxes; ++i)
      FBoxes.at(static_cast<std::size_t>(i))->setChecked(FPage.Box(static_cast<C::TBox>(i)));
    for (int i = 0; i < 3; ++i) {
      // The group state is worked out from the two children each time, so it cannot disagree with
      // them.
      const TCheckState state = FPage.GroupState(static_cast<C::TGroupBox>(i));
      FGroups.at(static_cast<std::size_t>(i))
          ->setCheckState(state == TCheckState::csChecked  ? Qt::Checked
                          : state == TCheckState::csMixed ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
    }
    // Both calls are needed. Qt does not let setChecked(false) switch off the active button of an
    // exclusive pair; it goes off when the other one is switched on. With ShowAll false, the
    // second call does the work.
    FShowAll->setChecked(FPage.ShowAll());
    FShowLimited->setChecked(!FPage.ShowAll());
    FNumLim->setValue(FPage.NumModelsToShow());
    FNumLim->setEnabled(FPage.NumModelsEnabled());
    FEdits.Refresh();
    FInternalCall = false;
  }

  C& FPage;
  TUnitController* FUnits;
  TPreferencesNumberEdits FEdits;
  std::array<QCheckBox*, C::NumBoxes> FBoxes{};
  std::array<QCheckBox*, 3> FGroups{};
  QRadioButton* FShowAll = nullptr;
  QRadioButton* FShowLimited = nullptr;
  QSpinBox* FNumLim = nullptr;
  // True only while Refresh runs; the handlers then leave the page alone.
  bool FInternalCall = false;
};

} // namespace

// Until a preference set is loaded, all boxes are on and the limits are 90 and 110 percent.
TPreferencesCompressorPage::TPreferencesCompressorPage(const TPreferencesPageContext& Context)
    : FContext(Context), FBoxes(NumBoxes, true), FNumbers(NumberFields()) {
  FNumbers.Load(cfLowerLimit, 90.0);
  FNumbers.Load(cfUpperLimit, 110.0);
}

std::string TPreferencesCompressorPage::Caption() const { return fp::tr("Compressors and condensing units"); }

// Writes the boxes directly instead of through SetBox, so the rules against an empty filter do not
// alter what was stored, and Changed runs once, after everything is in place.
void TPreferencesCompressorPage::LoadPreferences(const TPreferences& Set) {
  const TCCCompressorFilter& comp = Set.FCompressorFilter;
  const TCCCondensingUnitFilter& cond = Set.FCondensingUnitFilter;
  const TCapacityControlSet recip = comp.GetCapacityControls(TCompressorType::ctRecip);
  const TCapacityControlSet scroll = comp.GetCapacityControls(TCompressorType::ctScroll);
  // Pairs each box with its stored flag by name, so this list does not depend on the order of the
  // enum. A box left out would keep its earlier state after loading.
  const std::pair<TBox, bool> boxes[] = {
      {cbRefrigerationLT, comp.FCompApplications.Contains(TCompApplication::caRefrigerationLT)},
      {cbRefrigerationMT, comp.FCompApplications.Contains(TCompApplication::caRefrigerationMT)},
      {cbHeating, comp.FCompApplications.Contains(TCompApplication::caHeating)},
      {cbAC, comp.FCompApplications.Contains(TCompApplication::caAirConditioning)},
      {cbRecipFix, recip.Contains(TCapacityControl::ccFixedSpeed)},
      {cbRecipVar, recip.Contains(TCapacityControl::ccVariableSpeed)},
      {cbScrollFix, scroll.Contains(TCapacityControl::ccFixedSpeed)},
      {cbScrollVar, scroll.Contains(TCapacityControl::ccVariableSpeed)},
      {cbManifold, comp.FManifold},
      {cbCompDiscontinued, comp.FDiscontinued},
      {cbUniversal, cond.FCondApplications.Contains(TCondApplication::caCondUnitUniversal)},
      {cbLBP, cond.FCondApplications.Contains(TCondApplication::caCondUnitLT)},
      {cbMBP, cond.FCondApplications.Contains(TCondApplication::caCondUnitMT)},
      {cbCondDiscontinued, cond.FDiscontinued},
      {cbIncludeCCWithWarnings, Set.FIncludeCCWithWarnings},
  };
  for (const auto& [which, checked] : boxes)
    FBoxes[which] = checked;
  FNumbers.Load(cfLowerLimit, Set.FMinMatchPct);
  FNumbers.Load(cfUpperLimit, Set.FMaxMatchPct);
  FShowAll = Set.FShowAll;
  FNumModelsToShow = Set.FNumModelsToShow;
  FCompressorRatings.Assign(Set.FCompressorRatings);
  FCondUnitRatings.Assign(Set.FCondUnitRatings);
  Changed();
}

std::optional<TPreferencesCheckFailure> TPreferencesCompressorPage::CheckPreferences() const {
  // The name of the lower limit's edit goes along so that a failure can be tied to a field.
  // Nothing is changed here; the caller gets the failure, or an empty result if the limits pass.
  return CheckCapacityLimits(Value(cfLowerLimit), Value(cfUpperLimit), FNumbers.Field(cfLowerLimit).Name);
}

// Writes the page's state into Set without changing the page. The limits are not checked here;
// that is the task of CheckPreferences.
void TPreferencesCompressorPage::SavePreferences(TPreferences& Set) const {
  TCCCompressorFilter& comp = Set.FCompressorFilter;
  TCompApplicationSet applications;
  const std::pair<TBox, TCompApplication> compApplications[] = {{cbRefrigerationLT, TCompApplication::caRefrigerationLT},
                                                                {cbRefrigerationMT, TCompApplication::caRefrigerationMT},
                                                                {cbHeating, TCompApplication::caHeating},
                                                                {cbAC, TCompApplication::caAirConditioning}};
  for (const auto& [which, application] : compApplications)
    if (Box(which))
      applications.Include(application);
  // SetBox keeps at least one application on, but LoadPreferences can bring in a set with none.
  // Such a set is saved with low-temperature refrigeration, so the filter does not exclude all
  // compressors.
  if (applications.Empty())
    applications.Include(TCompApplication::caRefrigerationLT);
  comp.FCompApplications = applications;
  comp.SetCapacityControls(TCompressorType::ctRecip, Speeds(Box(cbRecipFix), Box(cbRecipVar)));
  comp.SetCapacityControls(TCompressorType::ctScroll, Speeds(Box(cbScrollFix), Box(cbScrollVar)));
  comp.FManifold = Box(cbManifold);
  comp.FDiscontinued = Box(cbCompDiscontinued);

  TCCCondensingUnitFilter& cond = Set.FCondensingUnitFilter;
  TCondApplicationSet condApplications;
  if (Box(cbUniversal))
    condApplications.Include(TCondApplication::caCondUnitUniversal);
  if (Box(cbLBP))
    condApplications.Include(TCondApplication::caCondUnitLT);
  if (Box(cbMBP))
    condApplications.Include(TCondApplication::caCondUnitMT);
  // The condensing-unit boxes have no such rule in SetBox, so the user can clear all three.
  // Universal is then saved, while the page's own boxes stay cleared until the next load.
  if (condApplications.Empty())
    condApplications.Include(TCondApplication::caCondUnitUniversal);
  cond.FCondApplications = condApplications;
  cond.FDiscontinued = Box(cbCondDiscontinued);

  Set.FIncludeCCWithWarnings = Box(cbIncludeCCWithWarnings);
  Set.FMinMatchPct = Value(cfLowerLimit);
  Set.FMaxMatchPct = Value(cfUpperLimit);
  Set.FShowAll = FShowAll;
  Set.FNumModelsToShow = FNumModelsToShow;
  // Changes made in the ratings dialog reach the preference set only here; until then they are
  // held in the page's own lists.
  Set.FCompressorRatings.Assign(FCompressorRatings);
  Set.FCondUnitRatings.Assign(FCondUnitRatings);
}

QWidget* TPreferencesCompressorPage::CreateView(QWidget* Parent) {
  // Ownership lies with Parent, as usual in Qt; the page keeps no pointer to the widget here.
  return new TCompressorView(*this, FContext.Units, Parent);
}

void TPreferencesCompressorPage::SetBox(TBox Which, bool Checked) {
  FBoxes.at(static_cast<std::size_t>(Which)) = Checked;
  // A compressor filter without an application or a speed would find nothing.
  if (Which <= cbAC && !Box(cbRefrigerationLT) && !Box(cbRefrigerationMT) && !Box(cbHeating) && !Box(cbAC))
    FBoxes[cbRefrigerationLT] = true;
  // The two compressor types are counted together, so scroll may be wholly off as long as a
  // reciprocating speed is on. Clearing the last scroll speed with both reciprocating speeds off
  // turns cbRecipFix on.
  if (Which >= cbRecipFix && Which <= cbScrollVar && !Box(cbRecipFix) && !Box(cbRecipVar) && !Box(cbScrollFix) &&
      !Box(cbScrollVar))
    FBoxes[cbRecipFix] = true;
  Changed();
}

// With LT on and MT off the count is 1, which gives the mixed state; 2 gives checked and 0
// unchecked.
TCheckState TPreferencesCompressorPage::GroupState(TGroupBox Which) const {
  const auto& [first, second] = GroupChildren.at(static_cast<std::size_t>(Which));
  const int checked = (Box(first) ? 1 : 0) + (Box(second) ? 1 : 0);
  return checked == 2 ? TCheckState::csChecked : checked == 1 ? TCheckState::csMixed : TCheckState::csUnchecked;
}

void TPreferencesCompressorPage::SetGroupChecked(TGroupBox Which, bool Checked) {
  const auto& [first, second] = GroupChildren.at(static_cast<std::size_t>(Which));
  // The first box is set directly, so that both have their new value before the rules and Changed
  // run, once. Clearing the refrigeration group while heating and air conditioning are off leaves
  // LT on again, and the group ends up mixed.
  FBoxes[first] = Checked;
  // The rules run as after a click on the second box.
  SetBox(second, Checked);
}

bool TPreferencesCompressorPage::SetValue(TNumberField Field, double Value) {
  const bool taken = FNumbers.Enter(Field, Value);
  // Runs for a refused value too, so that the view is redrawn from the page in either case.
  Changed();
  return taken;
}

void TPreferencesCompressorPage::SetShowAll(bool Value) {
  FShowAll = Value;
  Changed();
}

void TPreferencesCompressorPage::SetNumModelsToShow(int Value) {
  // Callers other than the spin box are held to the same range: 0 becomes 1 and 500 becomes 101.
  FNumModelsToShow = std::clamp(Value, 1, 101);
  Changed();
}

void TPreferencesCompressorPage::EditRatings(bool IsCondUnit) {
  // RunRatings is empty while no view has set it; then no dialog opens. Otherwise it gets the
  // page's own list and edits it in place, so Changed follows only after the dialog has closed. It
  // runs even if the user changed nothing.
  if (RunRatings)
    RunRatings(IsCondUnit ? FCondUnitRatings : FCompressorRatings, IsCondUnit);
  Changed();
}

} // namespace fp
