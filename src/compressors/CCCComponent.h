#pragma once
// The base of every compressor and condensing-unit product: its catalogue data, its pack of
// compressors, and which of its results is the one shown (a main capacity step, the economizer,
// the liquid injection, or a point between two main steps that matches a wanted capacity). It
// calculates the product at the user's cycle with or without the envelope check, matches a
// wanted capacity on its speed steps, and keeps the shown result aside while a chart or a check
// calculates elsewhere.

#include <memory>
#include <string>
#include <string_view>

#include "compressors/CCompressor.h"
#include "compressors/CCredentials.h"
#include "compressors/UCompressorTypes.h"
#include "model/CFrostplannerComponent.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"

namespace fp {

class TCompressorCycle;
class TPowerCode;

// ActiveResult values below zero.
inline constexpr int ActiveResultEconomizer = -1;
inline constexpr int ActiveResultInterpolated = -2;
inline constexpr int ActiveResultLiquidInjection = -3;

class TCCComponent : public TFrostplannerComponent {
public:
  TCCComponent();
  ~TCCComponent() override;

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The base data; from another TCCComponent also the product data, the users, the code
  // numbers, a deep copy of the pack, the active and the interpolated result, the power code
  // (a reference) and the countries. Not the ignore flags, the interpolation, the envelope index,
  // the heating field or the current pair.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // A copy of this product with its own class.
  std::unique_ptr<TCCComponent> CreateCCCopy() const;

  // The envelope check of the current pair into the product's lists; the base has none (false).
  virtual bool CheckEnvelope(TCompressorCycle& ACycle);
  virtual double I_tot() const;
  virtual double W_tot() const;
  // The set speed of main step Index (-1 economizer, -3 liquid injection), or the supply's
  // nominal speed where the set has none.
  virtual double Speed(int Index) const;
  // The active result again, without envelope check.
  virtual bool CalculateAtCurrentCapacity(TCompressorCycle& ACycle, bool& NumericalError);
  // Every mode: the economizer and liquid injection when active, then every main step, each with
  // the envelope check; ends with the largest main step active.
  virtual bool CalculateCapacity(TCompressorCycle& ACycle, bool& NumericalError);
  // One mode: the economizer when active or asked for (-1), else the liquid injection when
  // active or asked for (-3), else main step CapacityIdx. With CheckPoint the envelope is checked
  // first; a failed check (unless ignored) initialises the result and answers false.
  virtual bool CalculateCapacity(TCompressorCycle& ACycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                                 bool IgnoreEnvelopeErrors, bool& NumericalError);

  void AddCompressor(std::unique_ptr<TCompressor> ACompressor) { FPack.AddCompressor(std::move(ACompressor)); }
  // Main pair Index; for a negative index the pair of the active mode (liquid injection,
  // economizer, or main pair ActiveEnvelopeIdx). None where there is no such step.
  TCoeffLimit* GetMainCoeffLimits(int Index) const;
  // Main pack result Index; for a negative index the result of the active mode. None where there
  // is no such result.
  TCapacityStepResult* GetCapResults(int Index) const;
  void SetActiveResultToMaxCap();
  // Keeps the shown result and the warning lists aside (and clears the lists) / puts them back.
  virtual void StoreCurrentResult();
  virtual void RestoreCurrentResult();
  TPowerSupply UpdatePowerSupply() const;
  bool ValidUserNameAndPassword(std::string_view AUserName, std::string_view APassword) const;
  // Every compressor after the lead runs at that frequency at its largest main step.
  bool ValidWorkingFrequency(int AFrequency) const;
  // The interpolated result between main steps Idx1 and Idx2 at the wanted capacity (cooling
  // with IsQe, else heating).
  void Interpolate(double Wanted, bool IsQe, int Idx1, int Idx2);
  void InterpolateResult(double Fac, int Idx1, int Idx2);
  // How the wanted cooling capacity is met: on/off below the smallest step, the largest step
  // when even that is too small, else the point between the two steps around it.
  TCapacityControlResult MatchCapacity(double Wanted, TCompressorCycle& ACycle, int& CapIdxLow, int& CapIdxHigh,
                                       double& CapPct, bool CheckPoint, bool CalcTDisc, bool IgnoreEnvelopeErrors);
  // The main steps whose set frequencies hold AFrequency (indices -1 when none does).
  void FindMaxMinCapFrequency(double AFrequency, double& FreqMin, double& FreqMax, int& IdxCapMin,
                              int& IdxCapMax) const;

