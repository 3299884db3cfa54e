/*
 * Keeps a preference set's choice between the built-in refrigerant equations and a REFPROP
 * library, and loads that library when such a set is stored. The page object holds the choice, the
 * folder and the flag for experimental refrigerants; the widget holds no state of its own, passes
 * input to the page's setters and redraws itself when the page reports a change through OnChanged.
 * LoadPreferences and SavePreferences copy between the set and the page. PreferencesStored reads
 * the set and not the page, so it has to run after SavePreferences, and it may switch both back to
 * the built-in equations.
 */
#include "app/CPreferencesEquationsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

#include "model/UUserInteraction.h"
#include "properties/CRefpropEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "ui/foundation/FolderDialog.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// A folder as the set keeps it: without a trailing delimiter (the root stays "/").
std::string WithoutTrailingDelimiter(std::string Folder) {
  // The size test keeps the root and makes an empty string pass through without back() being
  // called on it. "/opt/REFPROP//" becomes "/opt/REFPROP", and "/" stays "/".
  while (Folder.size() > 1 && Folder.back() == '/')
    Folder.pop_back();
  return Folder;
}

// Holds a reference to the page, so the page must outlive the widget. The controls belong to Qt
// through their parents and are not deleted here.
class TEquationsView final : public QWidget {
public:
  TEquationsView(TPreferencesEquationsPage& Page, QWidget* Parent) : QWidget(Parent), FPage(Page) {
    setObjectName(QStringLiteral("TSRefrigerantEquations"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Q(fp::tr("Refrigerant equations:")), this);
    group->setObjectName(QStringLiteral("GBRefrigerantEquations"));
    auto* groupLayout = new QVBoxLayout(group);
    FAserCom = new QRadioButton(Q(fp::tr("Use ASERCOM refrigerant equations (included in Frostplanner2)")), group);
    FAserCom->setObjectName(QStringLiteral("RBAserCom"));
    FRefProp = new QRadioButton(
        Q(fp::tr("Use NIST REFPROP refrigerant equations (requires REFPROP 9.0 or later to be installed)")), group);
    FRefProp->setObjectName(QStringLiteral("RBRefProp"));
    groupLayout->addWidget(FAserCom);
    groupLayout->addWidget(FRefProp);
    auto* folderRow = new QHBoxLayout();
    folderRow->setContentsMargins(20, 0, 0, 0);
    // The file name goes in after the translation, so that the text looked up stays the same
    // whatever the library is called.
    FLabel = new QLabel(Q(ReplaceAll(fp::tr("Path to %s:"), "%s", RefpropLibraryFileName)), group);
    FLabel->setObjectName(QStringLiteral("LblRefProp"));
    FFolder = new QLineEdit(group);
    FFolder->setObjectName(QStringLiteral("EditRefProp"));
    FBrowse = new QPushButton(Q(fp::tr("Browse...")), group);
    FBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    FLabel->setBuddy(FFolder);
    folderRow->addWidget(FLabel);
    folderRow->addWidget(FFolder, 1);
    folderRow->addWidget(FBrowse);
    groupLayout->addLayout(folderRow);
    FExperimental = new QCheckBox(
        Q(fp::tr("Allow refrigerants not covered by \"Products and Refrigerants Overview\" (see the Tools menu)")), group);
    FExperimental->setObjectName(QStringLiteral("CBAllowExperimentalRefrig"));
    auto* experimentalRow = new QHBoxLayout();
    experimentalRow->setContentsMargins(20, 0, 0, 0);
    experimentalRow->addWidget(FExperimental);
    groupLayout->addLayout(experimentalRow);
    auto* note = new QLabel(Q(fp::tr("Note: Using RefProp will slow down selections and calculations considerably")), group);
    note->setObjectName(QStringLiteral("LblRefPropNote"));
    note->setWordWrap(true);
    groupLayout->addSpacing(8);
    groupLayout->addWidget(note);
    auto* warning = new QLabel(
        Q(fp::tr("Warning: changing the refrigerant equation set can make your current selections - if any - invalid. "
             "It is advised to save your work and start a new project before changing the equation set.")),
        group);
    warning->setObjectName(QStringLiteral("MemoRefrigerantWarning"));
    warning->setWordWrap(true);
    groupLayout->addWidget(warning);
    layout->addWidget(group);
    layout->addStretch(1);

    // One connection serves both radio buttons: they share a parent and exclude each other, so
    // choosing the ASERCOM button toggles this one off and reports false.
    connect(FRefProp, &QRadioButton::toggled, this, [this](bool Checked) {
      if (!FInternalCall)
        FPage.SetRefpropChosen(Checked);
    });
    // textEdited fires for typing but not for setText(). SetRefpropFolder() stores the text
    // without reporting a change, so no refresh runs while the user types, and the folder may be
    // incomplete at this point.
    connect(FFolder, &QLineEdit::textEdited, this, [this](const QString& Text) {
      if (!FInternalCall)
        FPage.SetRefpropFolder(Text.toStdString());
    });
    connect(FExperimental, &QCheckBox::toggled, this, [this](bool Checked) {
      if (!FInternalCall)
        FPage.SetAllowExperimentalRefrig(Checked);
    });
    connect(FBrowse, &QPushButton::clicked, this, [this] {
      TFolderDialog dialog(this);
      dialog.Caption = Q(fp::tr("REFPROP folder"));
      dialog.Directory = Q(FPage.BrowseStartFolder());
      if (dialog.Execute())
        FPage.FolderChosen(dialog.Directory.toStdString());
    });
    // Set last, because Refresh() uses all the controls without testing them for null. The direct
    // call fills them with what the page holds already.
    FPage.OnChanged = [this] { Refresh(); };
    Refresh();
  }

private:
  // Checking a button or box from here emits the same toggled signal as a click. FInternalCall
  // keeps that from reaching the setters, where SetRefpropChosen() would report a change and start
  // another refresh.
  void Refresh() {
    FInternalCall = true;
    FAserCom->setChecked(!FPage.RefpropChosen());
    FRefProp->setChecked(FPage.RefpropChosen());
    // setText() moves the cursor to the end and drops the undo history, so it is skipped when the
    // edit shows the right folder already.
    if (FFolder->text().toStdString() != FPage.RefpropFolder())
      FFolder->setText(Q(FPage.RefpropFolder()));
    FExperimental->setChecked(FPage.AllowExperimentalRefrig());
    for (QWidget* control : std::initializer_list<QWidget*>{FLabel, FFolder, FBrowse, FExperimental})
      control->setEnabled(FPage.RefpropControlsEnabled());
    FInternalCall = false;
  }

  TPreferencesEquationsPage& FPage;
  QRadioButton* FAserCom = nullptr;
  QRadioButton* FRefProp = nullptr;
  QLabel* FLabel = nullptr;
  QLineEdit* FFolder = nullptr;
  QPushButton* FBrowse = nullptr;
  QCheckBox* FExperimental = nullptr;
  bool FInternalCall = false;
};

} // namespace

