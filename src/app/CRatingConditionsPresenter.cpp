/*
 * Holds the state and rules behind entering one rating condition and managing a collection of
 * them, leaving the display to callbacks. The manager flattens the bound collection into a list of
 * nodes and keeps check marks beside it, keyed by rating. To add or edit, it loads a short-lived
 * entry presenter, runs it through RunNewRating and, if that returns true, copies the values back
 * and rebuilds the nodes. Additions, edits and deletions reach the collection at once, while check
 * marks reach the ratings' Enabled flags only through the manager's OKClicked.
 */
#include "app/CRatingConditionsPresenter.h"

#include <algorithm>

#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

std::string TcCaptionFor(bool IsCondUnit) {
  return IsCondUnit ? tr("Ambient temperature:") : tr("Condensing temperature:");
}

} // namespace

// ---- one condition ----

void TNewRatingPresenter::SetRating(const TRating& ARating, bool EditMode, bool IsCondUnit,
                                    const TRatingCategories* Ratings) {
  // FRating serves only as an identity, so that NameTaken can skip the condition being edited; for
  // a new one it stays null and every rating in the collection is compared.
  FRatings = Ratings;
  FEditMode = EditMode;
  FRating = EditMode ? &ARating : nullptr;
  FIsCondUnit = IsCondUnit;
  FCategory = ARating.Category;
  FName = ARating.Name;
  FTe = ARating.Te;
  FRGTChosen = ARating.TrgtDefined;
  // Only the value that defines the condition is read, and the other is derived from it. With Te
  // 263.15 and a superheat of 10, the return gas temperature becomes 273.15.
  if (ARating.TrgtDefined) {
    FRGT = ARating.Trgt;
    FDTsh = ARating.Trgt - ARating.Te;
  } else {
    FDTsh = ARating.DTsh_evap;
    FRGT = ARating.Te + ARating.DTsh_evap;
  }
  FTc = ARating.Tc;
  FDTsc = ARating.DTsc_cond;
  FFocusField = rfCategory;
  Changed();
}

void TNewRatingPresenter::GetRating(TRating& ARating) const {
  ARating.Category = FCategory;
  ARating.Name = FName;
  ARating.Te = FTe;
  ARating.TrgtDefined = FRGTChosen;
  ARating.DTsh_evap = FDTsh;
  ARating.Trgt = FRGT;
  ARating.Tc = FTc;
  ARating.DTsc_cond = FDTsc;
}

std::string TNewRatingPresenter::Caption() const {
  return FEditMode ? tr("Edit Rating Condition") : tr("New Rating Condition");
}

std::string TNewRatingPresenter::TcCaption() const { return TcCaptionFor(FIsCondUnit); }

double TNewRatingPresenter::Value(TField Field) const {
  switch (Field) {
  case rfTe:
    return FTe;
  case rfDTsh:
    return FDTsh;
  case rfRGT:
    return FRGT;
  case rfTc:
    return FTc;
  case rfDTsc:
    return FDTsc;
  case rfCategory:
  case rfName:
    break;
  }
  return 0.0;
}

// Stores the value, then lets Couple recompute the dependent one of superheat and return gas
// temperature. A value set for the dependent field is therefore overwritten at once. The two text
// fields return early, without a notification.
void TNewRatingPresenter::SetValue(TField Field, double Value) {
  switch (Field) {
  case rfTe:
    FTe = Value;
    break;
  case rfDTsh:
    FDTsh = std::max(Value, 0.0);
    break;
  case rfRGT:
    FRGT = Value;
    break;
  case rfTc:
    FTc = Value;
    break;
  case rfDTsc:
    FDTsc = std::max(Value, 0.0);
    break;
  case rfCategory:
  case rfName:
    return;
  }
  Couple();
  Changed();
}

void TNewRatingPresenter::SetRGTChosen(bool Value) {
  FRGTChosen = Value;
  Changed();
}

// Raising Te with the return gas temperature fixed at 293.15 shows the clamp: Te 263.15 gives a
// superheat of 30, Te 300 gives 0 instead of -6.85. OKClicked has to compare the temperatures
// themselves, because the clamped superheat no longer shows the conflict.
void TNewRatingPresenter::Couple() {
  if (FRGTChosen)
    // A return gas temperature below the evaporating temperature is refused on OK; the superheat
    // field shows no negative superheat meanwhile.
    FDTsh = std::max(FRGT - FTe, 0.0);
  else
    FRGT = FTe + FDTsh;
}

