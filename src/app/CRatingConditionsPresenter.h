#pragma once
// What the two rating-condition dialogs show and do, without widgets. Rating conditions are the
// named test points (evaporating temperature, superheat or return gas temperature, condensing or
// ambient temperature, subcooling) that the compressor page offers; the user enables the ones he
// works with, and adds, edits and deletes his own. The manage presenter works on one collection
// of a preference set (compressors or condensing units); the new-rating presenter enters one.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "compressors/CRating.h"

namespace fp {

// One rating condition being entered or edited. Temperatures in K, differences in K.
class TNewRatingPresenter {
public:
  // The fields of the dialog, in tab order.
  enum TField { rfCategory, rfName, rfTe, rfDTsh, rfRGT, rfTc, rfDTsc };

  // Fills the dialog from ARating; in edit mode that rating is the one being edited (it may keep
  // its own name). Ratings (not owned, may be nullptr) is the collection the name must be new in.
  void SetRating(const TRating& ARating, bool EditMode, bool IsCondUnit, const TRatingCategories* Ratings);
  // Writes category, name, the temperatures and how the condition is defined into ARating;
  // whether it is the user's and enabled stays as it is.
  void GetRating(TRating& ARating) const;

  // "New Rating Condition" or "Edit Rating Condition".
  std::string Caption() const;
  // "Condensing temperature:", or "Ambient temperature:" for condensing units.
  std::string TcCaption() const;

  const std::string& Category() const { return FCategory; }
  void SetCategory(const std::string& Value) { FCategory = Value; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  // A numeric field (rfTe ... rfDTsc) in SI.
  double Value(TField Field) const;
  // The user left a numeric field with Value (SI): it is taken (superheat and subcooling not
  // below 0 K), and superheat and return gas temperature are brought back in step.
  void SetValue(TField Field, double Value);
  bool RGTChosen() const { return FRGTChosen; }
  // "Superheat" (false) or "Return gas temperature" (true) chosen.
  void SetRGTChosen(bool Value);
  bool DTshEnabled() const { return !FRGTChosen; }
  bool RGTEnabled() const { return FRGTChosen; }

  // OK: true when the condition may be taken; otherwise the error was shown and FocusField says
  // which field gets the focus, and the dialog stays open.
  bool OKClicked();
  TField FocusField() const { return FFocusField; }

  // Told after every change of the values the dialog shows.
  std::function<void()> OnChanged;

private:
  // With "Return gas temperature" chosen the superheat follows from it, otherwise the return gas
  // temperature follows from the superheat.
  void Couple();
  bool NameTaken() const;
  void Changed();

  const TRatingCategories* FRatings = nullptr;
  const TRating* FRating = nullptr;
  bool FEditMode = false;
  bool FIsCondUnit = false;
  std::string FCategory;
  std::string FName;
  double FTe = 263.15;
  double FDTsh = 10.0;
  double FRGT = 293.15;
  double FTc = 303.15;
  double FDTsc = 0.0;
  bool FRGTChosen = false;
  TField FFocusField = rfCategory;
};

enum class TCheckState { csUnchecked, csMixed, csChecked };

class TManageRatingConditionsPresenter {
public:
  // A node of the tree: a category with its ratings following it, each rating pointing back.
  struct TNode {
    bool IsCategory = false;
    std::string Text;
    TRating* Rating = nullptr;  // nullptr for a category
    int Parent = -1;            // the category node of a rating node
  };

  // Binds the collection (not owned) and fills the tree.
  void SetRatings(TRatingCategories& ARatings, bool IsCondUnit);

  const std::vector<TNode>& Nodes() const { return FNodes; }
  // A rating node's check box, or a category's: checked when all its ratings are, mixed when
  // some are.
  TCheckState CheckState(int Node) const;
  // The user checked or cleared a box; a category passes it to all its ratings.
  void SetChecked(int Node, bool Checked);

  // The user selected a node (-1: none).
  void Select(int Node);
  int SelectedNode() const { return FSelected; }
  // The rating the "Selected condition:" box shows (nullptr: none).
  const TRating* CurrentRating() const { return FCurrentRating; }
  // "Condensing temperature:" or "Ambient temperature:".
  std::string TcCaption() const;
  // "Superheat:", or "Return gas temperature:" for a condition defined by it.
  std::string SuperheatCaption() const;
  // The second value of the box: the return gas temperature (true) or the superheat.
  bool SecondValueIsTemperature() const;
  double SecondValue() const;
  bool EditEnabled() const;
  bool DeleteEnabled() const { return EditEnabled(); }

  void AddClicked();
  void EditClicked();
  void DeleteClicked();
  // Every rating takes its check mark as its enabled flag.
  void OKClicked();

  // Shows the new-rating dialog modally over the presenter it is given; true for OK.
  std::function<bool(TNewRatingPresenter& Dialog)> RunNewRating;
  // Told after every change of what the dialog shows.
  std::function<void()> OnChanged;

private:
  void FillTree();
  void Changed();

  TRatingCategories* FRatings = nullptr;
  bool FIsCondUnit = false;
  std::vector<TNode> FNodes;
  // The check marks of the rating nodes; they survive refilling the tree.
  std::map<const TRating*, bool> FChecked;
  int FSelected = -1;
  TRating* FCurrentRating = nullptr;
};

} // namespace fp
