/*
 * Builds a tabbed dialog through which a running program's calculation settings can be changed and
 * its test and export functions started. The constructor creates the presenter, then the nine
 * pages one after the other; each page makes its controls, fills them with start values and
 * connects them. From there a toggled box, a chosen item, a field that is left or a pressed button
 * hands its value straight to the presenter, so there is no OK or Cancel that gathers or drops
 * changes. Fields with a unit hand over their values in SI, while the plain factor fields are read
 * as text with a fallback. Only the style page is filled anew later, at each showing and after
 * each style action.
 */
#include "app/DDebugOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/UDialogParts.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UExceptions.h"
#include "session/CFamilyList.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "units/CNumericValueHandler.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

// Caption is the untranslated text and is translated here, which is why the callers mark it with
// trNoop and not with QTr. Translating it before the call would look up the already translated
// text a second time. A null Parent is fine as long as the button goes into a layout, because it
// becomes the page's child when Page installs that layout.
QPushButton* Button(const char* Name, const char* Caption, QWidget* Parent) {
  auto* button = new QPushButton(QTr(Caption), Parent);
  button->setObjectName(QString::fromLatin1(Name));
  return button;
}

// The value is shown with two decimals in the program's number format, the same format FactorValue
// reads back. A factor that needs more digits has to get its own edit, as EditKowPFactor does:
// 0.125 would not survive the way through this field unchanged.
QLineEdit* PlainEdit(const char* Name, double Value, QWidget* Parent) {
  auto* edit = new QLineEdit(QString::fromStdString(FloatToStrFixed(Value, 2, ProgramFormatSettings())), Parent);
  edit->setObjectName(QString::fromLatin1(Name));
  edit->setMaximumWidth(90);
  return edit;
}

// A field with its unit behind it.
QWidget* WithUnit(TNumericalInput* Edit) {
  // The row has no parent yet, but its layout makes Edit and the label its children at once. The
  // unit text is read a single time here, so Edit must already have its unit family and
  // controller, as NumericEdit gives them; the label does not follow a later change of units.
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Edit);
  layout->addWidget(new QLabel(QString::fromStdString(Edit->UnitStr())));
  layout->addStretch(1);
  return row;
}

// Installing the layout makes the widgets in it, also those in nested layouts, children of the
// page, and addTab then hands the page to the tab widget. That is how controls created without a
// parent get their owner. A control left out of the layout would stay without one. Tabs appear in
// the order of the calls.
QWidget* Page(QTabWidget* Tabs, const char* Caption, QLayout* Layout) {
  auto* page = new QWidget();
  page->setLayout(Layout);
  Tabs->addTab(page, QTr(Caption));
  return page;
}

} // namespace

// The callables are moved out of Context, so code in the body has to use the members or the
// presenter instead of Context for them. The refrigerant names are not moved and are still there
// for the loop further down.
TDebugOptionsDlg::TDebugOptionsDlg(TDebugOptionsContext Context, QWidget* Parent)
    : QDialog(Parent), FUnits(Context.Units), FConverters(Context.Converters),
      FCurrentPreferences(std::move(Context.CurrentPreferences)), FFamilyServices(std::move(Context.FamilyServices)),
      FChooseFolder(std::move(Context.ChooseFolder)) {
  setObjectName(QStringLiteral("TDebugOptionsDlg"));
  setWindowTitle(QTr("Debug Options"));
  // The presenter has to exist before the first page is built, since BuildModulePage already asks
  // it for the module catalogue.
  FPresenter = std::make_unique<TDebugOptionsPresenter>(Context.Catalogue, Context.Styles, std::move(Context.Hooks));

  // The tab widget has to stand before the Build calls too, because each of them ends by adding
  // its page to it.
  PCDebug = new QTabWidget(this);
  PCDebug->setObjectName(QStringLiteral("PCDebug"));
  BuildStylePage();
  BuildModulePage();
  BuildFloatPage();
  BuildPipesPage();
  BuildMiscPage();
  BuildCUPage();
  BuildTXVPage();
  BuildSystemPage();
  BuildRefrigPage();
  // CBRefrig is created by BuildRefrigPage, so the names can only be added after that call. With
  // no names the box stays empty, its index is -1 and the comparison button does nothing.
  for (const std::string& name : Context.Refrigerants)
    CBRefrig->addItem(QString::fromStdString(name));
  PCDebug->setCurrentIndex(0);
  // Every page's tab stays in sight: the window is as wide as its nine tabs.
  PCDebug->tabBar()->setUsesScrollButtons(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PCDebug);
}

