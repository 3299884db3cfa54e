// The review copies of the operating-conditions frames and the picker: each screen binds a line
// selection made here from sample conditions, calculates it and shows the frame as the general
// component screen holds it, the picker beside the conditions.

#include "gallery/ULineGallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <string>

#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UFileUtilities.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CImagesDataModule.h"
#include "gallery/UScreenGallery.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The session a gallery screen sees: every system, the refrigerants most plants use.
class TGallerySession final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType) const override { return true; }
  // In each pair the first string has the form SampleSelection passes to SetRefrigerant, and the
  // second may add the common name, as in "R717" and "R717 (Ammonia)". The refrigerants of the
  // three samples, R134a, R717 and R744, are all in the list; a sample with another refrigerant
  // needs its own entry here.
  std::vector<TPickerRefrigerant> Refrigerants() const override {
    return {{"R134a", "R134a"},          {"R290", "R290 (Propane)"}, {"R404A", "R404A"},
            {"R407C", "R407C"},          {"R410A", "R410A"},         {"R448A", "R448A"},
            {"R717", "R717 (Ammonia)"},  {"R744", "R744 (Carbon dioxide)"}};
  }
  // Both arguments are ignored, so neither the line type nor the conditions of a selection narrow
  // the list above.
  bool RefrigerantOffered(const TACSelectionLine&, const std::string&) const override { return true; }
};

// German captions of the frames, the picker and the diagram's lines.
const std::map<std::string, std::string, std::less<>>& GermanCaptions() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. A key must equal the source text exactly, colon included: "Pressure (a):" and
  // "Pressure:" are separate entries with different translations.
  static const std::map<std::string, std::string, std::less<>> texts{
      {"Operating conditions:", "Betriebsbedingungen:"},
      {"Capacity:", "Leistung:"},
      {"Evaporation:", "Verdampfung:"},
      {"Condensation:", "Verflüssigung:"},
      {"Additional:", "Zusätzlich:"},
      {"Hot gas defrost", "Heißgasabtauung"},
      {"Cooling capacity:", "Kälteleistung:"},
      {"Heating capacity:", "Heizleistung:"},
      {"Mass flow in line:", "Massenstrom in der Leitung:"},
      {"Mass flow in evaporator:", "Massenstrom im Verdampfer:"},
      {"Temperature:", "Temperatur:"},
      {"Pressure (a):", "Druck (abs.):"},
      {"Dew point temperature:", "Taupunkttemperatur:"},
      {"Middle point temperature:", "Mittelpunkttemperatur:"},
      {"Bubble point temperature:", "Siedepunkttemperatur:"},
      {"Dew point from mean temperature...", "Taupunkt aus mittlerer Temperatur..."},
      {"Useful superheat:", "Nutzbare Überhitzung:"},
      {"Additional superheat:", "Zusätzliche Überhitzung:"},
      {"Superheat before compressor:", "Überhitzung vor dem Verdichter:"},
      {"Subcooling:", "Unterkühlung:"},
      {"Additional subcooling:", "Zusätzliche Unterkühlung:"},
      {"Discharge temperature:", "Druckgastemperatur:"},
      {"Circulation rate:", "Umlaufzahl:"},
      {"DP pump:", "Druckerhöhung Pumpe:"},
      {"Liquid height:", "Flüssigkeitshöhe:"},
      {"Defrost capacity factor:", "Abtauleistungsfaktor:"},
      {"Main hot gas supply temperature:", "Temperatur der Hauptheißgasleitung:"},
      {"Reduced hot gas supply temperature, dew point:", "Reduzierte Heißgastemperatur, Taupunkt:"},
      {"Reduced hot gas supply pressure (a):", "Reduzierter Heißgasdruck (abs.):"},
      {"Defrost temperature, dew point:", "Abtautemperatur, Taupunkt:"},
      {"Defrost pressure (a):", "Abtaudruck (abs.):"},
      {"Dimensioning quality:", "Auslegungsdampfgehalt:"},
      {"Help", "Hilfe"},
      {"Default", "Standard"},
      {"Optional input", "Optionale Eingabe"},
      {"Cooling capacity, LT:", "Kälteleistung, TK:"},
      {"Cooling capacity, MT:", "Kälteleistung, NK:"},
      {"Cooling capacity, AC:", "Kälteleistung, Klima:"},
      {"Evaporation, LT:", "Verdampfung, TK:"},
      {"Evaporation, MT:", "Verdampfung, NK:"},
      {"Gas cooler:", "Gaskühler:"},
      {"Receiver condition:", "Zustand im Sammler:"},
      {"Efficiency, internal HX:", "Wirkungsgrad, interner WÜ:"},
      {"Optimal gas cooler pressure", "Optimaler Gaskühlerdruck"},
      {"Pressure:", "Druck:"},
      {"Outlet temperature:", "Austrittstemperatur:"},
      {"Min outlet temperature:", "Min. Austrittstemperatur:"},
      {"Max outlet temperature:", "Max. Austrittstemperatur:"},
      {"Additional cooling:", "Zusätzliche Kühlung:"},
      {"System:", "System:"},
      {"Click on diagram to select line:", "Klicken Sie im Schema auf die gewünschte Leitung:"},
      {"No line selected...", "Keine Leitung gewählt..."},
      {"Refrigerant:", "Kältemittel:"},
      {"Selected line", "Gewählte Leitung"},
      {"Dry", "Trockenexpansion"},
      {"Pump", "Pumpenumlauf"},
      {"Gravity", "Schwerkraftumlauf"},
      {"Transcritical", "Transkritisch"},
      {"Hot gas defrost, pump", "Heißgasabtauung, Pumpenumlauf"},
      {"Hot gas defrost, gravity", "Heißgasabtauung, Schwerkraftumlauf"},
      {"Discharge line", "Druckgasleitung"},
      {"Liquid line", "Flüssigkeitsleitung"},
      {"Suction line", "Saugleitung"},
      {"Liquid feed line", "Flüssigkeitszulaufleitung"},
      {"Wet return line", "Nasse Rücklaufleitung"},
      {"Hot gas bypass line", "Heißgas-Bypassleitung"},
      {"Liquid line, MT", "Flüssigkeitsleitung, NK"},
      {"Suction line, MT", "Saugleitung, NK"},
      {"Liquid line, LT", "Flüssigkeitsleitung, TK"},
      {"Suction line, LT", "Saugleitung, TK"},
      {"Common liquid line", "Gemeinsame Flüssigkeitsleitung"},
      {"Gas cooler line", "Gaskühlerleitung"},
      {"Gas bypass line", "Gas-Bypassleitung"},
      {"Main hot gas defrost line", "Hauptleitung Heißgasabtauung"},
      {"Hot gas defrost line", "Heißgasabtauleitung"},
      {"Hot gas defrost drain line", "Ablaufleitung Heißgasabtauung"},
  };
  return texts;
}