TPreferencesEquationsPage::TPreferencesEquationsPage(const TPreferencesPageContext& Context) : FContext(Context) {
  // A program folder "/opt/fp" gives the suggestion "/opt/fp/REFPROP". Without the library there,
  // the folder stays empty until a set or the user names one.
  if (!FContext.ProgramFolder.empty()) {
    const std::string suggestion = WithoutTrailingDelimiter(IncludeTrailingPathDelimiter(FContext.ProgramFolder) + "REFPROP");
    if (FolderHasLibrary(suggestion))
      FRefpropFolder = suggestion;
  }
}

std::string TPreferencesEquationsPage::Caption() const { return fp::tr("Refrigerant equations"); }

bool TPreferencesEquationsPage::FolderHasLibrary(const std::string& Folder) {
  if (Folder.empty())
    return false;
  // With the error_code argument a missing or unreadable folder gives false instead of an
  // exception.
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(Folder) / RefpropLibraryFileName, error);
}

// The choice of REFPROP is taken over even when the stored folder is not, so the page can show
// REFPROP chosen with another folder or none. Changed() comes after all three fields are set, so
// that the view does not show half of the old set.
void TPreferencesEquationsPage::LoadPreferences(const TPreferences& Set) {
  FRefpropChosen = Set.FRefrigerantEquationSet == TRefrigerantEquationSet::resREFPROP;
  // A stored folder that lost its library leaves the edit as it was (the program's own folder
  // when it has one).
  if (FolderHasLibrary(Set.FRefpropPath))
    FRefpropFolder = Set.FRefpropPath;
  FAllowExperimentalRefrig = Set.FAllowExperimentalRefrig;
  Changed();
}

