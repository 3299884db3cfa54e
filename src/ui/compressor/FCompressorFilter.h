#pragma once
// The filter column of a compressor selection: applications (refrigeration at low and medium
// temperature, heating, air conditioning), refrigerants, power supply, reciprocating and scroll
// compressors at fixed or variable speed, a model from the tree, manifolded and discontinued
// products, and the picture of the chosen compressor types.

#include <memory>

#include "ui/compressor/FCCSelectionFilter.h"

class QCheckBox;
class QGroupBox;

namespace fp {

class TCCPerformanceDB;

class TFrameCompressorFilter : public TFrameCCSelectionFilter {
  Q_OBJECT
public:
  // DB: the compressor database whose refrigerants and power codes are offered (the process-wide
  // one unless a test brings its own).
  explicit TFrameCompressorFilter(QWidget* Parent = nullptr);
  TFrameCompressorFilter(const TCCPerformanceDB& DB, QWidget* Parent);
  ~TFrameCompressorFilter() override;

  void InitFocus() override;
  bool Discontinued() const override { return FPresenter->Discontinued(); }
  TMinMaxPanel* MinMaxPanel() const override { return FMinMaxPanel; }
  TCompressorFilterPresenter& Presenter() const override { return *FPresenter; }

  QCheckBox* CBRefrigeration() const { return FCBRefrigeration; }
  QCheckBox* CBRefrigerationLT() const { return FCBRefrigerationLT; }
  QCheckBox* CBRefrigerationMT() const { return FCBRefrigerationMT; }
  QCheckBox* CBHeating() const { return FCBHeating; }
  QCheckBox* CBAC() const { return FCBAC; }
  QCheckBox* CBRecip() const { return FCBRecip; }
  QCheckBox* CBRecipFix() const { return FCBRecipFix; }
  QCheckBox* CBRecipVar() const { return FCBRecipVar; }
  QCheckBox* CBScroll() const { return FCBScroll; }
  QCheckBox* CBScrollFix() const { return FCBScrollFix; }
  QCheckBox* CBScrollVar() const { return FCBScrollVar; }
  QCheckBox* CBManifold() const { return FCBManifold; }

protected:
  void Refresh() override;
  QImage ProductPicture(int Index) const override;
  std::vector<QIcon> TreeIcons() const override;

private:
  void Build();
  void Connect();

  std::unique_ptr<TCompressorFilterPresenter> FPresenter;
  QGroupBox* FGBApplication = nullptr;
  QCheckBox* FCBRefrigeration = nullptr;
  QCheckBox* FCBRefrigerationLT = nullptr;
  QCheckBox* FCBRefrigerationMT = nullptr;
  QCheckBox* FCBHeating = nullptr;
  QCheckBox* FCBAC = nullptr;
  QGroupBox* FGBCompressorTypes = nullptr;
  QCheckBox* FCBRecip = nullptr;
  QCheckBox* FCBRecipFix = nullptr;
  QCheckBox* FCBRecipVar = nullptr;
  QCheckBox* FCBScroll = nullptr;
  QCheckBox* FCBScrollFix = nullptr;
  QCheckBox* FCBScrollVar = nullptr;
  QCheckBox* FCBManifold = nullptr;
};

} // namespace fp
