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

// A box over Parent with Text. A message that lists many things (every product family left out,
// every value that could not be read) would grow taller than the screen, its buttons out of
// reach: the box shows its first lines and "..." (a button more to show the rest would be one
// more the user has to find among those that answer the message).
class TMessageBox : public QMessageBox {
public:
  TMessageBox(TMessageKind Kind, const std::string& Title, const std::string& Text, StandardButtons Buttons,
              QWidget* Parent)
      : QMessageBox(IconOf(Kind), fp::Title(Title, Kind), QString(), Buttons, Parent) {
    const QString text = QString::fromStdString(Text);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > MaxMessageLines) {
      lines = lines.mid(0, MaxMessageLines - 1);
      lines << QStringLiteral("\u2026");
    }
    setText(lines.join(QLatin1Char('\n')));
  }
};

} // namespace

QWidget* TQtUserInteraction::Parent() const { return FParent != nullptr ? FParent : QApplication::activeWindow(); }

void TQtUserInteraction::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  TMessageBox box(Kind, Title, Text, QMessageBox::Ok, Parent());
  box.exec();
}

bool TQtUserInteraction::Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) {
  TMessageBox box(Kind, Title, Text, QMessageBox::Yes | QMessageBox::No, Parent());
  box.setDefaultButton(SafeAnswer ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

int TQtUserInteraction::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                               const std::vector<std::string>& Options, int SafeChoice) {
  TMessageBox box(Kind, Title, Text, QMessageBox::NoButton, Parent());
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
