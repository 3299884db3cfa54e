/*
 * Fills a read-only text box with the lines that ChangelogLines returns for the running build, and
 * puts a strip with the installed versions and an OK button below it. The constructor does all the
 * work, and the widgets are children of the dialog, so Qt deletes them with it.
 */
#include "app/DChangelog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UChangelog.h"
#include "app/UDialogParts.h"
#include "properties/UMessageFormat.h"

namespace fp {

TChangelogDlg::TChangelogDlg(const std::string& BuildVersion, const std::string& DBVersion, QWidget* Parent)
    : QDialog(Parent) {
  setObjectName(QStringLiteral("ChangelogDlg"));
  setWindowTitle(QTr("Changelog"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(930, 530);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PanelMain = new QWidget(this);
  PanelMain->setObjectName(QStringLiteral("PanelMain"));
  auto* main = new QVBoxLayout(PanelMain);
  main->setContentsMargins(5, 5, 5, 5);
  MemoChangelog = new QPlainTextEdit(PanelMain);
  MemoChangelog->setObjectName(QStringLiteral("MemoChangelog"));
  MemoChangelog->setReadOnly(true);
  // Without wrapping, one line of the record stays one row of the box, and the horizontal scroll
  // bar reaches its end.
  MemoChangelog->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoChangelog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoChangelog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The history is the program's own record: it is not translated.
  for (const std::string& line : ChangelogLines(BuildVersion))
    MemoChangelog->appendPlainText(QText(line));
  // Appending text can leave the view at the end, so the cursor goes back to the start and the box
  // opens on its first line.
  MemoChangelog->moveCursor(QTextCursor::Start);
  main->addWidget(MemoChangelog);
  layout->addWidget(PanelMain, 1);

  PanelBottom = new QWidget(this);
  PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
  PanelBottom->setFixedHeight(37);
  auto* bottom = new QHBoxLayout(PanelBottom);
  bottom->setContentsMargins(10, 0, 10, 0);
  // The list fills the placeholders in order: BuildVersion takes the first %s and DBVersion the
  // second.
  LblVersion = new QLabel(QText(TrFormat("The installed version is: %s | Database %s", {BuildVersion, DBVersion})),
                          PanelBottom);
  LblVersion->setObjectName(QStringLiteral("LblVersion"));
  OKBtn = new QPushButton(QTr("OK"), PanelBottom);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  bottom->addWidget(LblVersion, 1);
  bottom->addWidget(OKBtn);
  layout->addWidget(PanelBottom);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace fp
