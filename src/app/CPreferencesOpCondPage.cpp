/*
 * Lets the user edit the default operating conditions, refrigerant and power supply of a
 * preferences set. The page object holds the values: LoadPreferences fills it, its setters change
 * it, CheckPreferences tests the order of the hot gas temperatures and SavePreferences writes the
 * values back. A view with three tabs passes user input to the page's setters and redraws its
 * controls from the page through OnChanged, with a flag that keeps a redraw from being taken for
 * user input. Numbers go through one table indexed by TNumberField, and the power codes on offer
 * depend on the chosen supply.
 */
#include "app/CPreferencesOpCondPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

#include "compressors/CCCPerformanceDB.h"
#include "compressors/CPowerCode.h"
#include "model/CDefaultOperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DHotGasDefrostHelp.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

using F = TUnitConvFamilyType;
using P = TPreferencesOpCondPage;

constexpr double MinCapacity = 1.0, MaxCapacity = 1e9;          // W
constexpr double MinTemperature = 73.15, MaxTemperature = 373.15;  // K
constexpr double MaxDifference = 100.0;                         // K

TPreferencesNumber Temperature(const char* Name, const char* Caption) {
  return {Name, Caption, F::ufTemperature, 1, MinTemperature, MaxTemperature};
}
// The lower limit is 0, so a negative superheat or subcooling lies outside the range.
TPreferencesNumber Difference(const char* Name, const char* Caption) {
  return {Name, Caption, F::ufTemperatureDifference, 1, 0.0, MaxDifference};
}
TPreferencesNumber Capacity(const char* Name, const char* Caption) {
  return {Name, Caption, F::ufCoolingCapacity, 3, MinCapacity, MaxCapacity};
}

// In the order of TNumberField. The transcritical and hot-gas values get limits too: a capacity
// of 0, an efficiency or quality above 1 or a temperature far outside the refrigerants' range
// would reach the calculations of every new selection.
std::vector<TPreferencesNumber> NumberFields() {
  // The position is the key: the view casts a row's index to TNumberField, and the page reads and
  // writes by the same enumerator. A row inserted here without its enumerator at the same place
  // shifts all the fields after it. Capacity and condensing temperature have an empty caption
  // because the view puts a combo box in the caption's place.
  return {
      Capacity("EditCapacity", ""),
      Temperature("EditTe", trNoop("Temperature:")),
      Difference("EditDTshEvap", trNoop("Useful superheat:")),
      Difference("EditDTshSuc", trNoop("Additional superheat:")),
      Temperature("EditTc", ""),
      Difference("EditDTscCond", trNoop("Subcooling:")),
      Difference("EditDTscLiq", trNoop("Additional subcooling:")),
      {"EditCirculationRate", trNoop("Circulation rate:"), F::ufNumber, 2, 0.0, 100.0},
      {"EditDPPump", trNoop("DP pump:"), F::ufPressureDifference, 3, 0.0, 1e7},
      {"EditDPHeight", trNoop("Liquid height:"), F::ufLength, 2, 0.0, 1000.0},
      Temperature("EditTAmbient", trNoop("Ambient temperature:")),
      Difference("EditCUSubCooling", trNoop("Subcooling:")),
      Capacity("EditTCQeMT", trNoop("Cooling capacity, MT:")),
      Capacity("EditTCQeLT", trNoop("Cooling capacity, LT:")),
      Temperature("EditTCTeLT", trNoop("Temperature:")),
      Difference("EditTCDTshEvapLT", trNoop("Useful superheat:")),
      Difference("EditTCDTshSucLT", trNoop("Additional superheat:")),
      {"EditTCEtaHXLT", trNoop("Efficiency, internal HX:"), F::ufEtaT, 2, 0.0, 1.0},
      Temperature("EditTCTeMT", trNoop("Temperature:")),
      Difference("EditTCDTshEvapMT", trNoop("Useful superheat:")),
      Difference("EditTCDTshSucMT", trNoop("Additional superheat:")),
      Temperature("EditTCTgco", trNoop("Outlet temperature:")),
      Difference("EditDTgco", trNoop("Gas cooler outlet cooling:")),
      Temperature("EditTCTIntermediate", trNoop("Temperature:")),
      Difference("EditTCDTscInterm", trNoop("Subcooling:")),
      {"EditDefrostCapFactor", trNoop("Defrost capacity factor:"), F::ufNumber, 2, 0.01, 100.0},
      {"EditDimQuality", trNoop("Dimensioning quality (pressure controlled drain):"), F::ufNumber, 2, 0.0, 1.0},
      Temperature("EditTMainHotGasSupply", trNoop("Main hot gas supply temperature:")),
      Temperature("EditTReducedHotgasSupply", trNoop("Reduced hot gas supply temperature, dew point:")),
      Temperature("EditDefrostTemperature", trNoop("Defrost temperature, dew point:")),
  };
}

