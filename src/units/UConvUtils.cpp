/*
 * Keeps a process-wide table of measurement units grouped into families, and converts values
 * between two units of the same family. Registering a family or type hands out a number, and the
 * other functions use that number as an index. A family has to exist before its types, since
 * building a type looks its family up. A conversion runs through the family's common unit, so each
 * type only needs to know the way there and back. Families, types and symbols sit in separate
 * tables with separate locks, which lets a symbol be read without blocking conversions.
 */
#include "units/UConvUtils.h"
#include "units/UConvRegistryState.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "properties/UText.h"
#include "units/UReadWriteLock.h"

namespace fp {

namespace {

// Readable during the late part of program exit, after the registry itself is gone.
bool GRegistryFinalized = false;

// Identifier 65535 stands for "no unit" in the unit families, so no registered unit may get it.
constexpr TConvType CLastConvType = std::numeric_limits<TConvType>::max() - 1;
// No family number is reserved, so unlike the types the families may use the whole range up to the
// maximum.
constexpr TConvFamily CLastConvFamily = std::numeric_limits<TConvFamily>::max();

// "[$0000001F]": how an identifier without a registration is named in messages.
std::string BracketedId(unsigned Id) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // The eight digit places are at indexes 2 to 9 and fill from the right. For 300 (hex 12C), C
  // goes to index 9, 2 to 8 and 1 to 7, then Id is 0 and the leading zeros stay: "[$0000012C]".
  std::string text = "[$00000000]";
  for (int i = 9; i >= 2 && Id != 0; --i, Id >>= 4)
    text[static_cast<std::size_t>(i)] = digits[Id & 0xF];
  return text;
}

} // namespace

// The three tables with their locks. Locks are always taken in the order family, type, unit
// symbol.
class TConvRegistry {
public:
  TConvRegistry() = default;
  TConvRegistry(const TConvRegistry&) = delete;
  TConvRegistry& operator=(const TConvRegistry&) = delete;
  // The flag goes up before the entries are freed, so code reached while they are destroyed
  // already finds the registry closed.
  ~TConvRegistry() {
    GRegistryFinalized = true;
    Clear();
  }

  // Numbering starts again at 1, so identifiers kept from before a clear must not be used
  // afterwards: they may come to name different units.
  void Clear() {
    TWriteLockGuard families(FamilyLock);
    TWriteLockGuard types(TypeLock);
    TWriteLockGuard units(UnitLock);
    Types.clear();
    TypesOfFamily.clear();
    Families.clear();
    Units.clear();
    LastFamily = 0;
    LastType = 0;
  }

  // Look-ups; the caller holds the table's lock.
  const TConvFamilyInfo* FindFamily(TConvFamily AFamily) const {
    return AFamily < Families.size() ? Families[AFamily].get() : nullptr;
  }
  const TConvTypeInfo* FindType(TConvType AType) const {
    return AType < Types.size() ? Types[AType].get() : nullptr;
  }

  // Takes ownership of Info and gives it the next identifier; the caller holds the type lock for
  // writing. The increment comes before use, so the first type gets 1 and slot 0 stays empty.
  TConvType Enter(std::unique_ptr<TConvTypeInfo> Info) {
    if (LastType >= CLastConvType)
      throw EConversionError("No further conversion type can be registered");
    const TConvType id = ++LastType;
    // Grows with room to spare: identifier 1 makes 17 slots, which last up to 16, and identifier
    // 17 makes 33. Empty slots are therefore normal, and the table's size says nothing about how
    // many types exist.
    if (id >= Types.size())
      Types.resize(static_cast<std::size_t>(id) + 16);
    Info->FConvType = id;
    const TConvFamily family = Info->ConvFamily();
    if (family >= TypesOfFamily.size())
      TypesOfFamily.resize(static_cast<std::size_t>(family) + 1);
    TypesOfFamily[family].push_back(id);
    Types[id] = std::move(Info);
    return id;
  }

  // Whether AFamily has a type of that description (without regard to case); the caller holds
  // the type lock. The start registers some hundred units, so only the family's own are compared.
  bool HasTypeDescription(TConvFamily AFamily, std::string_view ADescription) const {
    // A family gets its list when a type is first entered, so a missing list means there is
    // nothing to clash with.
    if (AFamily >= TypesOfFamily.size())
      return false;
    for (const TConvType id : TypesOfFamily[AFamily]) {
      // A removed type leaves its identifier here; identifiers are not given again.
      const TConvTypeInfo* type = FindType(id);
      if (type != nullptr && type->ConvFamily() == AFamily && SameText(type->Description(), ADescription))
        return true;
    }
    return false;
  }

