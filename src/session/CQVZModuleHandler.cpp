/*
 * Holds one module position's selection state and turns it into what its button shows. The
 * category object made in the constructor keeps the modules, the selected category and the item
 * index; the handler adds the picture, visibility, menu flags and callbacks. UpdateHouse refills
 * the categories, BuildMenu turns them into tagged entries, and ChooseModule takes two of those
 * tags back as the new choice. UpdateButtonImage derives the picture from the current choice, so
 * it has to run after the choice is stored.
 */
#include "session/CQVZModuleHandler.h"

#include <cstddef>

#include "equations/CQVZHouseAndModule.h"
#include "model/CInfoCode.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"

namespace fp {

namespace {

struct TCategoryTexts {
  // The component function whose group text heads the category; 0 for the categories with a
  // heading of their own.
  int HeaderFunction;
  // Null where HeaderFunction is set, so it may be passed to tr only when HeaderFunction is 0.
  const char* Header;
  const char* LongName;
  const char* ShortName;
};

// In the order of TQVZModuleCategory.
constexpr std::array<TCategoryTexts, QVZModuleCategoryCount> CategoryTexts{{
    {300, nullptr, trNoop("Control valve"), trNoop("Control")},
    {100, nullptr, trNoop("Solenoid valve"), trNoop("Solenoid")},
    {200, nullptr, trNoop("Check valve"), trNoop("Check")},
    {1000, nullptr, trNoop("Stop valve"), trNoop("Stop")},
    {0, trNoop("Electronic expansion valves"), trNoop("Electronic expansion valve"), trNoop("EEV")},
    {401, nullptr, trNoop("Manual expansion valve"), trNoop("Manual EV")},
    {405, nullptr, trNoop("Float expansion valve"), trNoop("Float EV")},
    {0, trNoop("Filters"), trNoop("Filter"), trNoop("Filter")},
    {0, trNoop("Blank top covers"), trNoop("Blank top cover"), trNoop("Blank")},
    {0, trNoop("Welding modules"), trNoop("Welding module"), trNoop("Welding")},
    {0, trNoop("Manual opening"), trNoop("Manual opening"), trNoop("Manual")},
    {0, trNoop("NA"), trNoop("NA"), trNoop("NA")},
}};

const TCategoryTexts* TextsOf(TQVZModuleCategory ACategory) {
  // A negative ordinal becomes a huge index in this cast, so the one comparison below rejects
  // values on both sides of the table.
  const auto index = static_cast<std::size_t>(ACategory);
  return index < CategoryTexts.size() ? &CategoryTexts[index] : nullptr;
}

// The first module drawing (qvzA) is button picture 0.
constexpr int FirstModuleImage = static_cast<int>(TQVZImageType::qvzA);

} // namespace

std::string ModuleCategoryName(TQVZModuleCategory ACategory, std::string_view Default) {
  // The table holds untranslated text and tr runs on each call, whereas Default is returned as
  // given.
  const TCategoryTexts* texts = TextsOf(ACategory);
  return texts ? tr(texts->LongName) : std::string(Default);
}

std::string ModuleCategoryShortName(TQVZModuleCategory ACategory, std::string_view Default) {
  const TCategoryTexts* texts = TextsOf(ACategory);
  return texts ? tr(texts->ShortName) : std::string(Default);
}

TQVZModuleHandler::TQVZModuleHandler(TModuleIndex AModulePos)
    : FCategoriesInModule(std::make_unique<TQVZCategoriesInModule>(AModulePos)) {
  for (std::size_t i = 0; i < CategoryTexts.size(); ++i) {
    const TCategoryTexts& texts = CategoryTexts[i];
    // The headings are translated once here and kept, so a handler made before a language change
    // keeps its old ones.
    FCategoryHeaders[i] = texts.HeaderFunction != 0 ? ComponentFunctionToString(texts.HeaderFunction) : tr(texts.Header);
  }
}

TQVZModuleHandler::~TQVZModuleHandler() = default;

bool TQVZModuleHandler::SetSelectedModuleCategory(TQVZModuleCategory ACategory, TModuleCode AModuleCode,
                                                  TLineType Linetype, bool DoUpdateImage) {
  // The choice is stored first because UpdateButtonImage reads it back from the category data. The
  // picture step runs even when the module was not found.
  const bool found = FCategoriesInModule->SetSelectedModuleCategory(ACategory, AModuleCode, Linetype);
  if (DoUpdateImage)
    UpdateButtonImage();
  return found;
}

bool TQVZModuleHandler::SetSelectedModuleCode(TModuleCode Value, bool IsExpansion, TLineType Linetype,
                                              bool DoUpdateImage) {
  const bool found = FCategoriesInModule->SetSelectedModuleCode(Value, IsExpansion, Linetype);
  if (DoUpdateImage)
    UpdateButtonImage();
  return found;
}

void TQVZModuleHandler::UpdateHouse(const TQVZDBHouse& CurHouse, TLineType LineType, bool DoUpdateImage) {
  const ISelectionContext& context = SelectionContext();
  FCategoriesInModule->UpdateHouse(CurHouse, LineType,
                                   [&context](const TInfoCode& Code) { return context.ValidInfoCode(Code); });
  // Positions count from 1, so a house with 4 ports shows positions 1 to 4 and hides 5 and 6. This
  // overwrites whatever SetVisible set before.
  FVisible = CurHouse.NumPorts() >= ModulePos();
  if (FVisible && DoUpdateImage)
    UpdateButtonImage();
  // Needed even without a new picture, since the visibility may have changed. When the picture was
  // updated as well, the hook runs twice.
  Changed();
}

int TQVZModuleHandler::ModuleImageIndex(const TQVZDBModule& AModule, TModuleIndex AModulePos) {
  // Position 3 gives 3 % 2 == 1 and takes the top drawing; position 4 takes the bottom one.
  const TQVZModuleImage& image = AModulePos % 2 == 1 ? AModule.ImageTop() : AModule.ImageBottom();
  return static_cast<int>(image.ImageType()) - FirstModuleImage;
}

void TQVZModuleHandler::UpdateButtonImage() {
  const TQVZCategory& category = FCategoriesInModule->Category(SelectedCategory());
  const int index = FCategoriesInModule->ItemIndex();
  // The index must fit the selected category's list before it is used; otherwise the old picture
  // stays and the hook is not told.
  if (index < 0 || index >= category.Modules().Count())
    return;
  FImageIndex = ModuleImageIndex(*category.Modules()[index], ModulePos());
  Changed();
}

TQVZModuleMenu TQVZModuleHandler::BuildMenu() const {
  TQVZModuleMenu menu;
  // The order of these tests sets the precedence: a disabled menu hides both hints, and a fixed
  // module is reported before a menu that is not enabled.
  if (FDisableMenu)
    return menu;
  if (FCategoriesInModule->FixedModule()) {
    menu.Hint = tr("Fixed module... Cannot be changed");
    return menu;
  }
  if (!FEnabledMenu) {
    menu.Hint = tr("Select \"Customized QVZ\" to change modules");
    return menu;
  }
  for (const auto& category : FCategoriesInModule->CategoryList()) {
    const TQVZDBModuleList& modules = category->Modules();
    if (modules.Count() == 0)
      continue;
    TQVZModuleSubMenu sub;
    // The tag is the ordinal, not the place in SubMenus, because empty categories are skipped. If
    // only check valves (2) and stop valves (3) hold modules, SubMenus[0] has tag 2.
    sub.Tag = static_cast<int>(category->Category());
    sub.Caption = CategoryHeader(category->Category());
    for (int i = 0; i < modules.Count(); ++i)
      sub.Items.push_back({modules[i]->IDAndDescription(), i, ModuleImageIndex(*modules[i], ModulePos())});
    menu.SubMenus.push_back(std::move(sub));
  }
  return menu;
}

bool TQVZModuleHandler::ChooseModule(int ACategoryTag, int AModuleTag) {
  // The tag must be in range before it is cast and used to look up the category below.
  if (ACategoryTag < 0 || ACategoryTag >= QVZModuleCategoryCount)
    return false;
  const auto category = static_cast<TQVZModuleCategory>(ACategoryTag);
  // A menu kept open over a refill of the house may name a module the category no longer has.
  if (AModuleTag < 0 || AModuleTag >= FCategoriesInModule->Category(category).Modules().Count())
    return false;
  if (FOnValidateCategory) {
    // Starts as true, so a callback that leaves it alone accepts the category.
    bool valid = true;
    FOnValidateCategory(*this, ModulePos(), category, valid);
    if (!valid)
      return false;
  }
  FCategoriesInModule->SetItemIndex(AModuleTag);
  FCategoriesInModule->SetSelectedCategory(category);
  // Runs after both the index and the category are set, since it reads both. OnButtonClick comes
  // last and so finds the new module and picture in place.
  UpdateButtonImage();
  if (FOnButtonClick)
    FOnButtonClick(*this);
  return true;
}

const std::string& TQVZModuleHandler::CategoryHeader(TQVZModuleCategory ACategory) const {
  // An ordinal outside the categories throws std::out_of_range here, unlike ModuleCategoryName,
  // which falls back to a default.
  return FCategoryHeaders.at(static_cast<std::size_t>(ACategory));
}

void TQVZModuleHandler::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TQVZModuleHandler::SetDisableMenu(bool Value) {
  FDisableMenu = Value;
  // The callback is dropped for good: passing false later does not bring it back, and it has to be
  // set again.
  if (Value)
    FOnButtonClick = nullptr;
  Changed();
}

void TQVZModuleHandler::Changed() const {
  if (FOnChanged)
    FOnChanged();
}

} // namespace fp
