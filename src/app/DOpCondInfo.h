#pragma once
// The operating-conditions overview: a tool window beside the main window that lists the
// conditions and main results of the selection in view, each in the user's units and in the
// three built-in unit sets side by side. The user may reorder the four value columns; the order
// is kept in the session and comes back at the next start.

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace fp {

class TAdvSGExportToExcelMenu;
class TFrostplannerSelection;
class TUnitController;
class TUnitConvSetList;

// Where the column order lives: entries 1..4, each a column kind (COpCondOverview.h).
struct TOverviewColumnStore {
  std::function<int(int Index)> Get;
  std::function<void(int Index, int Kind)> Set;
};

class TOpCondInfoDlg : public QDialog {
  Q_OBJECT
public:
  // Units and UnitSets must outlive the dialog.
  TOpCondInfoDlg(const TUnitController& Units, const TUnitConvSetList& UnitSets, TOverviewColumnStore Store,
                 QWidget* Parent = nullptr);
  // Writes the column order back into the store.
  ~TOpCondInfoDlg() override;

  // Refills the grid for Selection; nothing for none.
  void UpdateOpCond(const TFrostplannerSelection* Selection);
  // The window as wide as its columns.
  void AutoSizeWindow();
  // The kinds of the value columns in the order the user sees them.
  std::array<int, 4> ColumnOrder() const;
  // Writes ColumnOrder into the store.
  void StoreColumnOrder();
  TAdvSGExportToExcelMenu& ExportMenu() const { return *FSGExport; }

  QTableWidget* SGOpCond = nullptr;
  QPushButton* BtnCopy = nullptr;

private:
  void KeepNameColumnFirst();

  const TUnitController& FUnits;
  const TUnitConvSetList& FUnitSets;
  TOverviewColumnStore FStore;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  bool FStored = false;
};

} // namespace fp
