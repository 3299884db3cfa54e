#pragma once
// The two small forms the line screen opens below the button of a line position: the
// candidates of that position, from which one click picks another one (the mouse shows each
// candidate's name and trouble in the caption), and a valve station of the line with its type
// code, connection, module buttons and results. The valve-station form is also made without
// being shown, to read a station's modules for the report and the bill of materials.

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fp {

class TACComponent;
class TACComponentSelection;
class TACSelectionLine;
class TColumnHandlerList;
class TFrameQVZResultsGrid;
class TFrameSelectionGrid;
class TQVZValve;
class TSelectionGridItem;
enum class TSystemType;

// Opens Dialog below a line position whose cell's bottom-left corner is Below (global): sized to
// GridSize, at least MinimumHeight high, placed and kept on its screen by DetailsDialogGeometry.
void PlaceDetailsDialog(QWidget& Dialog, const QPoint& Below, const QSize& GridSize, int MinimumHeight);

class TLineCompDetailsGridDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int BottomPanelHeight = 38;

  // Columns: the result-column catalogue (none: the line screens' services).
  explicit TLineCompDetailsGridDlg(QWidget* Parent = nullptr, TColumnHandlerList* Columns = nullptr);

  // Binds the form to position LineIdx of SelectionLine (not owned) and marks its candidate.
  void SetupGrid(TACSelectionLine& SelectionLine, int LineIdx);
  int GridWidth() const;
  int GridHeight() const;
  int MinimumHeight() const;
  // Kept for the caller; the form does not show it.
  const std::string& TranslatedName() const { return FTranslatedName; }
  void SetTranslatedName(std::string Value) { FTranslatedName = std::move(Value); }
  // The position's candidate when the form was set up.
  int OrgIdx() const { return FOrgIdx; }

  TFrameSelectionGrid* SelectionGrid() const { return FSelectionGrid; }
  QPushButton* BtnCancel = nullptr;

public slots:
  // Cancel, Escape and closing the window all give the position its former candidate back.
  void reject() override;

private:
  void SelectionChanged();
  void UpdateDialogCaption(TACComponent* C);

  TFrameSelectionGrid* FSelectionGrid = nullptr;
  TACSelectionLine* FSelectionLine = nullptr;
  int FLineIdx = -1;
  int FOrgIdx = -1;
  std::string FTranslatedName;
  bool FClosing = false;
};

class TLineQVZDetailsGridDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int TopPanelHeight = 35;
  static constexpr int BottomPanelHeight = 38;

  explicit TLineQVZDetailsGridDlg(QWidget* Parent = nullptr, TColumnHandlerList* Columns = nullptr);

  // Shows the station selected in Selection (not owned) of a line of ALine's kind (ALine may be
  // none): its modules on the buttons, which only show them, its results and, for a line of
  // several items when asked, the line's totals.
  void DisplayValve(TACComponentSelection& Selection, TSystemType SystemType, TACSelectionLine* ALine,
                    bool ShowLineTotal);
  int GridWidth() const;
  int GridHeight() const;
  int MinimumHeight() const;
  // An input of the results grid was changed: the line screen recalculates when the form closes.
  bool HasChanged() const { return FHasChanged; }
  bool HideEdit() const { return FHideEdit; }
  void SetHideEdit(bool Value) { FHideEdit = Value; }
  TFrameQVZResultsGrid& ResultsGrid() const { return *FResultsGrid; }
  TQVZValve* Valve() const { return FValve; }

  QLabel* LblTypeCodeCaption = nullptr;
  QLabel* LblTypeString = nullptr;
  QLabel* LblCodeNumber = nullptr;
  QLabel* LblConnection = nullptr;
  QLineEdit* EditTypeCode = nullptr;
  QLineEdit* EditTypeString = nullptr;
  QLineEdit* EditCodeNumber = nullptr;
  QLineEdit* EditConnection = nullptr;
  QFrame* BevelTypeCode = nullptr;
  QFrame* BevelTypeString = nullptr;
  QFrame* BevelCodeNumber = nullptr;
  QPushButton* OKBtn = nullptr;

private:
  void ArrangeTopPanel();
  void GridPropertyChanged(int AIndex, double AValue, const TSelectionGridItem* GridItem);

  QWidget* FPanelTop = nullptr;
  TFrameQVZResultsGrid* FResultsGrid = nullptr;
  TQVZValve* FValve = nullptr;
  TACComponentSelection* FSelection = nullptr;
  bool FHasChanged = false;
  bool FHideEdit = false;
};

} // namespace fp
