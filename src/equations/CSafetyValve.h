#pragma once
// A pressure-relief valve sized after EN 13136. One object is both a catalogue product (flow
// area, discharge coefficient, sizes, limits) and a sizing case: set and back pressure,
// refrigerant, where the relieved refrigerant comes from (a known mass flow, a fire around the
// vessel, a compressor, an internal heat source) and the pipework before and after the valve.
// CalculateSafetyValve finds the relieving pressure, the required and the possible discharge,
// the required flow area and the pressure losses of the inlet and outlet lines, and records
// what the standard does not allow as error and warning codes.
//
// Units are those of the standard's formulas: pressures in bar (absolute, except P_set), mass
// flows in kg/h, areas in mm2, pipe diameters and lengths in mm, input temperatures in degC,
// latent heat in kJ/kg, heat flux in kW/m2, volume flow in m3/h, specific volume in m3/kg. Only
// the property queries use SI (Pa, K).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CSVLossElement.h"
#include "equations/USVConsts.h"
#include "model/CFrostplannerComponent.h"
#include "model/UCommonTypes.h"
#include "properties/CRefrigWrapper.h"

namespace fp {

// Coefficients c0..c5 of the discharge coefficient as a polynomial in P_back / P_rel.
using TOpeningCurve = std::array<double, 6>;

class TSafetyValve : public TACComponent {
public:
  // The inputs a new valve has.
  static constexpr const char* FactoryRefrigerant = "R134a";
  static constexpr double FactoryP_set = 15.0;  // bar
  static constexpr double FactoryP_back = 1.0;  // bar

  // Error codes of CalculateSafetyValve (value, limit as noted).
  static constexpr int ErrCapacityTooSmall = 70;        // m_dot_safety < m_dot_min
  static constexpr int ErrInletDropTooLarge = 71;       // DP_inRel >= 0.03
  static constexpr int ErrOutletDropTooLarge = 72;      // DP_outRel >= 0.1 (0.2 back-pressure independent)
  static constexpr int ErrInletAreaTooSmall = 73;       // A_in < A_valve
  static constexpr int ErrOutletAreaTooSmall = 74;      // A_out < A_valve
  static constexpr int ErrInletVelocityTooHigh = 75;    // Velocity_in above the speed of sound
  static constexpr int ErrOutletVelocityTooHigh = 76;   // Velocity_out above the speed of sound
  // Warning code (a list of its own): T_inlet above MaxOperatingTemp, value and limit in K.
  static constexpr int WarnInletAboveMaxOperatingTemp = 71;

  // Largest inlet pressure loss, as a fraction of the relieving pressure.
  static constexpr double MaxInletDropRel = 0.03;
  // Largest outlet pressure loss: back-pressure dependent and independent valves.
  static constexpr double MaxOutletDropRel = 0.1;
  static constexpr double MaxOutletDropRelIndependent = 0.2;

  // A valve with its property wrapper from the process-wide property service.
  TSafetyValve();
  // The same with the wrapper from Service, which must outlive the valve (and its copies).
  explicit TSafetyValve(TRefrigWrapperList& Service);
  ~TSafetyValve() override;

  // A new valve with the defaults, its wrapper from the same service as this one.
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then the catalogue data, the refrigerant, the relief case, the
  // vessel and compressor inputs ("m_dot_min" only for a given mass flow), then the inlet and
  // outlet lists under Key + "InletElements_" and Key + "OutletElements_". Results are not saved.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys. A missing catalogue key gives 0 (1000 for the working pressure and the
  // highest temperature, -273.15 for the lowest), a missing refrigerant "R717", a missing relief
  // case a given mass flow of 100 kg/h; other missing keys keep the current value. A refrigerant
  // the property library does not serve goes to the storage's RefrigErrors (once) and becomes "R134a".
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The TACComponent part; from another safety valve also the catalogue data, the refrigerant's
  // name, every input (m_dot_min only when it is the given mass flow) and deep copies of both
  // loss lists. Results are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // The property service the valve's wrapper comes from; copies and new valves use it too.
  TRefrigWrapperList& Service() const { return *FService; }

