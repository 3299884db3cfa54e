#pragma once
// The choice for one module position of a valve station: the twelve module categories, each with
// the catalogue modules that fit the current house in this position, the category chosen and the
// module chosen in it. Whether a position holds a module the house prescribes is kept too.

#include <array>
#include <functional>
#include <memory>

#include "equations/CQVZCategory.h"
#include "equations/CQVZHouseAndModule.h"
#include "model/CInfoCode.h"

namespace fp {

inline constexpr int QVZModuleCategoryCount = static_cast<int>(EnumCount<TQVZModuleCategory>());

using TQVZCategoryList = std::array<std::unique_ptr<TQVZCategory>, QVZModuleCategoryCount>;

// Decides whether a catalogue module may be offered (the user's product access); an empty
// validator lets every module through.
using TModuleValidator = std::function<bool(const TInfoCode& InfoCode)>;

class TQVZCategoriesInModule {
public:
  // The twelve categories, empty, for position AModulePos (1..6; EListError outside).
  explicit TQVZCategoriesInModule(TModuleIndex AModulePos);

  // Refills the categories for CurHouse. Nothing is offered for a position the house does not
  // have: the categories stay empty and the previous choice stays. Otherwise every catalogue
  // module is offered that ValidModule accepts, that may take this position, that fits the house
  // and that has a catalogue product; it joins each category whose functions its product offers
  // (the expansion categories only in expansion lines and when no line is given). The choice
  // becomes the blind cover, item 0, once a module qualifies; for a position with a module the
  // house prescribes it becomes that module in the first category holding it (item -1 when none).
  void UpdateHouse(const TQVZDBHouse& CurHouse, TLineType LineType, const TModuleValidator& ValidModule);
  // Chooses ACategory and in it the first module with AModuleCode. When the category has none,
  // the choice becomes the blind cover, item 0, and the answer is false.
  bool SetSelectedModuleCategory(TQVZModuleCategory ACategory, TModuleCode AModuleCode, TLineType LineType);
  // The same with the category of the module code (an empty position counts as a blind cover).
  bool SetSelectedModuleCode(TModuleCode Value, bool IsExpansion, TLineType LineType);

  const TQVZCategoryList& CategoryList() const { return FCategoryList; }
  TQVZCategory& Category(TQVZModuleCategory ACategory) { return *FCategoryList[static_cast<std::size_t>(Ord(ACategory))]; }
  const TQVZCategory& Category(TQVZModuleCategory ACategory) const {
    return *FCategoryList[static_cast<std::size_t>(Ord(ACategory))];
  }
  TModuleIndex ModulePos() const { return FModulePos; }
  // The house prescribes the module of this position.
  bool FixedModule() const { return FFixedModule; }
  void SetFixedModule(bool Value) { FFixedModule = Value; }
  // Index of the chosen module in the chosen category's list; -1 for none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value) { FItemIndex = Value; }
  TQVZModuleCategory SelectedCategory() const { return FSelectedCategory; }
  void SetSelectedCategory(TQVZModuleCategory Value) { FSelectedCategory = Value; }
  // The chosen module; nothing when ItemIndex is -1 or the chosen category holds no such item.
  TQVZDBModule* SelectedModule() const;
  TACComponentSelectionType SelectedCompSelType() const { return Category(FSelectedCategory).CompSelType(); }

private:
  TQVZCategoryList FCategoryList;
  TModuleIndex FModulePos;
  TQVZModuleCategory FSelectedCategory = TQVZModuleCategory::mcControlValve;
  int FItemIndex = 0;
  bool FFixedModule = false;
};

} // namespace fp
