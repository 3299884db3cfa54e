#pragma once
// The operating-conditions block of the compressor and condensing-unit page (and of the cold-room
// wizard): required capacity, how many models to list, a rating condition from a drop-down menu,
// the evaporating side with superheats and an optional fixed return gas temperature, the
// condensing side with subcoolings, or the ambient temperature of a condensing unit. The frame
// lays out and forwards; TCCOperatingConditionsPresenter decides.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "ui/compressor/UCCOpCondPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSpinBox;

namespace fp {

class TArrowButton;
class TCCSelection;
class TColumnBand;
class TLabeledNumericalInput;
class TLabeledNumericalLabel;
class TLabeledSaturationPressureInput;
class TStringList;
class TUnitController;

class TFrameCCOperatingConditions : public QWidget {
  Q_OBJECT
public:
  // Units: the program's unit controller the fields show their values in.
  explicit TFrameCCOperatingConditions(TUnitController* Units, QWidget* Parent = nullptr);
  ~TFrameCCOperatingConditions() override;

  TCCSelection* Selection() const { return FPresenter->Selection(); }
  // Not owned; assigned before the first SetOperatingConditions.
  void SetSelection(TCCSelection* Value) { FPresenter->SetSelection(Value); }
  void SetOperatingConditions();
  void GetOperatingConditions() { FPresenter->GetOperatingConditions(); }
  void UpdateRefrigerant(bool OldMulti, bool NewMulti, const std::string& OldRNum, const std::string& NewRNum,
                         const TStringList& SelectedRefrigerants, bool FirstSelection);
  // Widens the drop-down lists of the three combo boxes to their widest item.
  void UpdateCBWidths();
  void AddOperatingConditionsToReport(TColumnBand& ColumnBand) { FPresenter->AddOperatingConditionsToReport(ColumnBand); }
  void SyncOpCond() { FPresenter->SyncOpCond(); }

  TCCOperatingConditionsPresenter& Presenter() const { return *FPresenter; }
  // The mean-evaporating-temperature dialog over the evaporating input (tests answer it); true on
  // OK with the chosen dew temperature in K.
  using TMeanTempDialog = std::function<bool(TLabeledSaturationPressureInput& Edit, double& TDew)>;
  void SetMeanTempDialog(TMeanTempDialog Value) { FMeanTempDialog = std::move(Value); }

  // ---- the controls (the cold-room wizard hides some; tests drive them) ----
  QGroupBox* GBOpCond() const { return FGBOpCond; }
  QGroupBox* GBRatingCond() const { return FGBRatingCond; }
  QComboBox* CBCapacity() const { return FCBCapacity; }
  TLabeledNumericalInput* EditCapacity() const { return FEditCapacity; }
  QRadioButton* RBShowAll() const { return FRBShowAll; }
  QRadioButton* RBShowLimited() const { return FRBShowLimited; }
  QSpinBox* EditNumLim() const { return FEditNumLim; }
  QLabel* LblNumCCModels() const { return FLblNumCCModels; }
  TArrowButton* ABConditions() const { return FABConditions; }
  QMenu* PMConditions() const { return FPMConditions; }
  QComboBox* CBEvaporationTP() const { return FCBEvaporationTP; }
  TLabeledSaturationPressureInput* EditTe() const { return FEditTe; }
  TLabeledNumericalInput* EditTeMulti() const { return FEditTeMulti; }
  TLabeledNumericalInput* EditDTshEvap() const { return FEditDTshEvap; }
  TLabeledNumericalInput* EditDTshSuc() const { return FEditDTshSuc; }
  QCheckBox* CBRGT() const { return FCBRGT; }
  TLabeledNumericalInput* EditRGT() const { return FEditRGT; }
  QComboBox* CBCondensationTP() const { return FCBCondensationTP; }
  QComboBox* CBCondensationT() const { return FCBCondensationT; }
  TLabeledSaturationPressureInput* EditTc() const { return FEditTc; }
  TLabeledNumericalInput* EditTcMulti() const { return FEditTcMulti; }
  TLabeledNumericalInput* EditDTscCond() const { return FEditDTscCond; }
  TLabeledNumericalInput* EditDTscLiq() const { return FEditDTscLiq; }
  QLabel* LblTAmb() const { return FLblTAmb; }
  QLabel* LblTLiq() const { return FLblTLiq; }
  TLabeledNumericalLabel* LblTLiqVal() const { return FLblTLiqVal; }
  TLabeledNumericalLabel* LblDTscTotVal() const { return FLblDTscTotVal; }

signals:
  // The inputs were written into the selection.
  void opCondChanged();
  // The capacity or its kind changed.
  void capacityChanged();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void BuildControls(TUnitController* Units);
  void Connect();
  void Refresh();
  void RebuildRatingMenu();
  QWidget* InputWidget(TCCOpCondInput Input) const;

  std::unique_ptr<TCCOperatingConditionsPresenter> FPresenter;
  TMeanTempDialog FMeanTempDialog;
  // The ratings the menu shows, to rebuild it only when they change.
  std::vector<const TRating*> FMenuRatings;
  bool FRefreshing = false;

  QGroupBox* FGBOpCond = nullptr;
  QGroupBox* FGBCapacity = nullptr;
  QComboBox* FCBCapacity = nullptr;
  QLabel* FLblCUCapacity = nullptr;
  TLabeledNumericalInput* FEditCapacity = nullptr;
  QRadioButton* FRBShowAll = nullptr;
  QRadioButton* FRBShowLimited = nullptr;
  QSpinBox* FEditNumLim = nullptr;
  QLabel* FLblNumCCModels = nullptr;
  QGroupBox* FGBRatingCond = nullptr;
  TArrowButton* FABConditions = nullptr;
  QMenu* FPMConditions = nullptr;
  QGroupBox* FGBEvaporation = nullptr;
  QComboBox* FCBEvaporationTP = nullptr;
  TLabeledSaturationPressureInput* FEditTe = nullptr;
  QLabel* FLblTeMulti = nullptr;
  TLabeledNumericalInput* FEditTeMulti = nullptr;
  QLabel* FLblDTshEvap = nullptr;
  TLabeledNumericalInput* FEditDTshEvap = nullptr;
  QLabel* FLblDTshSuc = nullptr;
  TLabeledNumericalInput* FEditDTshSuc = nullptr;
  QCheckBox* FCBRGT = nullptr;
  TLabeledNumericalInput* FEditRGT = nullptr;
  QGroupBox* FGBCondensation = nullptr;
  QComboBox* FCBCondensationTP = nullptr;
  TLabeledSaturationPressureInput* FEditTc = nullptr;
  QComboBox* FCBCondensationT = nullptr;
  TLabeledNumericalInput* FEditTcMulti = nullptr;
  QLabel* FLblTAmb = nullptr;
  QLabel* FLblDTscCond = nullptr;
  TLabeledNumericalInput* FEditDTscCond = nullptr;
  QLabel* FLblDTscLiq = nullptr;
  TLabeledNumericalInput* FEditDTscLiq = nullptr;
  QLabel* FLblDTscTot = nullptr;
  TLabeledNumericalLabel* FLblDTscTotVal = nullptr;
  QLabel* FLblTLiq = nullptr;
  TLabeledNumericalLabel* FLblTLiqVal = nullptr;
};

} // namespace fp
