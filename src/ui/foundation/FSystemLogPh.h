#pragma once
// The "System diagram" of a selection: the P&I picture and the log p-h picture of its system
// type, the mass flows of the cycle and the table of its state points in the engineer's units.
// The selection screens call AddSystem after every recalculation and AddReportItems when the
// report is built; the frame keeps no cycle data of its own between the two.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"
#include "ui/foundation/UStatePoints.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCellTableModel;
class TLabeledNumericalLabel;
class TRefrigerationSystem;

// The drawing of that name ("PIOne", "LogPHTrans" ...) at its designed size, sharp at
// DevicePixelRatio; a null picture for an unknown name.
QImage SystemDiagramPicture(const std::string& Name, qreal DevicePixelRatio = 1.0);
// Whether the drawing of that name was drawn already at DevicePixelRatio with its labels in the
// language of the moment (the screens and the report share each drawing once drawn).
bool SystemDiagramDrawn(const std::string& Name, qreal DevicePixelRatio);
// The same drawing as the pixmap a screen shows; every screen is given the one copy.
QPixmap SystemDiagramPixmap(const std::string& Name, qreal DevicePixelRatio = 1.0);
// The report band "System diagrams" with the P&I and the log p-h picture side by side.
std::unique_ptr<TAdvSGBand> SystemDiagramsBand(const QImage& PI, const QImage& LogPH);

// The white scroll box of the two pictures, with its canvas and the two picture labels on it.
QScrollArea* NewSystemPictureBox(QWidget* Parent, QWidget*& Canvas, QLabel*& LabelPI, QLabel*& LabelLogPH);
// Shows the drawings Names in their labels on Canvas inside Box, placed as
// LayOutSystemPictures says.
void ShowSystemDiagramPictures(const TSystemPictureNames& Names, QScrollArea& Box, QWidget& Canvas, QLabel& LabelPI,
                               QLabel& LabelLogPH);
// The drawing Name as the report prints it: at its designed size, three pixels to the unit to keep
// it sharp on paper. Nine times the pixels of the screen's: drawn when a report first asks for it,
// not with the screen that shows the drawing.
QImage PrintedSystemDiagram(const std::string& Name);

class TFrameSystemLogPh : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSystemLogPh(QWidget* Parent = nullptr);
  ~TFrameSystemLogPh() override;

  // Shows the system's pictures, mass flows and state points; ShowTDisc false blanks the
  // estimated discharge state of a subcritical table (the compressor screen passes whether its
  // compressor is free of errors). Without a system both halves are hidden and the table keeps
  // what it showed.
  void AddSystem(const TRefrigerationSystem* ASystem, bool ShowTDisc);
  // Appends the bands "System diagrams" (the two pictures shown), "Mass flows" and "State points"
  // (on a new page with PageShift).
  void AddReportItems(TBaseReportBandList& BandList, bool PageShift);

  // ---- what the frame shows ----
  QScrollArea* SBLeft() const { return FSBLeft; }
  QLabel* LabelPI() const { return FLabelPI; }
  QLabel* LabelLogPH() const { return FLabelLogPH; }
  QWidget* PanelTable() const { return FPanelTable; }
  QWidget* PanelMassFlows() const { return FPanelMassFlows; }
  QWidget* PanelMassFlowsTC() const { return FPanelMassFlowsTC; }
  QTableView* SGStatePoints() const { return FSGStatePoints; }
  const TResultTable& StatePoints() const { return FStatePoints; }
  // The names of the pair shown, and their pictures as the report prints them (null pictures
  // before the first system).
  const TSystemPictureNames& PictureNames() const { return FPictureNames; }
  QImage ImagePI() const;
  QImage ImageLogPH() const;
  // The value label of a mass-flow row and whether its row is shown.
  TLabeledNumericalLabel* MassFlowLabel(TMassFlowRow Row) const;
  bool MassFlowRowShown(TMassFlowRow Row) const;
  TAdvSGExportToExcelMenu* SGExport() const { return FSGExport.get(); }

private:
  struct TMassFlowWidgets {
    TMassFlowRow Row;
    QLabel* Caption = nullptr;
    TLabeledNumericalLabel* Value = nullptr;
    bool Shown = false;
  };

  void ShowSystemPictures(const TRefrigerationSystem& System);
  void FillStatePoints(const TRefrigerationSystem& System);
  TMassFlowWidgets* Widgets(TMassFlowRow Row);
  const TMassFlowWidgets* Widgets(TMassFlowRow Row) const;
  QWidget* NewMassFlowPanel(const std::vector<std::pair<TMassFlowRow, const char*>>& Rows);

  QScrollArea* FSBLeft = nullptr;
  QWidget* FPictureCanvas = nullptr;
  QLabel* FLabelPI = nullptr;
  QLabel* FLabelLogPH = nullptr;
  QWidget* FPanelTable = nullptr;
  QWidget* FPanelMassFlowsTC = nullptr;
  QWidget* FPanelMassFlows = nullptr;
  QTableView* FSGStatePoints = nullptr;
  TCellTableModel* FModel = nullptr;
  std::vector<TMassFlowWidgets> FMassFlows;

  TSystemPictureNames FPictureNames;
  bool FShowTDisc = true;
  TMassFlowPanel FMassFlowPanel;
  TResultTable FStatePoints;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