TDebugOptionsDlg::~TDebugOptionsDlg() = default;

// Family is the number of a TUnitConvFamilyType, cast back here; a number outside that enumeration
// must not be passed. The controller and the family are set before the field is returned, because
// the callers go on to set an SI value or to read the unit text for the label.
TNumericalInput* TDebugOptionsDlg::NumericEdit(const char* Name, int Family, int Decimals) {
  auto* edit = new TNumericalInput();
  edit->setObjectName(QString::fromLatin1(Name));
  edit->SetUnitController(FUnits);
  TNumericValueHandler& handler = edit->Handler();
  handler.SetUnitFamily(static_cast<TUnitConvFamilyType>(Family));
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetDecimals(static_cast<std::uint16_t>(Decimals));
  handler.SetValidate(TValidate::vaSilent);
  edit->setMaximumWidth(110);
  return edit;
}

// Text that is not a number gives Fallback instead of an error. With a current factor of 1.2, for
// example, "abc" gives 1.2 and "1" gives 1. The callers pass the value in force, so a mistyped
// field leaves its setting as it was.
double TDebugOptionsDlg::FactorValue(const QLineEdit* Edit, double Fallback) {
  return StrToFloatDef(Edit->text().toStdString(), Fallback, ProgramFormatSettings());
}

QWidget* TDebugOptionsDlg::BuildStylePage() {
  auto* layout = new QVBoxLayout();
  LblCurrentStyle = new QLabel();
  LblCurrentStyle->setObjectName(QStringLiteral("LblCurrentStyle"));
  layout->addWidget(LblCurrentStyle);
  layout->addWidget(new QLabel(QTr("Available styles:")));
  LBStyles = new QListWidget();
  LBStyles->setObjectName(QStringLiteral("LBStyles"));
  layout->addWidget(LBStyles, 1);
  Button3 = Button("Button3", trNoop("Load style..."), nullptr);
  layout->addWidget(Button3, 0, Qt::AlignLeft);
  connect(LBStyles, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
    // The flag is set while FillStylePage rebuilds the list, so that the rebuilding cannot select
    // a style by itself.
    if (FInternalCall || Item == nullptr)
      return;
    // The text is taken from Item before the refill, because FillStylePage clears the list and
    // deletes its items. Item must not be touched after that call.
    FPresenter->SelectStyle(Item->text().toStdString());
    FillStylePage();
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    // The page is refilled whatever came of the loading, so the caption, the list and the marked
    // row show the presenter's state in either case.
    FPresenter->LoadStyleFile();
    FillStylePage();
  });
  return Page(PCDebug, trNoop("Style"), layout);
}