// The texts stay untranslated here and go through fp::tr when they are shown. The first and third
// describe the same conflict, as do the second and fourth; they differ in which temperature they
// blame, so that the message fits the edit the user just left.
const char* const MainBelowReduced =
    trNoop("Main hot gas supply temperature cannot be lower than reduced hot gas supply dew point temperature");
const char* const ReducedBelowDefrost =
    trNoop("Reduced hot gas supply dew point temperature cannot be lower than defrost dew point temperature");
const char* const ReducedAboveMain =
    trNoop("Reduced hot gas supply dew point temperature cannot be higher than main hot gas supply temperature");
const char* const DefrostAboveReduced =
    trNoop("Defrost dew point temperature cannot be higher than reduced hot gas supply dew point temperature");

void ShowError(const char* Text) {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), fp::tr(Text));
}

// The result is compared with the Frequency of the power codes, so DC selects the codes stored
// with frequency 0. A supply other than 60 Hz and DC counts as 50 Hz.
int Frequency(TPowerSupply Supply) {
  switch (Supply) {
  case TPowerSupply::ps60Hz: return 60;
  case TPowerSupply::psDC: return 0;
  default: return 50;
  }
}


// ---- the widget ----

class TOpCondView final : public QWidget {
public:
  // Builds the tabs first and installs OnChanged last, because Refresh touches controls that the
  // page builders create. The final Refresh then brings the new controls to the page's present
  // state.
  TOpCondView(P& Page, TUnitController* Units, QWidget* Parent)
      : QWidget(Parent), FPage(Page),
        FEdits(Page.Numbers(), Units, [this](int Field, double Value) {
          // The result of SetValue goes back to the number edits, which thereby learn whether the
          // page took the value.
          return FPage.SetValue(static_cast<P::TNumberField>(Field), Value);
        }) {
    setObjectName(QStringLiteral("TSOperatingConditions"));
    auto* layout = new QVBoxLayout(this);
    // The qualified fp::tr matters inside this class: a plain tr would find the one QWidget
    // inherits from QObject.
    auto* start = new QGroupBox(Q(fp::tr("Operating conditions:")), this);
    start->setObjectName(QStringLiteral("GBOperatingConditions"));
    auto* startLayout = new QVBoxLayout(start);
    FUseStandard = new QRadioButton(Q(fp::tr("Use default operating conditions each time Frostplanner2 starts")), start);
    FUseStandard->setObjectName(QStringLiteral("RBUseStandard"));
    FUsePrevious =
        new QRadioButton(Q(fp::tr("Use values from previous session as default when Frostplanner2 starts")), start);
    FUsePrevious->setObjectName(QStringLiteral("RBUsePrevious"));
    startLayout->addWidget(FUseStandard);
    startLayout->addWidget(FUsePrevious);
    layout->addWidget(start);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PCOpCond"));
    // The tab pages are created without a parent; addTab gives them one, and with it an owner.
    pages->addTab(SubcriticalPage(), Q(fp::tr("Subcritical systems")));
    pages->addTab(TranscriticalPage(), Q(fp::tr("Transcritical systems")));
    pages->addTab(HotGasPage(), Q(fp::tr("Hot gas defrost")));
    layout->addWidget(pages, 1);

    // One connection serves both radio buttons: they exclude each other in the same group box, so
    // choosing the standard one also toggles this one, with Checked false.
    connect(FUsePrevious, &QRadioButton::toggled, this, [this](bool Checked) {
      if (!FInternalCall)
        FPage.SetUsePreviousSession(Checked);
    });
    FPage.OnChanged = [this] { Refresh(); };
    Refresh();
  }

private:
  // A group box with a grid of rows.
  static std::pair<QGroupBox*, QGridLayout*> Group(const QString& Title, QWidget* Parent) {
    auto* box = new QGroupBox(Title, Parent);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(0, 1);
    return {box, grid};
  }

  // Adds the fields on consecutive grid rows from FirstRow on. A field has to pass through here
  // before FEdits.Edit can be asked for its edit, as HotGasPage does.
  void Rows(QGridLayout& Grid, QWidget& Box, int FirstRow, std::initializer_list<P::TNumberField> Fields) {
    int row = FirstRow;
    for (P::TNumberField field : Fields)
      FEdits.AddRow(Grid, row++, field, Box);
  }

  QWidget* SubcriticalPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSSubcritical"));
    auto* outer = new QVBoxLayout(page);
    auto* all = new QGroupBox(Q(fp::tr("Default operating conditions")), page);
    all->setObjectName(QStringLiteral("GBDefaultOpCond"));
    outer->addWidget(all);
    outer->addStretch(1);
    auto* columns = new QHBoxLayout(all);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto [refrigerant, refrigerantGrid] = Group(Q(fp::tr("Default refrigerant:")), all);
    FRefrigerant = new QComboBox(refrigerant);
    FRefrigerant->setObjectName(QStringLiteral("CBRefrigerant"));
    // The combo box takes the names in the order of the page's list, so an index in one is an
    // index in the other. SetRefrigerantIndex and Refresh rely on that.
    for (const std::string& name : FPage.Refrigerants())
      FRefrigerant->addItem(Q(name));
    FCCAllRefrig = new QCheckBox(Q(fp::tr("All refrigerants for compressors and condensing units")), refrigerant);
    FCCAllRefrig->setObjectName(QStringLiteral("CBCCAllRefrig"));
    refrigerantGrid->addWidget(FRefrigerant, 0, 0, 1, 3);
    refrigerantGrid->addWidget(FCCAllRefrig, 1, 0, 1, 3);
    left->addWidget(refrigerant);