// Has to run before the widgets are constructed, so that texts they translate while being built
// already pass through the hook.
void InstallGermanCaptions() {
  SetTranslateHook([](std::string_view Text) {
    // The map's std::less<> comparator lets find take the string_view directly, without first
    // making a std::string of it.
    const auto found = GermanCaptions().find(Text);
    // A text without an entry comes back unchanged, so a caption missing from the map shows in its
    // source language. Both branches give a std::string of their own, so the caller never holds a
    // view into the map.
    return found != GermanCaptions().end() ? found->second : std::string(Text);
  });
}

// The screen with what it keeps alive: the session view (installed before the picker lists its
// systems) and the selection, which go only after the frames that point to them.
class TGalleryScreen final : public QWidget {
public:
  TGalleryScreen() : Scope(Session) {}
  // Members are destroyed before the QWidget base, and the base would delete the child widgets
  // after Selection, Scope and Session are gone. Deleting them in the destructor body puts the
  // frames first. The search stops at direct children because each of those deletes its own
  // descendants; a deeper search would delete them twice.
  ~TGalleryScreen() override { qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)); }

  // Declaration order matters: Session must be constructed before Scope, which takes it in the
  // constructor, and it must outlive Scope when the members are destroyed in reverse.
  TGallerySession Session;
  TScopedPickerSession Scope;
  // Null until ConditionsScreen fills it. The frames are bound to the object it holds, so it must
  // not be replaced while they exist.
  std::unique_ptr<TACSelectionLine> Selection;
};

// Takes effect once per run: the converters are created over the Units of the first context passed
// in, and later calls return at once.
void PrepareGallery(TGalleryContext& Context) {
  static bool prepared = false;
  if (prepared)
    return;
  prepared = true;
  CreateStandardConverters(Context.Units);
  // A picture module that is already installed, for example by LoadSampleData of the line gallery,
  // is kept.
  if (!ImagesDataModuleExists())
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, GetProgramFolder() + "PictureDB.db3"));
}

// The value chooses the conditions in SampleSelection and also the frame class in
// ConditionsScreen, where smTranscritical gets the TC frame and the other two share the ordinary
// one.
enum class TSample { smDry, smHotGas, smTranscritical };

