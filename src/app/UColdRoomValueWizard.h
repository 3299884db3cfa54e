#pragma once
// The rules of the cold-room value wizard without widgets: three steps that ask for the room's
// dimensions and surroundings and its goods, then recommend the room climate, the operating
// hours and the wall panel from the chosen goods; and the estimate of the mass of goods from the
// room volume. The wizard works on a copy of the values the cold-room wizard hands over and gives
// them back only after OK.
//
// SI throughout: m, K, kg, seconds; relative humidities are fractions 0..1.

#include <string>
#include <vector>

#include "selections/UColdRoomFunc.h"

namespace fp {

// What the cold-room wizard hands to the value wizard and reads back after OK.
struct TColdRoomWizardValues {
  // Handed over and read back.
  double Length = 6.0;  // m
  double Width = 5.0;   // m
  double Height = 3.6;  // m
  bool InnerDimensions = true;
  int GoodsTypeIndex = 0;             // index into the standard goods (TStandardGoodsList::FillDefaults)
  double GoodsExchangeMass = 5000.0;  // quantity per day, kg
  double GoodsMass = 25000.0;         // total mass in the room, kg
  double TInlet = 288.15;             // inlet temperature of the goods, K (replaced by the goods' default + 5 K)
  double TRoomSurroundings = 295.15;  // K
  double TFloorSurroundings = 288.15; // K
  bool FloorInsulated = true;
  double RHInfiltration = 0.55;
  // Only read back.
  int PanelTypeIndex = 0;       // index among the panel families of the user's thickness unit
  int PanelThicknessIndex = 0;  // index of the panel in that family
  double PanelThickness = 0.0;  // the chosen panel's thickness, m
  double TRoom = 278.15;        // K (inside the room limits; step 3 shows the recommended value)
  double RHRoom = 0.8;
  double RunTime = 72000.0;     // operating time per day, s (a whole number of tenths of an hour)
};

// The two shares of the mass-from-volume dialog, in percent.
struct TMassFromVolumePercentages {
  double RoomPct = 45.0;      // share of the net room volume filled with goods
  double ExchangePct = 20.0;  // share of the goods changed each day
};

// Limits of an input, SI.
struct TInputLimits {
  double Min = 0.0;
  double Max = 0.0;
};

inline constexpr int ColdRoomValueWizardSteps = 3;

// The operating time per day (s) the model suggests for a room climate, rounded to a tenth of an
// hour; PackagedGoods as the goods are stored.
double SuggestedRunTimeRounded(double TRoom, double RHRoom, bool PackagedGoods);

class TColdRoomValueWizard {
public:
  // InchThickness: the user shows thicknesses in inches, so that the inch panel families are
  // offered; otherwise the metric ones.
  explicit TColdRoomValueWizard(bool InchThickness);

  // ---- what the cold-room wizard hands over and reads back ----
  // Takes the handed-over values and starts at step 1; the goods handler runs, so that the inlet
  // temperature becomes the goods' default plus 5 K.
  void Start(const TColdRoomWizardValues& AValues);
  TColdRoomWizardValues& Values() { return FValues; }
  const TColdRoomWizardValues& Values() const { return FValues; }

  // ---- the lists ----
  const TStandardGoodsList& StdGoods() const { return FStdGoods; }
  const TStandardGoods& Goods() const;
  // The panel families of the user's thickness unit, in the order the standard list holds them.
  const std::vector<const TStandardWallPanelFamily*>& PanelFamilies() const { return FFamilies; }
  const TStandardWallPanelFamily& PanelFamily() const;

  // ---- the steps ----
  int Step() const { return FStep; }
  // "Wizard - Step %d of %d: <page caption>".
  std::string Caption() const;
  std::string PrevCaption() const;
  std::string NextCaption() const;
  // Next on step 3 ends the wizard with OK (true); otherwise the step advances and the
  // recommended values are computed anew.
  bool Next();
  // Prev on step 1 ends the wizard with Cancel (true); otherwise one step back.
  bool Prev();

  // ---- the handlers ----
  // Another goods type: its loading share, and its default temperature + 5 K as inlet temperature.
  void SetGoodsType(int Index);
  // "Total mass in room:" is asked only for goods that breathe.
  bool RespirationEnabled() const;
  // Another panel family: its thinnest panel.
  void SetPanelType(int Index);
  void SetPanelThickness(int Index);
  // Room climate, operating hours and panel recommended for the chosen goods.
  void Recommend();
  // The operating hours for the room climate entered now.
  void EstimateOperatingHours();

  // ---- mass from the room volume ----
  // The percentages the mass dialog opens with.
  TMassFromVolumePercentages MassPercentages() const;
  // After OK in the mass dialog: the shares taken over, total mass and quantity per day from the
  // net room volume (with outer dimensions the room temperature becomes the goods' default and the
  // recommended panel's thickness is taken off each side first).
  void ApplyMassFromVolume(const TMassFromVolumePercentages& Percentages);
  double LoadingCoeff() const { return FLoadingCoeff; }
  double ExchangeFac() const { return FExchangeFac; }

  // ---- limits of the inputs ----
  static TInputLimits LengthLimits() { return {1.0, 10.0}; }
  static TInputLimits HeightLimits() { return {1.0, 4.0}; }
  static TInputLimits RHInfiltrationLimits() { return {0.10, 1.0}; }
  static TInputLimits TSurroundingsLimits() { return {233.15, 353.15}; }
  static TInputLimits TFloorLimits() { return {273.15, 313.15}; }
  static TInputLimits GoodsExchangeMassLimits() { return {0.0, 10000.0}; }
  static TInputLimits GoodsMassLimits() { return {0.0, 50000.0}; }
  static TInputLimits TInletLimits() { return {233.15, 353.15}; }
  static TInputLimits TRoomLimits() { return {233.15, 288.15}; }
  static TInputLimits RHRoomLimits() { return {0.70, 0.98}; }
  static TInputLimits RunTimeLimits() { return {6.0 * 3600.0, 24.0 * 3600.0}; }
  static TInputLimits PercentLimits() { return {0.0, 100.0}; }

private:
  void RecommendPanel();

  TStandardWallPanelFamilyList FStdPanels;
  TStandardGoodsList FStdGoods;
  std::vector<const TStandardWallPanelFamily*> FFamilies;
  TColdRoomWizardValues FValues;
  int FStep = 1;
  double FLoadingCoeff = 0.0;
  double FExchangeFac = 0.2;
};

} // namespace fp