    auto [capacity, capacityGrid] = Group(Q(fp::tr("Capacity:")), all);
    FCapacityKind = new QComboBox(capacity);
    FCapacityKind->setObjectName(QStringLiteral("CBCapacity"));
    // Item 0 is cooling and item 1 heating; the handler below and Refresh both translate between
    // the index and the page's flag.
    FCapacityKind->addItems({Q(fp::tr("Cooling capacity:")), Q(fp::tr("Heating capacity:"))});
    // The combo box takes column 0 of row 0, the same row that Rows uses for the capacity, and so
    // serves as its caption. The condensing temperature below is laid out the same way.
    capacityGrid->addWidget(FCapacityKind, 0, 0);
    Rows(*capacityGrid, *capacity, 0, {P::ofCapacity});
    left->addWidget(capacity);

    auto [evaporation, evaporationGrid] = Group(Q(fp::tr("Evaporation:")), all);
    Rows(*evaporationGrid, *evaporation, 0, {P::ofTe, P::ofDTshEvap, P::ofDTshSuc});
    left->addWidget(evaporation);

    auto [condensation, condensationGrid] = Group(Q(fp::tr("Condensation:")), all);
    FTcReference = new QComboBox(condensation);
    FTcReference->setObjectName(QStringLiteral("CBCondensationT"));
    // The item index is cast to and from TTcReference by the page, so the order of these three
    // items has to match the enumerators 0 to 2.
    FTcReference->addItems({Q(fp::tr("Dew point temperature:")), Q(fp::tr("Middle point temperature:")),
                            Q(fp::tr("Bubble point temperature:"))});
    condensationGrid->addWidget(FTcReference, 0, 0);
    Rows(*condensationGrid, *condensation, 0, {P::ofTc, P::ofDTscCond, P::ofDTscLiq});
    left->addWidget(condensation);
    left->addStretch(1);

    auto [additional, additionalGrid] = Group(Q(fp::tr("Additional:")), all);
    Rows(*additionalGrid, *additional, 0, {P::ofCirculationRate, P::ofDPPump, P::ofDPHeight});
    right->addWidget(additional);

    auto [ambient, ambientGrid] = Group(Q(fp::tr("Condensing unit ambient:")), all);
    Rows(*ambientGrid, *ambient, 0, {P::ofTAmbient, P::ofCUSubCooling});
    right->addWidget(ambient);

    right->addWidget(PowerSupplyGroup(all));
    right->addStretch(1);

