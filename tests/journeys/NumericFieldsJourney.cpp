// Every numeric field that the project or the settings keep, at its own limits: the fields of
// every page the "New" tab makes, of the wizards that make and edit a selection, and of the
// preferences. The lowest and the highest value a field takes typed into it, the project (or the
// settings) saved, the program ended and started again, the project (or the dialog) opened
// again: the field shows what it took, and holds it to the last digit. A value a field takes is
// one its project reads back.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "journeys/JourneySupport.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/UDiagramHitTest.h"

namespace fp::journey {
namespace {

// Every numeric field under Root, shown or not, in the order the screen made them: a screen made
// again the same way (reopened) has each of them at the same place.
std::vector<TCustomNumericalInput*> NumericFieldsOf(QWidget& Root) {
  std::vector<TCustomNumericalInput*> fields;
  for (TCustomNumericalInput* field : Root.findChildren<TCustomNumericalInput*>())
    if (field->window() == Root.window())
      fields.push_back(field);
  return fields;
}

// Whether the engineer can type into the field.
bool Typable(const TCustomNumericalInput& Field) {
  return Field.isVisible() && Field.isEnabled() && !Field.isReadOnly() && Field.width() > 2;
}

// Brings Widget into view under Root: each tab widget between them shows the tab that holds it,
// chosen as the user chooses a tab.
void BringIntoView(QWidget& Root, QWidget& Widget) {
  std::vector<std::pair<QTabWidget*, QWidget*>> path;
  for (QWidget* page = &Widget; page != nullptr && page != &Root; page = page->parentWidget()) {
    QWidget* stack = page->parentWidget();
    if (auto* tabs = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
        tabs != nullptr && qobject_cast<QStackedWidget*>(stack) != nullptr && tabs->indexOf(page) >= 0)
      path.emplace_back(tabs, page);
  }
  for (auto step = path.rbegin(); step != path.rend(); ++step)
    if (step->first->currentWidget() != step->second)
      ChooseTab(*step->first, step->first->tabText(step->first->indexOf(step->second)).remove(QLatin1Char('&')));
}

// The places among NumericFieldsOf(Root) of the fields the engineer can type into.
std::vector<int> TypablePlaces(QWidget& Root) {
  std::vector<int> places;
  const std::vector<TCustomNumericalInput*> fields = NumericFieldsOf(Root);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (Typable(*fields[i]))
      places.push_back(static_cast<int>(i));
  return places;
}

// What the engineer types for a limit of a field (in its shown unit): the limit itself where it
// fits the field's characters, else as many of its digits as fit, cut towards the inside of the
// range.
QString LimitText(double Limit, double Min, double Max, int MaxLength) {
  const bool upper = Limit == Max && Limit != Min;
  for (int digits = 17; digits >= 1; --digits) {
    QString text = QString::number(Limit, 'g', digits);
    if (text.size() > MaxLength)
      continue;
    double typed = text.toDouble();
    if (typed < Min || typed > Max) {
      // Cut the digits instead of rounding them.
      const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(Limit))));
      text = QString::number((upper ? std::floor(Limit * scale) : std::ceil(Limit * scale)) / scale, 'g', digits);
      typed = text.toDouble();
    }
    if (text.size() <= MaxLength && typed >= Min && typed <= Max)
      return text;
  }
  return QString::number(Limit, 'g', 6);
}

