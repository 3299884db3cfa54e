#pragma once
// An industrial valve station placed in a refrigerant line as one valve. To the line it is an
// expansion valve; inside it holds a small line of its own: the house inlet, one element per
// module position (stop, filter, solenoid, control, check and expansion valves, covers) and the
// house outlet, built from the station's type code and the valve-station catalogue. The station
// marches the refrigerant through its modules forward or backward as a line does, lets one
// expansion module act as the line's expansion device, and gathers the states, limits, warnings
// and errors of its modules into its own.
//
// Units as in the line components: pressures in bar (absolute), mass flows in kg/h; warning
// values that are pressures in Pa.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CExpansionValve.h"
#include "equations/CQVZCategoriesInModule.h"
#include "equations/CQVZFavorite.h"
#include "equations/CTypeCode.h"
#include "model/CWarnList.h"

namespace fp {

class TQVZDBHouse;

// The station's inner line, in flow order; it owns its elements.
class TModuleList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // The element at Index; another index raises EListError.
  TLineComponent& operator[](int Index) const;
  TLineComponent& First() const { return (*this)[0]; }
  TLineComponent& Last() const { return (*this)[Count() - 1]; }
  // Takes ownership; an empty pointer raises EListError.
  void Add(std::unique_ptr<TLineComponent> Value);
  void Clear() { FItems.clear(); }

  // The pressure difference (bar) the cycle gives a line of LineType: condensing minus
  // evaporating pressure for discharge, liquid, hot-gas bypass and hot-gas defrost lines, the
  // evaporating pressure for suction and wet return lines, and so on; 0 for line types the
  // cycle gives no pressure difference.
  double GetMaxPressureDrop(TLineType LineType, TRefrigerationSystem& RefSystem) const;

private:
  std::vector<std::unique_ptr<TLineComponent>> FItems;
};

class TQVZValve : public TExpansionValve {
public:
  // Codes the station records. On the station: no expansion module where a capacity is asked
  // (50), more than one (51; the station's own expansion module is rated), the station's drop
  // over the pressure difference of its line type (53), liquid at the MT compressor suction
  // (29). On its elements: two-phase flow at the inlet in a liquid line (27), the element's drop
  // over the allowance (53), an outlet velocity above the preferences' maximum (13).
  static constexpr int WarnVelocityTooHigh = 13;
  static constexpr int WarnTwoPhaseAtInlet = 27;
  static constexpr int WarnLiquidAtMTSuction = 29;
  static constexpr int WarnNoExpansionModule = 50;
  static constexpr int WarnSeveralExpansionModules = 51;
  static constexpr int WarnDropOverAllowance = 53;
  // The function of a valve station placed in a line.
  static constexpr TACComponentFunction StationFunction = 500;

  // An empty station: no type code, no inner line, product family "QVZ", function 500.
  TQVZValve();
  ~TQVZValve() override;

