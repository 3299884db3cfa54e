#pragma once
// The recently used projects: a list, most recent first, kept in a section of the program ini and
// shown as entries of the File menu's reopen item and of the open button's drop-down. A file is
// one entry however it was reached (its canonical path); names differing only in letter case are
// different files on this system.

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include <QMenu>

namespace fp {

struct TReopenItem {
  std::string FileName;
  std::string Params;
  bool operator==(const TReopenItem&) const = default;
};
using TReopenItemList = std::vector<TReopenItem>;

// One entry as the menus show it.
struct TReopenMenuEntry {
  std::string Caption;
  std::string Hint;
  TReopenItem Item;
};

// The absolute path of FileName with every link and "." or ".." resolved as far as the path
// exists; the rest is kept as written.
std::string CanonicalFileName(const std::string& FileName);

// What became of a reopened entry: opened (it moves to the front), missing (it leaves the list),
// or refused by the owner although it exists (a damaged file: the list stays as it is).
enum class TReopenOutcome { roOpened, roMissing, roRefused };

class TReopenMenu {
public:
  // The owner opens FileName and answers in OpenResult whether that worked.
  using TReopenEvent = std::function<void(const std::string& FileName, const std::string& Params, bool& OpenResult)>;
  // The same with the three outcomes; used instead of OnReopenClick when set.
  using TReopenOutcomeEvent = std::function<TReopenOutcome(const std::string& FileName, const std::string& Params)>;

  TReopenMenu() = default;
  TReopenMenu(const TReopenMenu&) = delete;
  TReopenMenu& operator=(const TReopenMenu&) = delete;

  const TReopenItemList& ReopenItemList() const { return FReopenItemList; }
  int Count() const { return static_cast<int>(FReopenItemList.size()); }

  // Puts the file first (an earlier entry of the same file and parameters goes), drops entries
  // beyond MaxReopen and writes the list. Ignored while a reopen click runs, with
  // RequireExistingFile for a file that does not exist, and for a name the ini cannot hold as it
  // is (a line break, blanks at either end).
  void AddReopenItem(const std::string& FileName, bool RequireExistingFile);
  void AddReopenItem(const std::string& FileName, const std::string& Params, bool RequireExistingFile);

  // A click on entry Index: the owner opens it; a file that opened moves to the front, one that
  // did not is removed.
  void ReopenClick(int Index);
  // The entries for the menus, in list order.
  std::vector<TReopenMenuEntry> MenuEntries() const;

  const std::string& IniFileName() const { return FIniFileName; }
  // Takes the name and loads the list from it.
  void SetIniFileName(const std::string& Value);
  const std::string& IniSection() const { return FIniSection; }
  void SetIniSection(const std::string& Value) { FIniSection = Value; }
  int MaxReopen() const { return FMaxReopen; }
  // Negative counts as 0; a longer list is cut at the end and written.
  void SetMaxReopen(int Value);
  bool ShowPath() const { return FShowPath; }
  void SetShowPath(bool Value);
  // Off (a settings folder that cannot be written): the ini is neither read nor written.
  bool LoadSaveSettings() const { return FLoadSaveSettings; }
  void SetLoadSaveSettings(bool Value) { FLoadSaveSettings = Value; }

  // Reads the section: "OpenCount" entries of "MenuPath<i>" and "MenuParam<i>", of which those
  // whose file still exists are kept. Only when the ini exists and LoadSaveSettings is on.
  void LoadFromIni();
  // Replaces the section by the list (through the ini's temporary file). Only with
  // LoadSaveSettings; an ini that cannot be read is left alone rather than overwritten.
  void SaveToIni() const;

  TReopenEvent OnReopenClick;
  TReopenOutcomeEvent OnReopen;
  // Told after every change of the entries or their captions (the menus rebuild).
  std::function<void()> OnChange;

private:
  void Changed();
  void ChangedAndSaved();

  TReopenItemList FReopenItemList;
  int FMaxReopen = 8;
  std::string FIniSection = "Reopen";
  std::string FIniFileName;
  bool FInternalCall = false;
  bool FShowPath = false;
  bool FLoadSaveSettings = true;
};

// The menus of a recent-files list: the File menu's reopen item and the open button's drop-down
// (either may be nullptr), rebuilt whenever the list changes; choosing an entry reopens it.
class TReopenMenuView : public QObject {
  Q_OBJECT
public:
  TReopenMenuView(TReopenMenu& Presenter, QMenu* ReopenMenu, QMenu* ButtonMenu, QObject* Parent = nullptr);
  ~TReopenMenuView() override;

  void Rebuild();

private:
  void Fill(QMenu* Menu, const std::vector<TReopenMenuEntry>& Entries);

  TReopenMenu& FPresenter;
  QPointer<QMenu> FReopenMenu;
  QPointer<QMenu> FButtonMenu;
};

} // namespace fp