bool TNewRatingPresenter::NameTaken() const {
  if (FRatings == nullptr)
    return false;
  // Surrounding blanks are ignored on both sides. The category must match exactly, so the same
  // name may appear under two categories.
  const std::string category = Trim(FCategory);
  const std::string name = Trim(FName);
  for (const auto& [key, list] : FRatings->Lists())
    for (const auto& rating : *list) {
      if (rating.get() == FRating)
        continue;
      // Names are looked up without regard to case: two conditions that differ only in case would
      // be one condition once the preference set is read again.
      if (Trim(rating->Category) == category && SameText(Trim(rating->Name), name))
        return true;
    }
  return false;
}

// The temperatures are checked before the name, and only the first failure is reported. A return
// gas temperature equal to Te passes, as a superheat of 0.
bool TNewRatingPresenter::OKClicked() {
  const auto refuse = [this](TField Focus, const std::string& Text) {
    FFocusField = Focus;
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
    Changed();
    return false;
  };
  if (FRGTChosen && FRGT < FTe)
    return refuse(rfRGT, tr("Evaporating temperature larger than return gas temperature!"));
  if (NameTaken())
    return refuse(rfName, tr("A rating with the specified name already exists!"));
  return true;
}

void TNewRatingPresenter::Changed() {
  // Calling an empty std::function throws, so a presenter without a listener must skip the call.
  if (OnChanged)
    OnChanged();
}

// ---- the collection ----

void TManageRatingConditionsPresenter::SetRatings(TRatingCategories& ARatings, bool IsCondUnit) {
  FRatings = &ARatings;
  FIsCondUnit = IsCondUnit;
  // Marks must go before the tree is filled: FillTree prefers a kept mark to the rating's Enabled
  // flag, so binding the same collection again would otherwise bring back marks that were never
  // confirmed.
  FChecked.clear();
  FCurrentRating = nullptr;
  FillTree();
  Changed();
}

// Rebuilds the nodes and clears the selection, because old indices no longer fit. FCurrentRating
// is left alone, so its values stay on show while editing is disabled until a node is selected
// again. Callers notify afterwards.
void TManageRatingConditionsPresenter::FillTree() {
  FNodes.clear();
  FSelected = -1;
  // Building a fresh map drops the marks of ratings no longer in the collection, so no key
  // outlives its rating.
  std::map<const TRating*, bool> checked;
  for (const auto& [category, list] : FRatings->Lists()) {
    // An empty list gets no node: the caption comes from its first rating, and CheckState would
    // report a category without children as checked.
    if (list->Empty())
      continue;
    const int parent = static_cast<int>(FNodes.size());
    FNodes.push_back({true, (*list)[0].Category, nullptr, -1});
    for (const auto& rating : *list) {
      FNodes.push_back({false, rating->Name, rating.get(), parent});
      // A mark the user set before the tree was refilled stays.
      const auto kept = FChecked.find(rating.get());
      checked[rating.get()] = kept != FChecked.end() ? kept->second : rating->Enabled;
    }
  }
  FChecked = std::move(checked);
}

// An index outside the nodes, including -1, throws std::out_of_range through at(). For a category
// with three ratings, two of them marked, all is 3 and on is 2, which gives mixed.
TCheckState TManageRatingConditionsPresenter::CheckState(int Node) const {
  const TNode& node = FNodes.at(static_cast<std::size_t>(Node));
  if (!node.IsCategory)
    return FChecked.at(node.Rating) ? TCheckState::csChecked : TCheckState::csUnchecked;
  int all = 0;
  int on = 0;
  for (const TNode& child : FNodes)
    if (child.Parent == Node) {
      ++all;
      on += FChecked.at(child.Rating) ? 1 : 0;
    }
  if (on == all)
    return TCheckState::csChecked;
  return on == 0 ? TCheckState::csUnchecked : TCheckState::csMixed;
}

