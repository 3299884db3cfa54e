/*
 * Keeps a registry of named screen factories and supplies the screen that shows the basic controls
 * in chosen states. Registering stores a factory under its name; creating a screen looks the name
 * up and runs the factory with the caller's context, so no widget is built before it is asked for.
 * The controls screen is put together from helper functions, each returning one panel, and those
 * with numeric controls take their units from the context. Registration has to come before listing
 * or creating, since both read the same map.
 */
#include "gallery/UScreenGallery.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <map>
#include <type_traits>

#include "ui/foundation/CCanvasPanel.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/CheckCombo.h"
#include "ui/foundation/UGraphicLook.h"
#include "gallery/UPerformanceGraphGallery.h"
#include "gallery/UReportGallery.h"
#include "ui/foundation/URLLabel.h"
#include "ui/foundation/UViewUtilities.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

// The map is a function-local static, built on the first call, so it exists whenever a
// registration arrives. Callers get a reference and share the one map.
std::map<std::string, TGalleryScreenFactory>& Registry() {
  static std::map<std::string, TGalleryScreenFactory> registry;
  return registry;
}

// A numeric control in a row of a form: caption, control and its unit label side by side.
template <class TControl>
TControl* AddRow(QFormLayout& Form, const QString& Caption, TGalleryContext& Context, TUnitConvFamilyType Family) {
  // The row starts without a parent; addRow() below hands it to the form's widget, which then owns
  // the control and its label.
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* control = new TControl(row);
  // Controller and family are set here, before the control is returned, so callers can go straight
  // on to set values in SI units.
  control->SetUnitController(&Context.Units);
  control->SetUnitFamily(Family);
  layout->addWidget(control);
  // TNumericalInput gets no unit label. With if constexpr the call is not even compiled for that
  // type, so it needs no EditLabel().
  if constexpr (!std::is_same_v<TControl, TNumericalInput>)
    layout->addWidget(control->EditLabel());
  layout->addStretch(1);
  Form.addRow(Caption, row);
  return control;
}

QGroupBox* NumericInputs(TGalleryContext& Context) {
  auto* box = new QGroupBox(QStringLiteral("Numeric inputs"));
  auto* form = new QFormLayout(box);

  auto* empty = AddRow<TLabeledNumericalInput>(*form, QStringLiteral("Empty, with hint"), Context,
                                                    TUnitConvFamilyType::ufPressureDifference);
  empty->SetMinMaxInSI(-1e200, 1e200);
  empty->Handler().SetDefaultValueInSI(-2.0);
  // The value equals the default set just before; this is the state the caption describes as empty
  // with a hint.
  empty->SetValueInSI(-2.0);

  auto* temperature = AddRow<TLabeledNumericalInput>(*form, QStringLiteral("Evaporating temperature"), Context,
                                                          TUnitConvFamilyType::ufTemperature);
  // In kelvin: 263.15 - 273.15 = -10 degrees Celsius.
  temperature->SetValueInSI(263.15);

  auto* clamped = AddRow<TLabeledNumericalInput>(*form, QStringLiteral("150 clamped to 0 ... 100"), Context,
                                                      TUnitConvFamilyType::ufNumber);
  // The range comes before the value, so that the 150 set next already lies outside it.
  clamped->SetMinMax(0.0, 100.0);
  clamped->SetValue(150.0);

  auto* cut = AddRow<TLabeledNumericalInput>(*form, QStringLiteral("Too long for the field"), Context,
                                                  TUnitConvFamilyType::ufCoolingCapacity);
  // Measured in the control's own font, five digits plus 10 pixels, so the nine-digit SI value
  // stays too wide whatever font is in use.
  cut->setFixedWidth(cut->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10);
  cut->SetValueInSI(123456789.0);

  auto* integer = AddRow<TNumericalInput>(*form, QStringLiteral("Whole number"), Context,
                                               TUnitConvFamilyType::ufNumber);
  integer->Handler().SetDataType(TDataType::dtInteger);
  integer->SetValue(42.0);

  auto* disabled = AddRow<TLabeledNumericalInput>(*form, QStringLiteral("Disabled"), Context,
                                                       TUnitConvFamilyType::ufMassFlow);
  disabled->SetValueInSI(0.125);
  disabled->setEnabled(false);

  auto* saturation = AddRow<TLabeledSaturationPressureInput>(*form, QStringLiteral("Saturation (no refrigerant)"),
                                                                  Context, TUnitConvFamilyType::ufTemperature);
  saturation->SetValueInSI(253.15);
  // No refrigerant is set on this field, so the hint texts are given by hand; the last one, -20
  // °C, matches the 253.15 K set above.
  SetSaturationHint(*saturation, true, false, {"60 °C", "-100 °C", "", "1.33 bar", "", "-20 °C"});
  return box;
}

