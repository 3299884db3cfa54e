// Mailing a project: the mailto link as the mail program must receive it, the argument list of
// the mail helper, and the way from one to the other. No mail program is started: the launcher
// and the desktop's link handler are the test's.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/foundation/UMAPIUtils.h"

namespace fp {
namespace {

// The escaping works byte by byte: only unreserved characters pass, and each other byte becomes %
// and two hex digits. CR and LF therefore become %0D%0A, and ä, two bytes in UTF-8, becomes
// %C3%A4.
TEST(MailtoLink, HeaderValuesArePercentEncodedSoThatEveryCharacterArrivesAsTyped) {
  struct TCase {
    // A hex escape in a literal runs on over every hex digit after it. In the Kältemittel case the
    // l ends \xa4; a letter from a to f there would need the literal split.
    const char* Text;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {"a b?", "a%20b%3F", "blank and question mark"},
      {"Tom & Jerry", "Tom%20%26%20Jerry", "an ampersand would end the value"},
      {"x=1#2", "x%3D1%232", "equals sign and hash"},
      {"100% + 5", "100%25%20%2B%205", "percent and plus"},
      {"K\xc3\xa4ltemittel", "K%C3%A4ltemittel", "non-ASCII as its UTF-8 bytes"},
      {"line\r\nnext", "line%0D%0Anext", "line breaks"},
      {"\"<a>\"", "%22%3Ca%3E%22", "quotes and angle brackets"},
      {"Az09-._~", "Az09-._~", "unreserved characters stay"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MailtoEscape(c.Text), c.Expected) << c.Why;
}

// Semicolon and comma both separate addresses, and blanks or tabs around an address are dropped.
// An empty list gives an empty string, not a lone comma.
TEST(MailtoLink, RecipientListsBecomeOneCommaSeparatedList) {
  struct TCase {
    const char* Addresses;
    const char* Expected;
  } cases[] = {
      {"x@a; y@b", "x@a,y@b"},
      {" x@a ;\t y@b , z@c ", "x@a,y@b,z@c"},
      {"x@a", "x@a"},
      {"", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NormalizeAddressList(c.Addresses), c.Expected) << c.Addresses;
}

TEST(MailtoLink, TheLinkJoinsRecipientsSubjectAndBodyLines) {
  EXPECT_EQ(BuildMailtoUrl("x@a; y@b", "a b?", TStringList{"Tom & Jerry", "x=1"}),
            "mailto:x@a,y@b?subject=a%20b%3F&body=Tom%20%26%20Jerry%0D%0Ax%3D1");
  // Empty parts keep their place: the link still carries both subject= and body=.
  EXPECT_EQ(BuildMailtoUrl("", "Project", TStringList{}), "mailto:?subject=Project&body=");
  EXPECT_EQ(BuildMailtoUrl("o'neil+plant@example.invalid", "", TStringList{}),
            "mailto:o%27neil%2Bplant@example.invalid?subject=&body=")
      << "an address keeps its @, its other characters are escaped";
}

// What the fake launcher saw.
struct TLaunches {
  // Unset until StartDetached is called, so a test can tell no call from a call with an empty
  // name.
  std::optional<QString> Program;
  QStringList Arguments;
  std::optional<QUrl> Url;
};

// The lambdas hold Seen by reference and copy the other arguments, so a test must declare its
// TLaunches before the scope that uses the launcher. An empty Helper stands for a helper that was
// not found. Both calls are recorded before their result is returned, so a refused start or link
// is seen too.
TMailLauncher FakeLauncher(TLaunches& Seen, QString Helper, bool Starts = true, bool UrlTaken = true) {
  TMailLauncher launcher;
  launcher.FindMailHelper = [Helper] { return Helper; };
  launcher.StartDetached = [&Seen, Starts](const QString& Program, const QStringList& Arguments) {
    Seen.Program = Program;
    Seen.Arguments = Arguments;
    return Starts;
  };
  launcher.OpenUrl = [&Seen, UrlTaken](const QUrl& Url) {
    Seen.Url = Url;
    return UrlTaken;
  };
  return launcher;
}

// The blanks and the & would show up any splitting, quoting or missing escape on either way out.
const std::string Project = "/home/eng/Projects/Plant A & B.fqprj";

TEST(SendMail, TheMailHelperGetsTheProjectAsAnAttachmentInItsArgumentList) {
  TLaunches seen;
  TScopedMailLauncher scope(FakeLauncher(seen, "/usr/bin/xdg-email"));
  const TStringList attachments{Project};
  const TStringList to{"x@a; y@b"};
  const TStringList cc{"boss@example.invalid"};
  // Not const, because SendMailMapi may add lines to the caller's body.
  TStringList body{"Please check.", "Regards"};
  ASSERT_TRUE(SendMailMapi("Plant A & B", &attachments, nullptr, &cc, &to, body));
  EXPECT_EQ(seen.Program, QStringLiteral("/usr/bin/xdg-email"));
  // The body lines are joined by a plain line feed here, while the link uses CR LF. The single
  // entry "x@a; y@b" is split into two arguments at the end of the list.
  EXPECT_EQ(seen.Arguments,
            (QStringList{"--utf8", "--subject", "Plant A & B", "--body", "Please check.\nRegards", "--cc",
                         "boss@example.invalid", "--attach", QString::fromStdString(Project), "x@a", "y@b"}))
      << "every value is one argument as it is: no shell sees it";
  EXPECT_EQ(body.Count(), 2) << "nothing to attach by hand";
  EXPECT_FALSE(seen.Url.has_value());
}

// The address with the leading dash is dropped whole, while its neighbour y@b stays. An empty
// subject, an empty body and null lists leave out their options too, so only --utf8 remains.
TEST(SendMail, TheHelperIsGivenNoEmptyValuesAndNoAddressThatReadsAsAnOption) {
  const TStringList to{"-x@a, y@b"};
  EXPECT_EQ(XdgEmailArguments("", TStringList{}, nullptr, nullptr, nullptr, &to), (QStringList{"--utf8", "y@b"}));
}

TEST(SendMail, WithoutTheMailHelperTheLinkIsUsedAndTheBodyNamesTheFileToAttach) {
  struct TCase {
    QString Helper;
    bool HelperStarts;
    const char* Why;
  } cases[] = {{QString(), true, "no xdg-email on the path"}, {"/usr/bin/xdg-email", false, "it did not start"}};
  for (const TCase& c : cases) {
    TLaunches seen;
    TScopedMailLauncher scope(FakeLauncher(seen, c.Helper, c.HelperStarts));
    const TStringList attachments{Project};
    const TStringList to{"x@a; y@b"};
    // Starts empty, so that after the call it holds exactly the lines the fallback added.
    TStringList body;
    ASSERT_TRUE(SendMailMapi("a b?", &attachments, nullptr, nullptr, &to, body)) << c.Why;
    ASSERT_TRUE(seen.Url.has_value()) << c.Why;
    EXPECT_EQ(body.Items(), (std::vector<std::string>{std::string(ManualAttachText), Project})) << c.Why;
    // Escaping the joined text at once equals escaping each line and joining with %0D%0A. The
    // encoded form is compared because a decoded one could hide a missing escape.
    EXPECT_EQ(seen.Url->toEncoded().toStdString(),
              "mailto:x@a,y@b?subject=a%20b%3F&body=" + MailtoEscape(std::string(ManualAttachText) + "\r\n" + Project))
        << c.Why;
  }
}

TEST(SendMail, AMailProgramThatDoesNotTakeTheLinkIsAFailure) {
  TLaunches seen;
  // With no helper found, Starts plays no part; the refused link alone decides the result.
  TScopedMailLauncher scope(FakeLauncher(seen, QString(), true, false));
  TStringList body;
  EXPECT_FALSE(SendMailMapi("Project", nullptr, nullptr, nullptr, nullptr, body));
  EXPECT_TRUE(body.Empty()) << "no attachments: nothing to add";
}

// Takes the links the desktop would open.
class TMailtoHandler : public QObject {
  Q_OBJECT
public:
  // Qt calls the handler by its name, so Open must stay a slot with this spelling and take a
  // single QUrl.
  TMailtoHandler() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
  // The registration holds for the whole process and must not outlive this object.
  ~TMailtoHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
  QList<QUrl> Urls;

public slots:
  void Open(const QUrl& Url) { Urls << Url; }
};

TEST(SendMail, TheSystemLauncherHandsTheLinkToTheDesktop) {
  TMailtoHandler desktop;
  TMailLauncher noHelper;
  // Only the search for the helper is replaced, so no real xdg-email starts; OpenUrl keeps its
  // default, which is what this test exercises.
  noHelper.FindMailHelper = [] { return QString(); };
  TScopedMailLauncher scope(noHelper);
  EXPECT_TRUE(SendMailByMailto("updates@example.invalid", "Update notices", TStringList{"Jane Doe"}));
  // Must stop the test on failure, as the next check reads the first element.
  ASSERT_EQ(desktop.Urls.size(), 1);
  EXPECT_EQ(desktop.Urls[0].toEncoded(),
            QByteArray("mailto:updates@example.invalid?subject=Update%20notices&body=Jane%20Doe"));
}

} // namespace
} // namespace fp

#include "UMAPIUtilsTest.moc"