  // The catalogue part only (the TACComponent part, sizes, limits, flow area, discharge
  // coefficient and its curve); the user's inputs stay.
  void AssignDB(const TACComponent& AComponent);

  // Heated outside surface of a cylindrical vessel (m): pi D^2 / 2 + pi D L.
  void PSHEArea(double ADiameter, double ALength);
  // Heated outside surface of a box-shaped vessel (m): 2 (W H + W D + H D).
  void PHEArea(double AWidth, double AHeight, double ADepth);
  // Compressor suction volume flow (m3/h) from displacement (m3), speed (rpm) and volumetric
  // efficiency.
  void CompVolFlow(double AVDisp, double AnRpm, double AEtaVol);

  // Loss elements of the inlet or outlet line (lengths and diameters in mm). Each returns the
  // new element's ID, negated for the inlet, so that GetElement finds it.
  int AddPipe(TSVInletOutlet InletOutlet, double L, double D, double Lambda);
  int AddBend(TSVInletOutlet InletOutlet, double ALossCoeff);
  int AddCustomElement(TSVInletOutlet InletOutlet, double CustomLossCoef);
  // Inlet elements whose IDs are returned as they are, not negated (GetElement finds them under
  // the negated ID): the connection at the vessel, an angled flush connection (degrees) and a
  // changeover valve (D_valve mm, Kv_100 m3/h).
  int AddConnection(double ALossCoeff);
  int AddAngledFlushConnection(double Angle);
  int AddChangeOverValve(double DR, double KVS);
  void ClearInlet();
  void ClearOutlet();
  void ClearInOut();
  // A negative ID finds the inlet element with ID -AElementID, any other the outlet element
  // with that ID; nullptr when there is none.
  TSVLossElement* GetElement(int AElementID);

  // The sizing run. AdditionalDPOut (bar) is a drop added downstream of the valve's own outlet
  // line (an outlet line shared with other valves), 0 when there is none. A result that cannot
  // be computed (a property the library does not answer, an input the formulas cannot take, an
  // element of a loss line without a loss coefficient) is UndefinedValue, with error
  // ErrorCalculatingComponent; nothing raises.
  void CalculateSafetyValve(double AdditionalDPOut);

  // Relieving pressure (bar absolute): 1.1 P_set + 1.0135 for a back-pressure independent valve,
  // else 1.1 P_set + P_back.
  double P_relieving() const;
  // Lowest sensible inlet temperature (degC): the dew temperature at the relieving pressure, at
  // most 5 K below the critical temperature. Selects the refrigerant and stores the relieving
  // pressure. UndefinedValue when the refrigerant's saturation is not known.
  double T_inlet_min();
  // Default inlet temperature of the compressor case (degC): 25 K above the dew temperature at
  // the relieving pressure; near or above the critical point the temperature after isentropic
  // compression to the relieving pressure of vapour 25 K above (TCK - 5 K) at the dew pressure
  // of TCK - 5 K. UndefinedValue when the properties are not known.
  double T_comp_disc();