    // The handlers are connected after the items are in. Adding the first item to an empty combo
    // box makes it current and emits currentIndexChanged(0), which would otherwise overwrite the
    // page's choice while the view is being built.
    connect(FRefrigerant, &QComboBox::currentIndexChanged, this, [this](int Index) {
      if (!FInternalCall)
        FPage.SetRefrigerantIndex(Index);
    });
    connect(FCCAllRefrig, &QCheckBox::toggled, this, [this](bool Checked) {
      if (!FInternalCall)
        FPage.SetCCAllRefrigerants(Checked);
    });
    connect(FCapacityKind, &QComboBox::currentIndexChanged, this, [this](int Index) {
      if (!FInternalCall)
        FPage.SetHeatingCapacity(Index == 1);
    });
    connect(FTcReference, &QComboBox::currentIndexChanged, this, [this](int Index) {
      if (!FInternalCall)
        FPage.SetTcReferenceItem(Index);
    });
    return page;
  }

  QGroupBox* PowerSupplyGroup(QWidget* Parent) {
    auto* box = new QGroupBox(Q(fp::tr("Power supply:")), Parent);
    box->setObjectName(QStringLiteral("GBPowerSupply"));
    auto* layout = new QVBoxLayout(box);
    auto* radios = new QHBoxLayout();
    const std::array<std::pair<const char*, const char*>, 3> buttons{
        {{"RBComp50", "50 Hz"}, {"RBComp60", "60 Hz"}, {"RBCompDC", trNoop("DC")}}};
    // The order matches the buttons above and the supplies array in Refresh, which finds a button
    // by its position in FSupplies.
    const std::array<TPowerSupply, 3> supplies{TPowerSupply::ps50Hz, TPowerSupply::ps60Hz, TPowerSupply::psDC};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      auto* radio = new QRadioButton(Q(fp::tr(buttons[i].second)), box);
      radio->setObjectName(QString::fromLatin1(buttons[i].first));
      // A copy for the lambda, so that each button keeps its own supply after the loop has moved
      // on.
      const TPowerSupply supply = supplies[i];
      connect(radio, &QRadioButton::toggled, this, [this, supply](bool Checked) {
        // Going from 50 Hz to 60 Hz emits toggled twice, with false from the old button and true
        // from the new one. Testing Checked lets only the new one reach the page, so the power
        // codes are refilled once.
        if (Checked && !FInternalCall)
          FPage.SetPowerSupply(supply);
      });
      radios->addWidget(radio);
      FSupplies[i] = radio;
    }
    radios->addStretch(1);
    layout->addLayout(radios);
    FPowerCodes = new TCheckedComboBox(box);
    FPowerCodes->setObjectName(QStringLiteral("CBPowerCode"));
    layout->addWidget(FPowerCodes);
    auto* note = new QLabel(Q(fp::tr("*: for dual frequency voltage")), box);
    layout->addWidget(note);
    connect(FPowerCodes, &TCheckedComboBox::changed, this, [this] {
      if (FInternalCall)
        return;
      // The list applied its "All" rules already: the page takes its checks.
      const TCheckedComboPresenter& shown = FPowerCodes->Presenter();
      std::vector<bool> checks;
      // The vector includes item 0, the "All" entry, so that its indexes equal the item indexes.
      // SetPowerCodeChecks skips that element and derives the "All" state from the codes.
      for (int i = 0; i < static_cast<int>(shown.Items().size()); ++i)
        checks.push_back(shown.GetChecked(i));
      FPage.SetPowerCodeChecks(checks);
    });
    return box;
  }

  QWidget* TranscriticalPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSTranscritical"));
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto [capacity, capacityGrid] = Group(Q(fp::tr("Capacity:")), page);
    Rows(*capacityGrid, *capacity, 0, {P::ofTCQeMT, P::ofTCQeLT});
    left->addWidget(capacity);
    auto [lt, ltGrid] = Group(Q(fp::tr("Evaporation, LT:")), page);
    Rows(*ltGrid, *lt, 0, {P::ofTCTeLT, P::ofTCDTshEvapLT, P::ofTCDTshSucLT, P::ofTCEtaHXLT});
    left->addWidget(lt);
    auto [mt, mtGrid] = Group(Q(fp::tr("Evaporation, MT:")), page);
    Rows(*mtGrid, *mt, 0, {P::ofTCTeMT, P::ofTCDTshEvapMT, P::ofTCDTshSucMT});
    left->addWidget(mt);
    left->addStretch(1);
    auto [gasCooler, gasCoolerGrid] = Group(Q(fp::tr("Gas cooler:")), page);
    Rows(*gasCoolerGrid, *gasCooler, 0, {P::ofTCTgco});
    auto* ejector = new QLabel(Q(fp::tr("HP Ejector cycle:")), gasCooler);
    // The label takes row 1 across three columns as a heading for the next value, which therefore
    // starts at row 2.
    gasCoolerGrid->addWidget(ejector, 1, 0, 1, 3);
    Rows(*gasCoolerGrid, *gasCooler, 2, {P::ofDTgco});
    right->addWidget(gasCooler);
    auto [intermediate, intermediateGrid] = Group(Q(fp::tr("Intermediate condition:")), page);
    Rows(*intermediateGrid, *intermediate, 0, {P::ofTCTIntermediate, P::ofTCDTscInterm});
    right->addWidget(intermediate);
    right->addStretch(1);
    return page;
  }

  QWidget* HotGasPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TSHotGasDefrost"));
    auto* outer = new QVBoxLayout(page);
    auto* row = new QHBoxLayout();
    outer->addLayout(row);
    auto [values, grid] = Group(QString(), page);
    Rows(*grid, *values, 0,
         {P::ofDefrostCapFactor, P::ofDimQuality, P::ofTMainHotGasSupply, P::ofTReducedHotgasSupply,
          P::ofDefrostTemperature});
    auto* help = new QPushButton(Q(fp::tr("Help")), values);
    help->setObjectName(QStringLiteral("BtnDefrostHelp"));
    // The five values above fill rows 0 to 4, so the button goes to row 5. Another value in the
    // list means moving it down.
    grid->addWidget(help, 5, 1, 1, 2, Qt::AlignLeft);
    row->addWidget(values);
    row->addStretch(1);
    outer->addStretch(1);
    connect(help, &QPushButton::clicked, this, [this] {
      THotGasDefrostHelpDlg dialog(this);
      dialog.exec();
    });
    // Leaving one of the three temperatures checks their order; a message sends the focus back.
    for (P::TNumberField field : {P::ofTMainHotGasSupply, P::ofTReducedHotgasSupply, P::ofDefrostTemperature})
      FEdits.Edit(field)->installEventFilter(this);
    return page;
  }

  // Watches the three hot gas temperature edits for loss of focus and passes the event on without
  // consuming it. A filter runs before the watched widget handles the event, so the page still
  // holds the old value here. The zero timer puts the check off until control is back in the event
  // loop, and having the view as its context drops the check if the view is destroyed first.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::FocusOut && !FRefocusing) {
      const auto reason = static_cast<QFocusEvent*>(Event)->reason();
      // Another window (a message) or a menu took the focus: the edit was not left.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        for (P::TNumberField field : {P::ofTMainHotGasSupply, P::ofTReducedHotgasSupply, P::ofDefrostTemperature})
          if (Watched == FEdits.Edit(field))
            // After the edit has handed its value to the page.
            QTimer::singleShot(0, this, [this, field] { HotGasEditLeft(field); });
    }
    return QWidget::eventFilter(Watched, Event);
  }

  // Lets the page compare the temperatures and show its message, and takes the focus back to the
  // edit when the page asks for it.
  void HotGasEditLeft(P::TNumberField Field) {
    if (!FPage.HotGasEditLeft(Field))
      return;
    // The edit that took the focus meanwhile is not left by the user.
    FRefocusing = true;
    FEdits.Edit(Field)->setFocus(Qt::OtherFocusReason);
    FRefocusing = false;
  }

  // Copies the whole state of the page into the controls. Setting a control emits the same signals
  // as a click, so FInternalCall has to be up from the first assignment to the last; without it
  // the handlers would call the setters with a half-updated view.
  void Refresh() {
    FInternalCall = true;
    // Qt ignores unchecking the checked button of an exclusive pair. When the choice moves to the
    // previous session this line does nothing, and checking the other button on the next line
    // releases this one. The supply buttons below work the same way.
    FUseStandard->setChecked(!FPage.UsePreviousSession());
    FUsePrevious->setChecked(FPage.UsePreviousSession());
    FRefrigerant->setCurrentIndex(FPage.RefrigerantIndex());
    FCCAllRefrig->setChecked(FPage.CCAllRefrigerants());
    FCapacityKind->setCurrentIndex(FPage.HeatingCapacity() ? 1 : 0);
    FTcReference->setCurrentIndex(FPage.TcReferenceItem());
    const std::array<TPowerSupply, 3> supplies{TPowerSupply::ps50Hz, TPowerSupply::ps60Hz, TPowerSupply::psDC};
    for (std::size_t i = 0; i < supplies.size(); ++i)
      FSupplies[i]->setChecked(FPage.PowerSupply() == supplies[i]);
    // The page and the drop-down list each have a presenter of their own. The items go over before
    // the checks, since the checks are set by item index.
    const TCheckedComboPresenter& codes = FPage.PowerCodes();
    TCheckedComboPresenter& shown = FPowerCodes->Presenter();
    shown.SetItems(codes.Items());
    if (codes.AllChecked())
      shown.CheckAll();
    else
      for (int i = 1; i < static_cast<int>(codes.Items().size()); ++i)
        shown.SetChecked(i, codes.GetChecked(i));
    shown.SetDropDownLines(codes.DropDownLines());
    FEdits.Refresh();
    FInternalCall = false;
  }

  // A reference, not owned: the page has to outlive the view.
  P& FPage;
  TPreferencesNumberEdits FEdits;
  QRadioButton* FUseStandard = nullptr;
  QRadioButton* FUsePrevious = nullptr;
  QComboBox* FRefrigerant = nullptr;
  QCheckBox* FCCAllRefrig = nullptr;
  QComboBox* FCapacityKind = nullptr;
  QComboBox* FTcReference = nullptr;
  // In the order 50 Hz, 60 Hz, DC.
  std::array<QRadioButton*, 3> FSupplies{};
  TCheckedComboBox* FPowerCodes = nullptr;
  // True while Refresh sets the controls; the signal handlers then leave the page alone.
  bool FInternalCall = false;
  // True while HotGasEditLeft moves the focus; eventFilter then ignores the loss of focus.
  bool FRefocusing = false;
};

} // namespace

