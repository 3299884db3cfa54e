#pragma once
// The program started as a new user starts it, on the databases the build wrote into the program
// folder, with the user's folders in a scratch folder and nobody at the screen. A broken copy of a
// database stands in for the program's own the way a downloaded update does: it lies in the
// user's data folder with the same database version.

#include <memory>
#include <string>
#include <vector>

#include "app/USessionDialogs.h"
#include "common/TestSupport.h"
#include "model/UUserInteraction.h"

namespace fp {

class TFrostplannerProgram;
class TSessionPreferences;

namespace test {

// SQL statements run on a copy of one database of the program folder ("PerformanceDB.db3", ...).
struct TDatabaseBreak {
  std::string File;
  std::vector<std::string> Statements;
};

// Messages of the start are kept, questions take their safe answer.
class TRecordingUser final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string& Title, const std::string& Text) override {
    Messages.push_back(Title + ": " + Text);
  }
  bool Ask(TMessageKind, const std::string& Title, const std::string& Text, bool SafeAnswer) override {
    Messages.push_back(Title + ": " + Text);
    return SafeAnswer;
  }
  int Choose(TMessageKind, const std::string& Title, const std::string& Text, const std::vector<std::string>&,
             int SafeChoice) override {
    Messages.push_back(Title + ": " + Text);
    return SafeChoice;
  }

  std::vector<std::string> Messages;
};

class TSampleProgram {
public:
  // Starts the session (catalogues, compressor database, system data, preference sets, selection
  // context) without a window; Breaks are applied to copies first. A start that fails ends the
  // test with its reason.
  explicit TSampleProgram(const std::vector<TDatabaseBreak>& Breaks = {});
  ~TSampleProgram();
  TSampleProgram(const TSampleProgram&) = delete;
  TSampleProgram& operator=(const TSampleProgram&) = delete;

  bool Started() const { return FStarted; }
  TSessionPreferences& Preferences() const;
  // The file the session reads for a database of the program folder ("ACDataDB.db3" ...): the
  // program's own, or the copy in the user's data folder.
  std::string DatabaseFile(const std::string& File) const;

private:
  TempDir FRoot;
  TRecordingUser FUser;
  TUnattendedSessionDialogs FDialogs;
  std::unique_ptr<TFrostplannerProgram> FProgram;
  bool FStarted = false;
};

// The password a database of the program folder is protected with (empty for the open ones).
std::string DatabasePassword(const std::string& File);

} // namespace test
} // namespace fp
