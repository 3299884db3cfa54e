#pragma once
// The catalogue of physical quantities (conversion families) and their units (conversion types)
// through which every displayed number is converted: each unit converts a value to and from its
// family's common unit, by a factor or by a pair of procedures (temperature scales), and carries
// the symbol shown after a number. Identifiers are handed out in registration order and never
// reused, because stored unit sets and the standard units refer to units by identifier.

#include <cstdint>
#include <string>
#include <utility>

#include "properties/UExceptions.h"

namespace fp {

// Identifier of a registered family; 0 is the illegal family.
using TConvFamily = std::uint16_t;
// Identifier of a registered unit; 0 is the illegal type.
using TConvType = std::uint16_t;

inline constexpr TConvFamily CIllegalConvFamily = 0;
inline constexpr TConvType CIllegalConvType = 0;

// Converts one value; used for units that are not a plain multiple of the common unit.
using TConversionProc = double (*)(double AValue);

// Raised by the registry for duplicate or unknown registrations and incompatible conversions.
class EConversionError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// Raised when a unit is registered with a factor of zero, which could never convert back.
class EZeroDivide : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

class TConvFamilyInfo {
public:
  TConvFamilyInfo(TConvFamily AConvFamily, std::string ADescription);

  const std::string& Description() const { return FDescription; }
  TConvFamily ConvFamily() const { return FConvFamily; }

private:
  std::string FDescription;
  TConvFamily FConvFamily;
};

class TConvTypeInfo {
public:
  // Raises EConversionError when AConvFamily is not registered.
  TConvTypeInfo(TConvFamily AConvFamily, std::string ADescription);
  virtual ~TConvTypeInfo() = default;
  TConvTypeInfo(const TConvTypeInfo&) = delete;
  TConvTypeInfo& operator=(const TConvTypeInfo&) = delete;

  // A value in this unit to the family's common unit.
  virtual double ToCommon(double AValue) const = 0;
  // A value in the family's common unit to this unit.
  virtual double FromCommon(double AValue) const = 0;

  TConvFamily ConvFamily() const { return FConvFamily; }
  TConvType ConvType() const { return FConvType; }
  const std::string& Description() const { return FDescription; }

private:
  friend class TConvRegistry;
  std::string FDescription;
  TConvFamily FConvFamily;
  TConvType FConvType = CIllegalConvType; // set when the type enters the table
};

class TConvTypeFactor : public TConvTypeInfo {
public:
  // Raises EConversionError for an unregistered family, then EZeroDivide for a factor of 0.
  TConvTypeFactor(TConvFamily AConvFamily, std::string ADescription, double AFactor);

  double ToCommon(double AValue) const override { return AValue * FFactor; }
  double FromCommon(double AValue) const override { return AValue / FFactor; }

private:
  double FFactor;
};

class TConvTypeProcs : public TConvTypeInfo {
public:
  TConvTypeProcs(TConvFamily AConvFamily, std::string ADescription, TConversionProc AToCommonProc,
                 TConversionProc AFromCommonProc);

  double ToCommon(double AValue) const override { return FToCommonProc(AValue); }
  double FromCommon(double AValue) const override { return FFromCommonProc(AValue); }

private:
  TConversionProc FToCommonProc;
  TConversionProc FFromCommonProc;
};

class TConvUnitInfo {
public:
  explicit TConvUnitInfo(std::string AUnitStr) : FUnitStr(std::move(AUnitStr)) {}
  const std::string& UnitStr() const { return FUnitStr; }

private:
  std::string FUnitStr;
};

// Registers a family. Raises EConversionError when a family of that description (compared
// without regard to case) is registered already.
TConvFamily DefineConvFamily(const std::string& ADescription);

// Registers a unit whose value times AFactor is the value in the family's common unit.
// Raises EConversionError for an unknown family or a description already registered in the
// family (without regard to case), and EZeroDivide for a factor of 0; nothing is registered then.
TConvType DefineConvTypeFactor(TConvFamily AFamily, const std::string& ADescription, double AFactor,
                               const std::string& AUnitStr);

// Registers a unit converted by two procedures; the same failures as DefineConvTypeFactor
// except the factor's.
TConvType DefineConvTypeProcs(TConvFamily AFamily, const std::string& ADescription, TConversionProc AToCommonProc,
                              TConversionProc AFromCommonProc, const std::string& AUnitStr);

// Removes a family and all its units; an unregistered identifier does nothing.
void UndefineConvFamily(TConvFamily AFamily);

// Removes one unit and its symbol; an unregistered identifier does nothing.
void UndefineConvType(TConvType AType);

// Converts AValue from unit AFrom to unit ATo of the same family, always through the common unit.
// Raises EConversionError "Incompatible conversion types [...]" when either unit is unknown or
// the two belong to different families.
double ConvertByType(double AValue, TConvType AFrom, TConvType ATo);

// "Illegal type" for 0, the description of a registered unit, else the identifier as "[$0000002A]".
std::string ConvTypeDescription(TConvType AType);

// "Illegal family" for 0, the description of a registered family, else "[$0000001F]".
std::string ConvFamilyDescription(TConvFamily AFamily);

// The unit symbol: "-" for an identifier beyond every unit ever registered, "" for a removed
// unit; ABrackets wraps the result in "[" and "]".
std::string ConvTypeUnitStr(TConvType AType, bool ABrackets);

// True once the registry has been shut down at program exit; late callers skip their work.
bool ConvRegistryFinalized();

// Removes every registration and starts identifiers at 1 again, as at program start. For tests;
// unregister the standard units first.
void ResetConvRegistry();

} // namespace fp
