#pragma once
// The filter column of a condensing-unit selection: applications (universal, low and medium back
// pressure), refrigerants, power supply, a model from the tree or a code number, product ranges
// and versions, discontinued units, the sales regions, and the picture of the chosen range.

#include <memory>

#include "ui/compressor/FCCSelectionFilter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace fp {

class TCCPerformanceDB;

class TFrameCondensingUnitFilter : public TFrameCCSelectionFilter {
  Q_OBJECT
public:
  explicit TFrameCondensingUnitFilter(QWidget* Parent = nullptr);
  TFrameCondensingUnitFilter(const TCCPerformanceDB& DB, QWidget* Parent);
  ~TFrameCondensingUnitFilter() override;

  void InitFocus() override;
  bool Discontinued() const override { return FPresenter->Discontinued(); }
  TMinMaxPanel* MinMaxPanel() const override { return FMinMaxPanel; }
  TCondensingUnitFilterPresenter& Presenter() const override { return *FPresenter; }

  QCheckBox* CBUniversal() const { return FCBUniversal; }
  QCheckBox* CBLBP() const { return FCBLBP; }
  QCheckBox* CBMBP() const { return FCBMBP; }
  TCheckedComboBox* CBProductRange() const { return FCBProductRange; }
  TCheckedComboBox* CBProductVersion() const { return FCBProductVersion; }
  QComboBox* CBCodeNumber() const { return FCBCodeNumber; }
  QToolButton* BtnClearCodeNum() const { return FBtnClearCodeNum; }
  TCheckedComboBox* CBRegions() const { return FCBRegions; }

protected:
  void Refresh() override;
  QImage ProductPicture(int Index) const override;

private:
  void Build();
  void Connect();

  std::unique_ptr<TCondensingUnitFilterPresenter> FPresenter;
  QGroupBox* FGBApplication = nullptr;
  QCheckBox* FCBUniversal = nullptr;
  QCheckBox* FCBLBP = nullptr;
  QCheckBox* FCBMBP = nullptr;
  QLabel* FLblProductRange = nullptr;
  TCheckedComboBox* FCBProductRange = nullptr;
  QLabel* FLblProductVersion = nullptr;
  TCheckedComboBox* FCBProductVersion = nullptr;
  QLabel* FLblCodeNumber = nullptr;
  QComboBox* FCBCodeNumber = nullptr;
  QToolButton* FBtnClearCodeNum = nullptr;
  QGroupBox* FGBCountry = nullptr;
  TCheckedComboBox* FCBRegions = nullptr;
};

} // namespace fp
