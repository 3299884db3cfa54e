#pragma once
// The "Performance details" of a compressor or condensing unit that runs with its economizer:
// a fixed P&I scheme and a fixed log p-h sketch of the economizer cycle on the left, and the
// table of its 17 state points in the engineer's units on the right. The details frame shows it
// in place of the standard state-point frame while the product's economizer is active.

#include <QImage>
#include <QWidget>

#include <memory>

#include "compressors/CCapacityStep.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"

class QLabel;
class QScrollArea;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCCComponent;
class TCCSelection;
class TCellTableModel;

// The names of the two drawings of the economizer cycle.
inline constexpr const char* EconomizerPIPicture = "PIEco";
inline constexpr const char* EconomizerLogPHPicture = "LogPHEco";

class TFrameSystemEcoLogPh : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSystemEcoLogPh(QWidget* Parent = nullptr);
  ~TFrameSystemEcoLogPh() override;

  // With a selection: shows the pictures and the table of ACCComp's economizer cycle, completed
  // with the properties of the selection's refrigerant wrapper (set to the product's
  // refrigerant first). Without one, the table and the pictures are hidden.
  void AddSystem(TCCSelection* Selection, TCCComponent* ACCComp);
  // Appends "System diagrams" (copies of the two pictures) and "State points" (the whole table,
  // on a new page with PageShift).
  void AddReportItems(TBaseReportBandList& BandList, bool PageShift);

  // ---- what the frame shows ----
  QScrollArea* SBLeft() const { return FSBLeft; }
  QWidget* PanelTable() const { return FPanelTable; }
  QTableView* SGStatePoints() const { return FSGStatePoints; }
  const TResultTable& StatePoints() const { return FStatePoints; }
  // The pictures as the report prints them; null before the first cycle was shown.
  QImage ImagePI() const;
  QImage ImageLogPH() const;
  TAdvSGExportToExcelMenu* SGExport() const { return FSGExport.get(); }

private:
  void ShowPictures();

  QScrollArea* FSBLeft = nullptr;
  QWidget* FPictureCanvas = nullptr;
  QLabel* FLabelPI = nullptr;
  QLabel* FLabelLogPH = nullptr;
  QWidget* FPanelTable = nullptr;
  QTableView* FSGStatePoints = nullptr;
  TCellTableModel* FModel = nullptr;
  bool FPicturesShown = false;
  TResultTable FStatePoints;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