QGroupBox* NumericLabels(TGalleryContext& Context) {
  auto* box = new QGroupBox(QStringLiteral("Numeric labels"));
  auto* form = new QFormLayout(box);
  const auto addLabel = [&](const QString& Caption, TUnitConvFamilyType Family, double ValueInSI) {
    AddRow<TLabeledNumericalLabel>(*form, Caption, Context, Family)->SetValueInSI(ValueInSI);
  };
  addLabel(QStringLiteral("Temperature"), TUnitConvFamilyType::ufTemperature, 293.15);
  addLabel(QStringLiteral("Mass flow"), TUnitConvFamilyType::ufMassFlow, 0.0421);
  addLabel(QStringLiteral("Cooling capacity"), TUnitConvFamilyType::ufCoolingCapacity, 12500.0);
  // A number close to the lowest double stands for the missing value; zero would be a pressure
  // like others.
  addLabel(QStringLiteral("No value"), TUnitConvFamilyType::ufPressure, -1e308);
  auto* unit = new TUnitLabel();
  unit->SetUnitController(&Context.Units);
  unit->SetUnitFamily(TUnitConvFamilyType::ufVelocity);
  // Set after the unit family, so a caption that did take effect would be seen in the picture as
  // the word "ignored".
  unit->SetCaption(QStringLiteral("ignored"));
  form->addRow(QStringLiteral("Unit label (velocity)"), unit);
  return box;
}

QGroupBox* SmallControls() {
  auto* box = new QGroupBox(QStringLiteral("Checked combo box, links"));
  auto* form = new QFormLayout(box);
  auto* refrigerants = new TCheckedComboBox();
  RefillCheckedCombo(refrigerants->Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"R134a", "R404A", "R448A", "R744"});
  });
  // Index 0 is an entry ahead of the four names, otherwise index 4 would lie past them. It is
  // cleared first, then 1 and 4 pick R134a and R744, the two in the caption.
  refrigerants->Presenter().ItemClicked(0, false);
  refrigerants->Presenter().ItemClicked(1, true);
  refrigerants->Presenter().ItemClicked(4, true);
  form->addRow(QStringLiteral("Refrigerants (two picked)"), refrigerants);
  auto* all = new TCheckedComboBox();
  // No clicks follow, so this box shows the state that the refill itself leaves.
  RefillCheckedCombo(all->Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"230V/1/50Hz", "400V/3/50Hz"});
  });
  form->addRow(QStringLiteral("Power supply (all)"), all);
  auto* url = new TURLLabel();
  url->setText(QStringLiteral("http://127.0.0.1/documentation"));
  form->addRow(QStringLiteral("Web link"), url);
  auto* mail = new TvrxEMailLabel();
  mail->setText(QStringLiteral("support@example.invalid"));
  form->addRow(QStringLiteral("E-mail link"), mail);
  const auto fraction = [](double Size) { return QString::fromStdString(FormatInchFraction(Size)); };
  form->addRow(QStringLiteral("Inch sizes 0.5, 1.9, 2.3"),
               new QLabel(fraction(0.5) + QStringLiteral(" | ") + fraction(1.9) + QStringLiteral(" | ") + fraction(2.3)));
  return box;
}

QGroupBox* ChartLook() {
  auto* box = new QGroupBox(QStringLiteral("Chart colours and grid colour"));
  auto* layout = new QVBoxLayout(box);
  auto* canvas = new TCanvasPanel();
  // Room for 12 swatches at a pitch of 26 pixels: the last starts at 11 * 26 = 286 and ends at
  // 310, where the grid bar below also ends. A larger ChartColorCount needs a wider canvas.
  canvas->setMinimumSize(12 * 26, 44);
  // Qt lets a widget be painted only during its paint event, so the drawing hangs on the signal.
  // The canvas is also the context object, which ends the connection with it and keeps the
  // captured pointer valid.
  QObject::connect(canvas, &TCanvasPanel::painted, canvas, [canvas] {
    QPainter painter(canvas);
    // Each repaint starts again at the first colour; without this the swatches would carry on from
    // wherever the last NextChartColor() call stopped.
    ResetChartColors();
    for (int i = 0; i < ChartColorCount; ++i)
      painter.fillRect(QRect(i * 26, 0, 24, 24), NextChartColor());
    painter.fillRect(QRect(0, 28, 12 * 26 - 2, 14), GridColorForStyle());
    painter.drawText(QRect(4, 28, 300, 14), Qt::AlignVCenter, QStringLiteral("grid colour"));
  });
  layout->addWidget(canvas);
  return box;
}