  // ---- virtual operations of the component classes ----
  // The expansion valve's reset; also forgets the station's own findings.
  void ClearWarnings() override;
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The expansion-valve keys, then Key + "TypeCode" (the composed code) and Key + "_Opening_" + i
  // for the positions 1..6.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; the type code rebuilds the inner line, an absent opening degree is 1, and the
  // opening degrees are given to the modules. Line type, categories and the favourite flag are not
  // stored. An opening degree that is no finite number marks a damaged file: EDataStorageError.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The expansion-valve part; from another station also its line type, favourite categories and
  // flag, type code (which rebuilds the inner line) and opening degrees, which the modules take.
  // The function stays 500.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // Rebuilds the inner line for ALineType (the modules take the stored opening degrees) and sets
  // up the station and its first and last elements from the cycle. With an expansion module the inlet
  // element works with the line type before the expansion (a liquid line's single-phase part)
  // and the outlet element with the one after it (its two-phase part).
  void CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) override;
  // The station's inlet state is its first element's, its outlet state its last element's; its
  // warnings and errors are those of its elements followed by its own findings; its choke marks,
  // valve state and differential pressures the most limiting of its elements'; its flow limits
  // those of the elements up to the expansion module, or the expansion module's own.
  void UpdateInOutProperties(TRefrigerationSystem* RefSystem) override;
  // The station and its first (last) element take the neighbour's state.
  void InletFromComponentOutlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                TLineType ALineType) override;
  void OutletFromComponentInlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                TLineType ALineType) override;
  // Marches the inner line forward (backward) from the station's known side, then holds the
  // elements and the station against the allowed drop and the maximum velocity. A failing
  // element gets error 51 and stops the march. A station without inner line (no catalogue house
  // for its type code, or a position without a catalogue module) gets error 51 and leaves the
  // side it would have computed undefined.
  void CalcPout() override;
  void CalcPin() override;
  // The line takes the station as its expansion device when it has an expansion module, or would
  // have one in a line that expands: a station read from a file knows its line type only once a
  // calculation tells it.
  bool IsExpansionDevice() const override;
  // The expansion module's opening degree; the station's own without one.
  double GetOpeningDegree() const override;

  // ---- the station's own operations ----
  // Takes a favourite's categories and type code and rebuilds (keeping the opening degrees when
  // the previous code was valid); the favourite's opening degrees are not taken.
  void SetModulesFromFavorite(const TQVZFavorite& AFavorite);
  // The stored opening degree of a position (1..6; EListError outside): the one the station is
  // given and saves, whatever a calculation finds for the module (its element holds that); setting
  // only stores.
  double GetQVZOpeningDegree(TModuleIndex Index) const;
  void SetQVZOpeningDegree(TModuleIndex Index, double Value);
  // Gives every module element the stored opening degree of its position.
  void UpdateOpeningDegree();
  // The favourite category stored for a position (1..6).
  TQVZModuleCategory GetModuleCategory(TModuleIndex Index) const;
  // The catalogue's predefined station for the type code and line type: its type string and
  // code number. Otherwise the generated type string, and for size 50 the code number of the
  // station that differs only in position 2 followed by "," and that module's code number (the
  // code number stays as it was when there is none); for other sizes "-".
  void GetTypeStringAndCodeNumber(std::string& TypeString, std::string& CodeNumber) const;
  // The type code's base type string; unless the application code is acX, followed by the type
  // string modifier of the chosen module of every position of the house.
  std::string GeneratedTypeString() const;

  // ---- properties ----
  // The composed type code; writing parses it and rebuilds the inner line.
  std::string TypeCodeStr() const { return FTypeCode.TypeCode(); }
  void SetTypeCodeStr(std::string_view Value);
  const TTypeCode& TypeCode() const { return FTypeCode; }
  // The line type of the line the station sits in (a liquid line, not its single-phase part);
  // writing only stores. The element's working line type is TLineComponent::LineType().
  TLineType LineType() const { return FStationLineType; }
  void SetLineType(TLineType Value) { FStationLineType = Value; }
  const TModuleList& Line() const { return FLine; }
  // The catalogue house of the type code; nothing when there is none.
  const TQVZDBHouse* QVZHouse() const;
  bool CreatedFromFavorite() const { return FCreatedFromFavorite; }
  void SetCreatedFromFavorite(bool Value) { FCreatedFromFavorite = Value; }
  // The position (1..6) whose module is the station's expansion module; -1 when none.
  int ExpansionModule() const { return FExpansionModule; }
  // The module categories of a position (1..6; EListError outside).
  const TQVZCategoriesInModule& ModuleHandler(TModuleIndex Index) const;

  // Inlet pressure of the first element minus outlet pressure of the last (bar); 0 without
  // elements.
  double DP_line() const;
  // Drop of the dew temperature (gas line types) or the bubble temperature (others) from the
  // first element's inlet to the last element's outlet (K); 0 without elements.
  double DTsat_line() const;
  // An element is an expansion valve that can act as one.
  bool HasExpValve() const;
  // The element the station calculates as expansion device: its expansion module, or, when that
  // cannot expand, the last expansion valve that can; nothing when there is none.
  TExpansionValve* ExpValve() const;
  // The expansion element is a direct-operated control valve with the epsilon model.
  bool HasExpValveWithOD() const;
  double ExpOpeningDegree() const;
  // What the modules can do, by the functions their products offer: control valve (300; the
  // direct-operated one also 301 or 304), solenoid valve (100; with diaphragm 102), check valve
  // (200). The valves are the first such elements in flow order, nothing when none.
  bool CanBeControlValve() const { return NormalCtrlValve() != nullptr; }
  TBasicValve* NormalCtrlValve() const;
  bool HasDirectOperatedCtrlValve() const { return DirectCtrlValve() != nullptr; }
  TBasicValve* DirectCtrlValve() const;
  bool CanBeSolenoidValve() const;
  bool HasDiaphragmValve() const { return DiaphragmValve() != nullptr; }
  TBasicValve* DiaphragmValve() const;
  bool CanBeCheckValve() const;
  // A station may work partly open in a discharge line.
  bool AllowPODisc() const { return true; }

