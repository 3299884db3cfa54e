/*
 * Puts messages, questions and text prompts before the user while a window that stands over the
 * others is kept out of the way. Each call first builds a guard that hides that window, then runs
 * the dialog, and the guard shows the window again when the call returns. Message boxes go to
 * FMessages; text input opens the name prompt directly.
 */
#include "app/UAppUserInteraction.h"

#include <QApplication>

#include "app/DNewName.h"

namespace fp {

namespace {

// Hides a shown window for as long as it lives and shows it again after: a window kept over all
// others would cover the message the user has to answer.
class TSteppedAside {
public:
  // A null or already hidden window is kept as null, so the destructor does not show a window that
  // was not visible before.
  explicit TSteppedAside(QWidget* Window) : FWindow(Window != nullptr && Window->isVisible() ? Window : nullptr) {
    if (FWindow)
      FWindow->hide();
  }
  ~TSteppedAside() {
    if (FWindow)
      FWindow->show();
  }
  TSteppedAside(const TSteppedAside&) = delete;
  TSteppedAside& operator=(const TSteppedAside&) = delete;

private:
  // Turns null if the window is destroyed while the dialog is open, so the destructor does not
  // touch a dead widget.
  QPointer<QWidget> FWindow;
};

} // namespace

void TAppUserInteraction::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  const TSteppedAside aside(FStepAside);
  FMessages.Notify(Kind, Title, Text);
}

bool TAppUserInteraction::Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) {
  const TSteppedAside aside(FStepAside);
  return FMessages.Ask(Kind, Title, Text, SafeAnswer);
}

int TAppUserInteraction::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                                const std::vector<std::string>& Options, int SafeChoice) {
  const TSteppedAside aside(FStepAside);
  return FMessages.Choose(Kind, Title, Text, Options, SafeChoice);
}

std::optional<std::string> TAppUserInteraction::InputText(const std::string& Title, const std::string& Prompt,
                                                          const std::string& Initial) {
  const TSteppedAside aside(FStepAside);
  TNewNameDlg dialog(FParent != nullptr ? FParent : QApplication::activeWindow());
  dialog.SetPrompt(QString::fromStdString(Title), QString::fromStdString(Prompt), QString::fromStdString(Initial));
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Name().toStdString();
}

} // namespace fp
