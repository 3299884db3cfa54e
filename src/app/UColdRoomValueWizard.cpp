/*
 * Carries the state of a three-step wizard that turns a choice of goods into a recommended room
 * climate, running time and wall panel. Start loads the caller's values, the setters keep
 * dependent values in step with each choice, and each step forward runs Recommend, which
 * overwrites the climate, hours and panel. All of them work on the one FValues record, so the
 * order in which they write it matters. The mass estimate uses the same record and, for outer
 * dimensions, the same panel recommendation.
 */
#include "app/UColdRoomValueWizard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "properties/UTranslate.h"
#include "selections/CColdRoom.h"

namespace fp {

namespace {

constexpr std::array<std::string_view, ColdRoomValueWizardSteps> PageCaptions{
    trNoop("Dimensions and surroundings"), trNoop("Goods"), trNoop("Review recommended values")};

// The goods arrive this much warmer than they are stored.
constexpr double InletAboveStorage = 5.0;

// The run time is suggested for this refrigerant: it has no glide, so that the evaporating
// temperature the suggestion also makes needs no property data.
constexpr const char* SuggestionRefrigerant = "R134a";

// Text with each "%d" replaced by the next of Numbers.
std::string FormatNumbers(std::string Text, std::initializer_list<int> Numbers) {
  // The search resumes behind the digits just inserted, so replaced text is not scanned again.
  // Numbers left over once no "%d" remains are ignored: "Step %d of %d:" with 2 and 3 gives "Step
  // 2 of 3:".
  std::size_t from = 0;
  for (int number : Numbers) {
    const std::size_t at = Text.find("%d", from);
    if (at == std::string::npos)
      break;
    const std::string digits = std::to_string(number);
    Text.replace(at, 2, digits);
    from = at + digits.size();
  }
  return Text;
}

} // namespace

// Works on a temporary room that holds just the climate and the packing. 360 s is a tenth of an
// hour: a suggestion of 65000 s is 180.6 tenths, rounds to 181 and returns 65160 s, or 18.1 h.
double SuggestedRunTimeRounded(double TRoom, double RHRoom, bool PackagedGoods) {
  TColdRoom room;
  room.T_room = TRoom;
  room.RH_room = RHRoom;
  room.PackagedGoods = PackagedGoods;
  room.UpdateSuggestedTauRunTe(SuggestionRefrigerant);
  return std::round(room.TauRun / 360.0) * 360.0;
}

// FFamilies points into FStdPanels, so the list is filled first and must not be refilled while
// those pointers are in use. The two setters come last because they read the filled lists.
TColdRoomValueWizard::TColdRoomValueWizard(bool InchThickness) {
  FStdPanels.FillDefaults();
  FStdGoods.FillDefaults();
  const TFamilyUnit unit = InchThickness ? TFamilyUnit::fuUS : TFamilyUnit::fuSI;
  for (int i = 0; i < FStdPanels.Count(); ++i)
    if (FStdPanels.Items(i).FamilyUnit == unit)
      FFamilies.push_back(&FStdPanels.Items(i));
  SetGoodsType(0);
  SetPanelType(0);
}

void TColdRoomValueWizard::Start(const TColdRoomWizardValues& AValues) {
  FValues = AValues;
  FStep = 1;
  // A goods index the lists do not hold falls back to the first goods instead of failing later.
  SetGoodsType(FValues.GoodsTypeIndex >= 0 && FValues.GoodsTypeIndex < FStdGoods.Count() ? FValues.GoodsTypeIndex : 0);
  // The panel index counts within FFamilies, not within the full standard list, so it is clamped
  // to the size of the former.
  SetPanelType(std::clamp(FValues.PanelTypeIndex, 0, std::max(0, static_cast<int>(FFamilies.size()) - 1)));
}

const TStandardGoods& TColdRoomValueWizard::Goods() const { return FStdGoods.Items(FValues.GoodsTypeIndex); }

const TStandardWallPanelFamily& TColdRoomValueWizard::PanelFamily() const {
  return *FFamilies.at(static_cast<std::size_t>(FValues.PanelTypeIndex));
}

std::string TColdRoomValueWizard::Caption() const {
  return fp::tr("Wizard") + " - " + FormatNumbers(fp::tr("Step %d of %d:"), {FStep, ColdRoomValueWizardSteps}) + " " +
         fp::tr(PageCaptions[static_cast<std::size_t>(FStep - 1)]);
}

std::string TColdRoomValueWizard::PrevCaption() const { return FStep <= 1 ? fp::tr("Cancel") : "< " + fp::tr("Prev"); }

std::string TColdRoomValueWizard::NextCaption() const {
  return FStep >= ColdRoomValueWizardSteps ? fp::tr("Select") : fp::tr("Next") + " >";
}

bool TColdRoomValueWizard::Next() {
  if (FStep >= ColdRoomValueWizardSteps)
    return true;
  ++FStep;
  // Runs on every step forward, so values edited on the last step are replaced when the user goes
  // back and then forward again.
  Recommend();
  return false;
}

bool TColdRoomValueWizard::Prev() {
  if (FStep <= 1)
    return true;
  --FStep;
  return false;
}

void TColdRoomValueWizard::SetGoodsType(int Index) {
  const TStandardGoods& goods = FStdGoods.Items(Index);
  FValues.GoodsTypeIndex = Index;
  FLoadingCoeff = goods.LoadingCoeff;
  FValues.TInlet = goods.T_default + InletAboveStorage;
}

bool TColdRoomValueWizard::RespirationEnabled() const { return Goods().RespHeatType != TRespHeatType::rhtNone; }

void TColdRoomValueWizard::SetPanelType(int Index) {
  FValues.PanelTypeIndex = Index;
  SetPanelThickness(0);
}

void TColdRoomValueWizard::SetPanelThickness(int Index) {
  FValues.PanelThicknessIndex = Index;
  const TStandardWallPanelFamily& family = PanelFamily();
  // A family without panels gives thickness 0, which ApplyMassFromVolume then treats as walls that
  // take no space.
  FValues.PanelThickness = family.Count() > 0 ? family.Items(std::clamp(Index, 0, family.Count() - 1)).Thickness : 0.0;
}

void TColdRoomValueWizard::RecommendPanel() {
  const int panel = PanelFamily().RecommendedPanel(FValues.TRoomSurroundings - FValues.TRoom);
  // A negative answer from RecommendedPanel becomes the first panel of the family.
  SetPanelThickness(std::max(panel, 0));
}

// The room climate must be set first: the operating hours and the panel are both derived from
// TRoom. The family is chosen before the panel because RecommendPanel looks only within the
// current family.
void TColdRoomValueWizard::Recommend() {
  const TStandardGoods& goods = Goods();
  FValues.TRoom = goods.T_default;
  FValues.RHRoom = goods.RH_default;
  EstimateOperatingHours();
  SetPanelType(0);
  RecommendPanel();
}

void TColdRoomValueWizard::EstimateOperatingHours() {
  FValues.RunTime =
      SuggestedRunTimeRounded(FValues.TRoom, FValues.RHRoom, Goods().StorageType.Contains(TStorageType::stPacked));
}

TMassFromVolumePercentages TColdRoomValueWizard::MassPercentages() const {
  return {FLoadingCoeff * 100.0, FExchangeFac * 100.0};
}

void TColdRoomValueWizard::ApplyMassFromVolume(const TMassFromVolumePercentages& Percentages) {
  FLoadingCoeff = Percentages.RoomPct / 100.0;
  FExchangeFac = Percentages.ExchangePct / 100.0;
  double volume = FValues.Length * FValues.Width * FValues.Height;
  if (!FValues.InnerDimensions) {
    // The panel depends on the room temperature, so that is set before the recommendation. With
    // outer dimensions of 6 x 5 x 3.6 m and a 0.1 m panel, the net volume is 5.8 x 4.8 x 3.4 =
    // 94.7 m3 instead of 108 m3.
    FValues.TRoom = Goods().T_default;
    RecommendPanel();
    const double wall = 2.0 * FValues.PanelThickness;
    // Panels thicker than the room leave no room at all rather than a negative volume.
    volume = std::max(0.0, FValues.Length - wall) * std::max(0.0, FValues.Width - wall) *
             std::max(0.0, FValues.Height - wall);
  }
  FValues.GoodsMass = volume * FLoadingCoeff * Goods().LoadingDensity;
  FValues.GoodsExchangeMass = FValues.GoodsMass * FExchangeFac;
}

} // namespace fp
