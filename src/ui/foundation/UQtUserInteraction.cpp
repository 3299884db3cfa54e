#include "ui/foundation/UQtUserInteraction.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

QMessageBox::Icon IconOf(TMessageKind Kind) {
  switch (Kind) {
  case TMessageKind::mkWarning:
    return QMessageBox::Warning;
  case TMessageKind::mkError:
    return QMessageBox::Critical;
  case TMessageKind::mkConfirmation:
    return QMessageBox::Question;
  case TMessageKind::mkInformation:
    break;
  }
  return QMessageBox::Information;
}

QString Title(const std::string& Title, TMessageKind Kind) {
  return QString::fromStdString(Title.empty() ? MessageTitle(Kind) : Title);
}

} // namespace

QWidget* TQtUserInteraction::Parent() const { return FParent != nullptr ? FParent : QApplication::activeWindow(); }

void TQtUserInteraction::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  QMessageBox box(IconOf(Kind), fp::Title(Title, Kind), QString::fromStdString(Text), QMessageBox::Ok, Parent());
  box.exec();
}

bool TQtUserInteraction::Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) {
  QMessageBox box(IconOf(Kind), fp::Title(Title, Kind), QString::fromStdString(Text), QMessageBox::Yes | QMessageBox::No,
                  Parent());
  box.setDefaultButton(SafeAnswer ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

int TQtUserInteraction::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                               const std::vector<std::string>& Options, int SafeChoice) {
  QMessageBox box(IconOf(Kind), fp::Title(Title, Kind), QString::fromStdString(Text), QMessageBox::NoButton, Parent());
  std::vector<QAbstractButton*> buttons;
  for (const std::string& option : Options)
    buttons.push_back(box.addButton(QString::fromStdString(option), QMessageBox::AcceptRole));
  if (SafeChoice >= 0 && static_cast<std::size_t>(SafeChoice) < buttons.size())
    box.setDefaultButton(static_cast<QPushButton*>(buttons[static_cast<std::size_t>(SafeChoice)]));
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i])
      return static_cast<int>(i);
  return -1;
}

std::optional<std::string> TQtUserInteraction::InputText(const std::string& Title, const std::string& Prompt,
                                                         const std::string& Initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(Parent(), QString::fromStdString(Title), QString::fromStdString(Prompt),
                            QLineEdit::Normal, QString::fromStdString(Initial), &ok);
  if (!ok)
    return std::nullopt;
  return text.toStdString();
}

} // namespace fp