  // ---- inputs ----
  const std::string& Refrigerant() const { return FRefrigerant; }
  void SetRefrigerant(std::string_view Value) { FRefrigerant = std::string(Value); }
  TReleaseCalcBase ReleaseCalcBase() const { return FReleaseCalcBase; }
  void SetReleaseCalcBase(TReleaseCalcBase Value) { FReleaseCalcBase = Value; }
  double P_back() const { return FP_back; }  // bar absolute
  void SetP_back(double Value) { FP_back = Value; }
  double P_set() const { return FP_set; }  // bar
  void SetP_set(double Value) { FP_set = Value; }
  // Required discharge, kg/h: the input of a given mass flow, the result of the other cases.
  double m_dot_min() const { return Fm_dot_min; }
  void SetM_dot_min(double Value) { Fm_dot_min = Value; }
  double QheatFlux() const { return FQheatFlux; }  // kW/m2
  void SetQheatFlux(double Value) { FQheatFlux = Value; }
  double A_surface() const { return FA_surface; }  // m2
  // Stores the area and makes it the way the surface is given (skArea).
  void SetA_surface(double Value);
  double InsulationThickness() const { return FInsulationThickness; }  // m
  void SetInsulationThickness(double Value) { FInsulationThickness = Value; }
  // Reduces the fire's heat flux by 0.04 m / InsulationThickness.
  bool IncludeReduction() const { return FIncludeReduction; }
  void SetIncludeReduction(bool Value) { FIncludeReduction = Value; }
  double VolumeFlow() const { return FVolumeFlow; }  // m3/h
  // Stores the volume flow and makes it the way the compressor is given (ckVolumeFlow).
  void SetVolumeFlow(double Value);
  double Qheat() const { return FQheat; }  // kJ/h
  void SetQheat(double Value) { FQheat = Value; }
  double T_inlet() const {  // degC
    SettleStart();
    return FT_inlet;
  }
  void SetT_inlet(double Value) {
    SettleStart();
    FT_inlet = Value;
  }
  int CompID() const { return FCompID; }
  void SetCompID(int Value) { FCompID = Value; }
  double VesselDiameter() const { return FVesselDiameter; }  // m
  void SetVesselDiameter(double Value) { FVesselDiameter = Value; }
  double VesselLength() const { return FVesselLength; }  // m
  void SetVesselLength(double Value) { FVesselLength = Value; }
  double VesselWidth() const { return FVesselWidth; }  // m
  void SetVesselWidth(double Value) { FVesselWidth = Value; }
  double VesselHeight() const { return FVesselHeight; }  // m
  void SetVesselHeight(double Value) { FVesselHeight = Value; }
  double VesselDepth() const { return FVesselDepth; }  // m
  void SetVesselDepth(double Value) { FVesselDepth = Value; }
  double VDispComp() const { return FVDispComp; }  // m3 per revolution
  void SetVDispComp(double Value) { FVDispComp = Value; }
  double nRpmComp() const { return FnRpmComp; }  // rpm
  void SetnRpmComp(double Value) { FnRpmComp = Value; }
  double EtaVolComp() const { return FEtaVolComp; }
  void SetEtaVolComp(double Value) { FEtaVolComp = Value; }
  TSVSurfaceKind SurfaceKind() const { return FSurfaceKind; }
  void SetSurfaceKind(TSVSurfaceKind Value) { FSurfaceKind = Value; }
  TSVCompressorKind CompressorKind() const { return FCompressorKind; }
  void SetCompressorKind(TSVCompressorKind Value) { FCompressorKind = Value; }

