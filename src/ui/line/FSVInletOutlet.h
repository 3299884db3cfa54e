#pragma once
// The piping before or after a safety valve, and the common outlet line several valves blow
// into: a straight pipe (length, bore from the standard pipe sizes, friction factor), a number of
// bends of one kind and a number of custom loss elements. The frame writes them into the
// valve's simplified line and loss elements, shows a stored line again and adds its report
// lines. Values are held in SI (m); the valve gets mm.

#include <QWidget>

#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/CReportBands.h"
#include "ui/line/USafetyValveCatalogue.h"

class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;

namespace fp {

class TACSelectionSafetyValve;
class TArrowButton;
class TInletOutletLossDefinition;
class TLabeledNumericalInput;
class TUnitController;

class TFrameSVInletOutlet : public QWidget {
  Q_OBJECT
public:
  // The bend kinds and the standard pipe sizes come from the process-wide catalogue. AutoCaption
  // names the check box that lets the bore follow something else ("Diameter as valve", or
  // "Auto diameter" on the common outlet); the groups stand side by side or one above the other.
  TFrameSVInletOutlet(QWidget* Parent, TUnitController* Units, const QString& AutoCaption,
                      Qt::Orientation Orientation = Qt::Horizontal);
  ~TFrameSVInletOutlet() override;

  // The captions of the pipe, bends and custom-elements groups.
  void SetCaptions(const QString& Pipe, const QString& Bends, const QString& Custom);

  // Writes the inputs into Definition (IncludeLosses stays).
  void GetDefinition(TInletOutletLossDefinition& Definition) const;
  // Shows Definition: the bend kind whose coefficient is nearest the stored one.
  void SetDefinition(const TInletOutletLossDefinition& Definition);
  // Writes the inputs into the valve's definition of that side and adds the side's elements.
  void GetLosses(TACSelectionSafetyValve& Valve, TSVInletOutlet InOut) const;
  void SetLosses(const TACSelectionSafetyValve& Valve, TSVInletOutlet InOut);

  // The bore (m) taken while the check box is checked.
  void SetPipeDiameter(double ADiameter);
  bool AutoDiameter() const;
  double PipeLength() const;
  double PipeDiameter() const;

  // False with no pipe length, no bends and no custom elements.
  bool HasReportItems() const;
  // "Pipe length", "Pipe Diameter", "Pipe friction coef." with a pipe; "Number of bends" and the
  // bend kind with bends; "Number of custom elements" and "Pressure loss coef." with custom
  // elements. Indent adds four spaces and a colon to the value captions.
  void AddReportItems(TReportColumnValueList& Lines, bool Indent = true) const;

  QGroupBox* GBPipe = nullptr;
  QGroupBox* GBBends = nullptr;
  QGroupBox* GBCustom = nullptr;
  TLabeledNumericalInput* EditPipeLength = nullptr;
  QLabel* LblDiameter = nullptr;
  TLabeledNumericalInput* EditPipeDiameter = nullptr;
  TArrowButton* BtnDiameter = nullptr;
  QMenu* puPipeSizes = nullptr;
  TLabeledNumericalInput* EditPipeFrictionCoeff = nullptr;
  QCheckBox* CBDiameterAsValve = nullptr;
  QComboBox* CBBendType = nullptr;
  QSpinBox* EditNumBends = nullptr;
  TLabeledNumericalInput* EditCustomZeta = nullptr;
  QSpinBox* EditNumCustom = nullptr;

  const std::vector<TSVPipeSize>& PipeSizes() const { return FPipeSizes; }
  const std::vector<TSVLossKind>& BendKinds() const { return FBendKinds; }

signals:
  // An input changed: the valves are to be calculated again.
  void valueChanged();
  // The check box was clicked: the bore is to follow the valve (or the outlets) again.
  void updateDiameter();

private:
  void BuildControls(TUnitController* Units, const QString& AutoCaption, Qt::Orientation Orientation);
  void EnableDiameter();
  // Marks the menu entry nearest the bore before the menu drops.
  void CheckNearestSize();
  void DoValueChanged();

  std::vector<TSVPipeSize> FPipeSizes;
  std::vector<TSVLossKind> FBendKinds;
  QActionGroup* FSizeGroup = nullptr;
  // The bend coefficient shown when the catalogue has no bend kinds.
  double FStoredBendCoeff = 0.25;
  bool FInternalCall = false;
};

} // namespace fp
