#pragma once
// The selection page of a suction-line/liquid-line heat exchanger of a dry-expansion plant: the
// refrigerant, the plant's operating conditions and the exchanger family; every exchanger of the
// family rated on the plant's cycle below, the first one chosen, with its verdict and its code
// numbers.

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/CCollapsibleArea.h"
#include "ui/line/UInternalHXScreen.h"

class QComboBox;
class QLabel;
class QSplitter;
class QTabWidget;

namespace fp {

class TColumnHandlerList;
class TFrameACCodeNumbers;
class TFrameHolderResultGrid;
class TFrameOperatingConditions;
class TFrameProductFamilies;
class TSQLiteConnectionHandler;
class TMinMaxPanel;
class TUnitController;
class TVarnoltRefrigerantList;

// A caption of the exchanger's sketch in the shown language and the rectangle it is drawn in.
struct TSketchCaption {
  QString Text;
  QRectF Rect;
};
QFont ExchangerSketchFont();
std::vector<TSketchCaption> ExchangerSketchCaptions();

class TFrameNewInternalHX : public TSelectionFrame {
  Q_OBJECT
public:
  // Refrigerants: the session's refrigerants (not owned; none offers only the selection's own).
  // CodeNumbers: the code-number database (none: the line-component data module's, when there
  // is one). Units and Columns as on the other pages.
  TFrameNewInternalHX(QWidget* Parent, const TVarnoltRefrigerantList* Refrigerants, TUnitController* Units = nullptr,
                      TColumnHandlerList* Columns = nullptr, TSQLiteConnectionHandler* CodeNumbers = nullptr);
  ~TFrameNewInternalHX() override;

  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override;
  void RefreshRefrigerants() override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override;
  void GetBOM(TBomList& AList) override;

  TInternalHXScreen& Screen() { return *FScreen; }
  // The family list's change, a condition change and the refrigerant list's change.
  void FamilyChanged();
  void OpCondChanged();
  void RefrigerantChanged();
  // The code-number tab is shown (the family's products carry code numbers and there is a
  // code-number database).
  bool CodeNumbersShown() const;

  // The caption on top of the left column; its arrow folds the column away.
  TMinMaxPanel* PanelUsageTop = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  QLabel* ImageIHX = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;
  TFrameOperatingConditions* FOpCond = nullptr;
  QWidget* PanelOpCondParent = nullptr;
  TMinMaxPanel* MinMaxPanelOpCond = nullptr;
  QWidget* PanelSelectionParent = nullptr;
  QSplitter* SplitterSelectionDetail = nullptr;
  QWidget* PanelSelection = nullptr;
  QLabel* LblSelection = nullptr;
  QLabel* LblCodeNumber = nullptr;
  // Says that the preferences offer no exchanger for the refrigerant, in place of the results.
  QLabel* LblNothingOffered = nullptr;
  TFrameHolderResultGrid* SGResults = nullptr;
  // The details under the results (the code numbers), folding down to a bar.
  QWidget* PanelDetailsParent = nullptr;
  TMinMaxPanel* MinMaxPanelDetails = nullptr;
  QTabWidget* PCAdditional = nullptr;
  TFrameACCodeNumbers* FACCodeNumbers = nullptr;

private:
  void BuildControls(TSQLiteConnectionHandler* CodeNumbers);
  void FillRefrigerants(bool OnlyWithFamilies);
  void SelectRefrigerant(const std::string& RNum);
  std::string ComboRNum() const;
  void ReadOperatingConditions();
  void UpdateSystem();
  void SetOperatingConditions();
  // Step 1 of a refrigerant change: false when the property library refuses the combo's one.
  bool SwitchRefrigerant();
  void ChooseSearchedFamily();
  // Rates the family chosen on the conditions shown; the exchanger chosen stays chosen.
  void RateAgain();
  // Chooses the kept exchanger's family, or the first one, in the filled family list and searches
  // it; the kept exchanger is chosen again.
  void ChooseFamilyAndSearch();
  void ShowResults();
  void UpdateCodeNumbers();
  void AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture);
  void AddSelectionBand(TBaseReportBandList& BandList);

  const TVarnoltRefrigerantList* FRefrigerants = nullptr;
  TUnitController* FUnits = nullptr;
  std::unique_ptr<TInternalHXScreen> FScreen;
  bool FInternalCall = false;
  // The code-number tab is shown (the details area with it, folded or open).
  bool FCodeNumberTab = false;
  TDetailsFold FDetailsFold{false};
};

} // namespace fp