// The refrigerant list is filled once, here, and needs a session; without one it gets no entries
// from this constructor. The power codes are filled for the initial supply, so the page can be
// shown before a set is loaded.
TPreferencesOpCondPage::TPreferencesOpCondPage(const TPreferencesPageContext& Context)
    : FContext(Context), FNumbers(NumberFields()), FPowerCodes(ProgramFormatSettings().ListSeparator) {
  if (FContext.Session != nullptr)
    FContext.Session->RefrigHandler().RefrigFillList(FRefrigerants);
  FillPowerCodes();
}

std::string TPreferencesOpCondPage::Caption() const { return fp::tr("Operating conditions"); }

// Takes over a set in an order that matters at the end: the supply decides which power codes are
// listed, and the codes have to be listed before they can be checked. Changed comes last, when the
// state is complete.
void TPreferencesOpCondPage::LoadPreferences(const TPreferences& Set) {
  const TDefaultOperatingConditions& c = *Set.FDefOpConditions;
  FUsePreviousSession = Set.FUsePreviousSession;
  // A capacity given as anything but citQc counts as cooling capacity, and SavePreferences writes
  // it back as citQe.
  FHeatingCapacity = c.CapacityGivenAs == TCapacityInputType::citQc;
  FTcReferenceItem = static_cast<int>(c.TcReference);
  const TDefOpCondEvap& evap = c.EvapCondAt(TEvaporatorTemperatureLevel::etlUndef);
  const TDefOpCondEvap& lt = c.EvapCondAt(TEvaporatorTemperatureLevel::etlLT);
  const TDefOpCondEvap& mt = c.EvapCondAt(TEvaporatorTemperatureLevel::etlMT);
  // The pairs name their field, so their order is free here, unlike in NumberFields.
  const std::pair<TNumberField, double> values[] = {
      {ofCapacity, c.Capacity},
      {ofTe, evap.EvaporatingTemperature},
      {ofDTshEvap, evap.EvaporatorSuperheat},
      {ofDTshSuc, evap.SuctionLineSuperheat},
      {ofTc, c.CondensingTemperature},
      {ofDTscCond, c.CondenserSubcooling},
      {ofDTscLiq, c.LiquidLineSubcooling},
      {ofCirculationRate, c.CirculationRate},
      {ofDPPump, c.PressureRisePump},
      {ofDPHeight, c.PressureRiseGravity},
      {ofTAmbient, c.AmbientTemperature},
      {ofCUSubCooling, c.CondUnitSubcooling},
      {ofTCQeMT, c.Capacity_MT},
      {ofTCQeLT, c.Capacity_LT},
      {ofTCTeLT, lt.EvaporatingTemperature},
      {ofTCDTshEvapLT, lt.EvaporatorSuperheat},
      {ofTCDTshSucLT, lt.SuctionLineSuperheat},
      {ofTCEtaHXLT, lt.EtaHX},
      {ofTCTeMT, mt.EvaporatingTemperature},
      {ofTCDTshEvapMT, mt.EvaporatorSuperheat},
      {ofTCDTshSucMT, mt.SuctionLineSuperheat},
      {ofTCTgco, c.GasCoolerOut},
      {ofDTgco, c.DTGasCoolerOut},
      {ofTCTIntermediate, c.TIntermediate},
      {ofTCDTscInterm, c.DTscIntermediate},
      {ofDefrostCapFactor, c.HotGasMassFlowFac},
      {ofDimQuality, c.ValveDimensioningQuality},
      {ofTMainHotGasSupply, c.TMainHotGasSupply},
      {ofTReducedHotgasSupply, c.TReducedHotgasSupply},
      {ofDefrostTemperature, c.DefrostTemperature},
  };
  for (const auto& [field, value] : values)
    FNumbers.Load(field, value);
  // The refrigerant is kept in two forms: the number, which is what gets saved, and its index in
  // the list, which is only for display. Without a session the index is -1, yet the number loaded
  // here is still saved unchanged.
  FDefaultRefrigerant = c.DefaultRefrigerant();
  FRefrigerantIndex = FContext.Session != nullptr
                          ? FContext.Session->RefrigHandler().RefrigSelectRNumInList(FRefrigerants, FDefaultRefrigerant)
                          : -1;
  FCCAllRefrigerants = Set.FCCAllRefrigerants;

  // The compressor filter's supply; a supply the radio buttons do not offer leaves them.
  const TCCCompressorFilter& filter = Set.FCompressorFilter;
  if (filter.FPowerSupply == TPowerSupply::ps50Hz || filter.FPowerSupply == TPowerSupply::ps60Hz ||
      filter.FPowerSupply == TPowerSupply::psDC)
    FPowerSupply = filter.FPowerSupply;
  FillPowerCodes();
  // The set's codes are checked; a set without codes allows all (the checks of the set shown
  // before must not carry over into this one).
  FPowerCodes.CheckAll();
  if (filter.FPowerCodes.Count() > 0) {
    // Codes are matched by their text, and only against those listed for the present supply. If
    // the set has two codes and one is listed, that one is checked. If neither is listed, nothing
    // would be checked, and the page falls back to all.
    FPowerCodes.UnCheckAll();
    for (const auto& code : filter.FPowerCodes)
      for (int i = 1; i < static_cast<int>(FPowerCodes.Items().size()); ++i)
        if (FPowerCodes.Items()[static_cast<std::size_t>(i)] == code->StringRepresentation())
          FPowerCodes.SetChecked(i, true);
    if (FPowerCodes.NoneChecked())
      FPowerCodes.CheckAll();
  }
  Changed();
}