QWidget* TDebugOptionsDlg::BuildModulePage() {
  auto* form = new QFormLayout();
  EditModuleProductID = new QLineEdit();
  EditModuleProductID->setObjectName(QStringLiteral("EditModuleProductID"));
  form->addRow(QTr("Module ProductID:"), EditModuleProductID);
  const int kv = static_cast<int>(TUnitConvFamilyType::ufFlowCoefficient);
  const int dp = static_cast<int>(TUnitConvFamilyType::ufPressureDifference);
  EditModuleKvMin = NumericEdit("EditModuleKvMin", kv, 2);
  EditModuleKv100 = NumericEdit("EditModuleKv100", kv, 2);
  EditModuleDP0 = NumericEdit("EditModuleDP0", dp, 3);
  EditModuleDPMin = NumericEdit("EditModuleDPMin", dp, 3);
  EditModuleDP100 = NumericEdit("EditModuleDP100", dp, 3);
  form->addRow(QStringLiteral("Kv_min ="), WithUnit(EditModuleKvMin));
  form->addRow(QStringLiteral("Kv_100 ="), WithUnit(EditModuleKv100));
  form->addRow(QStringLiteral("DP_0 ="), WithUnit(EditModuleDP0));
  form->addRow(QStringLiteral("DP_min ="), WithUnit(EditModuleDPMin));
  form->addRow(QStringLiteral("DP_100 ="), WithUnit(EditModuleDP100));
  BtnSetModule = Button("BtnSetModule", trNoop("Set values"), nullptr);
  BtnDefaultModule = Button("BtnDefaultModule", trNoop("Get Default values"), nullptr);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(BtnSetModule);
  buttons->addWidget(BtnDefaultModule);
  buttons->addStretch(1);
  form->addRow(buttons);
  connect(BtnSetModule, &QPushButton::clicked, this, [this] {
    // The braces fill the module values by position: product ID, Kv_min, Kv_100, DP_0, DP_min,
    // DP_100. A changed order of the members has to be followed here, as five of the six are plain
    // numbers and the compiler would not notice a swap.
    FPresenter->SetModuleValues({EditModuleProductID->text().toStdString(), EditModuleKvMin->ValueInSI(),
                                 EditModuleKv100->ValueInSI(), EditModuleDP0->ValueInSI(),
                                 EditModuleDPMin->ValueInSI(), EditModuleDP100->ValueInSI()});
  });
  // This only looks up the typed product ID and shows what is found; nothing is changed in the
  // model until "Set values" is pressed. An ID without default values leaves the five fields as
  // they are.
  connect(BtnDefaultModule, &QPushButton::clicked, this, [this] {
    if (auto info = FPresenter->DefaultModuleValues(EditModuleProductID->text().toStdString()))
      ShowModule(*info);
  });
  // The first module of the catalogue stands in the fields from the start.
  if (FPresenter->OrgModules().Count() > 0) {
    EditModuleProductID->setText(QString::fromStdString(FPresenter->OrgModules().Items(0).ProductID));
    ShowModule(FPresenter->OrgModules().Items(0));
  }
  return Page(PCDebug, trNoop("Change QVZ module"), form);
}

// Serves both the start values and the default button. It writes the five numbers in SI and leaves
// the product ID alone, so the caller has to see that the ID shown belongs to them.
void TDebugOptionsDlg::ShowModule(const TOrgModuleInfo& Info) {
  EditModuleKvMin->SetValueInSI(Info.KvMin);
  EditModuleKv100->SetValueInSI(Info.Kv100);
  EditModuleDP0->SetValueInSI(Info.DP_0);
  EditModuleDPMin->SetValueInSI(Info.DPmin);
  EditModuleDP100->SetValueInSI(Info.DP_100);
}

QWidget* TDebugOptionsDlg::BuildFloatPage() {
  auto* layout = new QVBoxLayout();
  CBSatLiq = new QCheckBox(QTr("Saturated liquid at float inlet"));
  CBSatLiq->setObjectName(QStringLiteral("CBSatLiq"));
  // The box gets its state before the signal is connected further down, so showing the current
  // setting does not send it back to the presenter.
  CBSatLiq->setChecked(ModelSettings().FloatSaturatedLiquidInlet);
  layout->addWidget(CBSatLiq);
  EditKvBleed = NumericEdit("EditKvBleed", static_cast<int>(TUnitConvFamilyType::ufFlowCoefficient), 2);
  // The field takes SI values, so a Kv of 1.0 has to be multiplied by the factor first. The number
  // stands in the field as a proposal and reaches the presenter only when "Set" is pressed.
  EditKvBleed->SetValueInSI(1.0 * KvSIFactor);
  BtnSetKvBleed = Button("BtnSetKvBleed", trNoop("Set"), nullptr);
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QStringLiteral("Kv_bleed =")));
  row->addWidget(WithUnit(EditKvBleed));
  row->addWidget(BtnSetKvBleed);
  row->addStretch(1);
  layout->addLayout(row);
  auto* note = new QLabel(QTr("If Kv_bleed = 0 then value from database is used.") + "\n" +
                          QTr("If Kv_bleed > 0 then value specified is used.") + "\n" +
                          QTr("If Kv_bleed < 0 then not bleed is included"));
  layout->addWidget(note);
  layout->addStretch(1);
  connect(CBSatLiq, &QCheckBox::toggled, this, [this](bool On) { FPresenter->SetFloatSaturatedLiquid(On); });
  connect(BtnSetKvBleed, &QPushButton::clicked, this, [this] { FPresenter->SetFloatKvBleedSI(EditKvBleed->ValueInSI()); });
  return Page(PCDebug, trNoop("QVZ Float"), layout);
}