protected:
  // The capacity of the station's expansion module for the wanted capacity (or mass flow) of the
  // line type: the modules before it marched forward, those after it backward, the module rated
  // between them; then the checks. Nothing is marched for line types without an expansion.
  void RateCapacity(bool CapAsMassFlow) override;

private:
  // The line types the inlet and the outlet element work with in a line of ALineType.
  TLineType InletLineType(TLineType ALineType) const;
  TLineType OutletLineType(TLineType ALineType) const;

  // The position of the expansion module for a line of ALineType; -1 when none.
  int FindExpansionModule(TLineType ALineType) const;
  // Rebuilds the inner line from the type code (see SetTypeCodeStr). Kept, the stored opening
  // degrees are given to the new modules; a module's own (a calculation's result) is never taken
  // back. Modules that do not keep the stored opening degrees open as the catalogue has them, and
  // those become the stored ones: a
  // station saved before it was ever calculated must not reopen with the stale degrees of another
  // code, or with every module shut.
  void Rebuild(bool KeepOpeningDegrees);
  // Stores the opening degree each module element holds as that of its position.
  void TakeModuleOpeningDegrees();
  // The modules of the house in position order; empty when a position has no catalogue module.
  TModuleList BuildModules(const TQVZDBHouse& House);
  // Takes the house's product data and connections.
  void TakeHouseData(const TQVZDBHouse& House);
  void KeepConnectionsOfTypeCode(TACComponent& Component) const;
  // Inner index of the expansion element and the number of elements that can expand.
  int ExpansionElementIndex() const;
  int ExpansionElementCount() const;
  // The first element whose product offers a function that Accepts.
  template <class F>
  TBasicValve* FirstModuleWhere(F&& Accepts) const;

  // Each march tells whether it reached its last element; the elements a stopped march did not
  // reach forget what an earlier calculation left in them.
  bool ForwardMarch(int From, int To, TLineType ALineType);
  bool BackwardMarch(int From, int To);
  void ForgetModules(int First, int Last);
  // The expansion element rated for capacity Q (W) or mass flow M (kg/h) in a line of
  // ALineType, its neighbours marched with In before it and backward after it.
  void CapacityRun(TLineType ALineType, TLineType In, bool ByCapacity, double Q, double M);
  void RunChecks();
  // Records the station's own findings, which survive the gathering of the elements' lists.
  void AddOwnWarning(int Code, double Value, double Limit);
  void AddOwnError(int Code, double Value, double Limit);
  // Error 51 for a station that has no inner line; the side it would compute becomes undefined.
  void NoInnerLine(int ComputedSide);

  // Looks the house and the modules up again when the catalogue's station lists were replaced
  // since the station was built: the categories are refilled before anything reads them.
  void FollowCatalogue() const;

  TModuleList FLine;
  const TQVZDBHouse* FQVZHouse = nullptr;
  // The catalogue's count of replacements when the house was looked up.
  unsigned FCatalogueGeneration = 0;
  TTypeCode FTypeCode;
  // A stored code that could not be read: the station is built from none of it, and saving writes
  // it back as it was, so that nothing the file held is lost. Setting a code forgets it.
  std::string FUnreadableTypeCode;
  std::array<std::unique_ptr<TQVZCategoriesInModule>, MaxModuleIndex> FModuleHandler;
  std::array<TQVZModuleCategory, MaxModuleIndex> FCategories;
  int FExpansionModule = -1;
  TQVZOpeningDegrees FOpeningDegrees{};
  TLineType FStationLineType = TLineType::ltNone;
  bool FCapAsMassFlow = false;
  // Outlet enthalpy of the section marched backward last: the density of its trial inlet states.
  double FH2 = 0.0;
  bool FCreatedFromFavorite = false;
  TWarnList FOwnWarnings;
  TWarnList FOwnErrors;
};

} // namespace fp
