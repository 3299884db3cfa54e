// The diagnostics window's wiring: its controls start from the model settings, write them when
// the developer changes them, and the delete button goes through the presenter's question.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/DDebugOptions.h"
#include "app/UStyleChoice.h"
#include "catalogue/CPerformanceDB.h"
#include "model/UModelSettings.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

class TFixedStyles final : public IStyleManager {
public:
  std::vector<std::string> StyleNames() const override { return {"Fusion", "Varnolt"}; }
  std::string ActiveStyleName() const override { return "Varnolt"; }
  std::string SystemStyleName() const override { return "Fusion"; }
  bool TrySetStyle(const std::string&, bool) override { return false; }
};

TEST(DebugOptionsDialog, ControlsWriteTheSwitchesForTheRun) {
  ResetModelSettings();
  test::TScriptedUser user;
  TPerformanceDB catalogue;
  TFixedStyles styles;
  TUnitController units;
  bool deleted = false;
  TDebugOptionsHooks hooks;
  hooks.DeleteSettingFiles = [&] { deleted = true; };
  TDebugOptionsDlg dialog({catalogue, styles, hooks, &units, {"R717"}, nullptr, {}, {}});

  EXPECT_FALSE(dialog.isModal()) << "shown without waiting";
  EXPECT_EQ(dialog.PCDebug->currentIndex(), 0);
  EXPECT_EQ(dialog.PCDebug->count(), 9);
  EXPECT_EQ(dialog.CBVoidFraction->currentText(), "Kowalczewski") << "the start value -1 shows as its model";
  EXPECT_TRUE(dialog.CBSatLiq->isChecked());
  EXPECT_FALSE(dialog.Button4->isEnabled()) << "no display units for the comparison";

  dialog.CBCalcAsOne->setChecked(true);
  EXPECT_TRUE(ModelSettings().PipeAsOneLength);
  EXPECT_FALSE(dialog.EditDiscLength->isEnabled());
  EXPECT_DOUBLE_EQ(dialog.EditDiscLength->ValueInSI(), 1.0) << "the length is kept";
  dialog.CBVoidFraction->setCurrentIndex(0);
  EXPECT_EQ(ModelSettings().VoidFractionModel, 0);
  dialog.CBStaticDP->setChecked(true);
  EXPECT_TRUE(ModelSettings().StaticDPOnly);
  dialog.EditKowCFactor->setText("0.65");
  dialog.Button5->click();
  EXPECT_DOUBLE_EQ(ModelSettings().VoidFactorR717, 0.65);
  dialog.EditAWEFQeFac->setText("1.2");
  dialog.BtnApplyAWEFFac->click();
  EXPECT_DOUBLE_EQ(ModelSettings().AWEFQeFactor, 1.2);

  dialog.Button1->click();
  for (QLineEdit* edit : dialog.GuiResourceEdits)
    EXPECT_EQ(edit->text(), "n/a");

  user.Answers = {false};
  dialog.BtnDelDefaultFiles->click();
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_FALSE(deleted);
  ResetModelSettings();
}

} // namespace
} // namespace fp