QWidget* TDebugOptionsDlg::BuildPipesPage() {
  auto* layout = new QVBoxLayout();
  CBCalcAsOne = new QCheckBox(QTr("Always calculate pipe as one pipe length"));
  CBCalcAsOne->setObjectName(QStringLiteral("CBCalcAsOne"));
  layout->addWidget(CBCalcAsOne);
  auto* disc = new QHBoxLayout();
  LblDiscLength = new QLabel(QTr("Discretization length:"));
  EditDiscLength = NumericEdit("EditDiscLength", static_cast<int>(TUnitConvFamilyType::ufLength), 2);
  EditDiscLength->SetValueInSI(ModelSettings().PipeSegmentLength);
  disc->addWidget(LblDiscLength);
  disc->addWidget(WithUnit(EditDiscLength));
  disc->addStretch(1);
  layout->addLayout(disc);

  auto* model = new QHBoxLayout();
  model->addWidget(new QLabel(QTr("Void fraction correlation for vertical pipes:")));
  CBVoidFraction = new QComboBox();
  CBVoidFraction->setObjectName(QStringLiteral("CBVoidFraction"));
  for (const std::string& item : VoidFractionModelItems())
    CBVoidFraction->addItem(QString::fromStdString(item));
  // The model's correlation is translated into its place in the item list, so the items must be in
  // the box before this line. The signal is connected later, which keeps this first selection from
  // being sent as a change.
  CBVoidFraction->setCurrentIndex(VoidFractionModelItemIndex(ModelSettings().VoidFractionModel));
  model->addWidget(CBVoidFraction);
  model->addStretch(1);
  layout->addLayout(model);

  // One snapshot supplies the start texts of all the factor fields. It is not used again: "Apply
  // factors" reads the current factors anew.
  const TDebugOptionsPresenter::TVoidFactors factors = TDebugOptionsPresenter::CurrentVoidFactors();
  auto* groups = new QHBoxLayout();
  auto* wallis = new QGroupBox(QTr("Wallis:"));
  auto* wallisForm = new QFormLayout(wallis);
  EditC0Factor = PlainEdit("EditC0Factor", factors.WallisC0, wallis);
  EditUguFactor = PlainEdit("EditUguFactor", factors.WallisDriftFactor, wallis);
  wallisForm->addRow(QStringLiteral("C0_factor:"), EditC0Factor);
  wallisForm->addRow(QStringLiteral("U_gu_factor:"), EditUguFactor);
  auto* kow = new QGroupBox(QTr("Kowalczewski:"));
  auto* kowForm = new QFormLayout(kow);
  EditKowCFactor = PlainEdit("EditKowCFactor", factors.VoidFactorR717, kow);
  // Three decimals: the exponent starts at 0.045.
  EditKowPFactor = new QLineEdit(QString::fromStdString(FloatToStrFixed(factors.KowalczewskiExponent, 3,
                                                                         ProgramFormatSettings())),
                                 kow);
  EditKowPFactor->setObjectName(QStringLiteral("EditKowPFactor"));
  EditKowPFactor->setMaximumWidth(90);
  EditKowFrFactor = PlainEdit("EditKowFrFactor", factors.KowalczewskiFroudeFactor, kow);
  kowForm->addRow(QStringLiteral("KowC_factor (R717):"), EditKowCFactor);
  kowForm->addRow(QStringLiteral("KowP_factor:"), EditKowPFactor);
  kowForm->addRow(QStringLiteral("KowFr_factor:"), EditKowFrFactor);
  auto* nick = new QGroupBox(QTr("Nicklin, Bonnecaze, Kokal:"));
  auto* nickForm = new QFormLayout(nick);
  EditC0NickFactor = PlainEdit("EditC0NickFactor", factors.NicklinC0, nick);
  nickForm->addRow(QStringLiteral("C0_factor:"), EditC0NickFactor);
  groups->addWidget(wallis);
  groups->addWidget(kow);
  groups->addWidget(nick);
  layout->addLayout(groups);

  auto* actions = new QHBoxLayout();
  Button5 = Button("Button5", trNoop("Apply factors"), nullptr);
  Button6 = Button("Button6", trNoop("GetVoidData:"), nullptr);
  EditAlpha = new QLineEdit();
  EditAlpha->setObjectName(QStringLiteral("EditAlpha"));
  EditAlpha->setReadOnly(true);
  EditAlpha->setMaximumWidth(110);
  EditRhoTP = new QLineEdit();
  EditRhoTP->setObjectName(QStringLiteral("EditRhoTP"));
  EditRhoTP->setReadOnly(true);
  EditRhoTP->setMaximumWidth(110);
  actions->addWidget(Button5);
  actions->addSpacing(16);
  actions->addWidget(Button6);
  actions->addWidget(new QLabel(QStringLiteral("Void:")));
  actions->addWidget(EditAlpha);
  actions->addWidget(new QLabel(QStringLiteral("Rho_tp:")));
  actions->addWidget(EditRhoTP);
  actions->addStretch(1);
  layout->addLayout(actions);
  CBStaticDP = new QCheckBox(QTr("Only include static DP"));
  CBStaticDP->setObjectName(QStringLiteral("CBStaticDP"));
  CBStaticDP->setChecked(ModelSettings().StaticDPOnly);
  layout->addWidget(CBStaticDP);
  layout->addStretch(1);

  connect(CBCalcAsOne, &QCheckBox::toggled, this, [this](bool On) {
    FPresenter->SetPipeAsOneLength(On);
    // The length is kept for when the box is cleared again.
    EditDiscLength->setEnabled(!On);
    LblDiscLength->setEnabled(!On);
  });
  // The length is sent when the field reports that it was left, and always in SI, whatever unit
  // the field shows.
  connect(EditDiscLength, &TCustomNumericalInput::exited, this,
          [this] { FPresenter->SetPipeSegmentLength(EditDiscLength->ValueInSI()); });
  // Qt reports index -1 when the box loses its selection, for instance when it is cleared; that is
  // no correlation and is not passed on.
  connect(CBVoidFraction, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (Index >= 0)
      FPresenter->SetVoidFractionItem(Index);
  });
  connect(Button5, &QPushButton::clicked, this, [this] {
    // The factors in force are read at the click, not at the building of the page, so an
    // unreadable field falls back to the latest applied value. The list below is matched by
    // position with TVoidFactors and must keep its order.
    const TDebugOptionsPresenter::TVoidFactors old = TDebugOptionsPresenter::CurrentVoidFactors();
    FPresenter->ApplyVoidFactors({FactorValue(EditC0Factor, old.WallisC0), FactorValue(EditUguFactor, old.WallisDriftFactor),
                                  FactorValue(EditKowCFactor, old.VoidFactorR717),
                                  FactorValue(EditKowPFactor, old.KowalczewskiExponent),
                                  FactorValue(EditKowFrFactor, old.KowalczewskiFroudeFactor),
                                  FactorValue(EditC0NickFactor, old.NicklinC0)});
  });
  // Nothing is calculated here: the two fields show the void fraction and two-phase density that
  // the model settings hold at the moment of the click. They do not follow later calculations
  // until the button is pressed again.
  connect(Button6, &QPushButton::clicked, this, [this] {
    EditAlpha->setText(QString::fromStdString(FloatToStrFixed(ModelSettings().LastVoidFraction, 4, ProgramFormatSettings())));
    EditRhoTP->setText(QString::fromStdString(FloatToStrFixed(ModelSettings().LastTwoPhaseDensity, 2, ProgramFormatSettings())));
  });
  connect(CBStaticDP, &QCheckBox::toggled, this, [this](bool On) { FPresenter->SetStaticDPOnly(On); });
  return Page(PCDebug, trNoop("Pipes"), layout);
}