TEST(EveryNumericFieldLimitText, IsTheLimitInAsFewDigitsAsStayInsideTheRangeAndTheField) {
  const struct {
    double Limit, Min, Max;
    const char* Typed;
    const char* Why;
  } cases[] = {
      {-273.15, -273.15, 1726.85, "-273.15", "the limit as it stands"},
      {1726.85, -273.15, 1726.85, "1726.85", "the upper one too"},
      {374.09213456789012, 100.0, 374.09213456789012, "374.09213456", "cut below to fit twelve characters"},
      {100.00000000000001, 100.00000000000001, 200.0, "100.00000001", "cut above to stay inside"},
      {1e9, 0.0, 1e9, "1000000000", "a whole number"},
      {1e200, 0.0, 1e200, "1e+200", "with an exponent"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LimitText(c.Limit, c.Min, c.Max, 12).toStdString(), c.Typed) << c.Why;
}

// Answers a message as it comes: its OK, or its Yes (to go on with a value the program doubts),
// but No to the question whether to save; or its way out.
void AnswerAsItComes(QWidget& Dialog) {
  std::cout << "[fields]   told: " << DialogText(Dialog).toStdString() << std::endl;
  const bool saveQuestion = DialogText(Dialog).startsWith(Tr("Save changes"));
  for (const char* caption : saveQuestion ? std::vector<const char*>{"No"} : std::vector<const char*>{"OK", "Yes", "No"})
    for (QAbstractButton* button : Dialog.findChildren<QAbstractButton*>())
      if (button->isVisible() && CaptionOf(*button) == Tr(caption)) {
        Click(*button);
        return;
      }
  if (auto* box = qobject_cast<QMessageBox*>(&Dialog); box != nullptr && box->escapeButton() != nullptr)
    Click(*box->escapeButton());
  else
    QTest::keyClick(&Dialog, Qt::Key_Escape);
  Settle();
}

// One field typed at one of its limits, as the page showed it then.
struct TTaken {
  QString Tab;
  int Field = 0;  // the field's place among the typable ones
  int Place = 0;  // and among all of the screen's
  bool Upper = false;
  QString Typed;
  std::string Name;
  QString Shown;
  double Kept = 0.0;
};

std::string Describe(const TTaken& Taken) {
  return Taken.Tab.toStdString() + ", field " + std::to_string(Taken.Field + 1) + " (" + Taken.Name + "), its " + (Taken.Upper ? "highest" : "lowest") +
         " value \"" + Taken.Typed.toStdString() + "\"";
}

class TFieldsJourney;

// A screen in the state that shows a set of fields: how a user brings it up on a new tab.
struct TScreen {
  const char* Name;
  std::function<QWidget&(TFieldsJourney&)> Open;
};

void PrintTo(const TScreen& Screen, std::ostream* Out) { *Out << Screen.Name; }

// What a user does to bring up the screens, and the limits typed into a field.
class TFieldsJourney : public TJourney {
public:
  QTabWidget& Selections() { return Named<QTabWidget>(Window(), QStringLiteral("PCSelections")); }
  QWidget& PageInView() { return *Selections().currentWidget(); }

  // The "New" page at its product page Caption.
  QWidget& NewPage(const QString& Caption) {
    for (QTabWidget* project : Window().findChildren<QTabWidget*>(QStringLiteral("PCSelections")))
      if (project->isVisible())
        ChooseTab(*project, Tr("New"));
    auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
    ChooseTab(products, Caption);
    return *products.currentWidget();
  }

  // The page a button of the "New" page makes.
  QWidget& NewByButton(const QString& Caption, const QString& Button) {
    Click(Named<QAbstractButton>(NewPage(Caption), Button));
    return PageInView();
  }

  // The same for a line component, on the line Line its picture offers: found as the user finds
  // it, the label under the picture naming the line under the mouse; the place found is where
  // the user clicks again on the next page.
  QWidget& NewOnLine(const QString& Caption, const QString& Button, const QString& Line) {
    QWidget& page = NewByButton(Caption, Button);
    QLabel& underMouse = Named<QLabel>(page, QStringLiteral("LblMouseMove"));
    QWidget& picture = Named(page, QStringLiteral("ImageLineSelec"));
    const auto named = [&underMouse, &Line] { return underMouse.text() == Line; };
    if (const auto known = FLinePlaces.find(Line); known != FLinePlaces.end()) {
      QTest::mouseMove(&picture, known->second);
      if (named()) {
        ClickAt(picture, known->second);
        return PageInView();
      }
    }
    const std::optional<QPoint> place = HoverUntil(picture, named);
    if (!place)
      throw EJourney("the picture shows no \"" + Line.toStdString() + "\"");
    FLinePlaces[Line] = *place;
    ClickAt(picture, *place);
    return PageInView();
  }

  // A new line from the diagram Diagram of "Components in series": its line Line (1 on), clicked
  // where the diagram's rules put it.
  QWidget& NewFromDiagram(const QString& Diagram, TSystemType System, int Line) {
    NewPage(Tr("Components in series"));
    QWidget& diagram = Named(Window(), Diagram);
    for (int y = 1; y < SystemDiagramHeight; y += 3)
      for (int x = 1; x < SystemDiagramWidth; x += 3)
        if (SystemDiagramLineAt(System, x, y) == Line) {
          QTest::mouseMove(&diagram, QPoint(x, y));
          ClickAt(diagram, QPoint(x, y));
          return PageInView();
        }
    throw EJourney("the diagram " + Diagram.toStdString() + " has no line " + std::to_string(Line));
  }

  // The first family of the page's family list whose name starts with Family, clicked: the page
  // searches it and shows the criteria of its products.
  QWidget& WithFamily(QWidget& Page, const QString& Family) {
    for (QListWidget* list : Page.findChildren<QListWidget*>()) {
      if (!list->isVisible())
        continue;
      for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(Family)) {
          ClickCell(*list, row, 0);
          return PageInView();
        }
    }
    throw EJourney("no family list of the page shows \"" + Family.toStdString() + "\"");
  }

  // Types the lowest (or the highest) value Edit takes into it, as the engineer types it, and
  // leaves it with Tab; Taken then holds what the field shows and keeps.
  void TypeLimit(TCustomNumericalInput& Edit, bool Upper, TTaken& Taken) {
    Taken.Upper = Upper;
    Taken.Typed = LimitText(Upper ? Edit.Max() : Edit.Min(), Edit.Min(), Edit.Max(), Edit.maxLength());
    std::cout << "[fields] " << Taken.Tab.toStdString() << ", field " << Taken.Field + 1 << ": type \""
              << Taken.Typed.toStdString() << "\" " << Edit.UnitStr() << std::endl;
    Type(Edit, Taken.Typed, Qt::Key_Tab);
    Taken.Name = Edit.Handler().FieldName() + " [" + Edit.UnitStr() + "]";
    Taken.Shown = QString::fromStdString(Edit.Handler().Text());
    Taken.Kept = Edit.Handler().StoredValue();
  }

  // The field shows and keeps what it did when it was typed.
  static void ExpectAsTaken(const TCustomNumericalInput& Edit, const TTaken& Taken) {
    EXPECT_TRUE(Edit.isVisible()) << "the reopened page does not show the field";
    EXPECT_EQ(QString::fromStdString(Edit.Handler().Text()), Taken.Shown);
    EXPECT_EQ(Edit.Handler().StoredValue(), Taken.Kept);
  }

  // Saves the project as Name in the documents, ends the program, starts it again and reopens
  // the project from the recent projects.
  void SaveRestartAndReopen(const std::string& Name) {
    const std::filesystem::path saved = Machine.Documents() / Name;
    Dialogs.Expect("the save dialog", TypeFileName(saved));
    ChooseMenu(Window(), {"File", "Save Project As..."});
    ASSERT_TRUE(std::filesystem::exists(saved));
    Quit();
    Start();
    Dialogs.Otherwise(AnswerAsItComes);
    ChooseMenu(Window(), {"File", "Recent Projects", QString::fromStdString(saved.filename().string())});
  }

  // Brings the screen up twice for each of its fields, each on a tab of its own, before anything
  // is typed (a new selection starts from the newest one's conditions, which would hold the limit
  // typed before); types each field at its lowest value on one of its tabs and at its highest on
  // the other; saves the project, ends the program, starts it again, reopens the project and
  // compares each field typed with what it showed and held.
  void TypeEveryLimitSaveAndReopen(const TScreen& Screen);

private:
  std::map<QString, QPoint> FLinePlaces;
};

