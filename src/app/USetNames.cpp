/*
 * Decides under which name a set may be stored. CheckSetName does one round and may replace the
 * name it was given; ChooseNameForNewSet repeats it until the answer is yes or cancel. Renaming
 * has its own loop, which never overwrites a set. Nothing here changes the list of sets: the
 * caller gets a name or an index and acts on it.
 */
#include "app/USetNames.h"

#include "app/DNewName.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

void ShowError(const std::string& Text) {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
}

} // namespace

// The first match wins, so " metric " finds "Metric" at its lowest index.
int IndexOfSetName(const std::vector<TSetName>& Sets, const std::string& Name) {
  const std::string wanted = Trim(Name);
  for (std::size_t i = 0; i < Sets.size(); ++i)
    if (SameText(Trim(Sets[i].Name), wanted))
      return static_cast<int>(i);
  return -1;
}

TNameAnswer CheckSetName(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts, std::string& Name,
                         int& OverwriteIdx) {
  // Reset on each round, so an index from an earlier round cannot survive into a new name.
  OverwriteIdx = -1;
  if (Trim(Name).empty()) {
    const std::optional<std::string> asked = AskNewName(Texts.PromptCaption, tr("Name"), Texts.DefaultName);
    if (!asked)
      return TNameAnswer::naCancel;
    Name = *asked;
  }
  Name = Trim(Name);
  // A blank answer counts as No with an empty Name, so the next round prompts again with the
  // default name.
  if (Name.empty())
    return TNameAnswer::naNo;
  const int index = IndexOfSetName(Sets, Name);
  if (index < 0)
    return TNameAnswer::naYes;

  const TSetName& existing = Sets[static_cast<std::size_t>(index)];
  // Another name, asked for after a refusal: the prompt starts from the refused one.
  const auto askAgain = [&]() {
    const std::optional<std::string> asked = AskNewName(Texts.PromptCaption, tr("Name"), Name);
    if (!asked)
      return TNameAnswer::naCancel;
    Name = *asked;
    // No, not Yes: the new name has not been checked yet and may itself be taken.
    return TNameAnswer::naNo;
  };
  if (existing.Predefined) {
    ShowError(Texts.PredefinedError);
    return askAgain();
  }
  const int answer = UserInteraction().Choose(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                                              Texts.OverwriteQuestion + "\n    " + existing.Name + "?",
                                              {tr("Yes"), tr("No"), tr("Cancel")}, 2);
  // The answer is the position in the button list above: 0 Yes, 1 No; other values cancel without
  // overwriting.
  switch (answer) {
  case 0:
    OverwriteIdx = index;
    return TNameAnswer::naYes;
  case 1:
    return askAgain();
  default:
    return TNameAnswer::naCancel;
  }
}

std::optional<TSetNameChoice> ChooseNameForNewSet(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts,
                                                  std::string Name) {
  TSetNameChoice choice;
  choice.Name = Trim(Name);
  for (;;) {
    switch (CheckSetName(Sets, Texts, choice.Name, choice.OverwriteIdx)) {
    case TNameAnswer::naYes:
      return choice;
    case TNameAnswer::naCancel:
      return std::nullopt;
    case TNameAnswer::naNo:
      break;
    }
  }
}

std::optional<std::string> ChooseNewNameForSet(const std::vector<TSetName>& Sets, const TSetNameTexts& Texts,
                                               int Index) {
  // at() throws for an index outside the list, including -1, which becomes a huge unsigned value.
  std::string offered = Sets.at(static_cast<std::size_t>(Index)).Name;
  for (;;) {
    const std::optional<std::string> asked = AskNewName(Texts.RenameCaption, tr("Name"), offered);
    if (!asked)
      return std::nullopt;
    const int holder = IndexOfSetName(Sets, *asked);
    // Matching itself is allowed, so "metric" can be renamed to "Metric".
    if (holder < 0 || holder == Index)
      return asked;
    ShowError(Sets[static_cast<std::size_t>(holder)].Predefined ? Texts.PredefinedError : Texts.DuplicateError);
    offered = *asked;
  }
}

} // namespace fp
