// The diagnostics window's wiring: its controls start from the model settings, write them when
// the developer changes them, and the delete button goes through the presenter's question.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/DDebugOptions.h"
#include "app/UStyleChoice.h"
#include "catalogue/CPerformanceDB.h"
#include "common/TestSupport.h"
#include "model/UModelSettings.h"
#include "ui/foundation/CImagesDataModule.h"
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
  TDebugOptionsDlg dialog({catalogue, styles, hooks, &units, {"R717"}, nullptr, {}, {}, {}});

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

// The images data module of the program's own drawings for the life of a scope, gone again
// however the test ends.
struct TImagesModuleScope {
  TImagesModuleScope() { SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, "")); }
  ~TImagesModuleScope() { SetImagesDataModule(nullptr); }
};

// "Export images" writes every picture of the images data module into the chosen folder: a
// bitmap of 32 bits a pixel per picture of the image lists, a PNG for the safety-valve pictures.
TEST(DebugOptionsDialog, ExportImagesWritesEveryPictureIntoTheChosenFolder) {
  test::TScriptedUser user;
  TPerformanceDB catalogue;
  TFixedStyles styles;
  test::TempDir folder;
  std::optional<std::string> chosen;
  TDebugOptionsContext context{catalogue, styles, {}, nullptr, {}, nullptr, {}, {}, {}};
  context.ChooseFolder = [&chosen] { return chosen; };
  {
    // Whatever pictures an earlier test left in the process, this dialog has none.
    SetImagesDataModule(nullptr);
    TDebugOptionsDlg withoutPictures(context);
    EXPECT_FALSE(withoutPictures.BtnExportImages->isEnabled()) << "no images data module: nothing to export";
  }
  const TImagesModuleScope images;
  TDebugOptionsDlg dialog(context);
  ASSERT_TRUE(dialog.BtnExportImages->isEnabled());
  EXPECT_EQ(dialog.BtnExportImages->text(), "Export images");

  dialog.BtnExportImages->click();
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "cancelled: nothing written";

  chosen = folder.Path().string();
  dialog.BtnExportImages->click();
  const TImagesDataModule& module = ImagesDataModule();
  const QImage& diagram = module.ILDry.Picture(2);
  ASSERT_FALSE(diagram.isNull());
  const auto bitmap = folder / "ILDry_2.bmp";
  std::ifstream in(bitmap, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 54u) << bitmap;
  const auto le = [&bytes](std::size_t At, int Count) {
    unsigned value = 0;
    for (int i = Count - 1; i >= 0; --i)
      value = value * 256 + static_cast<unsigned char>(bytes[At + static_cast<std::size_t>(i)]);
    return value;
  };
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(le(28, 2), 32u) << "32 bits a pixel";
  EXPECT_EQ(le(18, 4), static_cast<unsigned>(diagram.width()));
  EXPECT_EQ(le(22, 4), static_cast<unsigned>(diagram.height()));
  EXPECT_EQ(bytes.size(), 54u + 4u * diagram.width() * diagram.height());
  // The first pixel of the file is the picture's bottom-left one, blue first, its alpha kept.
  const QRgb corner = diagram.convertToFormat(QImage::Format_ARGB32).pixel(0, diagram.height() - 1);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), qBlue(corner));
  EXPECT_EQ(static_cast<unsigned char>(bytes[57]), qAlpha(corner));

  QImage safety;
  EXPECT_TRUE(safety.load(QString::fromStdString((folder / "PCSafetyConfiguration_0.png").string()), "PNG"));
  EXPECT_EQ(safety.size(), module.PCSafetyConfiguration.Picture(0).size());
  EXPECT_TRUE(std::filesystem::exists(folder / "BLLogo_0.bmp"));
  EXPECT_TRUE(user.Messages.empty());
}

} // namespace
} // namespace fp
