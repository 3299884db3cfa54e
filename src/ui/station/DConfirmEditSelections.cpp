/*
 * Asks whether selections are to be changed by running the wizard again or by hand, and turns the
 * way the dialog closed into a choice number. The constructor builds the labels and buttons and
 * ties each button to its own way of closing; ArrangeButtons then places them by measured text,
 * without layouts. showEvent measures again, because font and style may have changed since. A
 * caller runs exec() and hands the result to ConfirmEditChoice.
 */
#include "ui/station/DConfirmEditSelections.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

#include "properties/UTranslate.h"
#include "properties/UTranslateContext.h"
#include "ui/station/UIndustrialValveApplication.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonHeight = 28;
constexpr int BottomHeight = ButtonHeight + 2 * 10;

} // namespace

// Qt's Accepted is 1 and Rejected 0, so the manual result 2 collides with neither. A result of 1
// gives 0, 2 gives 1, and 0 or an unknown number ends as 2, cancel.
int ConfirmEditChoice(int DialogResult) {
  if (DialogResult == QDialog::Accepted)
    return 0;
  return DialogResult == ConfirmEditManualResult ? 1 : 2;
}

TConfirmEditSelectionsDlg::TConfirmEditSelectionsDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(Q(fp::tr("Edit Selection")));
  setObjectName(QStringLiteral("ConfirmEditSelectionsDlg"));
  ImageQuestion = new QLabel(this);
  ImageQuestion->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(IconSize, IconSize));
  ImageQuestion->setGeometry(Margin, Margin, IconSize, IconSize);
  LblHeader = new QLabel(Q(fp::tr("You can edit the selected components by choosing:")), this);
  LblWizard = new QLabel(Q(fp::tr("- Wizard: Run the wizard again")), this);
  LblManual = new QLabel(Q(fp::tr("- Manual: Manually edit selections")), this);
  LblNote = new QLabel(Q(fp::tr("Note: if you select Manual, you will not be able to return to the overview page")), this);
  PanelBottom = new QWidget(this);
  BtnWizard = new QPushButton(Q(fp::tr("Wizard")), PanelBottom);
  // Its own context: elsewhere "Manual" is a valve worked by hand ("Handbetätigt"), here the
  // way of editing the question names ("Von Hand").
  BtnManual = new QPushButton(Q(fp::trContext("edit selections", "Manual")), PanelBottom);
  BtnCancel = new QPushButton(Q(fp::tr("Cancel")), PanelBottom);
  BtnWizard->setObjectName(QStringLiteral("BtnWizard"));
  BtnManual->setObjectName(QStringLiteral("BtnManual"));
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnWizard->setDefault(true);
  BtnWizard->setAutoDefault(true);
  BtnManual->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  connect(BtnWizard, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnManual, &QPushButton::clicked, this, [this] { done(ConfirmEditManualResult); });
  // Escape rejects the dialog, which is Cancel.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  ArrangeButtons();
}

// The widest label sets the dialog's width, and that width together with the buttons' width sets
// where the row of buttons starts. The labels begin at x = 12 + 32 + 12 = 56, beside the icon.
void TConfirmEditSelectionsDlg::ArrangeButtons() {
  const int left = Margin + IconSize + Margin;
  int y = Margin;
  int right = 0;
  for (QLabel* label : {LblHeader, LblWizard, LblManual, LblNote}) {
    label->adjustSize();
    if (label == LblNote)
      y += 8;
    label->move(left, y);
    y += label->height() + 4;
    right = std::max(right, label->x() + label->width());
  }
  const int width = right + 2 * Margin;
  std::array<int, 3> captions{};
  int k = 0;
  for (QPushButton* b : {BtnWizard, BtnManual, BtnCancel})
    captions[k++] = b->fontMetrics().horizontalAdvance(b->text());
  // Wider where the style leaves a caption less room than it needs: the program's style sheet
  // pads a button more than 20 px, and "Handbetätigt" lost its first and last letters.
  int buttonWidth = ConfirmButtonWidth(captions);
  // The buttons first get a trial width, and the style is asked what it leaves inside for the
  // contents. A caption of 90 px with room for 78 gives a shortfall of 12; the largest one widens
  // all three buttons alike, and the start at 0 keeps them from shrinking.
  int shortfall = 0;
  for (QPushButton* b : {BtnWizard, BtnManual, BtnCancel}) {
    b->resize(buttonWidth, ButtonHeight);
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    // A style may reserve extra room for the frame of a default button, so the option has to carry
    // these flags to measure true.
    if (b->isDefault())
      option.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault())
      option.features |= QStyleOptionButton::AutoDefaultButton;
    const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
    shortfall = std::max(shortfall, b->fontMetrics().horizontalAdvance(b->text()) - room);
  }
  buttonWidth += shortfall;
  PanelBottom->setGeometry(0, y + 8, width, BottomHeight);
  int x = ConfirmButtonsLeft(width, buttonWidth);
  for (QPushButton* b : {BtnWizard, BtnManual, BtnCancel}) {
    b->setGeometry(x, 10, buttonWidth, ButtonHeight);
    x += buttonWidth + 10;
  }
  setFixedSize(width, y + 8 + BottomHeight);
}

void TConfirmEditSelectionsDlg::showEvent(QShowEvent* Event) {
  ArrangeButtons();
  QDialog::showEvent(Event);
}

} // namespace fp
