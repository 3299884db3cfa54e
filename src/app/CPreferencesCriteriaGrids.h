#pragma once
// The default selection criteria of a preference set as six grids on the line-component page:
// for subcritical and for transcritical systems, per component row and line column, the
// criterion by which a new component selection picks its product, the target velocity and the
// target saturation-temperature drop. Velocities and drops are kept in SI and shown in the
// user's units; an entry is converted back when it is typed, so that a cell the user leaves
// alone is stored exactly as it was loaded. A velocity or drop that is not a number is stored as
// "not set" (-1), which makes the selection use its built-in value.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CDefaultSelectionValues.h"
#include "model/UCommonTypes.h"

class QWidget;

namespace fp {

class TUnitController;

class TSelectionCriteriaGrids {
public:
  enum TSystemKind { skSubcritical, skTranscritical };
  enum TGridKind { gkCriteria, gkVelocity, gkDrop };

  // Units (not owned) gives the display units; nullptr: the program's standard units.
  explicit TSelectionCriteriaGrids(TUnitController* Units);
  ~TSelectionCriteriaGrids();
  TSelectionCriteriaGrids(const TSelectionCriteriaGrids&) = delete;
  TSelectionCriteriaGrids& operator=(const TSelectionCriteriaGrids&) = delete;

  void LoadPreferences(const TDefaultSelectionValues& Values);
  // Every cell of both systems. A subcritical pipe or fitting cell the user changed goes also to
  // the connectors and stainless pipes and fittings that follow it; untouched, they keep their
  // own values, so that an unchanged table is stored as it was.
  void SavePreferences(TDefaultSelectionValues& Values) const;

  // Rows and columns with the fixed row 0 (line names) and column 0 (component names).
  static int RowCount(TSystemKind /*System*/) { return 16; }
  static int ColumnCount(TSystemKind System) { return System == skSubcritical ? 11 : 9; }
  static TLineType ColumnLineType(TSystemKind System, int Col);
  static int RowFunction(TSystemKind System, int Row);

  // What the cell shows.
  std::string Text(TSystemKind System, TGridKind Grid, int Row, int Col) const;
  // Whether the user may change the cell.
  bool Editable(TSystemKind System, TGridKind Grid, int Row, int Col) const;
  // The criteria the drop-down list of a criterion cell offers.
  std::vector<std::string> CriterionChoices(TSystemKind System, int Col) const;
  // The user's entry in an editable cell; false (nothing changed) for any other cell.
  bool SetText(TSystemKind System, TGridKind Grid, int Row, int Col, const std::string& Text);

  // "All velocities in [m/s]", and the drop header with its two units.
  std::string VelocityHeader() const;
  std::string DropHeader() const;

  // The page with the two system pages and their three grids each (owned by Parent).
  QWidget* CreateView(QWidget* Parent);

  // Told when the cells changed from inside (loading).
  std::function<void()> OnChanged;

private:
  struct TCell {
    TSelectionCriteria Criterion = TSelectionCriteria::scDefault;
    double Velocity = -1.0;  // m/s
    double Drop = -1.0;      // K/m for pipes, K otherwise
    bool Edited = false;     // the user changed the cell since loading
  };

  // The cell takes no criterion, velocity or drop of its own.
  static bool Applies(TSystemKind System, int Row, int Col);
  // Pipe rows keep their drop per metre.
  static bool PipeRow(TSystemKind System, int Row);
  TCell& Cell(TSystemKind System, int Row, int Col);
  const TCell& Cell(TSystemKind System, int Row, int Col) const;
  TUnitController& Units() const;

  TUnitController* FUnits;
  std::unique_ptr<TUnitController> FOwnUnits;
  std::array<std::vector<TCell>, 2> FCells;
};

} // namespace fp