  // ---- catalogue data ----
  double A_valve() const { return FA_valve; }  // mm2, flow area
  void SetA_valve(double Value) { FA_valve = Value; }
  // Discharge coefficient; 0 means that Cd_valveArr is used.
  double Cd_valve() const { return FCd_valve; }
  void SetCd_valve(double Value) { FCd_valve = Value; }
  const TOpeningCurve& Cd_valveArr() const { return FCd_valveArr; }
  void SetCd_valveArr(const TOpeningCurve& Value) { FCd_valveArr = Value; }
  double DPSetMin() const { return FDPSetMin; }  // bar
  void SetDPSetMin(double Value) { FDPSetMin = Value; }
  double DPSetMax() const { return FDPSetMax; }  // bar
  void SetDPSetMax(double Value) { FDPSetMax = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }  // degC
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }  // degC
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }  // bar g
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double D_valve() const { return FD_valve; }  // mm, bore
  void SetD_valve(double Value) { FD_valve = Value; }
  double NS_mm() const { return FNS_mm; }
  void SetNS_mm(double Value) { FNS_mm = Value; }
  double NS_inch() const { return FNS_inch; }
  void SetNS_inch(double Value) { FNS_inch = Value; }
  // The valve's capacity does not depend on the back pressure.
  bool PBackIndependent() const { return FPBackIndependent; }
  void SetPBackIndependent(bool Value) { FPBackIndependent = Value; }

  // ---- results of the last CalculateSafetyValve ----
  double P_rel() const {  // bar absolute
    SettleStart();
    return FP_rel;
  }
  double m_dot_adjusted() const { return Fm_dot_adjusted; }  // kg/h, for the required area
  double m_dot_safety() const { return Fm_dot_safety; }      // kg/h, the valve's discharge
  double v_rel() const { return Fv_rel; }                    // m3/kg at the valve inlet
  double K_dr() const { return FK_dr; }                      // discharge coefficient used
  double C_b() const { return FC_b; }                        // flow function C
  double K_b() const { return FK_b; }                        // back-pressure correction factor
  double A_flow() const { return FA_flow; }                  // mm2, required flow area
  double DP_in() const { return FDP_in; }                    // bar
  double DP_out() const { return FDP_out; }                  // bar
  double DP_inRel() const { return FDP_inRel; }
  double DP_outRel() const { return FDP_outRel; }
  // The loss lists' WarningCode (TSVLossElementList).
  int WarningCodeIn() const { return FWarningCodeIn; }
  int WarningCodeOut() const { return FWarningCodeOut; }
  double Zeta_in() const { return FZeta_in; }
  double Zeta_out() const { return FZeta_out; }
  double D_in() const { return FD_in; }    // mm, reference diameter; 0 without pipe or valve
  double D_out() const { return FD_out; }  // mm
  double A_in() const { return FA_in; }    // mm2; 0 without reference diameter
  double A_out() const { return FA_out; }  // mm2
  double Velocity_in() const { return FVelocity_in; }    // m/s
  double Velocity_out() const { return FVelocity_out; }  // m/s

  const TSVLossElementList& InletLossElements() const { return FInletLossElements; }
  const TSVLossElementList& OutletLossElements() const { return FOutletLossElements; }

