/*
 * Checks how a name is obtained for a new or a renamed set, with a scripted user in place of real
 * dialogs. Answers are queued in the user's Texts and Choices before the call, and what the code
 * showed is read back from Messages afterwards. The prompt is tested alone first, then the two
 * functions that check a name against the existing sets and ask again when it is refused. The
 * cases share one list of sets and one group of texts, and each gets a fresh user so that no
 * answer is left over from the one before.
 */
#include "app/USetNames.h"

#include <gtest/gtest.h>

#include "app/DNewName.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

const TSetNameTexts Texts{"Name unit set",     "My unit set",
                          "You cannot overwrite one of the predefined unit sets",
                          "Overwrite existing unit set:",
                          "A unit set with the specified name already exists!",
                          "Rename unit set"};

// The flag marks the predefined sets. Positions matter: "Plant A" is index 3, which the tests
// below use both as the expected overwrite index and as the set to rename, so a set inserted
// before it would break them.
const std::vector<TSetName> Sets{{"SI", true}, {"International", true}, {"American", true}, {"Plant A", false},
                                 {"Plant B", false}};

TEST(NamePrompt, CancelEndsAndAnEmptyEntryTakesTheDefault) {
  struct Case {
    // No value stands for Cancel, which differs from an empty string: the first ends the prompt
    // without a name, the second takes the default.
    std::optional<std::string> Typed;
    std::optional<std::string> Expected;
    const char* Why;
  } cases[] = {
      {std::nullopt, std::nullopt, "Cancel is a way out"},
      {"  Cellar  ", "Cellar", "trimmed"},
      {"   ", "My unit set", "nothing typed: the default"},
  };
  for (const Case& c : cases) {
    test::TScriptedUser user;
    user->Texts.push_back(c.Typed);
    EXPECT_EQ(AskNewName("Name unit set", "Name", "My unit set"), c.Expected) << c.Why;
    // Exactly one prompt: a blank entry is replaced by the default without asking again.
    ASSERT_EQ(user->Messages.size(), 1u);
    EXPECT_EQ(user->Messages[0].Title, "Name unit set");
    EXPECT_EQ(user->Messages[0].Text, "Name|My unit set") << "label and default";
  }
}

TEST(SetNames, NamesForANewSet) {
  struct Case {
    std::string Typed;                                 // in the name field
    std::vector<std::optional<std::string>> Prompts;   // answers of the name prompts
    // In the cases below 0 is Yes, 1 is No and 2 is Cancel.
    std::vector<int> Choices;                          // answers of the overwrite question
    std::optional<std::string> Name;                   // the name to store
    // -1 when no existing set is replaced. Where no name is expected the value is not compared.
    int OverwriteIdx;
    // A prompt is recorded as label and default joined by "|". After a refusal the default is the
    // name just refused, as in "Name|si".
    std::vector<std::string> Shown;                    // messages and prompts, in order
    const char* Why;
  } cases[] = {
      {"  Cellar ", {}, {}, "Cellar", -1, {}, "a new name, trimmed"},
      {"", {std::string("")}, {}, "My unit set", -1, {"Name|My unit set"}, "no name: the prompt offers the default"},
      {"", {std::nullopt}, {}, std::nullopt, -1, {"Name|My unit set"}, "Cancel on the prompt ends the add"},
      {"si",
       {std::string("Cellar")},
       {},
       "Cellar",
       -1,
       {"You cannot overwrite one of the predefined unit sets", "Name|si"},
       "a built-in set's name in any case is refused, the prompt asks again"},
      {"si", {std::nullopt}, {}, std::nullopt, -1, {"You cannot overwrite one of the predefined unit sets", "Name|si"},
       "and may be cancelled"},
      {"plant a", {}, {0}, "plant a", 3, {"Overwrite existing unit set:\n    Plant A?"}, "Yes overwrites the user's set"},
      {"Plant A",
       {std::string("Plant B"), std::string("Cellar")},
       {1, 1},
       "Cellar",
       -1,
       {"Overwrite existing unit set:\n    Plant A?", "Name|Plant A", "Overwrite existing unit set:\n    Plant B?",
        "Name|Plant B"},
       "No asks for another name, which is checked again"},
      {"Plant A", {}, {2}, std::nullopt, -1, {"Overwrite existing unit set:\n    Plant A?"}, "Cancel stores nothing"},
  };
  for (const Case& c : cases) {
    test::TScriptedUser user;
    user->Texts.assign(c.Prompts.begin(), c.Prompts.end());
    user->Choices.assign(c.Choices.begin(), c.Choices.end());
    const std::optional<TSetNameChoice> choice = ChooseNameForNewSet(Sets, Texts, c.Typed);
    // Stops the test on a mismatch, so that inside the branch below both optionals are known to
    // hold a value.
    ASSERT_EQ(choice.has_value(), c.Name.has_value()) << c.Why;
    if (choice) {
      // The name comes back as typed, not as the set stored it: "plant a" matches "Plant A" at
      // index 3 but stays "plant a".
      EXPECT_EQ(choice->Name, *c.Name) << c.Why;
      EXPECT_EQ(choice->OverwriteIdx, c.OverwriteIdx) << c.Why;
    }
    std::vector<std::string> shown;
    for (const auto& message : user->Messages)
      shown.push_back(message.Text);
    // Comparing the whole list also catches a question too many, too few or out of order.
    EXPECT_EQ(shown, c.Shown) << c.Why;
  }
}

// The set being renamed does not count as a clash, so "PLANT A" is accepted for "Plant A". In the
// last case "American" meets a predefined set and "plant b" a user's set in other letters; each
// gives its own message and a new prompt, until "Cellar" is free. Unlike adding, renaming offers
// no overwrite.
TEST(SetNames, RenameRefusesEveryNameAnotherSetCarries) {
  struct Case {
    std::vector<std::optional<std::string>> Prompts;
    std::optional<std::string> Name;
    std::vector<std::string> Shown;
    const char* Why;
  } cases[] = {
      {{std::string(" Cellar ")}, "Cellar", {"Name|Plant A"}, "a free name, trimmed"},
      {{std::string("PLANT A")}, "PLANT A", {"Name|Plant A"}, "its own name in other letters"},
      {{std::string("")}, "Plant A", {"Name|Plant A"}, "an empty entry keeps the name"},
      {{std::nullopt}, std::nullopt, {"Name|Plant A"}, "Cancel keeps the name"},
      {{std::string("American"), std::string("plant b"), std::string("Cellar")},
       "Cellar",
       {"Name|Plant A", "You cannot overwrite one of the predefined unit sets", "Name|American",
        "A unit set with the specified name already exists!", "Name|plant b"},
       "a built-in and a user's name are refused with a message each"},
  };
  for (const Case& c : cases) {
    test::TScriptedUser user;
    user->Texts.assign(c.Prompts.begin(), c.Prompts.end());
    EXPECT_EQ(ChooseNewNameForSet(Sets, Texts, 3), c.Name) << c.Why;
    std::vector<std::string> shown;
    for (const auto& message : user->Messages)
      shown.push_back(message.Text);
    EXPECT_EQ(shown, c.Shown) << c.Why;
    for (const auto& message : user->Messages) {
      // Only confirmations must carry the rename title; entries of another kind are not checked
      // for theirs.
      if (message.Kind == TMessageKind::mkConfirmation) {
        EXPECT_EQ(message.Title, "Rename unit set");
      }
    }
  }
}

} // namespace
} // namespace fp
