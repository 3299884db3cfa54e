#include "equations/CQVZCategoriesInModule.h"

#include "equations/UQVZCatalogue.h"
#include "equations/UQVZUtilities.h"
#include "model/CFrostplannerComponent.h"

namespace fp {


TQVZCategoriesInModule::TQVZCategoriesInModule(TModuleIndex AModulePos) : FModulePos(AModulePos) {
  ModuleSlot(AModulePos);  // refuses a position outside 1..6
  for (int i = 0; i < QVZModuleCategoryCount; ++i)
    FCategoryList[static_cast<std::size_t>(i)] = std::make_unique<TQVZCategory>(static_cast<TQVZModuleCategory>(i));
}

void TQVZCategoriesInModule::UpdateHouse(const TQVZDBHouse& CurHouse, TLineType LineType,
                                         const TModuleValidator& ValidModule) {
  for (const auto& category : FCategoryList)
    category->Modules().Clear();
  if (CurHouse.NumPorts() < FModulePos)
    return;

  FFixedModule = false;
  const bool expansionOffered = LineType == TLineType::ltNone || IsQVZExpansionLineType(LineType);
  const TQVZDBModuleList& modules = QVZCatalogue().QVZModules();
  for (int i = 0; i < modules.Count(); ++i) {
    TQVZDBModule& module = *modules[i];
    // A module without a catalogue product cannot be placed in a station.
    const TACComponent* component = module.ModuleComponent();
    if (component == nullptr)
      continue;
    if (ValidModule && !ValidModule(component->InfoCode()))
      continue;
    if (!module.GetAllowedInPos(FModulePos) || !module.AllowedInHouse(CurHouse.HouseName()))
      continue;
    for (const auto& category : FCategoryList) {
      if (IsExpansionCategory(category->Category()) && !expansionOffered)
        continue;
      if (component->SupportsOneOfFunction(category->SupportsFuncArray()))
        category->Modules().Add(module);
    }
    FSelectedCategory = TQVZModuleCategory::mcBlindCover;
    FItemIndex = 0;
  }

  if (CurHouse.FixedPorts() >= FModulePos) {
    FFixedModule = true;
    const std::string& fixed = CurHouse.GetFixedModule(FModulePos);
    FItemIndex = -1;
    for (const auto& category : FCategoryList) {
      const int index = category->Modules().IndexOfModule(fixed);
      if (index >= 0) {
        FSelectedCategory = category->Category();
        FItemIndex = index;
        break;
      }
    }
  }
}

bool TQVZCategoriesInModule::SetSelectedModuleCategory(TQVZModuleCategory ACategory, TModuleCode AModuleCode,
                                                       TLineType) {
  FSelectedCategory = ACategory;
  FItemIndex = Category(ACategory).Modules().IndexOfModuleCode(AModuleCode);
  if (FItemIndex >= 0)
    return true;
  FSelectedCategory = TQVZModuleCategory::mcBlindCover;
  FItemIndex = 0;
  return false;
}

bool TQVZCategoriesInModule::SetSelectedModuleCode(TModuleCode Value, bool IsExpansion, TLineType LineType) {
  const TQVZModuleCategory category = ModuleCodeToCategory(Value, IsExpansion, LineType);
  return SetSelectedModuleCategory(category, Value, LineType);
}

TQVZDBModule* TQVZCategoriesInModule::SelectedModule() const {
  const TQVZDBModuleList& modules = Category(FSelectedCategory).Modules();
  if (FItemIndex < 0 || FItemIndex >= modules.Count())
    return nullptr;
  return modules[FItemIndex];
}

} // namespace fp