private:
  // The product's data from the catalogue: sizes, limits, flow area, discharge coefficient.
  void AssignCatalogueData(const TSafetyValve& Source);
  // Saturation temperature at relief (K), at most TCK - 5 K: that value when the critical
  // pressure does not exceed the relieving pressure (AtCritical: does not reach it).
  double ReliefSaturationTemperature(bool AtCritical) const;
  // A new valve starts with the inlet temperature T_inlet_min gives its factory inputs (R134a,
  // P_set 15 bar, P_back 1 bar) and their relieving pressure. They are worked out when first
  // read or changed, not when the valve is made: a catalogue's valves, read at the program's
  // start, would read the refrigerant's fluid data before the window is shown.
  void SettleStart() const;
  // Selects the refrigerant and stores the relieving pressure of the current inputs.
  void PrepareRelief();
  // Latent heat at relief (kJ/kg) for the saturation temperature Ts (K).
  double LatentHeat(double Ts);
  // Isentropic exponent: the standard's table, else the library at 25 degC and 1.013 bar.
  double Kappa();
  TSVLossElementList& List(TSVInletOutlet InletOutlet);
  // Sets every result to UndefinedValue (m_dot_min too, unless it is the given input).
  void ClearResults();
  // The calculation could not be completed: records ErrorCalculatingComponent once per run.
  void CalculationFailed();

  TRefrigWrapperList* FService = nullptr;
  TRefrigWrapperHandle FRefrig;
  std::string FRefrigerant = FactoryRefrigerant;
  TReleaseCalcBase FReleaseCalcBase = TReleaseCalcBase::rcbMassFlow;
  double FP_back = FactoryP_back;
  double FP_set = FactoryP_set;
  double Fm_dot_min = 100.0;
  double Fm_dot_adjusted = 0.0;
  double Fm_dot_safety = 0.0;
  double FQheatFlux = 10.0;
  double FA_surface = 1.0;
  double FInsulationThickness = 0.04;
  bool FIncludeReduction = false;
  double FVolumeFlow = 1.0;
  double FQheat = 0.0;
  mutable bool FStartPending = true;
  mutable double FT_inlet = 0.0;
  mutable double FP_rel = 0.0;
  double Fv_rel = 0.0;
  mutable double FP_relSI = 0.0;
  TEN13136RefrigerantProps FRefrigProps;
  TSVLossElementList FInletLossElements;
  TSVLossElementList FOutletLossElements;
  double FA_valve = 0.0;
  double FCd_valve = 0.0;
  TOpeningCurve FCd_valveArr{};
  double FK_dr = 0.0;
  double FC_b = 0.0;
  double FK_b = 0.0;
  double FA_flow = 0.0;
  double FDP_in = 0.0;
  double FDP_out = 0.0;
  double FDP_inRel = 0.0;
  double FDP_outRel = 0.0;
  int FWarningCodeIn = 0;
  int FWarningCodeOut = 0;
  double FZeta_in = 0.0;
  double FZeta_out = 0.0;
  int FCompID = 0;
  double FDPSetMin = 0.0;
  double FDPSetMax = 0.0;
  double FMaxOperatingTemp = 1000.0;
  double FMaxOpeningDP = 0.0;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000.0;
  double FD_valve = 0.0;
  double FNS_mm = 0.0;
  double FNS_inch = 0.0;
  double FVesselDiameter = 0.6;
  double FVesselLength = 3.0;
  double FVesselWidth = 1.0;
  double FVesselHeight = 1.0;
  double FVesselDepth = 1.0;
  double FVDispComp = 0.01;
  double FnRpmComp = 1500.0;
  double FEtaVolComp = 0.85;
  TSVSurfaceKind FSurfaceKind = TSVSurfaceKind::skCylinder;
  TSVCompressorKind FCompressorKind = TSVCompressorKind::ckVolumeFlow;
  bool FPBackIndependent = false;
  double FD_in = 0.0;
  double FD_out = 0.0;
  double FA_in = 0.0;
  double FA_out = 0.0;
  double FVelocity_in = 0.0;
  double FVelocity_out = 0.0;
  // The current run has recorded ErrorCalculatingComponent.
  bool FFailed = false;
};

// A catalogue combination of a safety valve with a changeover valve: the nominal sizes and inner
// diameters (mm) of its two connections and the product IDs of both valves.
class TSVSafetyAndChangeover : public TACComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent part and, from another combination, its eight fields.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  double NS_mm_1() const { return FNS_mm_1; }
  void SetNS_mm_1(double Value) { FNS_mm_1 = Value; }
  double NS_inch_1() const { return FNS_inch_1; }
  void SetNS_inch_1(double Value) { FNS_inch_1 = Value; }
  double ID_1() const { return FID_1; }  // mm
  void SetID_1(double Value) { FID_1 = Value; }
  double NS_mm_2() const { return FNS_mm_2; }
  void SetNS_mm_2(double Value) { FNS_mm_2 = Value; }
  double NS_inch_2() const { return FNS_inch_2; }
  void SetNS_inch_2(double Value) { FNS_inch_2 = Value; }
  double ID_2() const { return FID_2; }  // mm
  void SetID_2(double Value) { FID_2 = Value; }
  const std::string& SafetyValve() const { return FSafetyValve; }
  void SetSafetyValve(std::string_view Value) { FSafetyValve = std::string(Value); }
  const std::string& ChangeoverValve() const { return FChangeoverValve; }
  void SetChangeoverValve(std::string_view Value) { FChangeoverValve = std::string(Value); }

private:
  double FID_1 = 0.0;
  double FID_2 = 0.0;
  double FNS_mm_2 = 0.0;
  double FNS_inch_2 = 0.0;
  double FNS_mm_1 = 0.0;
  double FNS_inch_1 = 0.0;
  std::string FSafetyValve;
  std::string FChangeoverValve;
};

} // namespace fp