  TReadWriteLock FamilyLock;
  TReadWriteLock TypeLock;
  TReadWriteLock UnitLock;
  std::vector<std::unique_ptr<TConvFamilyInfo>> Families; // indexed by family id
  std::vector<std::unique_ptr<TConvTypeInfo>> Types;      // indexed by type id
  std::vector<std::vector<TConvType>> TypesOfFamily;      // indexed by family id, in registration order
  std::vector<std::unique_ptr<TConvUnitInfo>> Units;      // indexed by type id
  TConvFamily LastFamily = 0;
  TConvType LastType = 0;
};

namespace {

// The registry is built on first use. The flag is tested first because touching the static object
// after its destruction would be undefined.
TConvRegistry& Registry() {
  if (GRegistryFinalized)
    throw EConversionError("The unit conversion registry has been shut down");
  static TConvRegistry registry;
  return registry;
}

// Expects Info to be fully built, because its constructor takes the family lock, which must come
// before the type lock. The symbol is stored in a second step, so for a moment a new type can be
// found without one.
TConvType RegisterConvType(std::unique_ptr<TConvTypeInfo> Info, const std::string& AUnitStr) {
  TConvRegistry& registry = Registry();
  TConvType id = CIllegalConvType;
  bool duplicate = false;
  {
    // One write lock spans the check and the entry, so two threads cannot both register the same
    // description in a family.
    TWriteLockGuard types(registry.TypeLock);
    duplicate = registry.HasTypeDescription(Info->ConvFamily(), Info->Description());
    if (!duplicate)
      id = registry.Enter(std::move(Info));
  }
  // Info was not moved from in this case and can still supply the text. The throw waits until the
  // type lock is released because ConvFamilyDescription takes the family lock.
  if (duplicate)
    throw EConversionError("Conversion type (" + Info->Description() + ") already registered in " +
                           ConvFamilyDescription(Info->ConvFamily()));
  TWriteLockGuard units(registry.UnitLock);
  if (id >= registry.Units.size())
    registry.Units.resize(static_cast<std::size_t>(id) + 1);
  registry.Units[id] = std::make_unique<TConvUnitInfo>(AUnitStr);
  return id;
}

} // namespace

TConvFamilyInfo::TConvFamilyInfo(TConvFamily AConvFamily, std::string ADescription)
    : FDescription(std::move(ADescription)), FConvFamily(AConvFamily) {}

TConvTypeInfo::TConvTypeInfo(TConvFamily AConvFamily, std::string ADescription)
    : FDescription(std::move(ADescription)), FConvFamily(AConvFamily) {
  // Checking the family here makes an unknown one fail before an identifier is used up.
  TConvRegistry& registry = Registry();
  TReadLockGuard families(registry.FamilyLock);
  if (registry.FindFamily(AConvFamily) == nullptr)
    throw EConversionError("Unknown conversion family " + BracketedId(AConvFamily));
}

TConvTypeFactor::TConvTypeFactor(TConvFamily AConvFamily, std::string ADescription, double AFactor)
    : TConvTypeInfo(AConvFamily, std::move(ADescription)), FFactor(AFactor) {
  // The base constructor has already run, so an unknown family is reported ahead of a zero factor.
  // The text comes from Description() because ADescription has been moved from.
  if (AFactor == 0.0)
    throw EZeroDivide(Description() + " has a factor of zero");
}

TConvTypeProcs::TConvTypeProcs(TConvFamily AConvFamily, std::string ADescription, TConversionProc AToCommonProc,
                               TConversionProc AFromCommonProc)
    : TConvTypeInfo(AConvFamily, std::move(ADescription)), FToCommonProc(AToCommonProc),
      FFromCommonProc(AFromCommonProc) {}

TConvFamily DefineConvFamily(const std::string& ADescription) {
  TConvRegistry& registry = Registry();
  TWriteLockGuard families(registry.FamilyLock);
  // Removed families leave null slots, hence the test before the comparison. Names are compared
  // without regard to case.
  for (const auto& family : registry.Families)
    if (family && SameText(family->Description(), ADescription))
      throw EConversionError("Conversion family (" + ADescription + ") already registered");
  if (registry.LastFamily >= CLastConvFamily)
    throw EConversionError("No further conversion family can be registered");
  const TConvFamily id = ++registry.LastFamily;
  if (id >= registry.Families.size())
    registry.Families.resize(static_cast<std::size_t>(id) + 16);
  registry.Families[id] = std::make_unique<TConvFamilyInfo>(id, ADescription);
  return id;
}

TConvType DefineConvTypeFactor(TConvFamily AFamily, const std::string& ADescription, double AFactor,
                               const std::string& AUnitStr) {
  return RegisterConvType(std::make_unique<TConvTypeFactor>(AFamily, ADescription, AFactor), AUnitStr);
}

TConvType DefineConvTypeProcs(TConvFamily AFamily, const std::string& ADescription, TConversionProc AToCommonProc,
                              TConversionProc AFromCommonProc, const std::string& AUnitStr) {
  return RegisterConvType(std::make_unique<TConvTypeProcs>(AFamily, ADescription, AToCommonProc, AFromCommonProc),
                          AUnitStr);
}