QWidget* TDebugOptionsDlg::BuildMiscPage() {
  auto* layout = new QVBoxLayout();
  BtnDelDefaultFiles = Button("BtnDelDefaultFiles", trNoop("Delete default files and restart..."), nullptr);
  BtnGenerateErr = Button("BtnGenerateErr", trNoop("Generate error (test bug handling)"), nullptr);
  BtnListProductFamilies = Button("BtnListProductFamilies", trNoop("List product families..."), nullptr);
  BtnRefrigerants = Button("BtnRefrigerants", trNoop("Refrigerants"), nullptr);
  BtnListUnits = Button("BtnListUnits", trNoop("List unit families..."), nullptr);
  Button2 = Button("Button2", trNoop("Export ejector envelope (h,p,T)"), nullptr);
  BtnExportImages = Button("BtnExportImages", trNoop("Export images"), nullptr);
  for (QPushButton* button : {BtnDelDefaultFiles, BtnGenerateErr, BtnListProductFamilies, BtnRefrigerants, BtnListUnits,
                              Button2, BtnExportImages})
    layout->addWidget(button, 0, Qt::AlignLeft);
  layout->addStretch(1);
  // The enabled states are decided once, while the page is built. The click handlers test the same
  // conditions again before they use the pointer or the callables.
  BtnListUnits->setEnabled(FUnits != nullptr);
  BtnListProductFamilies->setEnabled(FCurrentPreferences && FFamilyServices);
  connect(BtnListProductFamilies, &QPushButton::clicked, this, [this] {
    // The preferences are fetched at each click, so the export works with those current then. A
    // null result means there are none, and the click does nothing.
    const TPreferences* current = FCurrentPreferences ? FCurrentPreferences() : nullptr;
    if (current != nullptr && FFamilyServices)
      FPresenter->ExportProductFamilies(*current, FFamilyServices());
  });
  connect(BtnDelDefaultFiles, &QPushButton::clicked, this, [this] { FPresenter->DeleteDefaultFilesAndRestart(); });
  // The exception leaves the dialog on purpose: it shows how the program meets a fault nobody
  // handles.
  connect(BtnGenerateErr, &QPushButton::clicked, this, [] { TDebugOptionsPresenter::GenerateError(); });
  connect(BtnRefrigerants, &QPushButton::clicked, this, [this] { FPresenter->ExportRefrigerants(); });
  connect(BtnListUnits, &QPushButton::clicked, this, [this] {
    if (FUnits != nullptr)
      FPresenter->ExportUnitFamilies(FUnits->UnitFamilies());
  });
  connect(Button2, &QPushButton::clicked, this, [this] { FPresenter->ExportEjectorEnvelope(); });
  BtnExportImages->setEnabled(FChooseFolder && ImagesDataModuleExists());
  connect(BtnExportImages, &QPushButton::clicked, this, [this] {
    if (!FChooseFolder || !ImagesDataModuleExists())
      return;
    // An empty result means that no folder was chosen, and the export is left out without a
    // message.
    const std::optional<std::string> folder = FChooseFolder();
    if (!folder)
      return;
    // A failure of the program's own exception type becomes an error message and the dialog stays
    // open. Exceptions of other types are not caught here and leave the handler.
    try {
      ImagesDataModule().ExportImages(*folder);
    } catch (const EFrostplannerError& Error) {
      UserInteraction().Notify(TMessageKind::mkError, "", Error.what());
    }
  });
  return Page(PCDebug, trNoop("Misc"), layout);
}

