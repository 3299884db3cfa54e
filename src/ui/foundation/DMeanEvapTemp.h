#pragma once
// The mean evaporating temperature of a zeotropic refrigerant: the engineer knows the mean
// temperature of the evaporator, the evaporating-temperature field holds the dew temperature.
// The dialog takes the mean temperature and shows the dew temperature it gives; after OK the
// caller puts that dew temperature into its field.

#include <QDialog>
#include <QPointer>

namespace fp {

class TLabeledNumericalInput;
class TLabeledNumericalLabel;
class TLabeledSaturationPressureInput;

class TMeanEvapTempDlg : public QDialog {
  Q_OBJECT
public:
  explicit TMeanEvapTempDlg(QWidget* Parent = nullptr);

  // Binds the dialog to the field it works for (not owned): its limits, its dew temperature and
  // the mean temperature that belongs to it.
  void SetEdit(TLabeledSaturationPressureInput* AEdit);
  // The dew temperature (K) of the mean temperature entered; the caller sets its field's
  // temperature to TDew() - 273.15 after OK.
  double TDew() const { return FTDew; }

  TLabeledNumericalInput* EditTMean() const { return FEditTMean; }
  TLabeledNumericalLabel* LblTDew() const { return FLblTDew; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void MeanTemperatureEntered();

  TLabeledNumericalInput* FEditTMean = nullptr;
  TLabeledNumericalLabel* FLblTDew = nullptr;
  QPointer<TLabeledSaturationPressureInput> FEdit;
  double FTDew = 0.0;
  bool FSelectOnFocus = false;
};

} // namespace fp
