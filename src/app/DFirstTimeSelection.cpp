/*
 * Lays out the welcome dialog and connects it to the presenter, which keeps the choices and
 * supplies lists, indexes and version texts. The constructor builds the widgets, hooks up the
 * signals and sets the first texts; FillSelectableItems then loads the session's items. A user's
 * choice goes from a combo box to the presenter, and the presenter's OnRetranslate callback comes
 * back into retranslate, which rewrites the texts and refills three of the lists. FInternalCall is
 * shared by all of these: while it is true, index changes caused by refilling do not count as
 * choices.
 */
#include "app/DFirstTimeSelection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UDialogParts.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "session/CLanguageCountry.h"

namespace fp {

namespace {

// At a width of 682 the layout's side margins of 30 and 15 leave 637 px for the contents.
constexpr int FormWidth = 682;
constexpr int FormHeight = 466;

} // namespace

TFirstTimeSelectionDlg::TFirstTimeSelectionDlg(TFirstTimeSelectionPresenter::TSwitchLanguage SwitchLanguage,
                                               int Year, QWidget* Parent)
    : TPictureDialog(FormWidth, FormHeight, Parent), FPresenter(std::move(SwitchLanguage), Year) {
  setObjectName(QStringLiteral("FirstTimeSelectionDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(30, 26, 15, 14);
  layout->setSpacing(6);

  LblWelcome = new QLabel(this);
  LblWelcome->setObjectName(QStringLiteral("LblWelcome"));
  MakeBright(*LblWelcome, 20, true);
  layout->addWidget(LblWelcome);
  LblInitialSet1 = new QLabel(this);
  LblInitialSet1->setObjectName(QStringLiteral("LblInitialSet1"));
  LblInitialSet1->setWordWrap(true);
  MakeBright(*LblInitialSet1);
  layout->addWidget(LblInitialSet1);
  layout->addSpacing(24);

  // The combo boxes start 10 px after the longest label and end 15 px before the right edge
  // (the layout's right margin); OK stands right-aligned under them.
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  // Label and Box are references to the member pointers, so a call both creates the widgets and
  // stores them in the dialog. The buddy lets a mnemonic in the label's text move the focus to the
  // box.
  const auto addRow = [&](int Row, QLabel*& Label, const char* LabelName, QComboBox*& Box, const char* BoxName) {
    Label = new QLabel(this);
    Label->setObjectName(QLatin1String(LabelName));
    MakeBright(*Label);
    Box = new QComboBox(this);
    Box->setObjectName(QLatin1String(BoxName));
    Box->setMaxVisibleItems(20);
    Label->setBuddy(Box);
    grid->addWidget(Label, Row, 0);
    grid->addWidget(Box, Row, 1);
  };
  // Qt's default tab order follows creation, so the order of these calls is also the order in
  // which Tab visits the boxes.
  addRow(0, LblCountry, "LblCountry", CBCountries, "CBCountries");
  addRow(1, LblLanguage, "LblLanguage", CBLanguage, "CBLanguage");
  addRow(2, LblUnits, "LblUnits", CBUnits, "CBUnits");
  addRow(3, LblComponents, "LblComponents", CBComponents, "CBComponents");
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* okRow = new QHBoxLayout();
  okRow->addStretch(1);
  BtnOK = new QPushButton(this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setDefault(true);
  okRow->addWidget(BtnOK);
  layout->addLayout(okRow);
  // This stretch takes the spare height and so keeps the version and legal lines at the bottom.
  layout->addStretch(1);

  auto* versions = new QHBoxLayout();
  // With no spacing here, a gap between the two versions can come only from their texts.
  versions->setSpacing(0);
  LblProductVersion = new QLabel(this);
  LblProductVersion->setObjectName(QStringLiteral("LblProductVersion"));
  MakeBright(*LblProductVersion);
  LblDBVersion = new QLabel(this);
  LblDBVersion->setObjectName(QStringLiteral("LblDBVersion"));
  MakeBright(*LblDBVersion);
  // The database version starts right after the program version.
  versions->addWidget(LblProductVersion);
  versions->addWidget(LblDBVersion);
  versions->addStretch(1);
  layout->addLayout(versions);
  LblCopyright = new QLabel(this);
  LblCopyright->setObjectName(QStringLiteral("LblCopyright"));
  MakeBright(*LblCopyright);
  layout->addWidget(LblCopyright);
  LblEULA = new QLabel(this);
  LblEULA->setObjectName(QStringLiteral("LblEULA"));
  MakeBright(*LblEULA);
  layout->addWidget(LblEULA);

  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  // currentIndexChanged also fires for changes made in code: clearing a filled box reports -1 and
  // adding the first item reports 0. Without the guard a refill would pass these on as the user's
  // choice. The same holds for the three boxes below.
  connect(CBLanguage, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall)
      FPresenter.SelectLanguage(Index);
  });
  connect(CBCountries, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall)
      FPresenter.SelectCountry(Index);
  });
  connect(CBUnits, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall)
      FPresenter.SelectUnits(Index);
  });
  connect(CBComponents, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall)
      FPresenter.SelectComponents(Index);
  });
  // The callback captures this, which is sound because the presenter is a member and ends with the
  // dialog.
  FPresenter.OnRetranslate = [this] { retranslate(); };
  retranslate();
}