void TFieldsJourney::TypeEveryLimitSaveAndReopen(const TScreen& Screen) {
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  std::vector<QString> tabs;
  std::vector<int> places;
  const auto bringUp = [&] {
    QWidget& page = Screen.Open(*this);
    tabs.push_back(Selections().tabText(Selections().currentIndex()));
    return TypablePlaces(page);
  };
  places = bringUp();
  ASSERT_FALSE(places.empty()) << Screen.Name << " shows no numeric field";
  while (tabs.size() < 2 * places.size())
    ASSERT_EQ(bringUp(), places) << Screen.Name << " brought up again shows other fields";

  std::vector<TTaken> taken;
  for (std::size_t field = 0; field < places.size(); ++field)
    for (const bool upper : {false, true}) {
      TTaken t;
      t.Tab = tabs[taken.size()];
      t.Field = static_cast<int>(field);
      t.Place = places[field];
      ChooseTab(Selections(), t.Tab);
      TypeLimit(*NumericFieldsOf(PageInView()).at(static_cast<std::size_t>(t.Place)), upper, t);
      taken.push_back(t);
    }

  SaveRestartAndReopen(std::string(Screen.Name) + ".fqprj");
  for (const TTaken& t : taken) {
    SCOPED_TRACE(Describe(t));
    ChooseTab(Selections(), t.Tab);
    const std::vector<TCustomNumericalInput*> fields = NumericFieldsOf(PageInView());
    ASSERT_LT(t.Place, static_cast<int>(fields.size())) << "the reopened page has fewer fields";
    ExpectAsTaken(*fields[static_cast<std::size_t>(t.Place)], t);
  }
  Quit();
}

class NumericFields : public TFieldsJourney, public ::testing::WithParamInterface<TScreen> {};

TEST_P(NumericFields, EveryFieldKeepsWhatItTookAtItsLimitsThroughASaveAndReopening) {
  TypeEveryLimitSaveAndReopen(GetParam());
}

const char* const LineComponents = "Valves and Line Components";

