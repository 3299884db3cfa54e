#pragma once
// The "Updates" dialog worked out without widgets: the manual check with its animated
// "Working..." status, what each result of the check offers (a new program's download page, a
// downloaded database to install, nothing, or a failure said as one), and the sign-up for update
// mails with its checks and the mail it prepares.

#include <optional>
#include <string>

#include "properties/CStringList.h"
#include "session/CVersionHandler.h"

namespace fp {

// What the dialog's check found.
struct TUpdateCheckResult {
  TNewVersionResult Result = TNewVersionResult::nvrError;
  // Only databases are newer.
  bool DatabasesNewer = false;
  // Every newer database arrived and proved sound.
  bool DatabasesLoaded = false;
  // Why the check or a download failed (empty when nothing failed).
  std::string Reason;
};

// The dialog's check, run on a worker thread: asks the version file and, when the program is
// current but databases are newer, downloads them (the checker refuses any that does not open
// with its password or does not carry the version the server named).
TUpdateCheckResult RunUpdateCheck(TVersionHandler& Handler);

class TAutomaticUpdatesPresenter {
public:
  // The check button: false (nothing happens) while a check runs. Otherwise the dialog is
  // working: status "Working.", OK and Cancel disabled, the animation on.
  bool BeginCheck();
  // One step of the animation: one more dot, back to one after ten.
  void Tick();
  // The end of the check.
  void FinishCheck(const TUpdateCheckResult& Result);

  bool Working() const { return FWorking; }
  const std::string& WorkStr() const { return FWorkStr; }
  // Something can be installed: OK reads "Install" and Cancel shows.
  bool NewVersionReady() const { return FNewVersionReady; }
  // What is ready is a database (installed by a restart), not a new program.
  bool JustDBUpdate() const { return FJustDBUpdate; }
  // Translated.
  const std::string& Status() const { return FStatus; }
  std::string OKCaption() const;
  bool CancelVisible() const { return FNewVersionReady; }
  bool ButtonsEnabled() const { return !FWorking; }
  bool TimerRunning() const { return FTimerRunning; }

private:
  bool FWorking = false;
  std::string FWorkStr;
  bool FNewVersionReady = false;
  bool FJustDBUpdate = false;
  bool FTimerRunning = false;
  std::string FStatus;
};

// ---- sign-up for update mails ----

enum class TSignUpField { sfFirstName, sfLastName, sfEmail };

struct TSignUpFailure {
  std::string Message;
  TSignUpField Field;
};

// First name, last name and e-mail must each hold more than blanks, checked in that order.
std::optional<TSignUpFailure> CheckSignUp(const std::string& FirstName, const std::string& LastName,
                                          const std::string& Email);

// The captions of the three fields ("First name:") with what the user typed.
struct TSignUpEntries {
  std::string FirstNameCaption, FirstName;
  std::string LastNameCaption, LastName;
  std::string EmailCaption, Email;
};

inline constexpr const char* SignUpSubject = "Frostplanner2 Updates";
// The mail's lines: the request, an empty line, each caption with its entry, an empty line.
TStringList SignUpMailBody(const TSignUpEntries& Entries);
// The message when no mail program could be started, naming the mailbox to write to by hand.
std::string SignUpMailFailureText(const std::string& Mailbox);

} // namespace fp
