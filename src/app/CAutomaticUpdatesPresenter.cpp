#include "app/CAutomaticUpdatesPresenter.h"

#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

TUpdateCheckResult RunUpdateCheck(TVersionHandler& Handler) {
  TUpdateCheckResult result;
  result.Result = Handler.NewVersion();
  if (result.Result == TNewVersionResult::nvrError)
    result.Reason = Handler.LastError();
  if (result.Result != TNewVersionResult::nvrFalse)
    return result;
  result.DatabasesNewer = Handler.JustDBUpdate();
  if (result.DatabasesNewer) {
    result.DatabasesLoaded = Handler.LoadDBFiles();
    if (!result.DatabasesLoaded)
      result.Reason = Handler.LastError();
  }
  return result;
}

bool TAutomaticUpdatesPresenter::BeginCheck() {
  if (FWorking)
    return false;
  FWorking = true;
  FNewVersionReady = false;
  FJustDBUpdate = false;
  FWorkStr = ".";
  FStatus = tr("Working") + FWorkStr;
  FTimerRunning = true;
  return true;
}

void TAutomaticUpdatesPresenter::Tick() {
  if (!FWorking)
    return;
  if (FWorkStr.size() > 9)
    FWorkStr = ".";
  else
    FWorkStr += ".";
  FStatus = tr("Working") + FWorkStr;
}

void TAutomaticUpdatesPresenter::FinishCheck(const TUpdateCheckResult& Result) {
  FTimerRunning = false;
  FWorking = false;
  switch (Result.Result) {
    case TNewVersionResult::nvrTrue:
      // Nothing is downloaded for a new program: "Install" opens its download page.
      FNewVersionReady = true;
      FStatus = tr("New version ready to install");
      break;
    case TNewVersionResult::nvrFalse:
      if (!Result.DatabasesNewer) {
        FStatus = tr("You are running the latest version of Frostplanner2");
      } else if (Result.DatabasesLoaded) {
        FNewVersionReady = true;
        FJustDBUpdate = true;
        FStatus = tr("New Database is downloaded and ready to install");
      } else {
        FStatus = tr("The new database could not be downloaded.");
      }
      break;
    case TNewVersionResult::nvrError:
      FStatus = tr("An error occurred - please check your network connection");
      break;
  }
  if (!Result.Reason.empty())
    FStatus += "\n" + Result.Reason;
}

std::string TAutomaticUpdatesPresenter::OKCaption() const { return FNewVersionReady ? tr("Install") : tr("OK"); }

std::optional<TSignUpFailure> CheckSignUp(const std::string& FirstName, const std::string& LastName,
                                          const std::string& Email) {
  if (Trim(FirstName).empty())
    return TSignUpFailure{tr("Please enter your first name"), TSignUpField::sfFirstName};
  if (Trim(LastName).empty())
    return TSignUpFailure{tr("Please enter your last name"), TSignUpField::sfLastName};
  if (Trim(Email).empty())
    return TSignUpFailure{tr("Please enter your email address"), TSignUpField::sfEmail};
  return std::nullopt;
}

TStringList SignUpMailBody(const TSignUpEntries& Entries) {
  TStringList body;
  body.Add(tr("Please send me an email when a new version of Frostplanner2 is available."));
  body.Add("");
  body.Add(Entries.FirstNameCaption + " " + Entries.FirstName);
  body.Add(Entries.LastNameCaption + " " + Entries.LastName);
  body.Add(Entries.EmailCaption + " " + Entries.Email);
  body.Add("");
  return body;
}

std::string SignUpMailFailureText(const std::string& Mailbox) {
  return tr("Your default email program could not be started.") + "\n\r" +
         tr("Please try to manually send a message to ") + Mailbox + "\n\r" +
         tr("with your name and email address.");
}

} // namespace fp
