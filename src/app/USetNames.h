#pragma once
// The names of the user's own sets of settings (unit sets, preference sets). A name is what the
// user finds his set by, so the rules are strict: the built-in sets are never overwritten or
// taken by another set, a name is asked for when none is given, an existing set of the user is
// overwritten only after he agreed, and every prompt can be cancelled.

#include <optional>
#include <string>
#include <vector>

namespace fp {

// The texts of one kind of set (translated by the caller).
struct TSetNameTexts {
  std::string PromptCaption;      // caption of the name prompt when adding ("Name unit set")
  std::string DefaultName;        // the name the prompt offers when none was typed ("My unit set")
  std::string PredefinedError;    // a built-in set's name was given
  std::string OverwriteQuestion;  // first line of the question before a user set is overwritten
  std::string DuplicateError;     // renaming to the name of another set of the user
  std::string RenameCaption;      // caption of the prompt of a new name ("Rename unit set")
};

// One set as the name rules see it.
struct TSetName {
  std::string Name;
  bool Predefined = false;
};

enum class TNameAnswer { naYes, naNo, naCancel };

// One check of Name (in and out) for a set about to be added. Without a name the prompt asks for
// one. Names are compared trimmed and without regard to case. Yes: store under Name, as a new set
// (OverwriteIdx -1) or over the user's set at OverwriteIdx; No: the prompt gave another name to
// check; Cancel: the user cancelled a prompt or the question.
TNameAnswer CheckSetName(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts, std::string& Name,
                         int& OverwriteIdx);

struct TSetNameChoice {
  std::string Name;
  int OverwriteIdx = -1;
};

// CheckSetName repeated while it answers No: the name to store and the set to overwrite, or
// none when the user cancelled.
std::optional<TSetNameChoice> ChooseNameForNewSet(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts,
                                                  std::string Name);

// A new name for the set at Index: the prompt, starting from its present name, until the user
// gives a name that no other set carries (a built-in set's name and a name of another set of the
// user are refused with a message each), or none when he cancels.
std::optional<std::string> ChooseNewNameForSet(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts, int Index);

// The index of the set called Name (trimmed, without regard to case), -1 when there is none.
int IndexOfSetName(const std::vector<TSetName>& Sets, const std::string& Name);

} // namespace fp
