#pragma once
// The "Ecodesign" tab of a selected condensing unit: the EU Ecodesign data sheet with its
// seasonal energy performance ratio, annual electricity consumption and rating points. A thin
// frame over TCCEcodesignPresenter.

#include <QWidget>

#include <memory>

#include "ui/compressor/UCCEcodesign.h"
#include "ui/foundation/CReportBands.h"

class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCellTableModel;
class TCondensingUnitModel;

class TFrameCCEcodesign : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCEcodesign(QWidget* Parent = nullptr);
  ~TFrameCCEcodesign() override;

  // Rates the unit and shows its sheet; true when the unit meets an Ecodesign tier. A unit
  // outside the Ecodesign region answers false and leaves the sheet as it was.
  bool UpdateEcodesign(TCondensingUnitModel* ACondUnit);
  // The sheet from the calculator's answers (the rating done elsewhere).
  bool ShowSheet(const TEcodesignSheetData& Data);
  // The sheet shown in the units in force.
  void RefreshUnits();
  // The band "Ecodesign": the whole sheet, on a new page with PageShift.
  void AddEcodesignData(TBaseReportBandList& BandList, bool PageShift) const;

  bool AddOther() const { return FPresenter.AddOther; }
  void SetAddOther(bool Value) { FPresenter.AddOther = Value; }
  TCCEcodesignPresenter& Presenter() { return FPresenter; }
  QTableView* SGEcoDesign() const { return FSGEcoDesign; }

private:
  void FitColumns();

  TCCEcodesignPresenter FPresenter;
  QTableView* FSGEcoDesign = nullptr;
  TCellTableModel* FModel = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
