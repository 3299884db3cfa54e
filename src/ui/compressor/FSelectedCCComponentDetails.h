#pragma once
// The detail tabs of the compressor or condensing unit chosen on the compressor page: its
// performance tables and charts, its envelope with the operating point, and the state points of
// the cycle it really runs. The page refreshes the tabs after every change of product or
// conditions; a tab is computed when it is shown (the others when they are shown next or when
// the report needs them). The frame adds the product's report pages and its bill-of-materials
// line.

#include <QWidget>

#include <string>
#include <vector>

#include "ui/compressor/UCCDetails.h"
#include "ui/foundation/CReportBands.h"

class QTabWidget;

namespace fp {

class TBomList;
class TCCSelection;
class TFrameCCAWEF;
class TFrameCCCodeNumber;
class TFrameCCEcodesign;
class TFrameCCDebugging;
class TFrameCCPerformance;
class TFrameDrawEnvelope;
class TFrameSystemEcoLogPh;
class TFrameSystemLogPh;
class TFrostplannerSelection;
class TRefrigerationSystem;
class TReportItemList;
class TUnitController;

// A report item of the selection under Caption; the user's Included choice of an item of the same
// caption (case ignored) in OldList wins over AIncluded.
void AddCCReportItem(TFrostplannerSelection& ASelection, const TReportItemList& OldList, const std::string& Caption,
                     bool AVisible, bool AIncluded);

class TFrameSelectedCCComponentDetails : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSelectedCCComponentDetails(TUnitController* Units, QWidget* Parent = nullptr);
  ~TFrameSelectedCCComponentDetails() override;

  void InitFrame(TFrostplannerSelection* ASelection);
  // Refreshes the tabs for the selection's chosen product; nothing without one.
  void UpdatePerformance(TRefrigerationSystem& ARefSystem, bool IncDiscontinued);
  // Shows the tabs in the units of a new unit set: the state points of the cycle as they were
  // calculated, the Ecodesign sheet as it was rated, the curves and the envelope of the chosen product drawn anew when their tab is
  // next in view.
  void RefreshUnits();
  // One report item per performance quantity, after the page's fixed ones.
  void UpdateReportPages(const TReportItemList& OldList);
  void UpdateVisibleReportItems(int NReportPages);
  void AddSysPerformanceReportItems(TBaseReportBandList& BandList, bool PageShift);
  void AddCodeNumReportItems(TBaseReportBandList& BandList);
  void AddEnvelopeReportItems(TBaseReportBandList& BandList);
  void AddTechDataReportItems(TBaseReportBandList& BandList, bool PageShift);
  void AddECOReportItems(TBaseReportBandList& BandList, bool PageShift);
  void AddAWEFReportItems(TBaseReportBandList& BandList, bool PageShift);
  void AddCCPerformanceReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd,
                                   int NReportPages);
  void AddPolynomalsReportItems(TBaseReportBandList& BandList, bool PageShift);
  // The product line under SelHeader with the chosen code number (the model's first one when
  // there is no code-number database), then the spare parts picked, each indented by four blanks.
  void GetBOM(const std::string& SelHeader, TBomList& AList);
  bool HasEcodesign() const;
  bool HasAWEF() const;
  bool HasPagesVisible() const;
  void ResizeFrames();

  QTabWidget* PCAdditional() const { return FPCAdditional; }
  QWidget* TSPerformance() const { return FTSPerformance; }
  QWidget* TSEnvelope() const { return FTSEnvelope; }
  QWidget* TSPerformanceDetails() const { return FTSPerformanceDetails; }
  TFrameCCPerformance* CCPerformance() const { return FCCPerformance; }
  TFrameDrawEnvelope* DrawEnvelope() const { return FDrawEnvelope; }
  TFrameSystemLogPh* SystemPerformance() const { return FSystemPerformance; }
  QWidget* TSCodeNumber() const { return FTSCodeNumber; }
  // The regulatory tabs of a condensing unit; nullptr until the frame is given one.
  QWidget* TSEcoDesign() const { return FTSEcoDesign; }
  QWidget* TSAWEF() const { return FTSAWEF; }
  TFrameSystemEcoLogPh* SystemEcoPerformance() const { return FSystemEcoPerformance; }
  TFrameCCCodeNumber* CCCodeNumber() const { return FCCCodeNumber; }
  TFrameCCEcodesign* EcoDesign() const { return FEcoDesign; }
  TFrameCCAWEF* AWEF() const { return FAWEF; }
  // The developers' tab; nullptr in the delivered build, which has none.
  TFrameCCDebugging* TSDebugging() const { return FTSDebugging; }
  // Whether a tab waits for its next showing to be computed.
  bool TabPending(const QWidget* Tab) const;

private:
  enum TTab { tPerformance, tEnvelope, tPerformanceDetails, TabCount };
  void PCAdditionalChange();
  // The Ecodesign and AWEF tabs, made for the first condensing unit: a compressor never has them.
  void MakeRegulatoryTabs();
  // Computes the tab when the last refresh left it waiting.
  void UpdateTab(TTab Tab);
  // The state points of the chosen product C, its cycle calculated first when Calculate.
  void ShowDetailsCycle(TCCComponent& C, bool Calculate);

  TCCSelection* FCCSelection = nullptr;
  TRefrigerationSystem* FRefSystem = nullptr;
  bool FIncDiscontinued = false;
  bool FPending[TabCount] = {false, false, false};
  // The coefficient grids the polynomial report pages print; they live until the next report.
  std::vector<TPolynomialPage> FPolyPages;

  TFrameSystemLogPh* FSystemPerformance = nullptr;
  TFrameSystemEcoLogPh* FSystemEcoPerformance = nullptr;
  TFrameCCPerformance* FCCPerformance = nullptr;
  TFrameDrawEnvelope* FDrawEnvelope = nullptr;
  TFrameCCEcodesign* FEcoDesign = nullptr;
  TFrameCCAWEF* FAWEF = nullptr;
  TFrameCCCodeNumber* FCCCodeNumber = nullptr;
  QTabWidget* FPCAdditional = nullptr;
  QWidget* FTSPerformance = nullptr;
  QWidget* FTSEnvelope = nullptr;
  QWidget* FTSPerformanceDetails = nullptr;
  QWidget* FTSCodeNumber = nullptr;
  QWidget* FTSEcoDesign = nullptr;
  QWidget* FTSAWEF = nullptr;
  TFrameCCDebugging* FTSDebugging = nullptr;
};

} // namespace fp
