/*
 * Hands a composed mail to the desktop's mail program. SendMailMapi first tries the xdg-email
 * helper with a full argument list; if the helper is not found or does not start, it falls back to
 * a mailto URL opened through the desktop. Both routes split their address lists with the same
 * normalising code, so "," and ";" are equal separators. Each outside call goes through one
 * process-wide launcher, which SetMailLauncher can replace.
 */
#include "ui/foundation/UMAPIUtils.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <utility>
#include <vector>

#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

bool Unreserved(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' ||
         C == '_' || C == '~';
}

// Percent-encodes byte by byte, leaving the unreserved characters and those in Keep. A space
// (0x20) becomes "%20", and a UTF-8 "é" (bytes C3 A9) becomes "%C3%A9".
std::string Escape(std::string_view Text, std::string_view Keep) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(Text.size());
  for (const char c : Text) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed, and the shift
    // below would index outside Hex.
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte) || Keep.find(c) != std::string_view::npos) {
      result += c;
    } else {
      result += '%';
      result += Hex[byte >> 4];
      result += Hex[byte & 0x0F];
    }
  }
  return result;
}

// The addresses of a normalised list, empty entries left out.
std::vector<std::string> SplitAddresses(std::string_view Addresses) {
  std::vector<std::string> result;
  const std::string normalised = NormalizeAddressList(Addresses);
  std::size_t start = 0;
  while (start <= normalised.size()) {
    const std::size_t comma = normalised.find(',', start);
    const std::size_t end = comma == std::string::npos ? normalised.size() : comma;
    // Equal positions mean an empty entry: "a@x,,b@y" gives two addresses. Callers rely on this
    // when they call front() on an address.
    if (end > start)
      result.push_back(normalised.substr(start, end - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return result;
}

std::string JoinLines(const TStringList& Lines, std::string_view Separator) {
  std::string text;
  for (int i = 0; i < Lines.Count(); ++i) {
    if (i > 0)
      text += Separator;
    text += Lines[i];
  }
  return text;
}

// Repeats Option before each address; a null Lines adds nothing. An address beginning with "-" is
// left out, since the helper would read it as an option.
void AddAddressOptions(QStringList& Arguments, const char* Option, const TStringList* Lines) {
  if (Lines == nullptr)
    return;
  for (const std::string& line : *Lines)
    for (const std::string& address : SplitAddresses(line))
      if (address.front() != '-')
        Arguments << QString::fromLatin1(Option) << QString::fromStdString(address);
}

TMailLauncher& Installed() {
  static TMailLauncher launcher = TMailLauncher::System();
  return launcher;
}

} // namespace

// Turns ";" into "," and trims each entry, so "a@x ; b@y" becomes "a@x,b@y". Empty entries stay as
// adjacent commas here; SplitAddresses drops them.
std::string NormalizeAddressList(std::string_view Addresses) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < Addresses.size() && Addresses[end] != ',' && Addresses[end] != ';')
      ++end;
    result += Trim(Addresses.substr(start, end - start));
    if (end >= Addresses.size())
      break;
    result += ',';
    start = end + 1;
  }
  return result;
}

std::string MailtoEscape(std::string_view Text) { return Escape(Text, ""); }

std::string BuildMailtoUrl(std::string_view Recipient, std::string_view Subject, const TStringList& Body) {
  // Each address is escaped on its own so that the "," between them stays a separator.
  std::string recipients;
  for (const std::string& address : SplitAddresses(Recipient)) {
    if (!recipients.empty())
      recipients += ',';
    recipients += Escape(address, "@");
  }
  return "mailto:" + recipients + "?subject=" + MailtoEscape(Subject) + "&body=" + MailtoEscape(JoinLines(Body, "\r\n"));
}

QStringList XdgEmailArguments(const std::string& Subject, const TStringList& Body, const TStringList* Attachments,
                              const TStringList* Cc, const TStringList* Bcc, const TStringList* To) {
  QStringList arguments{QStringLiteral("--utf8")};
  if (!Subject.empty())
    arguments << QStringLiteral("--subject") << QString::fromStdString(Subject);
  // An empty list joins to empty text, which leaves the option out altogether.
  const std::string body = JoinLines(Body, "\n");
  if (!body.empty())
    arguments << QStringLiteral("--body") << QString::fromStdString(body);
  AddAddressOptions(arguments, "--cc", Cc);
  AddAddressOptions(arguments, "--bcc", Bcc);
  if (Attachments != nullptr)
    for (const std::string& file : *Attachments)
      if (!file.empty())
        arguments << QStringLiteral("--attach") << QString::fromStdString(file);
  // Recipients go last, as plain arguments without an option name.
  if (To != nullptr)
    for (const std::string& line : *To)
      for (const std::string& address : SplitAddresses(line))
        if (address.front() != '-')
          arguments << QString::fromStdString(address);
  return arguments;
}

TMailLauncher TMailLauncher::System() {
  TMailLauncher launcher;
  launcher.FindMailHelper = [] { return QStandardPaths::findExecutable(QStringLiteral("xdg-email")); };
  launcher.StartDetached = [](const QString& Program, const QStringList& Arguments) {
    return QProcess::startDetached(Program, Arguments);
  };
  launcher.OpenUrl = [](const QUrl& Url) { return QDesktopServices::openUrl(Url); };
  return launcher;
}

// Installs Launcher and returns the previous one, so that a caller can put it back later. Members
// left empty are filled from the system launcher before the exchange, because calling an empty
// std::function throws.
TMailLauncher SetMailLauncher(TMailLauncher Launcher) {
  const TMailLauncher system = TMailLauncher::System();
  if (!Launcher.FindMailHelper)
    Launcher.FindMailHelper = system.FindMailHelper;
  if (!Launcher.StartDetached)
    Launcher.StartDetached = system.StartDetached;
  if (!Launcher.OpenUrl)
    Launcher.OpenUrl = system.OpenUrl;
  return std::exchange(Installed(), std::move(Launcher));
}

bool SendMailByMailto(const std::string& Recipient, const std::string& Subject, const TStringList& Body) {
  const std::string url = BuildMailtoUrl(Recipient, Subject, Body);
  // The URL is percent-encoded already, so it is parsed as encoded text.
  return Installed().OpenUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

bool SendMailMapi(const std::string& Subject, const TStringList* Attachments, const TStringList* Bcc,
                  const TStringList* Cc, const TStringList* To, TStringList& Body) {
  TMailLauncher& launcher = Installed();
  const QString helper = launcher.FindMailHelper();
  // True means only that the helper was started, not that a mail was sent.
  if (!helper.isEmpty() &&
      launcher.StartDetached(helper, XdgEmailArguments(Subject, Body, Attachments, Cc, Bcc, To)))
    return true;
  // A mailto link built here carries no files, so the caller's own Body gains a note and the file
  // names for attaching by hand.
  if (Attachments != nullptr && !Attachments->Empty()) {
    Body.Add(tr(ManualAttachText));
    for (const std::string& file : *Attachments)
      Body.Add(file);
  }
  // Only the first line of To is used, but it may hold several addresses, which BuildMailtoUrl
  // splits.
  const std::string recipient = To != nullptr && !To->Empty() ? (*To)[0] : std::string();
  return SendMailByMailto(recipient, Subject, Body);
}

} // namespace fp