QWidget* TDebugOptionsDlg::BuildCUPage() {
  auto* layout = new QVBoxLayout();
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QTr("AWEF-Fac on Qe:")));
  EditAWEFQeFac = PlainEdit("EditAWEFQeFac", ModelSettings().AWEFQeFactor, nullptr);
  row->addWidget(EditAWEFQeFac);
  BtnApplyAWEFFac = Button("BtnApplyAWEFFac", trNoop("Apply AWEF-Fac"), nullptr);
  row->addWidget(BtnApplyAWEFFac);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addStretch(1);
  // The factor in force serves as the fallback, so pressing the button with unreadable text
  // applies the same factor again.
  connect(BtnApplyAWEFFac, &QPushButton::clicked, this, [this] {
    FPresenter->SetAWEFQeFactor(FactorValue(EditAWEFQeFac, ModelSettings().AWEFQeFactor));
  });
  return Page(PCDebug, trNoop("CU"), layout);
}

QWidget* TDebugOptionsDlg::BuildTXVPage() {
  auto* layout = new QVBoxLayout();
  Button7 = Button("Button7", trNoop("Check All TXV"), nullptr);
  layout->addWidget(Button7, 0, Qt::AlignLeft);
  layout->addStretch(1);
  connect(Button7, &QPushButton::clicked, this, [this] { FPresenter->CheckAllTXV(); });
  return Page(PCDebug, trNoop("TXV code numbers"), layout);
}