QWidget* PageControl() {
  auto* pages = new TItemsPageControl();
  SetProgramLook(*pages, false);
  pages->addTab(new QLabel(QStringLiteral("Overview (reserved)")), QStringLiteral("Overview"));
  pages->addTab(new QLabel(QStringLiteral("New (reserved)")), QStringLiteral("+"));
  for (const char* caption : {"Suction line", "Liquid line", "Evaporator 2"}) {
    TFrameSheet* sheet = pages->AddPage(QString::fromLatin1(caption));
    sheet->SetClientFrame(new QLabel(QStringLiteral("Sub-selection screen of ") + QString::fromLatin1(caption)));
  }
  // The index counts the reserved tabs too, so another reserved tab ahead of the pages would
  // change which one is shown.
  pages->setCurrentIndex(2);
  pages->setMinimumHeight(90);
  return pages;
}

// A collapsed conditions column beside a results area.
QWidget* CollapsedPanel() {
  auto* box = new QGroupBox(QStringLiteral("Collapsed panel (left column)"));
  auto* layout = new QHBoxLayout(box);
  auto* column = new QWidget();
  column->setAutoFillBackground(true);
  auto* columnLayout = new QVBoxLayout(column);
  auto* minMax = new TMinMaxPanel();
  minMax->setMinimumHeight(22);
  columnLayout->addWidget(minMax);
  auto* conditions = new QLabel(QStringLiteral("Conditions"));
  columnLayout->addWidget(conditions);
  column->setMinimumWidth(160);
  layout->addWidget(column);
  // Only this label has a stretch factor, so it takes the width that the column gives up.
  layout->addWidget(new QLabel(QStringLiteral("Results use the width")), 1);
  minMax->SetPanelToHide(conditions);
  minMax->SetPanelWhenHidden(column);
  minMax->SetHiddenSpace(4);
  // Comes last, when the panel to hide, the column and the remaining space are known. The
  // conditions start out visible, so a single toggle collapses them.
  minMax->Toggle();
  return box;
}

// The grid reparents each panel to the screen, so the returned pointer owns the whole tree. The
// lower two panels span both columns.
std::unique_ptr<QWidget> ControlsScreen(TGalleryContext& Context) {
  auto screen = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(screen.get());
  grid->addWidget(NumericInputs(Context), 0, 0);
  grid->addWidget(NumericLabels(Context), 0, 1);
  grid->addWidget(SmallControls(), 1, 0);
  grid->addWidget(ChartLook(), 1, 1);
  grid->addWidget(PageControl(), 2, 0, 1, 2);
  grid->addWidget(CollapsedPanel(), 3, 0, 1, 2);
  return screen;
}

} // namespace

void RegisterGalleryScreen(const std::string& Name, TGalleryScreenFactory Factory) {
  // An empty factory is stored as well and throws only when its screen is created.
  Registry()[Name] = std::move(Factory);
}

std::vector<std::string> GalleryScreenNames() {
  std::vector<std::string> names;
  // The sorted order comes from std::map, which compares the names case-sensitively.
  for (const auto& [name, factory] : Registry())
    names.push_back(name);
  return names;
}

std::unique_ptr<QWidget> CreateGalleryScreen(const std::string& Name, TGalleryContext& Context) {
  // Uses find() because operator[] would add an unknown name with an empty factory, and the name
  // would then appear in the list.
  const auto hit = Registry().find(Name);
  // Each call builds a new screen. Its numeric controls are given a pointer to Context.Units, so
  // that controller should outlive the screen.
  return hit == Registry().end() ? nullptr : hit->second(Context);
}

// Fills the registry with the other groups as well as the controls screen. A name registered twice
// keeps the later factory, so the order of these calls matters if names ever clash.
void RegisterFoundationGalleryScreens() {
  RegisterGalleryScreen("controls", ControlsScreen);
  RegisterReportGalleryScreens();
  RegisterSmallScreensGallery();
  RegisterPictureGalleryScreens();
  RegisterPerformanceGraphGalleryScreens();
  RegisterQVZDrawingsGallery();
  RegisterReportScreenGalleryScreens();
}

} // namespace fp
