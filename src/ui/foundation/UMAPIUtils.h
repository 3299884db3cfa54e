#pragma once
// Hands an e-mail to the user's own mail program: the current project as an attachment, or the
// request for update notices. The desktop's mail helper (xdg-email) takes attachments and gets
// its arguments one by one, never as a shell line; without it the mail program registered for
// "mailto:" links opens with recipient, subject and body, and the body names the files the user
// has to attach by hand.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <string>
#include <string_view>

#include "properties/CStringList.h"
#include "properties/UTranslate.h"

namespace fp {

// The line put into the body when the attachments cannot go with the mail.
inline constexpr std::string_view ManualAttachText =
    trNoop("Project file could not be attached automatically. Please manually attach the project file:");

// ";" becomes ",", and blanks and control characters go at both ends and on both sides of
// every ",".
std::string NormalizeAddressList(std::string_view Addresses);
// A header value of a mailto link: every byte but the unreserved characters (letters, digits,
// "-", ".", "_", "~") as "%" and two upper-case hexadecimal digits, so that "&", "=", "#", "?",
// "+", "%", blanks, line breaks and non-ASCII characters (as UTF-8) arrive as typed.
std::string MailtoEscape(std::string_view Text);
// "mailto:" + the normalised recipients (each address escaped, "@" and the separating "," kept)
// + "?subject=" + subject + "&body=" + body; the body's lines are joined by CR LF.
std::string BuildMailtoUrl(std::string_view Recipient, std::string_view Subject, const TStringList& Body);

// What the mail helper is given besides its name: "--utf8", then "--subject" and "--body" (each
// only with a text, as the helper refuses empty ones), "--cc" and "--bcc" per address, "--attach"
// per file, and last the recipients. An address that begins with "-" would be read as an option
// and is left out.
QStringList XdgEmailArguments(const std::string& Subject, const TStringList& Body, const TStringList* Attachments,
                              const TStringList* Cc, const TStringList* Bcc, const TStringList* To);

// The ways out of the process, replaceable so that tests never start a mail program.
struct TMailLauncher {
  // The path of the mail helper, empty when there is none.
  std::function<QString()> FindMailHelper;
  // Starts Program with Arguments, detached; true when it started.
  std::function<bool(const QString& Program, const QStringList& Arguments)> StartDetached;
  // Opens a mailto link with the desktop's mail program; true when one took it.
  std::function<bool(const QUrl& Url)> OpenUrl;

  // xdg-email on the search path, QProcess::startDetached, QDesktopServices::openUrl.
  static TMailLauncher System();
};

// Installs Launcher (an empty member keeps the system's) and returns the one it replaces.
TMailLauncher SetMailLauncher(TMailLauncher Launcher);

// Installs a launcher for the life of a scope and puts the previous one back.
class TScopedMailLauncher {
public:
  explicit TScopedMailLauncher(TMailLauncher Launcher) : FPrevious(SetMailLauncher(std::move(Launcher))) {}
  ~TScopedMailLauncher() { SetMailLauncher(std::move(FPrevious)); }
  TScopedMailLauncher(const TScopedMailLauncher&) = delete;
  TScopedMailLauncher& operator=(const TScopedMailLauncher&) = delete;

private:
  TMailLauncher FPrevious;
};

// Prepares the mail in the user's mail program; true when it was handed over (what the user
// then does there is the user's). The lists may be nullptr; Body gets the manual-attach lines
// when the mail goes by link and there are attachments. The mail program always opens its
// compose window and sends from the user's own account, so there is no sender and no choice of
// showing the window.
bool SendMailMapi(const std::string& Subject, const TStringList* Attachments, const TStringList* Bcc,
                  const TStringList* Cc, const TStringList* To, TStringList& Body);

// The mail program registered for mailto links with one recipient (the first of a list),
// subject and body; true when it took the link.
bool SendMailByMailto(const std::string& Recipient, const std::string& Subject, const TStringList& Body);

} // namespace fp