// The selection of a sample: a 10 kW R134a liquid line at -10/40 degC; a 120 kW R717 hot-gas
// line of a pump system with hot-gas defrost at -35/35 degC; an R744 booster with 20 kW MT at
// -8 degC and 6 kW LT at -35 degC, receiver at 5 degC, gas cooler at the optimum for 35 degC.
std::unique_ptr<TACSelectionLine> SampleSelection(TSample Sample) {
  auto selection = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
  selection->SingleComponentSelection = true;
  selection->SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  // A reference into the selection, so the assignments below change its conditions in place and
  // need no copying back.
  TOperatingConditions& c = selection->OperatingConditions();
  switch (Sample) {
  case TSample::smDry:
    c.SystemType = TSystemType::stDry;
    c.SetRefrigerant("R134a");
    // Temperatures are given as offsets from ZeroCelsius, so -10 degC is ZeroCelsius - 10.0.
    // Capacities are in watts: 10 kW is 10000.0.
    c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    c.CondOpCond().SetTc(ZeroCelsius + 40.0);
    c.OneStage().Capacity = 10000.0;
    selection->Line().SetLineType(TLineType::ltLiquidLine);
    break;
  case TSample::smHotGas:
    c.SystemType = TSystemType::stPumpDefrost;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(ZeroCelsius - 35.0);
    c.CondOpCond().SetTc(ZeroCelsius + 35.0);
    c.OneStage().Capacity = 120000.0;
    selection->Line().SetLineType(TLineType::ltHGDefrostLine);
    break;
  case TSample::smTranscritical:
    c.SystemType = TSystemType::stTranscritical;
    c.SetRefrigerant("R744");
    c.TCEvapOpCond_LT().SetTe(ZeroCelsius - 35.0);
    c.TCEvapOpCond_MT().SetTe(ZeroCelsius - 8.0);
    c.TCHPOpCond().SetTIntermediate(ZeroCelsius + 5.0);
    c.TCHPOpCond().Tgco = ZeroCelsius + 35.0;
    // The gas cooler pressure is left to the optimum, so no pressure is set here; the outlet
    // temperature above is the given value.
    c.TCHPOpCond().PgcOpt = true;
    // The booster has one capacity per temperature level, held in TwoStage, where the other two
    // samples set the single OneStage capacity.
    c.TwoStage().Qe_LT = 6000.0;
    c.TwoStage().Qe_MT = 20000.0;
    selection->Line().SetLineType(TLineType::ltTCLiquidLineMT);
    break;
  }
  // The selection is returned uncalculated; ConditionsScreen calls SystemCalculate once the frames
  // are bound.
  return selection;
}

std::unique_ptr<QWidget> ConditionsScreen(TGalleryContext& Context, TSample Sample, bool German) {
  if (German)
    InstallGermanCaptions();
  PrepareGallery(Context);
  // Created before the picker because its constructor installs the session.
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QHBoxLayout(screen.get());
  auto* picker = new TFrameSystemLineRefrigerant();
  TFrameOperatingConditionsBase* frame = nullptr;
  if (Sample == TSample::smTranscritical)
    frame = new TFrameOperatingConditionsTC(nullptr, &Context.Units);
  else
    frame = new TFrameOperatingConditions(nullptr, &Context.Units);
  // The layout already belongs to the screen, so adding the picker makes it a child of the screen.
  layout->addWidget(picker);
  auto* right = new QVBoxLayout();
  right->addWidget(frame);
  right->addStretch(1);
  // The frame gets its parent here, when the nested layout joins the screen's. It becomes a direct
  // child like the picker, which the destructor of TGalleryScreen relies on. The stretch of 1
  // gives spare width to this column.
  layout->addLayout(right, 1);
  screen->Selection = SampleSelection(Sample);
  TACSelectionLine& selection = *screen->Selection;
  // The screen's order: bind, show the selection, calculate, show the results.
  picker->SetOpCond(frame);
  frame->SetSelectionLine(&selection);
  picker->InitFrame(selection);
  picker->SetOperatingConditions();
  frame->SetOperatingConditions();
  frame->UpdateSelectedLine(selection.OperatingConditions().SystemType);
  picker->GetOperatingConditions();
  // The system type is read from the selection again at this point, after the picker's
  // GetOperatingConditions, so it is the current value and not one saved earlier.
  frame->GetOperatingConditions(selection.OperatingConditions().SystemType);
  selection.SystemCalculate();
  // Must follow SystemCalculate, whose results it shows.
  frame->UpdateCalculationResults();
  frame->UpdateCBWidths();
  return screen;
}

} // namespace

// Each entry is registered twice, plain and with "-de" appended, which gives six screens;
// "operating-conditions-tc" also yields "operating-conditions-tc-de". A new sample needs an entry
// here and a case in SampleSelection.
void RegisterOperatingConditionsGalleryScreens() {
  struct TEntry {
    const char* Name;
    TSample Sample;
  } entries[] = {{"operating-conditions", TSample::smDry},
                 {"operating-conditions-hot-gas", TSample::smHotGas},
                 {"operating-conditions-tc", TSample::smTranscritical}};
  for (const TEntry& entry : entries) {
    // Copied so that the lambdas capture a value: the entries array is local and gone by the time
    // a screen is built after registration.
    const TSample sample = entry.Sample;
    RegisterGalleryScreen(entry.Name, [sample](TGalleryContext& C) { return ConditionsScreen(C, sample, false); });
    RegisterGalleryScreen(std::string(entry.Name) + "-de",
                          [sample](TGalleryContext& C) { return ConditionsScreen(C, sample, true); });
  }
}

} // namespace fp