// A page a button of "Valves and Line Components" makes as it opens.
TScreen ByButton(const char* Name, const char* Button) {
  return {Name, [Button](TFieldsJourney& J) -> QWidget& { return J.NewByButton(Tr(LineComponents), Button); }};
}
// A valve's page on the liquid line.
TScreen OnLiquidLine(const char* Name, const char* Button) {
  return {Name, [Button](TFieldsJourney& J) -> QWidget& { return J.NewOnLine(Tr(LineComponents), Button, Tr("Liquid line")); }};
}
// A page with the first family whose name starts with Family chosen.
TScreen WithFamily(const char* Name, const char* Button, const char* Family, bool OnLiquidLine = false) {
  return {Name, [=](TFieldsJourney& J) -> QWidget& {
            QWidget& page = OnLiquidLine ? J.NewOnLine(Tr(LineComponents), Button, Tr("Liquid line"))
                                         : J.NewByButton(Tr(LineComponents), Button);
            return J.WithFamily(page, Tr(Family));
          }};
}
// A line of a system diagram.
TScreen FromDiagram(const char* Name, const char* Diagram, TSystemType System) {
  return {Name, [=](TFieldsJourney& J) -> QWidget& { return J.NewFromDiagram(Diagram, System, 1); }};
}
// The safety valve's page with Valves valves added by the button named Button, then the buttons
// captioned Then clicked (a vessel's shape, the compressor's size, the inlet temperature's tick);
// Valves of them share an outlet.
TScreen SafetyValve(const char* Name, const char* Button, std::vector<const char*> Then = {}, int Valves = 1) {
  return {Name, [=](TFieldsJourney& J) -> QWidget& {
            QWidget& page = J.NewByButton(Tr(LineComponents), "BtnSafetyValve");
            for (int valve = 0; valve < Valves; ++valve)
              Click(Named<QAbstractButton>(page, QString::fromLatin1(Button)));
            // On the mark of a radio button or a check box: only its mark and caption take a click.
            for (const char* caption : Then) {
              QAbstractButton& button = ButtonCaptioned(page, Tr(caption));
              ClickAt(button, QPoint(6, button.height() / 2));
            }
            return J.PageInView();
          }};
}
// A page of "Compressors and Condensing Units".
TScreen CompressorPage(const char* Name, const char* Caption) {
  return {Name, [Caption](TFieldsJourney& J) -> QWidget& {
            Click(ButtonCaptioned(J.NewPage(Tr("Compressors and Condensing Units")), Tr(Caption)));
            return J.PageInView();
          }};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NumericFields,
    ::testing::Values(
        // Every page of "Valves and Line Components" as it opens, a valve on the liquid line.
        OnLiquidLine("ControlValve", "BtnControlValve"), OnLiquidLine("SolenoidValve", "BtnSolenoidValve"),
        OnLiquidLine("CheckValve", "BtnCheckValve"), OnLiquidLine("StopValve", "BtnStopValve"),
        OnLiquidLine("ValveStation", "BtnMultifunction"), ByButton("SafetyValve", "BtnSafetyValve"),
        ByButton("WaterValve", "BtnWaterValve"), ByButton("ElectronicExpansionValve", "BtnExpansionElectronic"),
        ByButton("ThermostaticExpansionValve", "BtnExpansionThermostatic"),
        ByButton("HandExpansionValve", "BtnExpansionManual"), ByButton("FloatValve", "BtnExpansionFloat"),
        ByButton("HighPressureValve", "BtnTCHighPressure"), ByButton("GasBypassValve", "BtnTCGasBypass"),
        ByButton("Ejector", "BtnEjector"), OnLiquidLine("Strainer", "BtnFilterStrainer"),
        OnLiquidLine("FilterDrier", "BtnFilterDrier"), OnLiquidLine("BurnOutFilter", "BtnBurnOutFilter"),
        OnLiquidLine("SightGlass", "BtnSightGlass"), OnLiquidLine("Piping", "BtnPiping"),
        ByButton("InternalHeatExchanger", "BtnInternalHX"),
        // A safety valve for each case of relief, with each shape of vessel and way of giving
        // a compressor, and a temperature at its inlet.
        SafetyValve("SafetyValveOfACylindricalVessel", "BtnVessel", {"Inlet temperature:"}),
        SafetyValve("SafetyValveOfABoxShapedVessel", "BtnVessel", {"Box-shaped vessel"}),
        SafetyValve("SafetyValveOfAVesselOfKnownSurface", "BtnVessel", {"Surface area known"}),
        SafetyValve("SafetyValveOfACompressor", "BtnCompressor"),
        SafetyValve("SafetyValveOfACompressorBySize", "BtnCompressor", {"Compressor size"}),
        SafetyValve("SafetyValveOfAKnownMassFlow", "BtnGeneralRelief"),
        SafetyValve("SafetyValveWithItsInletAndOutlet", "BtnGeneralRelief", {"Inlet losses", "Outlet losses"}),
        SafetyValve("SafetyValvesWithACommonOutlet", "BtnGeneralRelief", {}, 2),
        // The criteria a family's products bring: an opening degree, an offset, a pipe's length,
        // an expansion valve's load and its distributor's pressure drop.
        WithFamily("RegulatingValve", "BtnControlValve", "Regulating valves steel", true),
        WithFamily("PressureRegulator", "BtnControlValve", "Pressure regulators steel", true),
        WithFamily("SteelPipe", "BtnPiping", "Steel pipe DIN-EN", true),
        WithFamily("ThermostaticExpansionValveBrass", "BtnExpansionThermostatic", "TXV brass"),
        // A line of each system: the conditions each system asks for.
        FromDiagram("DryLine", "BitmapDry", TSystemType::stDry),
        FromDiagram("PumpLine", "BitmapPump", TSystemType::stPump),
        FromDiagram("PumpDefrostLine", "BitmapPumpDefrost", TSystemType::stPumpDefrost),
        FromDiagram("TranscriticalLine", "BitmapTrans", TSystemType::stTranscritical),
        FromDiagram("GravityLine", "BitmapGravity", TSystemType::stGravity),
        FromDiagram("GravityDefrostLine", "BitmapGravityDefrost", TSystemType::stGravityDefrost),
        CompressorPage("Compressor", "Compressors"), CompressorPage("CondensingUnit", "Condensing units"),
        // The steps of a compressor's performance table.
        TScreen{"CompressorPerformanceTable",
                [](TFieldsJourney& J) -> QWidget& {
                  Click(ButtonCaptioned(J.NewPage(Tr("Compressors and Condensing Units")), Tr("Compressors")));
                  auto& table = Named<QAbstractButton>(J.PageInView(), QStringLiteral("RBTable"));
                  ClickAt(table, QPoint(6, table.height() / 2));
                  return J.PageInView();
                }}),
    [](const ::testing::TestParamInfo<TScreen>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The mean evaporating temperature

using NumericMeanTemperatureFields = TFieldsJourney;

// The compressor page's dew point given by its mean temperature: the dialog's field typed at its
// lowest value and at -20 degC, each on a compressor page of its own; the project saved, the
// program ended and started again, the project reopened. The project keeps the dew point the
// dialog worked out, not the mean: the dialog brought up again shows the mean of the kept dew
// point, which is compared as it is shown, and the dew point it shows to the last digit.
TEST_F(NumericMeanTemperatureFields, TheDewPointFromTheMeanKeepsWhatTheDialogTookAtItsLimits) {
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  const QString fromMean = Tr("Dew point from mean temperature...");
  const auto evaporation = [&fromMean](QWidget& Page) -> QComboBox& {
    for (QComboBox* combo : Page.findChildren<QComboBox*>())
      if (combo->isVisible() && combo->findText(fromMean) >= 0)
        return *combo;
    throw EJourney("the compressor page offers no \"" + fromMean.toStdString() + "\"");
  };
  // The choice brings up the dialog and goes back to the dew point at once: chosen with the
  // keys, the last of the list, since a click would find it not chosen.
  const auto chooseFromMean = [&evaporation](QWidget& Page) {
    QComboBox& combo = evaporation(Page);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_End);
    Settle();
  };
  const auto dewOf = [](QWidget& Dialog) -> TNumericValueHandler& {
    return Named<TLabeledNumericalLabel>(Dialog, QString()).NumericValueHandler();
  };
  std::vector<std::pair<TTaken, QString>> taken;
  for (const bool upper : {false, true}) {
    Click(ButtonCaptioned(NewPage(Tr("Compressors and Condensing Units")), Tr("Compressors")));
    // Only a refrigerant that glides has a mean temperature apart from its dew point.
    Tick(GroupTitled(PageInView(), Tr("Refrigerant:")), {{Tr("All"), false}, {QStringLiteral("R448A"), true}});
    TTaken t;
    t.Tab = Selections().tabText(Selections().currentIndex());
    QString dew;
    Dialogs.Expect("the mean temperature", [&](QWidget& Dialog) {
      TCustomNumericalInput& mean = *NumericFieldsOf(Dialog).at(0);
      if (upper) {
        // The page refuses a dew point at its condensing temperature, so the highest mean is no
        // case here: an evaporator's ordinary mean temperature is.
        t.Upper = true;
        t.Typed = QStringLiteral("-20");
        std::cout << "[fields] " << t.Tab.toStdString() << ": type \"-20\"" << std::endl;
        Type(mean, t.Typed, Qt::Key_Tab);
        t.Shown = QString::fromStdString(mean.Handler().Text());
        EXPECT_EQ(t.Shown, QStringLiteral("-20.0")) << "the field takes an ordinary mean temperature";
      } else {
        TypeLimit(mean, false, t);
      }
      dew = QString::fromStdString(dewOf(Dialog).Text());
      Click(ButtonCaptioned(Dialog, Tr("OK")));
    });
    chooseFromMean(PageInView());
    std::cout << "[fields]   dew point " << dew.toStdString() << std::endl;
    taken.emplace_back(t, dew);
  }

  SaveRestartAndReopen("MeanTemperature.fqprj");
  for (const auto& [t, dew] : taken) {
    SCOPED_TRACE(Describe(t));
    ChooseTab(Selections(), t.Tab);
    Dialogs.Expect("the mean temperature again", [&, &t = t, &dew = dew](QWidget& Dialog) {
      const TCustomNumericalInput& mean = *NumericFieldsOf(Dialog).at(0);
      EXPECT_EQ(QString::fromStdString(mean.Handler().Text()), t.Shown);
      EXPECT_EQ(QString::fromStdString(dewOf(Dialog).Text()), dew);
      Click(ButtonCaptioned(Dialog, Tr("Cancel")));
    });
    chooseFromMean(PageInView());
  }
  Quit();
}

// ---------------------------------------------------------------------------------------------
// The wizards that make a selection and edit it again

// A wizard: the button of the "New" page that makes a selection with it, and what its first step
// asks for (none: it starts with its first step of fields).
struct TWizard {
  const char* Name;
  const char* Page;
  const char* Button;
  const char* FirstChoice;
  // The steps (0 on) that show what the selection holds: a step that the wizard fills anew from
  // the others at each arrival is left out.
  std::vector<int> Shown;
};

void PrintTo(const TWizard& Wizard, std::ostream* Out) { *Out << Wizard.Name; }

class NumericWizardFields : public TFieldsJourney, public ::testing::WithParamInterface<TWizard> {
protected:
  // Where a wizard stands: its title and the page each of its stacks of steps shows.
  static QString StepOf(QWidget& Wizard) {
    QString step = Wizard.windowTitle();
    for (const QStackedWidget* steps : Wizard.findChildren<QStackedWidget*>())
      step += QStringLiteral("/") + QString::number(steps->currentIndex());
    return step;
  }

  using TAtStep = std::function<void(int Step, QWidget& Wizard)>;

  // Walks the wizard from its first step to its last, AtStep at each, then "Select" (Finish) or
  // Escape. False when a step refused to go on (a value it does not take beside another one): the
  // wizard is then left with Escape, and the selection keeps what it held.
  bool Walk(QWidget& Wizard, const TAtStep& AtStep, bool Finish) {
    if (GetParam().FirstChoice != nullptr)
      Click(ButtonCaptioned(Wizard, Tr(GetParam().FirstChoice)));
    for (int step = 0; step < 10; ++step) {
      AtStep(step, Wizard);
      QAbstractButton* next = nullptr;
      for (QAbstractButton* button : Wizard.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && CaptionOf(*button) == Tr("Next >"))
          next = button;
      if (next == nullptr) {
        if (Finish)
          Click(ButtonCaptioned(Wizard, Tr("Select")));
        if (!Finish || Wizard.isVisible())
          PressKey(Qt::Key_Escape)(Wizard);
        return Finish;
      }
      const QString before = StepOf(Wizard);
      Click(*next);
      if (StepOf(Wizard) == before) {
        PressKey(Qt::Key_Escape)(Wizard);
        return false;
      }
    }
    ADD_FAILURE() << "the wizard has no last step";
    return false;
  }

  // A new selection made with the wizard, AtStep at each of its steps; its tab's caption.
  QString NewSelection(const TAtStep& AtStep) {
    Dialogs.Expect("the wizard", [&](QWidget& Wizard) { Walk(Wizard, AtStep, true); });
    Click(Named<QAbstractButton>(NewPage(Tr(GetParam().Page)), QString::fromLatin1(GetParam().Button)));
    Settle();
    return Selections().tabText(Selections().currentIndex());
  }

  // The wizard over the selection on the tab Tab again, as "Edit selections..." brings it up;
  // false when a step refused to go on.
  bool Again(const QString& Tab, const TAtStep& AtStep, bool Finish) {
    ChooseTab(Selections(), Tab);
    bool walked = false;
    Dialogs.Expect("the question how to edit", Press(Tr("Wizard")));
    Dialogs.Expect("the wizard again", [&](QWidget& Wizard) { walked = Walk(Wizard, AtStep, Finish); });
    Click(ButtonCaptioned(PageInView(), Tr("Edit selections...")));
    Settle();
    return walked;
  }
};

// Each field of each step of the wizard typed at its lowest and at its highest value, each over
// a selection of its own made before anything is typed, with the wizard brought up again over
// it; the project saved, the program ended and started again, the project reopened: the wizard
// over each selection shows and holds in the field what it took.
TEST_P(NumericWizardFields, EveryFieldKeepsWhatItTookAtItsLimitsThroughASaveAndReopening) {
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  struct TPlace {
    int Step;
    int Field;
  };
  std::vector<TPlace> places;
  const std::vector<int>& shown = GetParam().Shown;
  std::vector<QString> tabs{NewSelection([&](int Step, QWidget& Wizard) {
    if (std::find(shown.begin(), shown.end(), Step) != shown.end())
      for (int field = 0; field < static_cast<int>(TypablePlaces(Wizard).size()); ++field)
        places.push_back({Step, field});
  })};
  ASSERT_FALSE(places.empty()) << "the wizard shows no numeric field";
  while (tabs.size() < 2 * places.size())
    tabs.push_back(NewSelection([](int, QWidget&) {}));

  std::vector<std::pair<TPlace, TTaken>> taken;
  int refused = 0;
  for (const TPlace& place : places)
    for (const bool upper : {false, true}) {
      TTaken t;
      t.Tab = tabs[taken.size() + static_cast<std::size_t>(refused)];
      t.Field = place.Field;
      const bool walked = Again(t.Tab,
            [&](int Step, QWidget& Wizard) {
              if (Step != place.Step)
                return;
              const std::vector<int> typable = TypablePlaces(Wizard);
              ASSERT_LT(place.Field, static_cast<int>(typable.size())) << "the wizard brought up again shows fewer fields";
              t.Place = typable[static_cast<std::size_t>(place.Field)];
              TypeLimit(*NumericFieldsOf(Wizard)[static_cast<std::size_t>(t.Place)], upper, t);
            },
            true);
      if (walked) {
        taken.emplace_back(place, t);
      } else {
        std::cout << "[fields]   " << Describe(t) << ": the wizard went no further with it" << std::endl;
        ++refused;
      }
    }
  EXPECT_GT(taken.size(), places.size()) << "the wizard took only " << taken.size() << " of the limits";

  SaveRestartAndReopen(std::string(GetParam().Name) + ".fqprj");
  for (const auto& [place, t] : taken) {
    SCOPED_TRACE(Describe(t) + ", step " + std::to_string(place.Step + 1));
    Again(t.Tab,
          [&](int Step, QWidget& Wizard) {
            if (Step == place.Step)
              ExpectAsTaken(*NumericFieldsOf(Wizard).at(static_cast<std::size_t>(t.Place)), t);
          },
          false);
  }
  Quit();
}

INSTANTIATE_TEST_SUITE_P(Wizards, NumericWizardFields,
                         // The cold room's last step, its operating conditions, is filled anew from its
                         // load at every arrival (what it takes goes to the room's conditions).
                         ::testing::Values(TWizard{"ColdRoom", "Commercial Applications", "BtnCApplColdRoom",
                                                   "Manually Define Cold Room Load...", {0}},
                                           TWizard{"EvaporatorValveStation", "Industrial Applications",
                                                   "BtnEvaporatorValveStation", nullptr, {0, 1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<TWizard>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The preferences

using NumericPreferenceFields = TFieldsJourney;

// Every numeric field of every page of the preferences typed at its lowest and at its highest
// value, each into the program's own set ("All applications") and saved as a set of its own (the
// edits take every number; each page pulls what it keeps onto its own limits); the program ended
// and started again, each set chosen and its preferences brought up again: the field shows and
// holds what it did when its set was saved.
TEST_F(NumericPreferenceFields, EveryFieldKeepsWhatItTookAtItsLimitsThroughARestart) {
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  const QString programSet = Tr("All applications");
  // A field by its place among the dialog's numeric fields, on whichever page and tab it stands.
  struct TPlace {
    QString Page;
    int Field;
  };
  std::vector<TPlace> places;
  Dialogs.Expect("the preferences", [&places](QWidget& Dialog) {
    const std::vector<TCustomNumericalInput*> fields = NumericFieldsOf(Dialog);
    for (std::size_t field = 0; field < fields.size(); ++field) {
      BringIntoView(Dialog, *fields[field]);
      if (Typable(*fields[field])) {
        auto& pages = Named<QTabWidget>(Dialog, QStringLiteral("PCMain"));
        places.push_back({pages.tabText(pages.currentIndex()).remove(QLatin1Char('&')), static_cast<int>(field)});
      }
    }
    PressKey(Qt::Key_Escape)(Dialog);
  });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  ASSERT_FALSE(places.empty()) << "the preferences show no numeric field";

  // The field, brought into view.
  const auto fieldOf = [](QWidget& Dialog, const TPlace& Place, TTaken& Taken) -> TCustomNumericalInput& {
    Taken.Place = Place.Field;
    TCustomNumericalInput& field = *NumericFieldsOf(Dialog).at(static_cast<std::size_t>(Place.Field));
    BringIntoView(Dialog, field);
    return field;
  };
  std::vector<std::pair<TPlace, TTaken>> taken;
  for (const TPlace& place : places)
    for (const bool upper : {false, true}) {
      TTaken t;
      t.Tab = QStringLiteral("Limit %1").arg(2 * (&place - places.data()) + (upper ? 2 : 1));
      t.Field = place.Field;
      ChooseMenu(Window(), {"Options", "Preferences", programSet});
      bool refused = false;
      Dialogs.Expect("the preferences", [&](QWidget& Dialog) {
        TypeLimit(fieldOf(Dialog, place, t), upper, t);
        Type(Named<QWidget>(Dialog, QStringLiteral("EditPreferencesName")), t.Tab);
        Click(ButtonCaptioned(Dialog, Tr("Add preferences")));
        Click(ButtonCaptioned(Dialog, Tr("OK")));
        // A value the dialog does not take beside another one keeps it open (it says so, and
        // sends the user back into a field), also against Escape, until the user mends it: the
        // journey leaves it without its changes instead, its limits being what it is after.
        refused = Dialog.isVisible();
        if (refused) {
          static_cast<QDialog&>(Dialog).done(QDialog::Rejected);
          Settle();
        }
      });
      ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
      if (refused) {
        std::cout << "[fields]   " << Describe(t) << ": the preferences went no further with it" << std::endl;
        continue;
      }
      ASSERT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", t.Tab})) << Describe(t) << ": not saved";
      taken.emplace_back(place, t);
    }
  EXPECT_GT(taken.size(), places.size()) << "the preferences took only " << taken.size() << " of the limits";

  Quit();
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  for (const auto& [place, was] : taken) {
    TTaken t = was;
    SCOPED_TRACE(place.Page.toStdString() + ", " + Describe(t));
    ChooseMenu(Window(), {"Options", "Preferences", t.Tab});
    Dialogs.Expect("the preferences again", [&, &place = place, &was = was](QWidget& Dialog) {
      ExpectAsTaken(fieldOf(Dialog, place, t), was);
      PressKey(Qt::Key_Escape)(Dialog);
    });
    ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  }
  Quit();
}

// A rating condition of the compressors, in a set of preferences of its own: each numeric field of
// the dialog that makes one typed at its lowest and at its highest value, each into a rating of
// its own; the set saved, the program ended and started again, the set chosen: the rating edited
// again shows and holds in the field what it took. A set reads a rating's figures back whatever
// they are (not within the quantity's span, as a project's): the comparison catches a figure the
// set loses or changes, and the dialog's own limits are what keep out one no quantity can be.
TEST_F(NumericPreferenceFields, EveryRatingFieldKeepsWhatItTookAtItsLimitsThroughARestart) {
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  const QString setName = QStringLiteral("Ratings at their limits");
  // The compressors' rating conditions, from the preferences' page of compressors; Then in them.
  const auto inRatings = [this](const std::function<void(QWidget&)>& Then, bool SaveAsSet, const QString& Set) {
    Dialogs.Expect("the preferences", [&](QWidget& Dialog) {
      ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")), Tr("Compressors and condensing units"));
      auto& button = Named<QAbstractButton>(Dialog, QStringLiteral("BtnCompressorRatings"));
      Dialogs.Expect("the rating conditions", [&](QWidget& Ratings) {
        Then(Ratings);
        Click(Named<QAbstractButton>(Ratings, QStringLiteral("OKBtn")));
      });
      Click(button);
      if (SaveAsSet) {
        Type(Named<QWidget>(Dialog, QStringLiteral("EditPreferencesName")), Set);
        Click(ButtonCaptioned(Dialog, Tr("Add preferences")));
        Click(ButtonCaptioned(Dialog, Tr("OK")));
      } else {
        PressKey(Qt::Key_Escape)(Dialog);
      }
    });
    ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  };
  // The rating named Name, chosen in the list as the user clicks it.
  const auto chooseRating = [](QWidget& Ratings, const QString& Name) {
    auto& tree = Named<QTreeWidget>(Ratings, QStringLiteral("VSTConditions"));
    const QList<QTreeWidgetItem*> found = tree.findItems(Name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
      throw EJourney("the rating conditions hold no \"" + Name.toStdString() + "\"");
    tree.scrollToItem(found.front());
    ClickAt(*tree.viewport(), tree.visualItemRect(found.front()).center());
  };

  std::vector<std::pair<TTaken, QString>> taken;
  inRatings(
      [&](QWidget& Ratings) {
        // The superheat's field and the return gas temperature's take turns: a field by its
        // place, and whether the return gas temperature is the one chosen.
        std::vector<std::pair<int, bool>> places;
        const auto choose = [](QWidget& Rating, bool ReturnGas) {
          if (ReturnGas) {
            auto& button = Named<QAbstractButton>(Rating, QStringLiteral("RBRGT"));
            ClickAt(button, QPoint(6, button.height() / 2));
          }
        };
        for (const bool returnGas : {false, true}) {
          Dialogs.Expect("a new rating", [&](QWidget& Rating) {
            choose(Rating, returnGas);
            for (const int place : TypablePlaces(Rating))
              if (std::find_if(places.begin(), places.end(), [place](const auto& P) { return P.first == place; }) == places.end())
                places.emplace_back(place, returnGas);
            Click(Named<QAbstractButton>(Rating, QStringLiteral("CancelBtn")));
          });
          Click(Named<QAbstractButton>(Ratings, QStringLiteral("BtnAddCondition")));
        }
        ASSERT_FALSE(places.empty()) << "a new rating shows no numeric field";
        for (std::size_t field = 0; field < places.size(); ++field)
          for (const bool upper : {false, true}) {
            TTaken t;
            t.Tab = QStringLiteral("Limit %1").arg(2 * field + (upper ? 2 : 1));
            t.Field = static_cast<int>(field);
            t.Place = places[field].first;
            bool refused = false;
            Dialogs.Expect("a new rating", [&](QWidget& Rating) {
              choose(Rating, places[field].second);
              Type(Named<QWidget>(Rating, QStringLiteral("EditCategory")), QStringLiteral("Limits"), Qt::Key_Tab);
              Type(Named<QWidget>(Rating, QStringLiteral("EditName")), t.Tab, Qt::Key_Tab);
              TypeLimit(*NumericFieldsOf(Rating).at(static_cast<std::size_t>(t.Place)), upper, t);
              Click(Named<QAbstractButton>(Rating, QStringLiteral("OKBtn")));
              // A value the dialog does not take beside another one keeps it open: left without it.
              refused = Rating.isVisible();
              if (refused)
                Click(Named<QAbstractButton>(Rating, QStringLiteral("CancelBtn")));
            });
            Click(Named<QAbstractButton>(Ratings, QStringLiteral("BtnAddCondition")));
            if (refused)
              std::cout << "[fields]   " << Describe(t) << ": the rating went no further with it" << std::endl;
            else
              taken.emplace_back(t, t.Tab);
          }
        EXPECT_GT(taken.size(), places.size()) << "the ratings took only " << taken.size() << " of the limits";
      },
      true, setName);
  ASSERT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", setName})) << "the set is not saved";

  Quit();
  Start();
  Dialogs.Otherwise(AnswerAsItComes);
  ChooseMenu(Window(), {"Options", "Preferences", setName});
  inRatings(
      [&](QWidget& Ratings) {
        for (const auto& [t, name] : taken) {
          SCOPED_TRACE(Describe(t));
          chooseRating(Ratings, name);
          Dialogs.Expect("the rating again", [&t = t](QWidget& Rating) {
            ExpectAsTaken(*NumericFieldsOf(Rating).at(static_cast<std::size_t>(t.Place)), t);
            Click(Named<QAbstractButton>(Rating, QStringLiteral("CancelBtn")));
          });
          Click(Named<QAbstractButton>(Ratings, QStringLiteral("BtnEditCondition")));
        }
      },
      false, setName);
  Quit();
}

} // namespace
} // namespace fp::journey
