#pragma once
// The "Annual Walk-in Energy Factor (AWEF)" tab of a selected condensing unit: the statement
// that the unit is certified for walk-in coolers and its factor. A thin frame over
// TCCAWEFPresenter.

#include <QWidget>

#include <memory>

#include "ui/compressor/UCCEcodesign.h"
#include "ui/foundation/CReportBands.h"

class QLabel;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCondensingUnitModel;

class TFrameCCAWEF : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCAWEF(QWidget* Parent = nullptr);
  ~TFrameCCAWEF() override;

  // True when the AWEF rating applies to the unit; then rates it and shows its factor.
  bool UpdateAWEF(TCondensingUnitModel* ACondUnit);
  // The band "Annual Walk-in Energy Factor (AWEF)" with the two lines of text, on a new page
  // with PageShift.
  void AddAWEFData(TBaseReportBandList& BandList, bool PageShift) const;

  QLabel* LblAWEFCaption() const { return FLblAWEFCaption; }
  QLabel* LblAWEF() const { return FLblAWEF; }
  QTableView* SGAWEF() const { return FSGAWEF; }

private:
  TCCAWEFPresenter FPresenter;
  QWidget* FPanelAWEF = nullptr;
  QLabel* FLblAWEFCaption = nullptr;
  QLabel* FLblAWEF = nullptr;
  QTableView* FSGAWEF = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
