// The review copies of the cold-room value wizard: its three steps for fruit in a room of the
// wizard's own default size (the last two with the values it recommends), and the mass-from-volume
// dialog with the shares it proposes for fruit.

#include <memory>

#include "app/DColdRoomValueWizard.h"
#include "gallery/UAppGallery.h"
#include "gallery/UScreenGallery.h"

namespace fp {

namespace {

std::unique_ptr<QWidget> WizardScreen(TGalleryContext& Context, int Step) {
  auto dialog = std::make_unique<TColdRoomValueWizardDlg>(nullptr, Context.Units);
  TColdRoomWizardValues values;
  const TStandardGoodsList& goods = dialog->Presenter().StdGoods();
  for (int i = 0; i < goods.Count(); ++i)
    if (goods.Items(i).Name == "Fruit")
      values.GoodsTypeIndex = i;
  dialog->SetValues(values);
  for (int step = 1; step < Step; ++step)
    dialog->NextClicked();
  return dialog;
}

std::unique_ptr<QWidget> MassFromVolumeScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TColdRoomMassFromVolumeDlg>(nullptr, Context.Units);
  dialog->SetPercentages({45.0, 20.0});
  return dialog;
}

} // namespace

void RegisterColdRoomValueWizardGallery() {
  for (int step = 1; step <= ColdRoomValueWizardSteps; ++step)
    RegisterGalleryScreen("cold-room-value-wizard-" + std::to_string(step),
                          [step](TGalleryContext& Context) { return WizardScreen(Context, step); });
  RegisterGalleryScreen("cold-room-mass-from-volume", MassFromVolumeScreen);
}

} // namespace fp
