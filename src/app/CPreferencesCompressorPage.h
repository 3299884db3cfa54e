#pragma once
// The page "Compressors and condensing units" of the preferences dialog: what new compressor and
// condensing-unit selections of the set start with. The capacity window within which a model
// counts as a match (the upper limit above the lower one), how many models the candidate grids
// show, whether models with envelope warnings are offered, the applications, compressor types
// and speeds, manifold and discontinued models of the two default filters, and the rating
// conditions offered. Each filter keeps at least one application and one speed. (The power
// supply and refrigerant of the filters stand on the operating-conditions page.)

#include <functional>
#include <string>
#include <vector>

#include "app/CRatingConditionsPresenter.h"
#include "app/UPreferencesFields.h"
#include "app/UPreferencesPage.h"
#include "compressors/CRating.h"

namespace fp {

class TPreferencesCompressorPage final : public TPreferencesPage {
public:
  enum TNumberField { cfLowerLimit, cfUpperLimit };

  enum TBox {
    cbRefrigerationLT,
    cbRefrigerationMT,
    cbHeating,
    cbAC,
    cbRecipFix,
    cbRecipVar,
    cbScrollFix,
    cbScrollVar,
    cbManifold,
    cbCompDiscontinued,
    cbUniversal,
    cbLBP,
    cbMBP,
    cbCondDiscontinued,
    cbIncludeCCWithWarnings,
  };
  static constexpr int NumBoxes = cbIncludeCCWithWarnings + 1;

  // The three boxes that stand for a pair of boxes below them.
  enum TGroupBox { gbRefrigeration, gbRecip, gbScroll };

  explicit TPreferencesCompressorPage(const TPreferencesPageContext& Context);

  int Order() const override { return ppoCompressorsAndCondensingUnits; }
  std::string Caption() const override;
  void LoadPreferences(const TPreferences& Set) override;
  // The upper capacity limit above the lower one.
  std::optional<TPreferencesCheckFailure> CheckPreferences() const override;
  void SavePreferences(TPreferences& Set) const override;
  QWidget* CreateView(QWidget* Parent) override;

  bool Box(TBox Which) const { return FBoxes.at(static_cast<std::size_t>(Which)); }
  // The user's click. Clearing the last compressor application checks "Low temperature, LT"
  // again, clearing the last speed checks reciprocating "Fixed speed" again.
  void SetBox(TBox Which, bool Checked);
  // Checked when both its boxes are, mixed when one is.
  TCheckState GroupState(TGroupBox Which) const;
  // A click on a group box gives both its boxes its state.
  void SetGroupChecked(TGroupBox Which, bool Checked);

  const TPreferencesNumbers& Numbers() const { return FNumbers; }
  double Value(TNumberField Field) const { return FNumbers.Value(Field); }
  bool SetValue(TNumberField Field, double Value);
  // "Show all models", or "Show:" the number of models.
  bool ShowAll() const { return FShowAll; }
  void SetShowAll(bool Value);
  bool NumModelsEnabled() const { return !FShowAll; }
  int NumModelsToShow() const { return FNumModelsToShow; }
  void SetNumModelsToShow(int Value);

  // The page's working copies of the set's rating conditions; they reach the set when it is
  // stored.
  TRatingCategories& CompressorRatings() { return FCompressorRatings; }
  TRatingCategories& CondUnitRatings() { return FCondUnitRatings; }
  // "Compressor rating conditions..." (false) or "Condensing units rating conditions..." (true):
  // the rating-condition dialog over the working copy.
  void EditRatings(bool IsCondUnit);
  // Shows the rating-condition dialog over Ratings (set by the view; tests put their own).
  std::function<void(TRatingCategories& Ratings, bool IsCondUnit)> RunRatings;

private:
  TPreferencesPageContext FContext;
  std::vector<bool> FBoxes;
  TPreferencesNumbers FNumbers;
  bool FShowAll = false;
  int FNumModelsToShow = 11;
  TRatingCategories FCompressorRatings;
  TRatingCategories FCondUnitRatings;
};

} // namespace fp