QWidget* TDebugOptionsDlg::BuildSystemPage() {
  auto* form = new QFormLayout();
  Button1 = Button("Button1", trNoop("Get Gui Resources:"), nullptr);
  form->addRow(Button1);
  for (const char* caption : {trNoop("GDI objects count:"), trNoop("GDI objects peak:"), trNoop("USER objects count:"),
                              trNoop("USER objects peak:")}) {
    // These fields get no object name; the click handler reaches them through GuiResourceEdits,
    // which holds them in the order of the captions.
    auto* edit = new QLineEdit();
    edit->setReadOnly(true);
    edit->setMaximumWidth(90);
    GuiResourceEdits.push_back(edit);
    form->addRow(QTr(caption), edit);
  }
  connect(Button1, &QPushButton::clicked, this, [this] {
    for (QLineEdit* edit : GuiResourceEdits)
      edit->setText(QString::fromStdString(TDebugOptionsPresenter::GuiResourceText()));
  });
  return Page(PCDebug, trNoop("System"), form);
}

QWidget* TDebugOptionsDlg::BuildRefrigPage() {
  auto* form = new QFormLayout();
  CBRefrig = new QComboBox();
  CBRefrig->setObjectName(QStringLiteral("CBRefrig"));
  form->addRow(QTr("Refrigerant:"), CBRefrig);
  const int temperature = static_cast<int>(TUnitConvFamilyType::ufTemperature);
  EditTmin = NumericEdit("EditTmin", temperature, 1);
  // The limits are in kelvin, the SI unit: 233.15 - 273.15 gives -40 °C here, and 323.15 - 273.15
  // gives 50 °C for the upper one. The field shows them in its own unit.
  EditTmin->SetValueInSI(233.15);
  EditTmax = NumericEdit("EditTmax", temperature, 1);
  EditTmax->SetValueInSI(323.15);
  form->addRow(QStringLiteral("T_min:"), WithUnit(EditTmin));
  form->addRow(QStringLiteral("T_max:"), WithUnit(EditTmax));
  Button4 = Button("Button4", trNoop("Compare with REFPROP..."), nullptr);
  Button4->setEnabled(FConverters != nullptr);
  form->addRow(Button4);
  // Without converters the button is disabled as well; the index test covers a box without a
  // selection, where there is no refrigerant name to compare. The two temperatures are passed on
  // in SI.
  connect(Button4, &QPushButton::clicked, this, [this] {
    if (FConverters != nullptr && CBRefrig->currentIndex() >= 0)
      FPresenter->CompareRefrigerant(CBRefrig->currentText().toStdString(), EditTmin->ValueInSI(),
                                     EditTmax->ValueInSI(), *FConverters);
  });
  return Page(PCDebug, trNoop("Refrig"), form);
}

// Reads everything from the presenter again, so it can be called after any style action. The flag
// must be set before the list is cleared and reset at the end, or clicks on the styles would be
// ignored from then on.
void TDebugOptionsDlg::FillStylePage() {
  FInternalCall = true;
  LblCurrentStyle->setText(QString::fromStdString(FPresenter->CurrentStyleCaption()));
  LBStyles->clear();
  for (const std::string& name : FPresenter->StyleNames())
    LBStyles->addItem(QString::fromStdString(name));
  // The index counts in the order of StyleNames, so the list must be filled first and must not be
  // sorted. An index of -1 leaves no row marked.
  LBStyles->setCurrentRow(FPresenter->ActiveStyleIndex());
  FInternalCall = false;
}

// Filling the page here and not in the constructor lets each showing start from the current
// styles, also when the dialog was hidden and is shown again. The base class still has to get the
// event.
void TDebugOptionsDlg::showEvent(QShowEvent* Event) {
  FillStylePage();
  QDialog::showEvent(Event);
}

} // namespace fp