// Requires main > reduced > defrost, and equal temperatures fail too. With main 320 K, reduced 320
// K and defrost 283 K the first test fails and names the main supply edit. Only the first conflict
// is reported, so a second one appears after the first is corrected.
std::optional<TPreferencesCheckFailure> TPreferencesOpCondPage::CheckPreferences() const {
  const double main = Value(ofTMainHotGasSupply);
  const double reduced = Value(ofTReducedHotgasSupply);
  const double defrost = Value(ofDefrostTemperature);
  if (reduced >= main)
    return TPreferencesCheckFailure{fp::tr(MainBelowReduced), FNumbers.Field(ofTMainHotGasSupply).Name, true};
  if (defrost >= reduced)
    return TPreferencesCheckFailure{fp::tr(ReducedBelowDefrost), FNumbers.Field(ofTReducedHotgasSupply).Name, true};
  return std::nullopt;
}

// Writes the page's state into the set; it does not check the temperatures itself. The default
// conditions are written in place, so Set.FDefOpConditions has to point to an object.
void TPreferencesOpCondPage::SavePreferences(TPreferences& Set) const {
  TDefaultOperatingConditions& c = *Set.FDefOpConditions;
  c.CapacityGivenAs = FHeatingCapacity ? TCapacityInputType::citQc : TCapacityInputType::citQe;
  c.Capacity = Value(ofCapacity);
  c.CondensingTemperature = Value(ofTc);
  // A loaded reference outside the three combo box items is not written, which leaves the set's
  // own value as it is.
  if (FTcReferenceItem >= 0 && FTcReferenceItem <= 2)
    c.TcReference = static_cast<TTcReference>(FTcReferenceItem);
  c.CirculationRate = Value(ofCirculationRate);
  c.PressureRisePump = Value(ofDPPump);
  c.PressureRiseGravity = Value(ofDPHeight);
  c.CondenserSubcooling = Value(ofDTscCond);
  c.LiquidLineSubcooling = Value(ofDTscLiq);
  c.AmbientTemperature = Value(ofTAmbient);
  c.CondUnitSubcooling = Value(ofCUSubCooling);
  c.SetDefaultRefrigerant(FDefaultRefrigerant);
  // The subcritical and the MT evaporator have no internal heat exchanger.
  c.EvapCondAt(TEvaporatorTemperatureLevel::etlUndef) = {Value(ofTe), Value(ofDTshEvap), Value(ofDTshSuc), 0.0};
  c.EvapCondAt(TEvaporatorTemperatureLevel::etlLT) = {Value(ofTCTeLT), Value(ofTCDTshEvapLT), Value(ofTCDTshSucLT),
                                                       Value(ofTCEtaHXLT)};
  c.EvapCondAt(TEvaporatorTemperatureLevel::etlMT) = {Value(ofTCTeMT), Value(ofTCDTshEvapMT), Value(ofTCDTshSucMT), 0.0};
  c.GasCoolerOut = Value(ofTCTgco);
  c.TIntermediate = Value(ofTCTIntermediate);
  c.DTscIntermediate = Value(ofTCDTscInterm);
  c.Capacity_LT = Value(ofTCQeLT);
  c.Capacity_MT = Value(ofTCQeMT);
  c.DTGasCoolerOut = Value(ofDTgco);
  c.HotGasMassFlowFac = Value(ofDefrostCapFactor);
  c.ValveDimensioningQuality = Value(ofDimQuality);
  c.TMainHotGasSupply = Value(ofTMainHotGasSupply);
  c.TReducedHotgasSupply = Value(ofTReducedHotgasSupply);
  c.DefrostTemperature = Value(ofDefrostTemperature);
  Set.FUsePreviousSession = FUsePreviousSession;
  Set.FCCAllRefrigerants = FCCAllRefrigerants;

  // What both filters take from this page: the refrigerant, the power supply and its codes.
  bool allCodes = true;
  for (int i = 1; i < static_cast<int>(FPowerCodes.Items().size()); ++i)
    allCodes = allCodes && FPowerCodes.GetChecked(i);
  // Both filters get the same values, although LoadPreferences reads the supply and codes from the
  // compressor filter alone. The lists are cleared first so that entries from an earlier save do
  // not pile up.
  for (TCCFilter* filter : std::initializer_list<TCCFilter*>{&Set.FCompressorFilter, &Set.FCondensingUnitFilter}) {
    filter->FRefrigerants.Clear();
    if (!FCCAllRefrigerants)
      filter->FRefrigerants.Add(FDefaultRefrigerant);
    filter->FPowerSupply = FPowerSupply;
    filter->FPowerCodes.Clear();
    if (!allCodes)
      for (std::size_t i = 0; i < FPowerCodeObjects.size(); ++i)
        if (FPowerCodes.GetChecked(static_cast<int>(i) + 1)) {
          auto copy = std::make_unique<TPowerCode>();
          copy->Assign(*FPowerCodeObjects[i]);
          filter->FPowerCodes.Add(std::move(copy));
        }
  }
}