  // ---- read-only views ----
  // The lead compressor's main steps; none without a compressor.
  TCapacityStepList* MainCoeffLimitsList() const;
  int MainCoeffLimitsCount() const;
  int NumCapacitySteps() const { return MainCoeffLimitsCount(); }
  TCoeffLimit* EconomizerCoeffLimit() const;
  TCoeffLimit* LICoeffLimit() const;
  TEconomizerResults* EcoResults() const;
  TCapacityStepResult* EconomizerResult() const;
  TCapacityStepResult* LIResult() const;
  // The shown result.
  TCapacityStepResult* CapResult() const { return GetCapResults(ActiveResult); }
  TCoeffLimit* CoeffLimitForActiveEnvelope() const;
  // The envelope of the first main step, which carries the database's codes of the product.
  TCompressorEnvelope* FirstMainEnvelope() const;
  TCompressorEnvelope* ActiveEnvelope() const;
  bool ActiveEconomizer() const;
  bool ActiveLiquidInjection() const;
  bool ASERCOMCertified() const;
  // 100, or for an interpolated result its share of the largest main step (by frequency, or by
  // speed where the steps have no frequency).
  double CapacityPct() const;
  int MinFrequency() const;
  int MaxFrequency() const;
  bool HasVarSelSpeed() const;
  bool Manifold() const { return CompressorConfig > TCompressorConfiguration::ccSingle; }
  bool GetHeatingPoly() const;
  const TPolyCorrectionFactors& CorrectionFactors() const { return FPack.CorrectionFactors; }
  void SetCorrectionFactors(const TPolyCorrectionFactors& Value) { FPack.CorrectionFactors = Value; }
  // Product ID, refrigerant and, for a DC product, its speed.
  std::string ProductIDRefrigerant() const;
  std::string UniqueSelectionID() const;
  // The supply, derived from the supply code, capacity control and frequency on first read.
  TPowerSupply PowerSupply() const { return UpdatePowerSupply(); }
  void SetPowerSupply(TPowerSupply Value) { FPowerSupply = Value; }

  TCompressorPack& Pack() { return FPack; }
  const TCompressorPack& Pack() const { return FPack; }
  TUserNameAndPasswordList& UserNameAndPassword() { return FUserNameAndPassword; }
  const TUserNameAndPasswordList& UserNameAndPassword() const { return FUserNameAndPassword; }
  TStringList& CodeNumbers() { return FCodeNumbers; }
  const TStringList& CodeNumbers() const { return FCodeNumbers; }
  TStringList& Countries() { return FCountries; }
  const TStringList& Countries() const { return FCountries; }
  TCapacityStepResult& InterpolatedResult() const { return *FInterpolatedResult; }

  std::string Model_Number;
  std::string BrandName;
  TProductStatus ProductStatus = TProductStatus::psActive;
  bool Calculated = false;
  bool ParentComp = false;
  bool ChildComp = false;
  std::string Refrigerant;
  bool NeedPassword = false;
  int DLLP = 0;                // supply code
  int ActiveEnvelopeIdx = 0;   // main step whose envelope stands for an interpolated result
  int InterpolateIdx1 = 0;
  int InterpolateIdx2 = 0;
  double InterpolationFac = 0.0;
  bool IgnoreEconomizer = false;
  bool Economizer = false;
  std::string EcoCoefficientDBStr;
  bool IgnoreLiquidInjection = false;
  bool LiquidInjection = false;
  std::string LICoefficientDBStr;
  TCapacityControl CapacityControl = TCapacityControl::ccFixedSpeed;
  TPowerCode* PowerCode = nullptr;  // belongs to the database
  std::string MainCoefficientDBStr;
  std::string AddCoefficientDBStr;
  TCompressorType CompressorType = TCompressorType::ctRecip;
  TCompressorConfiguration CompressorConfig = TCompressorConfiguration::ccUnknown;
  int WorkingFrequency = 0;
  bool HeatingPoly = false;                // read through GetHeatingPoly
  TCoeffLimit* CurrentCoeffLimit = nullptr;  // the pair of the step being calculated
  int ActiveResult = 0;
  int Frequency = 0;                       // supply frequency, Hz

private:
  bool CalculateEconomizer(TCompressorCycle& ACycle, bool CheckPoint, bool CalcTDisc, bool IgnoreEnvelopeErrors,
                           bool& NumericalError);
  bool CalculateInterpolated(TCompressorCycle& ACycle, bool& NumericalError);
  // 100 A / B by frequency, by speed where a frequency is missing, else 100.
  static double StepPct(const TCapacityStepResult& A, const TCapacityStepResult& B);
  // The lead compressor's steps of a kind; none without a compressor.
  TCapacityStepList* LeadSteps(TCapacityStepKind Kind) const;

  mutable TPowerSupply FPowerSupply = TPowerSupply::psUndefined;
  TUserNameAndPasswordList FUserNameAndPassword;
  TStringList FCodeNumbers;
  TStringList FCountries;
  std::unique_ptr<TCapacityStepResult> FInterpolatedResult;
  // The views of a const product hand out its steps and results for calculation.
  mutable TCompressorPack FPack;
  // Kept by StoreCurrentResult.
  std::unique_ptr<TCapacityStepResult> FOldResult;
  std::unique_ptr<TWarnList> FOldErrors;
  std::unique_ptr<TWarnList> FOldWarnings;
};

} // namespace fp
