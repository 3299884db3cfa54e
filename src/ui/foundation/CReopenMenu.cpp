#include "ui/foundation/CReopenMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CIniFile.h"

namespace fp {

namespace {

bool FileExists(const std::string& FileName) {
  std::error_code ec;
  return !FileName.empty() && std::filesystem::exists(FileName, ec);
}

// Whether the file holds the line "[Section]": an ini read drops a section without keys.
bool HasSectionLine(const std::string& FileName, const std::string& Section) {
  std::ifstream file(FileName);
  std::string line;
  while (std::getline(file, line))
    if (SameText(Trim(line), "[" + Section + "]"))
      return true;
  return false;
}

// The ini keeps one line per value and no blanks at its ends.
bool IniCanHold(const std::string& Text) {
  return Text.find_first_of("\r\n") == std::string::npos && Trim(Text) == Text;
}

// Clears a flag when the scope ends, also when an exception passes.
class TFlagGuard {
public:
  explicit TFlagGuard(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagGuard() { FFlag = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
  bool& FFlag;
};

} // namespace

std::string CanonicalFileName(const std::string& FileName) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(FileName, ec);
  if (ec)
    return FileName;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal().string() : canonical.string();
}

void TReopenMenu::AddReopenItem(const std::string& FileName, bool RequireExistingFile) {
  AddReopenItem(FileName, std::string(), RequireExistingFile);
}

void TReopenMenu::AddReopenItem(const std::string& FileName, const std::string& Params, bool RequireExistingFile) {
  if (FInternalCall || FileName.empty() || (RequireExistingFile && !FileExists(FileName)))
    return;
  const std::string canonical = CanonicalFileName(FileName);
  if (!IniCanHold(canonical) || !IniCanHold(Params))
    return;
  std::erase_if(FReopenItemList, [&](const TReopenItem& Item) {
    return CanonicalFileName(Item.FileName) == canonical && SameText(Item.Params, Params);
  });
  FReopenItemList.insert(FReopenItemList.begin(), TReopenItem{canonical, Params});
  if (Count() > FMaxReopen)
    FReopenItemList.resize(static_cast<std::size_t>(FMaxReopen));
  ChangedAndSaved();
}

void TReopenMenu::ReopenClick(int Index) {
  if (Index < 0 || Index >= Count())
    return;
  const TFlagGuard internal(FInternalCall);
  const TReopenItem item = FReopenItemList[static_cast<std::size_t>(Index)];
  TReopenOutcome outcome = TReopenOutcome::roOpened;
  if (OnReopen) {
    outcome = OnReopen(item.FileName, item.Params);
  } else if (OnReopenClick) {
    bool openResult = true;
    OnReopenClick(item.FileName, item.Params, openResult);
    outcome = openResult ? TReopenOutcome::roOpened : TReopenOutcome::roMissing;
  }
  // The owner may have changed the list meanwhile: the entry is looked up again.
  const auto hit = std::find(FReopenItemList.begin(), FReopenItemList.end(), item);
  if (hit == FReopenItemList.end() || outcome == TReopenOutcome::roRefused)
    return;
  if (outcome == TReopenOutcome::roMissing) {
    FReopenItemList.erase(hit);
    ChangedAndSaved();
  } else if (hit != FReopenItemList.begin()) {
    std::rotate(FReopenItemList.begin(), hit, hit + 1);
    ChangedAndSaved();
  }
}

std::vector<TReopenMenuEntry> TReopenMenu::MenuEntries() const {
  std::vector<TReopenMenuEntry> entries;
  for (const TReopenItem& item : FReopenItemList) {
    TReopenMenuEntry entry;
    entry.Caption = FShowPath ? item.FileName : std::filesystem::path(item.FileName).filename().string();
    entry.Hint = TrFormat("Open %s", {entry.Caption});
    entry.Item = item;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void TReopenMenu::SetIniFileName(const std::string& Value) {
  FIniFileName = Value;
  LoadFromIni();
}

void TReopenMenu::SetMaxReopen(int Value) {
  Value = std::max(Value, 0);
  if (Value == FMaxReopen)
    return;
  FMaxReopen = Value;
  if (Count() > FMaxReopen) {
    FReopenItemList.resize(static_cast<std::size_t>(FMaxReopen));
    ChangedAndSaved();
  }
}

void TReopenMenu::SetShowPath(bool Value) {
  if (Value == FShowPath)
    return;
  FShowPath = Value;
  Changed();
}

void TReopenMenu::LoadFromIni() {
  if (!FLoadSaveSettings || !FileExists(FIniFileName))
    return;
  FReopenItemList.clear();
  try {
    const TIniFile ini(FIniFileName);
    // A count beyond the keys the section holds cannot name more files.
    TStringList keys;
    ini.ReadSection(FIniSection, keys);
    const int stored = ini.ReadInteger(FIniSection, "OpenCount", 0);
    const int count = std::min(stored, keys.Count());
    int listed = 0;
    for (int i = 0; i < count; ++i) {
      const std::string index = std::to_string(i);
      listed += ini.ValueExists(FIniSection, "MenuPath" + index) ? 1 : 0;
      std::string fileName = ini.ReadString(FIniSection, "MenuPath" + index, "");
      if (FileExists(fileName))
        FReopenItemList.push_back({std::move(fileName), ini.ReadString(FIniSection, "MenuParam" + index, "")});
    }
    // The list is written whole, its count first: a section without its count, or with fewer
    // files than it counts, is a file cut short (a full disk, a copy broken off). Files that are
    // gone drop out without a word; a list lost to a cut is told.
    const bool countLost = ini.SectionExists(FIniSection) ? !ini.ValueExists(FIniSection, "OpenCount")
                                                          : HasSectionLine(FIniFileName, FIniSection);
    if (countLost || listed < stored)
      UserInteraction().Notify(
          TMessageKind::mkWarning, fp::tr("Recent projects"),
          TrFormat("The list of recent projects in %s was cut short: projects that were on it are missing from it.",
                   {FIniFileName}));
  } catch (const EIniFileError& e) {
    std::clog << "The recent projects could not be read: " << e.what() << '\n';
  }
  Changed();
}

void TReopenMenu::SaveToIni() const {
  if (!FLoadSaveSettings || FIniFileName.empty())
    return;
  try {
    TIniFile ini(FIniFileName);
    ini.EraseSection(FIniSection);
    ini.WriteInteger(FIniSection, "OpenCount", Count());
    for (int i = 0; i < Count(); ++i) {
      const TReopenItem& item = FReopenItemList[static_cast<std::size_t>(i)];
      ini.WriteString(FIniSection, "MenuParam" + std::to_string(i), item.Params);
      ini.WriteString(FIniSection, "MenuPath" + std::to_string(i), item.FileName);
    }
    ini.UpdateFile();
  } catch (const EFrostplannerError& e) {
    // The list is a convenience: the project itself is not touched by a failed write.
    std::clog << "The recent projects could not be written: " << e.what() << '\n';
  }
}

void TReopenMenu::Changed() {
  if (OnChange)
    OnChange();
}

void TReopenMenu::ChangedAndSaved() {
  Changed();
  SaveToIni();
}

TReopenMenuView::TReopenMenuView(TReopenMenu& Presenter, QMenu* ReopenMenu, QMenu* ButtonMenu, QObject* Parent)
    : QObject(Parent), FPresenter(Presenter), FReopenMenu(ReopenMenu), FButtonMenu(ButtonMenu) {
  FPresenter.OnChange = [this] { Rebuild(); };
  Rebuild();
}

TReopenMenuView::~TReopenMenuView() { FPresenter.OnChange = nullptr; }

void TReopenMenuView::Rebuild() {
  const std::vector<TReopenMenuEntry> entries = FPresenter.MenuEntries();
  Fill(FReopenMenu, entries);
  Fill(FButtonMenu, entries);
}

void TReopenMenuView::Fill(QMenu* Menu, const std::vector<TReopenMenuEntry>& Entries) {
  if (Menu == nullptr)
    return;
  // The list may change while one of its own entries is being chosen: old entries go later.
  for (QAction* action : Menu->actions()) {
    Menu->removeAction(action);
    if (action->parent() == Menu)
      action->deleteLater();
  }
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    // A "&" in a file name is shown, not taken as a shortcut mark.
    QString caption = QString::fromStdString(Entries[i].Caption);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = Menu->addAction(caption);
    action->setToolTip(QString::fromStdString(Entries[i].Hint));
    action->setStatusTip(action->toolTip());
    const int index = static_cast<int>(i);
    connect(action, &QAction::triggered, this, [this, index] { FPresenter.ReopenClick(index); });
  }
  Menu->setEnabled(!Entries.empty());
}

} // namespace fp