QWidget* TPreferencesOpCondPage::CreateView(QWidget* Parent) { return new TOpCondView(*this, FContext.Units, Parent); }

void TPreferencesOpCondPage::SetUsePreviousSession(bool Value) {
  FUsePreviousSession = Value;
  Changed();
}

void TPreferencesOpCondPage::SetHeatingCapacity(bool Value) {
  FHeatingCapacity = Value;
  Changed();
}

// A value outside 0 to 2 is dropped, which covers the -1 a combo box reports when it has no
// current item. Changed is called either way.
void TPreferencesOpCondPage::SetTcReferenceItem(int Value) {
  if (Value >= 0 && Value <= 2)
    FTcReferenceItem = Value;
  Changed();
}

// Changed is called for a refused value as well, and the caller learns from the result whether the
// value was taken.
bool TPreferencesOpCondPage::SetValue(TNumberField Field, double ValueSI) {
  const bool taken = FNumbers.Enter(Field, ValueSI);
  Changed();
  return taken;
}

// Checks the edit just left against its neighbours in the order main > reduced > defrost, shows a
// message for each conflict and returns true if the focus should go back. Only conflicts that
// involve this edit count: leaving the main supply says nothing about defrost against reduced.
bool TPreferencesOpCondPage::HotGasEditLeft(TNumberField Field) {
  const double main = Value(ofTMainHotGasSupply);
  const double reduced = Value(ofTReducedHotgasSupply);
  const double defrost = Value(ofDefrostTemperature);
  // A warning given for the same edit and temperatures is not repeated: the user may move on
  // (the order is checked again when the set is stored).
  const std::array<double, 4> warning{static_cast<double>(Field), main, reduced, defrost};
  if (warning == FLastHotGasWarning)
    return false;
  bool refocus = false;
  switch (Field) {
  case ofTMainHotGasSupply:
    if (reduced >= main) {
      ShowError(MainBelowReduced);
      refocus = true;
    }
    break;
  case ofTReducedHotgasSupply:
    // The reduced temperature has a neighbour on both sides, so the two tests are independent and
    // both messages can appear in turn, for example with main 290 K, reduced 300 K and defrost 305
    // K.
    if (defrost >= reduced) {
      ShowError(ReducedBelowDefrost);
      refocus = true;
    }
    if (main <= reduced) {
      ShowError(ReducedAboveMain);
      refocus = true;
    }
    break;
  case ofDefrostTemperature:
    if (reduced <= defrost) {
      ShowError(DefrostAboveReduced);
      refocus = true;
    }
    break;
  default:
    break;
  }
  // Only a warning is remembered; leaving an edit without a conflict keeps the last one.
  if (refocus)
    FLastHotGasWarning = warning;
  return refocus;
}