// The folder is stored whether or not REFPROP is chosen, so it survives a switch to the built-in
// equations. Blanks go before delimiters: "/opt/REFPROP/ " is first trimmed to "/opt/REFPROP/" and
// then loses its slash. The folder is not checked for the library here.
void TPreferencesEquationsPage::SavePreferences(TPreferences& Set) const {
  Set.FRefrigerantEquationSet =
      FRefpropChosen ? TRefrigerantEquationSet::resREFPROP : TRefrigerantEquationSet::resASEREP;
  Set.FRefpropPath = WithoutTrailingDelimiter(Trim(FRefpropFolder));
  Set.FAllowExperimentalRefrig = FAllowExperimentalRefrig;
}

void TPreferencesEquationsPage::PreferencesStored(TPreferences& Set) {
  if (Set.FRefrigerantEquationSet != TRefrigerantEquationSet::resREFPROP)
    return;
  // Must come before LoadEquations() and the switch of the equation set below, since neither is
  // handed a path.
  RefpropPath() = Set.FRefpropPath;
  // The service of the page's context has priority; the program-wide wrapper list stands in when
  // the context names none.
  TRefrigWrapperList& service = FContext.Service != nullptr ? *FContext.Service : GetRefrigWrapperList();
  TRefrigerantEquations& refprop = service.RefpropEquations();
  // The calculator binds its library once; a folder corrected since then is bound now.
  if (auto* library = dynamic_cast<TRefpropEquations*>(&refprop))
    if (!library->Loaded() ||
        library->DllFileName() != IncludeTrailingPathDelimiter(Set.FRefpropPath) + RefpropLibraryFileName)
      library->LoadEquations();
  service.SetRefrigerantEquationSet(TRefrigerantEquationSet::resREFPROP);
  // Without any wrapper registered the service cannot fall back by itself: the calculator's own
  // state decides as well.
  if (service.GetRefrigerantEquationSet() == TRefrigerantEquationSet::resREFPROP && refprop.Loaded())
    return;
  std::string text = fp::tr("NIST REFPROP refrigerant equations could not be loaded.") + "\n" +
                     fp::tr("ASERCOM refrigerant equations are used instead.");
  if (const std::string last = Trim(refprop.LastErrStr()); !last.empty())
    text += "\n\n" + fp::tr("Last error message from REFPROP was:") + "\n" + last;
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), text);
  // Set and page are changed together, so that the caller's set and the radio buttons agree after
  // the fallback. The folder stays in both, ready for another try.
  Set.FRefrigerantEquationSet = TRefrigerantEquationSet::resASEREP;
  FRefpropChosen = false;
  Changed();
}

QWidget* TPreferencesEquationsPage::CreateView(QWidget* Parent) { return new TEquationsView(*this, Parent); }

void TPreferencesEquationsPage::SetRefpropChosen(bool Value) {
  FRefpropChosen = Value;
  Changed();
}

// A half-typed or deleted folder falls through to the program folder, which may itself be empty.
// The error_code keeps a bad path from throwing.
std::string TPreferencesEquationsPage::BrowseStartFolder() const {
  std::error_code error;
  if (!FRefpropFolder.empty() && std::filesystem::is_directory(FRefpropFolder, error))
    return FRefpropFolder;
  return FContext.ProgramFolder;
}

// An accepted folder reaches the edit through Changed(), which runs in both branches; a refused
// one leaves FRefpropFolder untouched.
void TPreferencesEquationsPage::FolderChosen(const std::string& Folder) {
  if (FolderHasLibrary(Folder)) {
    FRefpropFolder = WithoutTrailingDelimiter(Folder);
  } else {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             ReplaceAll(fp::tr("Selected folder does not contain %s"), "%s",
                                        "\"" + std::string(RefpropLibraryFileName) + "\""));
  }
  Changed();
}

} // namespace fp
