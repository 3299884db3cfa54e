#pragma once
// The developers' diagnostics window "Debug Options": one page each for the styles, the override
// of a valve-station module, the float valve, the pipe and void-fraction switches, the exports
// and restart, the condensing-unit AWEF factor, the expansion-valve code-number check, the
// desktop's resource counters and the refrigerant comparison. It is made once, shown without
// waiting, and keeps its controls' states for the run; what it switches is never saved.

#include <QDialog>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/CDebugOptionsPresenter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fp {

class TNumericalInput;
class TUnitController;

struct TDebugOptionsContext {
  TPerformanceDB& Catalogue;
  IStyleManager& Styles;
  TDebugOptionsHooks Hooks;
  // The units of the numeric fields and of the unit-family export; nullptr: SI without units.
  TUnitController* Units = nullptr;
  // The session's refrigerants for the comparison.
  std::vector<std::string> Refrigerants;
  // The user's display units of the comparison; nullptr leaves its button disabled.
  const TStandardConverters* Converters = nullptr;
  // The current preference set and what family lists read, for the product-family list; either
  // empty leaves its button disabled.
  std::function<const TPreferences*()> CurrentPreferences;
  std::function<TFamilyListServices()> FamilyServices;
  // The folder "Export images" writes the program's pictures into; none: cancelled. Without it,
  // or without the images data module, the button is disabled.
  std::function<std::optional<std::string>()> ChooseFolder;
};

class TDebugOptionsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TDebugOptionsDlg(TDebugOptionsContext Context, QWidget* Parent = nullptr);
  ~TDebugOptionsDlg() override;

  TDebugOptionsPresenter& Presenter() { return *FPresenter; }

  QTabWidget* PCDebug = nullptr;
  // Style
  QLabel* LblCurrentStyle = nullptr;
  QListWidget* LBStyles = nullptr;
  QPushButton* Button3 = nullptr;
  // Change QVZ module
  QLineEdit* EditModuleProductID = nullptr;
  TNumericalInput* EditModuleKvMin = nullptr;
  TNumericalInput* EditModuleKv100 = nullptr;
  TNumericalInput* EditModuleDP0 = nullptr;
  TNumericalInput* EditModuleDPMin = nullptr;
  TNumericalInput* EditModuleDP100 = nullptr;
  QPushButton* BtnSetModule = nullptr;
  QPushButton* BtnDefaultModule = nullptr;
  // QVZ Float
  QCheckBox* CBSatLiq = nullptr;
  TNumericalInput* EditKvBleed = nullptr;
  QPushButton* BtnSetKvBleed = nullptr;
  // Pipes
  QCheckBox* CBCalcAsOne = nullptr;
  QLabel* LblDiscLength = nullptr;
  TNumericalInput* EditDiscLength = nullptr;
  QComboBox* CBVoidFraction = nullptr;
  QLineEdit* EditC0Factor = nullptr;
  QLineEdit* EditUguFactor = nullptr;
  QLineEdit* EditKowCFactor = nullptr;
  QLineEdit* EditKowPFactor = nullptr;
  QLineEdit* EditKowFrFactor = nullptr;
  QLineEdit* EditC0NickFactor = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QLineEdit* EditAlpha = nullptr;
  QLineEdit* EditRhoTP = nullptr;
  QCheckBox* CBStaticDP = nullptr;
  // Misc
  QPushButton* BtnDelDefaultFiles = nullptr;
  QPushButton* BtnGenerateErr = nullptr;
  QPushButton* BtnListProductFamilies = nullptr;
  QPushButton* BtnRefrigerants = nullptr;
  QPushButton* BtnListUnits = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* BtnExportImages = nullptr;
  // CU
  QLineEdit* EditAWEFQeFac = nullptr;
  QPushButton* BtnApplyAWEFFac = nullptr;
  // TXV code numbers
  QPushButton* Button7 = nullptr;
  // System
  QPushButton* Button1 = nullptr;
  std::vector<QLineEdit*> GuiResourceEdits;
  // Refrig
  QComboBox* CBRefrig = nullptr;
  TNumericalInput* EditTmin = nullptr;
  TNumericalInput* EditTmax = nullptr;
  QPushButton* Button4 = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  QWidget* BuildStylePage();
  QWidget* BuildModulePage();
  QWidget* BuildFloatPage();
  QWidget* BuildPipesPage();
  QWidget* BuildMiscPage();
  QWidget* BuildCUPage();
  QWidget* BuildTXVPage();
  QWidget* BuildSystemPage();
  QWidget* BuildRefrigPage();
  TNumericalInput* NumericEdit(const char* Name, int Family, int Decimals);
  void FillStylePage();
  void ShowModule(const TOrgModuleInfo& Info);
  // A plain number field (factors): its value, or Fallback when it holds no number.
  static double FactorValue(const QLineEdit* Edit, double Fallback);

  std::unique_ptr<TDebugOptionsPresenter> FPresenter;
  TUnitController* FUnits;
  const TStandardConverters* FConverters;
  std::function<const TPreferences*()> FCurrentPreferences;
  std::function<TFamilyListServices()> FFamilyServices;
  std::function<std::optional<std::string>()> FChooseFolder;
  bool FInternalCall = false;
};

} // namespace fp
