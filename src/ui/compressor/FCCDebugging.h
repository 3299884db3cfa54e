#pragma once
// The Debugging tab of the compressor details, for developers: dumps of the selected product and
// of the whole condensing-unit range into a text page (and the clipboard), the polynomial pages
// and the switch that rates condensing units as the first program generation. It is built only
// in a developer build; AddDebuggingTab adds it to the details where it is.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace fp {

class TCCComponent;
class TCCPerformanceDB;
class TDBCountryAndRegionList;
class TOperatingConditions;

class TFrameCCDebugging : public QWidget {
  Q_OBJECT
public:
  // The counts of DB on the label, the switch from the model settings.
  TFrameCCDebugging(const TCCPerformanceDB& DB, const TDBCountryAndRegionList& Regions, QWidget* Parent = nullptr);

  // The product the details show (nullptr: none) with the selection's conditions.
  void SetSelection(const TCCComponent* Product, const TOperatingConditions* OpCond);

  QWidget* Panel1 = nullptr;
  QPushButton* BtnDbgEES = nullptr;
  QPushButton* BtnDbgListDB = nullptr;
  QPushButton* BtnDbgCondUnitListGen = nullptr;
  QCheckBox* CBDbgCalculateAsFQ1 = nullptr;
  QCheckBox* CBDbgRGTInEcodesign = nullptr;
  QLabel* LblDbgNum = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QPlainTextEdit* MemoDbg = nullptr;
  // Filled by the details with the polynomial report pages.
  QTabWidget* PCPolyGrids = nullptr;
  QPlainTextEdit* MemoSelection = nullptr;

private:
  // Clears the text page, writes Lines, selects them all and copies them to the clipboard.
  void ShowText(const std::vector<std::string>& Lines);

  const TCCPerformanceDB& FDB;
  const TDBCountryAndRegionList& FRegions;
  const TCCComponent* FProduct = nullptr;
  const TOperatingConditions* FOpCond = nullptr;
};

// Adds the Debugging tab to the details' tabs in a developer build and answers it; the
// delivered build adds nothing and answers nullptr.
TFrameCCDebugging* AddDebuggingTab(QTabWidget& Details, const TCCPerformanceDB& DB,
                                   const TDBCountryAndRegionList& Regions);

} // namespace fp