// Updates the index and the refrigerant number together, as the number is what gets saved. An
// index outside the list, such as -1, or a missing session leaves both as they were.
void TPreferencesOpCondPage::SetRefrigerantIndex(int Value) {
  if (Value >= 0 && Value < FRefrigerants.Count() && FContext.Session != nullptr) {
    FRefrigerantIndex = Value;
    FDefaultRefrigerant = FContext.Session->RefrigHandler().RefrigRNumFromList(FRefrigerants, Value);
  }
  Changed();
}

void TPreferencesOpCondPage::SetCCAllRefrigerants(bool Value) {
  FCCAllRefrigerants = Value;
  Changed();
}

// The supply has to be set before the codes are filled, because FillPowerCodes derives the
// frequency from it.
void TPreferencesOpCondPage::SetPowerSupply(TPowerSupply Value) {
  FPowerSupply = Value;
  FillPowerCodes();
  Changed();
}

// Lists the codes whose frequency fits the supply, so 60 Hz shows only codes with Frequency 60.
// Item texts and FPowerCodeObjects grow in step, which gives the fixed offset of one between
// object and item that SavePreferences uses. Without a session or compressor database no codes are
// added.
void TPreferencesOpCondPage::FillPowerCodes() {
  const TCCPerformanceDB* compressors =
      FContext.Session != nullptr ? FContext.Session->Environment().Compressors : nullptr;
  const int frequency = Frequency(FPowerSupply);
  FPowerCodeObjects.clear();
  RefillCheckedCombo(FPowerCodes, [&](std::vector<std::string>& Items) {
    if (compressors == nullptr)
      return;
    for (const auto& code : compressors->AllPowerCodes())
      if (code->Frequency == frequency) {
        Items.push_back(code->StringRepresentation());
        // A plain pointer without ownership: the code has to stay alive until the next fill clears
        // the list.
        FPowerCodeObjects.push_back(code.get());
      }
  });
}

void TPreferencesOpCondPage::PowerCodeClicked(int Item, bool Checked) {
  FPowerCodes.ItemClicked(Item, Checked);
  Changed();
}

// Takes a finished set of checks by item index. Checks[0] is ignored and "All" follows from the
// rest: with three codes, {false, true, true, true} ends in CheckAll, while {true, true, false,
// true} clears item 0. An item beyond the end of a shorter vector counts as unchecked, and a list
// without codes counts as all checked.
void TPreferencesOpCondPage::SetPowerCodeChecks(const std::vector<bool>& Checks) {
  bool all = true;
  for (int i = 1; i < static_cast<int>(FPowerCodes.Items().size()); ++i) {
    const bool checked = static_cast<std::size_t>(i) < Checks.size() && Checks[static_cast<std::size_t>(i)];
    FPowerCodes.SetChecked(i, checked);
    all = all && checked;
  }
  if (all)
    FPowerCodes.CheckAll();
  else
    FPowerCodes.SetChecked(0, false);
  Changed();
}

} // namespace fp