// An unknown or already removed type is ignored, as is any call after shutdown. The identifier
// stays in its family's list, where look-ups skip it.
void UndefineConvType(TConvType AType) {
  if (GRegistryFinalized)
    return;
  TConvRegistry& registry = Registry();
  // Declared outside the block so that the type object is destroyed only after the locks taken
  // here are released.
  std::unique_ptr<TConvTypeInfo> removed;
  {
    TWriteLockGuard types(registry.TypeLock);
    if (AType >= registry.Types.size() || !registry.Types[AType])
      return;
    removed = std::move(registry.Types[AType]);
  }
  TWriteLockGuard units(registry.UnitLock);
  if (AType < registry.Units.size())
    registry.Units[AType].reset();
}

void UndefineConvFamily(TConvFamily AFamily) {
  if (GRegistryFinalized)
    return;
  TConvRegistry& registry = Registry();
  // Held to the end, so no new type can pass its family check while the family is being taken
  // apart.
  TWriteLockGuard families(registry.FamilyLock);
  if (registry.FindFamily(AFamily) == nullptr)
    return;
  {
    // UndefineConvType takes this lock again on the same thread, so the code relies on a lock that
    // its writer may re-enter. The loop can go by index because removal empties a slot and never
    // shrinks the table.
    TWriteLockGuard types(registry.TypeLock);
    for (std::size_t id = 1; id < registry.Types.size(); ++id)
      if (registry.Types[id] && registry.Types[id]->ConvFamily() == AFamily)
        UndefineConvType(static_cast<TConvType>(id));
  }
  registry.Families[AFamily].reset();
}

// Both types must be registered and belong to the same family; otherwise it raises
// EConversionError. Equal types are not short-cut: the value still goes to the common unit and
// back.
double ConvertByType(double AValue, TConvType AFrom, TConvType ATo) {
  TConvRegistry& registry = Registry();
  {
    // Held across the conversion so that no other thread frees a unit in use.
    TReadLockGuard types(registry.TypeLock);
    const TConvTypeInfo* from = registry.FindType(AFrom);
    const TConvTypeInfo* to = registry.FindType(ATo);
    if (from != nullptr && to != nullptr && from->ConvFamily() == to->ConvFamily())
      return to->FromCommon(from->ToCommon(AValue));
  }
  // Built after the read lock is gone, since ConvTypeDescription takes the type lock itself. An
  // identifier without a registration appears in its bracketed hex form.
  throw EConversionError("Incompatible conversion types [" + ConvTypeDescription(AFrom) + ", " +
                         ConvTypeDescription(ATo) + "]");
}

std::string ConvTypeDescription(TConvType AType) {
  if (AType == CIllegalConvType)
    return "Illegal type";
  TConvRegistry& registry = Registry();
  TReadLockGuard types(registry.TypeLock);
  if (const TConvTypeInfo* type = registry.FindType(AType))
    return type->Description();
  return BracketedId(AType);
}

std::string ConvFamilyDescription(TConvFamily AFamily) {
  if (AFamily == CIllegalConvFamily)
    return "Illegal family";
  TConvRegistry& registry = Registry();
  TReadLockGuard families(registry.FamilyLock);
  if (const TConvFamilyInfo* family = registry.FindFamily(AFamily))
    return family->Description();
  return BracketedId(AFamily);
}

std::string ConvTypeUnitStr(TConvType AType, bool ABrackets) {
  std::string symbol;
  {
    TConvRegistry& registry = Registry();
    TReadLockGuard units(registry.UnitLock);
    // With types 1 to 3 registered the table has four slots: identifier 4 gives "-", while a
    // removed type 2 gives an empty symbol, or "[]" with brackets. The table never exceeds 65535
    // slots, so the no-unit identifier 65535 always gives "-".
    if (AType >= registry.Units.size())
      symbol = "-";
    else if (registry.Units[AType])
      symbol = registry.Units[AType]->UnitStr();
  }
  return ABrackets ? "[" + symbol + "]" : symbol;
}

bool ConvRegistryFinalized() { return GRegistryFinalized; }

// Raises EConversionError after shutdown, whereas the two Undefine functions return quietly.
void ResetConvRegistry() { Registry().Clear(); }

bool ConvRegistryEmpty() {
  TConvRegistry& registry = Registry();
  // Looks for filled slots instead of testing the size: registering a single family makes 17
  // slots, and they remain after it is removed.
  const auto any = [](const auto& List) {
    return std::any_of(List.begin(), List.end(), [](const auto& Item) { return Item != nullptr; });
  };
  TReadLockGuard families(registry.FamilyLock);
  TReadLockGuard types(registry.TypeLock);
  return !any(registry.Families) && !any(registry.Types);
}

} // namespace fp
