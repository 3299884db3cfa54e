#include "app/UAppUserInteraction.h"

#include <QApplication>

#include "app/DNewName.h"

namespace fp {

void TAppUserInteraction::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  FMessages.Notify(Kind, Title, Text);
}

bool TAppUserInteraction::Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) {
  return FMessages.Ask(Kind, Title, Text, SafeAnswer);
}

int TAppUserInteraction::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                                const std::vector<std::string>& Options, int SafeChoice) {
  return FMessages.Choose(Kind, Title, Text, Options, SafeChoice);
}

std::optional<std::string> TAppUserInteraction::InputText(const std::string& Title, const std::string& Prompt,
                                                          const std::string& Initial) {
  TNewNameDlg dialog(FParent != nullptr ? FParent : QApplication::activeWindow());
  dialog.SetPrompt(QString::fromStdString(Title), QString::fromStdString(Prompt), QString::fromStdString(Initial));
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Name().toStdString();
}

} // namespace fp
