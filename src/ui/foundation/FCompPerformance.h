#pragma once
// The "System details" of a line selection: a text block about the refrigeration system and one
// about the line, each headed by the line's errors or warnings, and one tab per line component
// on the caller's page control with that component's inlet and outlet states and its own text
// block. The line screens call AddPerformance after every recalculation and AddReportItems when
// the report is built.

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;

namespace fp {

class TACSelectionLine;
class TAdvSGExportToExcelMenu;
class TCellTableModel;
class TLine;
class TLineComponent;
class TRefrigerationSystem;

// The font of the result text blocks, whose "=" signs must stand in one column.
inline constexpr double ResultTextFontSize = 8.0;

// One calculated component: its text block above, its inlet/outlet table below.
class TFrameOneCompPerformance : public QWidget {
  Q_OBJECT
public:
  explicit TFrameOneCompPerformance(QWidget* Parent = nullptr);
  ~TFrameOneCompPerformance() override;

  // Fills table and text block from the component in its line (once; a new fill takes a new
  // frame).
  void FillComp(const TLine& ALine, TLineComponent& AComp);
  // One band headed "Component performance details: " + CompName with the text block as info
  // lines in its own font and the table under it.
  void AddReportItems(TBaseReportBandList& BandList, const std::string& CompName);

  QWidget* PanelMemo() const { return FPanelMemo; }
  QPlainTextEdit* MemoComp() const { return FMemoComp; }
  QSplitter* SplitterTop() const { return FSplitterTop; }
  QTableView* SGInOut() const { return FSGInOut; }
  const TResultTable& InOut() const { return FInOut; }
  const std::vector<std::string>& Lines() const { return FLines; }

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  QSplitter* FSplitterTop = nullptr;
  QWidget* FPanelMemo = nullptr;
  QPlainTextEdit* FMemoComp = nullptr;
  QTableView* FSGInOut = nullptr;
  TCellTableModel* FModel = nullptr;
  TResultTable FInOut;
  std::vector<std::string> FLines;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

// The page of one component on the caller's page control.
class TGridSheet : public QWidget {
  Q_OBJECT
public:
  explicit TGridSheet(QWidget* Parent = nullptr);

  TFrameOneCompPerformance* FrameOneComp = nullptr;
  // 1 marks the pages the summary made; pages with another tag belong to the caller.
  int Tag = 0;
};

class TFrameCompPerformance : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCompPerformance(QWidget* Parent = nullptr);
  // Takes its component pages off the page control.
  ~TFrameCompPerformance() override;

  // Rebuilds the component pages on APageControl (the caller's own pages keep their place) and
  // both text blocks from the selection's calculation line and its refrigeration system.
  void AddPerformance(QTabWidget* APageControl, TACSelectionLine& ASelectionLine);
  // The same for a line and system given directly; StationKv is the valve station's total flow
  // coefficient (SI), none for other selections.
  void AddPerformance(QTabWidget* APageControl, const TLine& ALine, TRefrigerationSystem& ASystem,
                      std::optional<double> StationKv);
  // The system and line blocks as bands, then each component page's band in page order.
  void AddReportItems(TBaseReportBandList& BandList);

  QLabel* PanelSysHeader() const { return FPanelSysHeader; }
  QLabel* PanelLineHeader() const { return FPanelLineHeader; }
  QPlainTextEdit* MemoSystem() const { return FMemoSystem; }
  QPlainTextEdit* MemoLine() const { return FMemoLine; }
  QWidget* PanelSystem() const { return FPanelSystem; }
  QTabWidget* PageControl() const { return FPageControl; }

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  void RemoveComponentPages();

  QWidget* FPanelClient = nullptr;
  QSplitter* FSplitterSystem = nullptr;
  QWidget* FPanelSystem = nullptr;
  QLabel* FPanelSysHeader = nullptr;
  QPlainTextEdit* FMemoSystem = nullptr;
  QWidget* FPanelLine = nullptr;
  QLabel* FPanelLineHeader = nullptr;
  QPlainTextEdit* FMemoLine = nullptr;
  QPointer<QTabWidget> FPageControl;
  std::vector<QPointer<TGridSheet>> FSheets;
};

// A read-only text block in the monospaced result font, without word wrap.
QPlainTextEdit* NewResultMemo(QWidget* Parent);
// Its lines as the report takes them.
std::vector<std::string> MemoLines(const QPlainTextEdit& Memo);

} // namespace fp
