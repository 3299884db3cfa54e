#pragma once
// The inputs that decide how the candidates of a product family are chosen for a line position:
// by pressure drop, velocity, connection size or saturation-temperature drop with a target, the
// opening degree or offset of a control valve, the length and angle of a pipe, the load and
// distributor pressure drop of an expansion device, and the connection type and size of the line
// with the velocity they give. The general component screen shows all of it; the line screen
// only the line's initial connection type and size (size-only mode).

#include <QSpinBox>
#include <QWidget>

#include <memory>
#include <string>

#include "model/UComponentFunction.h"
#include "selections/CConnectionCodeHolder.h"
#include "ui/line/USelectionCriteria.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace fp {

class TACSelectionLine;
class TColumnBand;
class TConnector;
class TLabeledNumericalInput;
class TLabeledNumericalLabel;
class TLineComponent;
class TUnitController;
struct TACLineComponentSelectionInfo;

// The spin edit of the pipe angle: it reports the clicks of its arrows (and arrow keys) apart.
class TSpinEdit : public QSpinBox {
  Q_OBJECT
public:
  using QSpinBox::QSpinBox;
  void stepBy(int Steps) override;

signals:
  void upClicked();
  void downClicked();
};

class TFrameSelectionCriteria : public QWidget {
  Q_OBJECT
public:
  // The inputs bound to Units (none: the main data module's controller when there is one), the
  // sizing defaults of the current preference set, and the line-criterion button of the
  // process-wide line selection criterion checked.
  explicit TFrameSelectionCriteria(QWidget* Parent = nullptr, TUnitController* Units = nullptr);
  ~TFrameSelectionCriteria() override;

  // Size-only mode for the frame's life: only the connection type and size of the line and the
  // velocity they give.
  void SetOnlySize();
  bool OnlySize() const { return FOnlySize; }

  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  // Not owned. Outside size-only mode the groups follow whether the line has an expansion
  // device and, for a single component, its kind.
  void SetSelectionLine(TACSelectionLine* Value);

  // The defaults of a component function (0: that of the single-component kind), the connection
  // types, and the criterion the preference set proposes.
  void UpdateSelectedLine(TACComponentFunction CompFunc);
  // A family was chosen: its control-valve or pipe inputs.
  void SetupSelectionCriteria(const std::string& Family, TACComponentFunction CompFunc);
  // Targets back to their defaults.
  void SetDefaultSelectionCriteria(TACComponentFunction CompFunc);
  // The defaults a chosen product brings (pressure drop, opening-degree minimum, offset maximum).
  void UpdateDefaultSelectionValues(TLineComponent* LineComp);

  void UpdateConnections();
  // Lets the next UpdateConnections start from what the preference set in force proposes, not
  // from the type and size shown now.
  void ForgetShownConnection();
  void UpdateSizeFromCalculation(bool ForceUpdate);
  // The bore of the size the line is connected with now; 0 without one.
  double SelectedConnectorID() const;
  // The sizes of the connection type again, the one of bore TargetID chosen where offered.
  void KeepConnectionSize(double TargetID) { FillConnectionSizes(TargetID); }
  void UpdateSelectedConnectorSize();
  void UpdateVelocity();

  void GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType CompType,
                        TACComponentFunction CF);
  void SetSelectionInfo(const TACLineComponentSelectionInfo& Info, TACComponentSelectionType CompType,
                        TACComponentFunction CF);
  // The line's largest pressure drop (Pa): caps the distributor's.
  void SetMaxDP(double Value);
  int GetFrameHeight() const;
  void AddSelectionCriteriaToReport(TColumnBand& ColumnBand);

  bool HasOffset() const { return FHasOffset; }
  bool HasOD() const { return FHasOD; }
  // What GetSelectionInfo reads, as the inputs stand.
  TSelectionCriteriaInputs Inputs() const;
  // The connection types offered, one per entry of the type box.
  const TConnectionCodeHolderList& ConnectionHolders() const { return FConnectionHolders; }

  // ---- the controls ----
  QGroupBox* GBSelection = nullptr;
  QRadioButton* RBSelDP = nullptr;
  QRadioButton* RBSelVelocity = nullptr;
  QRadioButton* RBSelSize = nullptr;
  QRadioButton* RBSelDT = nullptr;
  TLabeledNumericalInput* EditSelDP = nullptr;
  TLabeledNumericalInput* EditSelVelocity = nullptr;
  TLabeledNumericalInput* EditSelDT = nullptr;
  QLabel* LblConnection = nullptr;
  QLabel* LblSize = nullptr;
  QComboBox* CBConnectionFamily = nullptr;
  QComboBox* CBSizeConnections = nullptr;
  TLabeledNumericalLabel* LblVelocity = nullptr;
  QLabel* LblVelocityCaption = nullptr;
  QFrame* BevelDPSize = nullptr;
  QFrame* BevelSizeDT = nullptr;
  QGroupBox* GBControlValves = nullptr;
  QLabel* LblOpeningDegree = nullptr;
  TLabeledNumericalInput* EditOpeningDegree = nullptr;
  QLabel* LblOpeningDegreePct = nullptr;
  QLabel* LblOffset = nullptr;
  TLabeledNumericalInput* EditOffset = nullptr;
  QGroupBox* GBPipe = nullptr;
  QLabel* LblPipeLength = nullptr;
  TLabeledNumericalInput* EditPipeLength = nullptr;
  QLabel* LblPipeIncl = nullptr;
  TSpinEdit* EditPipeIncl = nullptr;
  QGroupBox* GBExpansionValves = nullptr;
  QLabel* LblXVCapacity = nullptr;
  TLabeledNumericalInput* EditXVCapacity = nullptr;
  QLabel* LblDPDistributor = nullptr;
  TLabeledNumericalInput* EditDPDistributor = nullptr;
  QGroupBox* GBLineSelcrit = nullptr;
  QRadioButton* RBAllDefault = nullptr;
  QRadioButton* RBFittingsSize = nullptr;
  QRadioButton* RBAllSize = nullptr;

signals:
  // A criterion was clicked, an input left or its value stepped, the connection type or size
  // changed.
  void criteriaChanged();

private:
  void BuildControls(TUnitController* Units);
  void CriterionClicked(QRadioButton* Button);
  // Checks the button and enables its input only, without telling anybody.
  void CheckCriterion(QRadioButton* Button);
  void DoCriteriaChanged();
  void ConnectionFamilyChanged();
  void ConnectionSizeChanged();
  void LineCriterionClicked(QRadioButton* Button);

  TLineType LineType() const;
  std::string Refrigerant() const;
  TACComponentFunction DefaultsFunction(TACComponentFunction CF) const;
  void UpdateDefaultVelocity(TACComponentFunction CF);
  void UpdateDefaultDTSat(TACComponentFunction CF);
  void FillConnectionSizes(double TargetID);
  // The connector the line's first product was joined with, when it names a connection type.
  const TConnector* FirstPositionConnector() const;
  void ShowDistributorInput(bool Visible);
  std::string CriterionReportText(const QRadioButton* Button, TLabeledNumericalInput* Edit) const;

  TACSelectionLine* FSelectionLine = nullptr;
  bool FHasOffset = false;
  bool FHasOD = false;
  bool FInternalCall = false;
  TConnectionCodeHolderList FConnectionHolders;
  bool FExpansion = false;
  bool FOnlySize = false;
  QButtonGroup* FCriteria = nullptr;
  // The angle last reported, so that leaving the field unchanged reports nothing.
  int FReportedAngle = 0;
};

} // namespace fp
