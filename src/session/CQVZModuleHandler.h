#pragma once
// One module position of a valve station as its button on the station screens offers it: the
// modules that fit the position in the current house, grouped into the twelve module categories
// of its menu, the module chosen, the picture the button shows for it, and whether the engineer
// may change it at all. The screen's own rules (whether a category may go into a position) are
// asked before a choice is taken. Plain logic; the module button of the screen foundations shows
// it and forwards the engineer's clicks.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CQVZCategoriesInModule.h"

namespace fp {

class TQVZDBHouse;
class TQVZDBModule;

// The long ("Control valve") and short ("Control") display name of a module category, in the
// user's language; Default for a value outside the categories.
std::string ModuleCategoryName(TQVZModuleCategory ACategory, std::string_view Default = {});
std::string ModuleCategoryShortName(TQVZModuleCategory ACategory, std::string_view Default = {});

// An entry of the button's menu: a module (Tag: its index in the category) with its picture.
struct TQVZModuleMenuItem {
  std::string Caption;
  int Tag = 0;
  int ImageIndex = -1;
};

// A category of the menu (Tag: the category's ordinal) with its modules in the category's order.
struct TQVZModuleSubMenu {
  std::string Caption;
  int Tag = 0;
  std::vector<TQVZModuleMenuItem> Items;
};

// The menu a click on the button opens: either one hint that cannot be chosen (Hint not empty,
// no categories), or the categories that hold modules.
struct TQVZModuleMenu {
  std::string Hint;
  std::vector<TQVZModuleSubMenu> SubMenus;
};

class TQVZModuleHandler {
public:
  // The screen's answer whether category ACat may go into module position Idx; IsValid comes in
  // true.
  using TValidateCategoryEvent =
      std::function<void(TQVZModuleHandler& Sender, int Idx, TQVZModuleCategory ACat, bool& IsValid)>;
  using TNotifyEvent = std::function<void(TQVZModuleHandler& Sender)>;

  // The category data of position AModulePos (1..6; EListError outside) with the twelve
  // category headers in the user's language.
  explicit TQVZModuleHandler(TModuleIndex AModulePos);
  ~TQVZModuleHandler();
  TQVZModuleHandler(const TQVZModuleHandler&) = delete;
  TQVZModuleHandler& operator=(const TQVZModuleHandler&) = delete;

  // ---- the choice ----
  // Passes the choice to the category data (which answers whether the module was found) and,
  // with DoUpdateImage, brings the button picture in step.
  bool SetSelectedModuleCategory(TQVZModuleCategory ACategory, TModuleCode AModuleCode, TLineType Linetype,
                                 bool DoUpdateImage);
  bool SetSelectedModuleCode(TModuleCode Value, bool IsExpansion, TLineType Linetype, bool DoUpdateImage);
  // Refills the categories for the house and line type with the products the user may be
  // offered (the installed selection context's product filter); the button is visible when the
  // house has this position, and its picture follows the choice when DoUpdateImage.
  void UpdateHouse(const TQVZDBHouse& CurHouse, TLineType LineType, bool DoUpdateImage);
  // The button picture of the chosen module: its top drawing for an odd position, its bottom
  // drawing for an even one. Unchanged while no module of the chosen category is chosen.
  void UpdateButtonImage();

  // ---- the menu ----
  // The menu a click opens: the hint "Fixed module... Cannot be changed" for a position whose
  // module the house prescribes, "Select "Customized QVZ" to change modules" while the menu is
  // not enabled, otherwise every category holding modules with its modules. A disabled menu has
  // no entries at all.
  TQVZModuleMenu BuildMenu() const;
  // A module entry was clicked: category ACategoryTag, module AModuleTag of it. The screen is
  // asked first; a refused category (or an entry that is no longer in the menu) changes
  // nothing and answers false. Otherwise the module is chosen, the picture follows and
  // OnButtonClick is told.
  bool ChooseModule(int ACategoryTag, int AModuleTag);

  // The button picture of a module in a position: its top drawing for an odd position, its bottom
  // drawing for an even one, numbered from the first module drawing (-3 for none).
  static int ModuleImageIndex(const TQVZDBModule& AModule, TModuleIndex AModulePos);

  // ---- properties ----
  TModuleIndex ModulePos() const { return FCategoriesInModule->ModulePos(); }
  const TQVZCategoriesInModule& CategoriesInModule() const { return *FCategoriesInModule; }
  TQVZCategoriesInModule& CategoriesInModule() { return *FCategoriesInModule; }
  // The menu heading of a category.
  const std::string& CategoryHeader(TQVZModuleCategory ACategory) const;

  TQVZDBModule* SelectedModule() const { return FCategoriesInModule->SelectedModule(); }
  TQVZModuleCategory SelectedCategory() const { return FCategoriesInModule->SelectedCategory(); }
  TACComponentSelectionType SelectedCompSelType() const { return FCategoriesInModule->SelectedCompSelType(); }

  // The button's visibility.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The picture the button shows (see ModuleImageIndex); -1 before a module was pictured.
  int ImageIndex() const { return FImageIndex; }
  // The engineer may choose modules (the customised station); otherwise the menu only tells how.
  bool EnabledMenu() const { return FEnabledMenu; }
  void SetEnabledMenu(bool Value) { FEnabledMenu = Value; }
  // Once set, the button opens no menu, shows no drop arrow, turns white, and OnButtonClick is
  // forgotten: the station is only shown.
  bool DisableMenu() const { return FDisableMenu; }
  void SetDisableMenu(bool Value);
  // The white button of a disabled menu.
  bool WhiteButton() const { return FDisableMenu; }

  const TNotifyEvent& OnButtonClick() const { return FOnButtonClick; }
  void SetOnButtonClick(TNotifyEvent Value) { FOnButtonClick = std::move(Value); }
  const TValidateCategoryEvent& OnValidateCategory() const { return FOnValidateCategory; }
  void SetOnValidateCategory(TValidateCategoryEvent Value) { FOnValidateCategory = std::move(Value); }
  // The button's own hook: told whenever the picture, the visibility or the menu state changed.
  void SetOnChanged(std::function<void()> Value) { FOnChanged = std::move(Value); }

private:
  void Changed() const;

  std::unique_ptr<TQVZCategoriesInModule> FCategoriesInModule;
  std::array<std::string, QVZModuleCategoryCount> FCategoryHeaders;
  TNotifyEvent FOnButtonClick;
  TValidateCategoryEvent FOnValidateCategory;
  std::function<void()> FOnChanged;
  int FImageIndex = -1;
  bool FVisible = true;
  bool FEnabledMenu = false;
  bool FDisableMenu = false;
};

} // namespace fp
