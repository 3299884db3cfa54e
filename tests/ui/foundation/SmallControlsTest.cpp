// The link labels, the folder dialog, the canvas panel and the message boxes of the interaction
// service; nothing here reaches another host: opened addresses are caught by the test.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "UiTestSupport.h"

#include "ui/foundation/CCanvasPanel.h"
#include "ui/foundation/FolderDialog.h"
#include "ui/foundation/UQtUserInteraction.h"
#include "ui/foundation/URLLabel.h"

namespace fp {
namespace {

// Takes the addresses the labels open instead of the desktop.
class TOpenedUrls : public QObject {
  Q_OBJECT
public:
  // openUrl() hands each of these schemes to this object while it lives, for the whole process, so
  // at most one such catcher should exist at a time.
  TOpenedUrls() {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // The list must name the same schemes as the constructor's, or a handler would stay registered
  // on a destroyed object.
  ~TOpenedUrls() override {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
  QStringList Urls;

public slots:
  // Qt finds this slot by the string "Open" at run time. Renaming it alone still compiles, but
  // then no address would be caught.
  void Open(const QUrl& Url) { Urls << Url.toString(); }
};

// Each opened address lands in opened.Urls in order, so a single comparison after all the clicks
// checks both what was opened and what was not.
TEST(LinkLabels, AClickOpensTheAddressOrTheCaption) {
  TOpenedUrls opened;
  TURLLabel url;
  url.setText("http://127.0.0.1/manual");
  url.resize(200, 20);
  // URL is not set yet, so the click has to take the address from the caption.
  QTest::mouseClick(&url, Qt::LeftButton, {}, QPoint(5, 5));
  url.URL = "http://127.0.0.1/other";
  QTest::mousePress(&url, Qt::LeftButton, {}, QPoint(5, 5));
  // The label is 200 pixels wide, so a release at x = 500 lies outside it. Had it counted as a
  // click, the "other" address would stand between the two expected ones.
  QTest::mouseRelease(&url, Qt::LeftButton, {}, QPoint(500, 5));

  TvrxEMailLabel mail;
  mail.resize(200, 20);
  // The blanks around the address and after the subject must not reach the mailto link.
  mail.Email = " updates@example.invalid ";
  mail.Subject = "Unsubscribe ";
  QTest::mouseClick(&mail, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened.Urls, (QStringList{"http://127.0.0.1/manual", "mailto:updates@example.invalid?subject=Unsubscribe"}))
      << "a release outside the label opens nothing";
  EXPECT_EQ(mail.Email, "updates@example.invalid") << "stored trimmed";
  // With both fields empty the caption serves as the address, and the link carries no "?subject="
  // part.
  mail.Email.clear();
  mail.Subject.clear();
  mail.setText("info@example.invalid");
  EXPECT_EQ(mail.Target(), "mailto:info@example.invalid");
}

TEST(FolderDialog, StartsInTheCurrentFolderWhenTheFolderIsGoneAndKeepsItOnCancel) {
  TFolderDialog dialog;
  dialog.Directory = "/no/such/folder/anywhere";
  EXPECT_EQ(dialog.StartFolder(), QDir::currentPath());
  dialog.Directory = QDir::tempPath();
  EXPECT_EQ(dialog.StartFolder(), QDir::tempPath());
  // Execute() blocks until the dialog closes, so the cancel is queued beforehand and runs in the
  // dialog's own event loop.
  QTimer::singleShot(0, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      modal->reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Directory, QDir::tempPath());
}

TEST(CanvasPanel, LetsItsOwnerPaint) {
  TCanvasPanel panel;
  panel.resize(40, 20);
  QSignalSpy painted(&panel, &TCanvasPanel::painted);
  // grab() renders the panel into a pixmap without showing it, which makes it paint. The number of
  // paints is left open, hence "at least one".
  panel.grab();
  EXPECT_GE(painted.count(), 1);
}

// Presses the button with Text in the message box that opens next.
void PressInNextBox(const QString& Text) {
  // Call this before the call that opens the box: the timer fires once the box's event loop runs.
  // Text is captured by value because this function has returned by then.
  QTimer::singleShot(0, [Text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
      return;
    // Button texts may carry a mnemonic mark, as in "&Yes", which is dropped before comparing. If
    // no button matches, nothing is clicked and the box stays open.
    for (QAbstractButton* button : box->buttons())
      if (button->text().remove('&') == Text)
        button->click();
  });
}

TEST(QtUserInteraction, AsksWithMessageBoxes) {
  TQtUserInteraction dialogs;
  PressInNextBox("Yes");
  // In both Ask calls the last argument is the opposite of the button pressed, so the expected
  // result can only come from the press.
  EXPECT_TRUE(dialogs.Ask(TMessageKind::mkConfirmation, "Tabs", "Delete?", false));
  PressInNextBox("No");
  EXPECT_FALSE(dialogs.Ask(TMessageKind::mkConfirmation, "", "Delete?", true));
  PressInNextBox("Later");
  // The result is the position in the list of choices: "Later" is 1, while the last argument is 0.
  EXPECT_EQ(dialogs.Choose(TMessageKind::mkWarning, "Update", "Install now?", {"Now", "Later"}, 0), 1);
  PressInNextBox("OK");
  dialogs.Notify(TMessageKind::mkError, "", "Disk full");
}

// A message listing many things stays inside an 800-pixel screen with its buttons in reach: it
// shows its first lines and "...", and no button but those that answer it. A short one is shown
// as it is.
TEST(QtUserInteraction, ALongListInAMessageIsShortenedToItsFirstLines) {
  // The long text has 62 lines: the sentence, an empty line and 60 families. The short one keeps
  // the first five of them.
  TQtUserInteraction dialogs;
  QStringList reasons{QStringLiteral("No products matching the search criterias could be found."), QString()};
  for (int i = 1; i <= 60; ++i)
    reasons << QStringLiteral("    - Family %1 is not offered for this refrigerant").arg(i);
  struct TCase {
    QString Text;
    bool Shortened;
  };
  const TCase cases[] = {{reasons.join('\n'), true}, {reasons.mid(0, 5).join('\n'), false}};
  for (const TCase& c : cases) {
    QString shown, details;
    int height = 0;
    // Everything is read before accept(), while the box is still open. Capturing by reference
    // works because Notify() blocks until the box is answered, so the locals are still alive.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr)
        return;
      shown = box->text();
      details = box->detailedText();
      height = box->sizeHint().height();
      box->accept();
    });
    dialogs.Notify(TMessageKind::mkInformation, "", c.Text.toStdString());
    if (c.Shortened) {
      EXPECT_EQ(shown.count('\n') + 1, MaxMessageLines);
      EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026"))) << shown.toStdString();
      EXPECT_TRUE(shown.startsWith(c.Text.left(200)));
    } else {
      EXPECT_EQ(shown, c.Text);
    }
    // Detailed text would make QMessageBox add a button that only unfolds the details and leaves
    // the box open.
    EXPECT_TRUE(details.isEmpty()) << "every button of the box answers it";
    EXPECT_LT(height, 800 - 100) << "room for the title bar and the desktop's panels";
  }
}

} // namespace
} // namespace fp

#include "SmallControlsTest.moc"