void TManageRatingConditionsPresenter::SetChecked(int Node, bool Checked) {
  const TNode& node = FNodes.at(static_cast<std::size_t>(Node));
  if (node.IsCategory) {
    for (const TNode& child : FNodes)
      if (child.Parent == Node)
        FChecked[child.Rating] = Checked;
  } else {
    FChecked[node.Rating] = Checked;
  }
  Changed();
}

// An index out of range counts as no selection. Selecting a category or nothing keeps the previous
// FCurrentRating, so the box goes on showing the last rating selected.
void TManageRatingConditionsPresenter::Select(int Node) {
  FSelected = Node >= 0 && Node < static_cast<int>(FNodes.size()) ? Node : -1;
  if (FSelected >= 0 && !FNodes[static_cast<std::size_t>(FSelected)].IsCategory)
    FCurrentRating = FNodes[static_cast<std::size_t>(FSelected)].Rating;
  Changed();
}

std::string TManageRatingConditionsPresenter::TcCaption() const { return TcCaptionFor(FIsCondUnit); }

std::string TManageRatingConditionsPresenter::SuperheatCaption() const {
  return SecondValueIsTemperature() ? tr("Return gas temperature:") : tr("Superheat:");
}

bool TManageRatingConditionsPresenter::SecondValueIsTemperature() const {
  return FCurrentRating != nullptr && FCurrentRating->TrgtDefined;
}

double TManageRatingConditionsPresenter::SecondValue() const {
  if (FCurrentRating == nullptr)
    return 0.0;
  return FCurrentRating->TrgtDefined ? FCurrentRating->Trgt : FCurrentRating->DTsh_evap;
}

bool TManageRatingConditionsPresenter::EditEnabled() const {
  if (FSelected < 0)
    return false;
  const TNode& node = FNodes[static_cast<std::size_t>(FSelected)];
  return !node.IsCategory && node.Rating->UserRating;
}

void TManageRatingConditionsPresenter::AddClicked() {
  auto rating = std::make_unique<TRating>();
  TNewRatingPresenter dialog;
  dialog.SetRating(*rating, false, FIsCondUnit, FRatings);
  // An unset RunNewRating counts as a cancel. The new rating is then freed on return, and the
  // collection is untouched.
  if (!RunNewRating || !RunNewRating(dialog))
    return;
  dialog.GetRating(*rating);
  FRatings->AddRating(std::move(rating));
  FillTree();
  Changed();
}

void TManageRatingConditionsPresenter::EditClicked() {
  if (!EditEnabled())
    return;
  // EditEnabled has just confirmed that a rating node is selected, and Select set FCurrentRating
  // from that same node, so the pointer is not null here.
  TRating& rating = *FCurrentRating;
  TNewRatingPresenter dialog;
  dialog.SetRating(rating, true, FIsCondUnit, FRatings);
  if (!RunNewRating || !RunNewRating(dialog))
    return;
  // The old category must be copied before GetRating overwrites it, or the comparison below could
  // never notice a move.
  const std::string category = rating.Category;
  dialog.GetRating(rating);
  // A condition given another category moves to that category's list at once.
  if (rating.Category != category)
    if (std::unique_ptr<TRating> moved = FRatings->ExtractRating(rating))
      FRatings->AddRating(std::move(moved));
  FillTree();
  Changed();
}

void TManageRatingConditionsPresenter::DeleteClicked() {
  if (!DeleteEnabled())
    return;
  if (!UserInteraction().Ask(TMessageKind::mkWarning, MessageTitle(TMessageKind::mkWarning),
                             tr("Are you sure you want to delete:") + "\n" + FCurrentRating->Name, false))
    return;
  // The collection hands over ownership on extraction, and the unused result destroys the rating
  // at the end of that statement. The mark is erased first, FCurrentRating is cleared afterwards,
  // and FillTree replaces the nodes that still point to it before the listener is told.
  FChecked.erase(FCurrentRating);
  FRatings->ExtractRating(*FCurrentRating);
  FCurrentRating = nullptr;
  FillTree();
  Changed();
}

void TManageRatingConditionsPresenter::OKClicked() {
  // Each rating node has a mark, since FillTree creates both together, so at() finds every key.
  for (const TNode& node : FNodes)
    if (!node.IsCategory)
      node.Rating->Enabled = FChecked.at(node.Rating);
}

void TManageRatingConditionsPresenter::Changed() {
  if (OnChanged)
    OnChanged();
}

} // namespace fp