// Clearing, adding and selecting can each emit currentIndexChanged, so callers set FInternalCall
// first. An Index of -1 leaves the box without a selection.
void TFirstTimeSelectionDlg::FillCombo(QComboBox& Box, const std::vector<std::string>& Items, int Index) {
  Box.clear();
  for (const std::string& item : Items)
    Box.addItem(QText(item));
  Box.setCurrentIndex(Index);
}

void TFirstTimeSelectionDlg::FillSelectableItems(const std::vector<std::string>& ACountries,
                                                 const TStringList& ALanguages, const TStringList& AUnits,
                                                 const TStringList& AComponents, const std::string& SelCountry,
                                                 int IdxLanguage, int IdxUnits, int IdxComponent,
                                                 const TStringList& DFLangLocales) {
  // The fields are set one by one so that the product and database versions stored in FItems by
  // the setters survive and reach the presenter with the rest.
  FItems.Countries = ACountries;
  FItems.Languages = ALanguages;
  FItems.Locales = DFLangLocales;
  FItems.SelCountry = SelCountry;
  FItems.IdxLanguage = IdxLanguage;
  FItems.IdxUnits = IdxUnits;
  FItems.IdxComponent = IdxComponent;
  // The session's unit and application items are the same as the dialog's own, which follow the
  // language from here on.
  (void)AUnits;
  (void)AComponents;
  // The language list is filled here and not in retranslate, so a language change does not rebuild
  // the very box whose signal is being handled. The guard is lifted before retranslate, which sets
  // its own.
  FInternalCall = true;
  FPresenter.FillSelectableItems(FItems);
  std::vector<std::string> languages(FPresenter.Languages().begin(), FPresenter.Languages().end());
  FillCombo(*CBLanguage, languages, FPresenter.LanguageIndex());
  FInternalCall = false;
  retranslate();
}

void TFirstTimeSelectionDlg::retranslate() {
  LblWelcome->setText(QTr("Welcome to Frostplanner®2"));
  LblInitialSet1->setText(QTr("Please set your initial settings below. You can always change them later."));
  LblCountry->setText(QTr("Country:"));
  LblLanguage->setText(QTr("Language:"));
  LblUnits->setText(QTr("Units:"));
  LblComponents->setText(QTr("Applications:"));
  BtnOK->setText(QTr("OK"));
  // The licence is shown by the About menu's last command; the text names that menu as the menu
  // bar shows it.
  LblEULA->setText(QText(TrFormat("Please refer to legal notice and EULA under the %s menu", {fp::tr("About")})));
  LblCopyright->setText(QText(FPresenter.CopyrightText()));
  LblProductVersion->setText(QText(FPresenter.ProductVersionText()));
  LblDBVersion->setText(QText(FPresenter.DBVersionText()));
  // The earlier value is put back at the end instead of false, so a call made while a caller holds
  // the guard does not lift it too soon.
  const bool wasInternal = FInternalCall;
  FInternalCall = true;
  // The system data names the countries in English; the list names them in the chosen language.
  std::vector<std::string> countries;
  // The presenter's order is kept although the shown names differ: row 3 of the box must stay
  // entry 3 of Countries(), because SelectCountry receives the row. Sorting by translated name
  // here would select the wrong country.
  for (const std::string& country : FPresenter.Countries())
    countries.push_back(fp::ShownCountryName(country));
  FillCombo(*CBCountries, countries, FPresenter.CountryIndex());
  FillCombo(*CBUnits, FPresenter.UnitItems(), FPresenter.UnitIndex());
  FillCombo(*CBComponents, FPresenter.ComponentItems(), FPresenter.ComponentIndex());
  FInternalCall = wasInternal;
}

} // namespace fp
