#pragma once
// The quick selection of the valve-station page: the catalogue's quick-select stations for the
// page's line, rated at its conditions for one connection standard, with their pressure drop or
// expansion load; rows with warnings in red with the warnings as the result cell's tooltip, the
// application-code groups in two greens. A double click takes the station. The batch export
// behind the hidden "Calculate for max cap" button writes the quick-select stations' largest
// capacities to files. What is listed is decided by TQVZQuickSelectionPresenter.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/station/UQVZQuickSelection.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TQVZQuickModel;

class TFrameQVZQuickSelection : public QWidget {
  Q_OBJECT
public:
  explicit TFrameQVZQuickSelection(QWidget* Parent = nullptr);
  ~TFrameQVZQuickSelection() override;

  // The page whose rating builds the candidates (not owned).
  void SetBaseFrame(IQVZCandidateRating* Rating) { FPresenter.SetRating(Rating); }
  // Rebuilds the list for the page's line; the line is copied, never changed.
  void UpdateSelection(TACSelectionLine* Line) { FPresenter.UpdateSelection(Line); }
  static bool HasQuickSelection(const TACSelectionLine* Line) {
    return TQVZQuickSelectionPresenter::HasQuickSelection(Line);
  }
  // The station of the selected row; nullptr without one.
  const TQVZDBPredefined* PreDefSelected() const;
  TQVZQuickSelectionPresenter& Presenter() { return FPresenter; }

  // A double click in the list.
  std::function<void()> OnSelected;
  // The result folder of the batch export; none when the user cancels. The default asks with the
  // folder dialog. Tests answer.
  std::function<std::optional<std::string>()> ChooseResultFolder;

  // The batch export (the hidden button's command).
  void BtnAllQuickClick();

  // ---- controls ----
  QLabel* LblCaption = nullptr;
  QRadioButton* RBDINENButtWeld = nullptr;
  QRadioButton* RBStainlessDINENButtWeld = nullptr;
  QRadioButton* RBAnsiSocketWeld = nullptr;
  QPushButton* BtnAllQuick = nullptr;
  QLabel* LblProgress = nullptr;
  QTableView* SGResults = nullptr;
  QButtonGroup* Standards = nullptr;

  // Shows the listed stations in the units of the moment, keeping rows and selection.
  void RefreshUnits();
  // Another preference set: the connection standard becomes the one a list made now starts
  // with, as the list of the project reopened under that set does. A standard chosen by hand
  // stays as long as the set's own does not change. The list itself is rebuilt by the next
  // UpdateSelection.
  void FollowPreferences();

private:
  void SyncFromPresenter();
  void UpdateSelectionColor();

  TQVZQuickSelectionPresenter FPresenter;
  TQVZQuickModel* FModel = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  bool FInternalCall = false;
  // The standard the preference set in force gave the list.
  TQVZConnectionStandard FStandardOfSet = TQVZConnectionStandard::csDINENButtWeld;
};

} // namespace fp
