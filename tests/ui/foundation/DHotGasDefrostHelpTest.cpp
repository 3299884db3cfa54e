// The hot-gas defrost help: its pages, the pictures compiled into the program, and the help
// document it opens (caught by the test instead of the desktop).

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "common/TestSupport.h"

#include "ui/foundation/DHotGasDefrostHelp.h"
#include "ui/foundation/UDialogPictures.h"

namespace fp {
namespace {

// A hidden tab still counts in QTabWidget::count, so the visible ones have to be counted one by
// one.
int VisiblePages(const QTabWidget& Pages) {
  int visible = 0;
  for (int i = 0; i < Pages.count(); ++i)
    visible += Pages.isTabVisible(i) ? 1 : 0;
  return visible;
}

TEST(HotGasDefrostHelp, ThePressureGraphPageShowsOnlyForSynchronisedScreens) {
  THotGasDefrostHelpDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hot gas defrost"));
  EXPECT_EQ(VisiblePages(*dialog.PCMain()), 4) << "without Synched";
  EXPECT_EQ(dialog.PCMain()->currentIndex(), 0);
  // The fifth page sits at index 4 and is shown or hidden in place, so the indexes of the four
  // pages before it do not move.
  dialog.SetSynched(true);
  EXPECT_EQ(VisiblePages(*dialog.PCMain()), 5);
  EXPECT_EQ(dialog.PCMain()->tabText(4), QStringLiteral("Defrost pressure graph"));
  dialog.SetSynched(false);
  EXPECT_EQ(VisiblePages(*dialog.PCMain()), 4);
}

TEST(HotGasDefrostHelp, EveryPictureOfTheDialogsIsThere) {
  for (const char* name : {"mean_temperature", "defrost_line", "defrost_logph", "pressure_control_line",
                           "pressure_control_logph", "liquid_drain_line", "liquid_drain_logph", "defrost_pressure_graph"}) {
    const QPixmap picture = DialogPicture(QString::fromLatin1(name));
    // A null pixmap is how a missing picture shows itself, and it has width 0. The width check
    // also catches a picture that loads but is too small to read.
    EXPECT_FALSE(picture.isNull()) << name;
    EXPECT_GE(picture.width(), 200) << name;
  }
  // An unknown name gives a null pixmap and no exception, so a caller has to test for it.
  EXPECT_TRUE(DialogPicture(QStringLiteral("no_such_picture")).isNull());
  // QPixmap::width counts device pixels, so a scale of 2.0 must double it, for example from 300 to
  // 600.
  const QPixmap sharp = DialogPicture(QStringLiteral("defrost_line"), 2.0);
  EXPECT_EQ(sharp.width(), 2 * DialogPicture(QStringLiteral("defrost_line")).width()) << "drawn for 200 % screens";
}

// Takes the files the desktop would open.
class TOpenedFiles : public QObject {
  Q_OBJECT
public:
  // Qt calls the handler by the slot's name, which is why this class needs Q_OBJECT, a slot called
  // exactly "Open" and the moc include at the end. The registration holds for the whole process
  // and must be undone in the destructor, or a later file URL would go to an object that is gone.
  TOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> Urls;

public slots:
  void Open(const QUrl& Url) { Urls << Url; }
};

TEST(HotGasDefrostHelp, DetailsOpensTheHelpDocumentOrSaysItIsMissing) {
  // The catcher is in place before the first click; without it the desktop would really open the
  // document.
  TOpenedFiles desktop;
  test::TScriptedUser user;
  THotGasDefrostHelpDlg dialog;
  EXPECT_EQ(dialog.BtnHelpPDF()->text(), QStringLiteral("Details"));
  const std::string document = (test::ProgramFolder() / "Dimensioning mass flow in hot gas defrost lines.pdf").string();
  dialog.SetHelpDocument(document);
  // The click runs its handler before it returns, so the caught URLs and messages can be read on
  // the next line.
  dialog.BtnHelpPDF()->click();
  ASSERT_EQ(desktop.Urls.size(), 1);
  EXPECT_EQ(desktop.Urls[0], QUrl::fromLocalFile(QString::fromStdString(document)));
  EXPECT_TRUE(user->Messages.empty());

  // The path is checked before anything is handed over: the URL count stays at one and the user
  // gets a message naming the path.
  dialog.SetHelpDocument("/no/such/help.pdf");
  dialog.BtnHelpPDF()->click();
  EXPECT_EQ(desktop.Urls.size(), 1) << "nothing handed to the desktop";
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Text, "The help document \"/no/such/help.pdf\" could not be opened.");
}

TEST(HotGasDefrostHelp, TheFractionBarSpansTheWiderTextPlusTen) {
  THotGasDefrostHelpDlg dialog;
  // The page with the fraction is brought to the front and shown, because the layout gives its
  // labels and the bar real positions only then.
  dialog.PCMain()->setCurrentIndex(1);
  dialog.show();
  QLabel* numerator = nullptr;
  QLabel* denominator = nullptr;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("Cooling capacity"))
      numerator = label;
    if (label->text() == QStringLiteral("Defrost enthalpy difference"))
      denominator = label;
  }
  ASSERT_NE(numerator, nullptr);
  ASSERT_NE(denominator, nullptr);
  QFrame* bar = nullptr;
  // QLabel is itself a QFrame, so the labels turn up in this search too; the horizontal-line shape
  // singles out the bar.
  for (QFrame* frame : dialog.findChildren<QFrame*>())
    if (frame->frameShape() == QFrame::HLine)
      bar = frame;
  ASSERT_NE(bar, nullptr);
  // With texts 90 and 150 pixels wide, for instance, the bar would be 160 wide.
  EXPECT_EQ(bar->width(), std::max(numerator->sizeHint().width(), denominator->sizeHint().width()) + 10);
  // One pixel of tolerance covers the rounding when an odd and an even width are centred on each
  // other.
  EXPECT_NEAR(numerator->geometry().center().x(), bar->geometry().center().x(), 1) << "centred over the bar";
  EXPECT_NEAR(denominator->geometry().center().x(), bar->geometry().center().x(), 1);
  EXPECT_LT(numerator->y(), bar->y());
  EXPECT_GT(denominator->y(), bar->y());
}

} // namespace
} // namespace fp

#include "DHotGasDefrostHelpTest.moc"
