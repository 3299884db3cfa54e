#pragma once
// Where the refrigerant a safety valve must relieve comes from: a vessel heated by a fire from
// outside (its shape and size, and the connection of the valve's inlet line at the vessel), a
// compressor (its suction volume flow, or displacement, speed and volumetric efficiency), or a
// mass flow the engineer knows. Each frame writes its inputs into the valve, shows the stored
// ones again and adds its report lines. The fields hold SI values; the valve keeps m3/h, rpm
// and kg/h, converted here.

#include <QWidget>

#include <memory>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/CReportBands.h"
#include "ui/line/USafetyValveCatalogue.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace fp {

class TACSelectionSafetyValve;
class TLabeledNumericalInput;
class TNumericValueHandler;
class TUnitController;

class TFrameSVReliefSourceDefinition : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSVReliefSourceDefinition(QWidget* Parent = nullptr);

  // Writes the inputs into the valve.
  virtual void GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) = 0;
  // Shows the valve's stored values.
  virtual void SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) = 0;
  // Adds the frame's lines to the left column of the valve's report band.
  virtual void AddReportItems(TReportColumnValueList& Lines, const TACSelectionSafetyValve& ASelectionSafetyValve) = 0;

signals:
  // An input changed: the valve is to be calculated again.
  void valuesChanged();

protected:
  void DoValuesChanged();
  bool FInternalCall = false;
};

// A vessel heated from outside.
class TFrameSVSourceVessel : public TFrameSVReliefSourceDefinition {
  Q_OBJECT
public:
  // The vessel connections come from the process-wide catalogue.
  explicit TFrameSVSourceVessel(QWidget* Parent = nullptr, TUnitController* Units = nullptr);

  // Cylinder: both ends and the shell; box: its six faces; or the area itself. No insulation
  // reduction. With the connection part shown, the valve's inlet line starts with the chosen
  // connection (an angled flush connection when its coefficient is zero).
  void GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void AddReportItems(TReportColumnValueList& Lines, const TACSelectionSafetyValve& ASelectionSafetyValve) override;

  // The connection part is shown (inlet losses are counted).
  bool ShowInlet() const { return FShowInlet; }
  void SetShowInlet(bool Value);

  QWidget* PanelConnectionTop = nullptr;
  QComboBox* CBConnection = nullptr;
  QLabel* LblAngle = nullptr;
  QSpinBox* EditAngle = nullptr;
  QLabel* LblDeg = nullptr;
  QLabel* ImageConnection = nullptr;
  QRadioButton* RBCylindrical = nullptr;
  QRadioButton* RBBox = nullptr;
  QRadioButton* RBArea = nullptr;
  TLabeledNumericalInput* EditDiameter = nullptr;
  TLabeledNumericalInput* EditLength = nullptr;
  TLabeledNumericalInput* EditWidth = nullptr;
  TLabeledNumericalInput* EditHeight = nullptr;
  TLabeledNumericalInput* EditDepth = nullptr;
  TLabeledNumericalInput* EditArea = nullptr;

  const std::vector<TSVLossKind>& Connections() const { return FConnections; }

private:
  void VesselAreaClick();
  void ConnectionChange();
  // The angle input takes part: the chosen connection's loss follows from the angle.
  bool AngleEnabled() const;

  std::vector<TSVLossKind> FConnections;
  std::vector<QWidget*> FCylinderParts;
  std::vector<QWidget*> FBoxParts;
  std::vector<QWidget*> FAreaParts;
  bool FShowInlet = true;
};

// A compressor that keeps running against the closed system.
class TFrameSVSourceCompressor : public TFrameSVReliefSourceDefinition {
  Q_OBJECT
public:
  explicit TFrameSVSourceCompressor(QWidget* Parent = nullptr, TUnitController* Units = nullptr);
  ~TFrameSVSourceCompressor() override;

  // The suction volume flow (m3/s shown, m3/h stored), or displacement, speed (rad/s shown,
  // rpm stored) and volumetric efficiency.
  void GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void AddReportItems(TReportColumnValueList& Lines, const TACSelectionSafetyValve& ASelectionSafetyValve) override;

  QRadioButton* RBVolumeFlow = nullptr;
  TLabeledNumericalInput* EditVolumeFlow = nullptr;
  QRadioButton* RBCompressorSize = nullptr;
  TLabeledNumericalInput* EditDisplacemnet = nullptr;
  TLabeledNumericalInput* EditSpeed = nullptr;
  TLabeledNumericalInput* EditEtaVol = nullptr;

private:
  void KindClick();
  void ShowVolumeFlowCaption();
  void ControllerFreed(TUnitController& Sender);
  std::vector<QWidget*> FSizeParts;
  std::unique_ptr<TNumericValueHandler> FRatingTemperature;
};

// A mass flow the engineer knows.
class TFrameSVSourceGeneral : public TFrameSVReliefSourceDefinition {
  Q_OBJECT
public:
  explicit TFrameSVSourceGeneral(QWidget* Parent = nullptr, TUnitController* Units = nullptr);

  // kg/s shown, kg/h stored.
  void GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) override;
  void AddReportItems(TReportColumnValueList& Lines, const TACSelectionSafetyValve& ASelectionSafetyValve) override;

  TLabeledNumericalInput* EditMassFlow = nullptr;
};

// The definition frame of a relief case; none for a case no screen creates (an internal heat
// source).
TFrameSVReliefSourceDefinition* CreateReliefSourceDefinition(TReleaseCalcBase ReleaseCalcBase, QWidget* Parent,
                                                             TUnitController* Units);

} // namespace fp
