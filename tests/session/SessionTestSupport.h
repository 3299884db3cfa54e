#pragma once
// Fixtures of the session tests: a user who answers from a script and records what was shown,
// a program folder of small databases, and folders standing in for the user's XDG folders.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "model/UDatabaseKey.h"
#include "model/UUserInteraction.h"
#include "session/CProductVersionHandler.h"

namespace fp::test {

struct TShownMessage {
  TMessageKind Kind;
  std::string Title;
  std::string Text;
};

// Records every message and question; questions take the queued answers, then the safe one.
class TScriptedUser final : public IUserInteraction {
public:
  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override {
    Shown.push_back({Kind, Title, Text});
  }
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override {
    Asked.push_back({Kind, Title, Text});
    if (Answers.empty())
      return SafeAnswer;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text, const std::vector<std::string>&,
             int SafeChoice) override {
    Asked.push_back({Kind, Title, Text});
    return SafeChoice;
  }

  std::vector<TShownMessage> Shown;
  std::vector<TShownMessage> Asked;
  std::deque<bool> Answers;
};

// A small SQLite database with one table and the given user version; with a password it is
// encrypted.
void MakeDatabase(const std::filesystem::path& File, int Version, const TDatabaseKey& Password = {});

// Folders of one user and one installed program under a scratch folder: program/, config/,
// data/, documents/.
struct TUserFolders {
  TUserFolders();
  TFolderEnvironment Environment() const;

  TempDir Root;
  std::filesystem::path Program;
  std::filesystem::path Config;
  std::filesystem::path Data;
  std::filesystem::path Documents;
};

} // namespace fp::test
