#pragma once
// The user-interaction service the running program installs: the message boxes of the screen
// foundations, and the program's own name prompt for every short text the user types.

#include <QPointer>
#include <QWidget>

#include "model/UUserInteraction.h"
#include "ui/foundation/UQtUserInteraction.h"

namespace fp {

class TAppUserInteraction final : public IUserInteraction {
public:
  // Dialogs open over Parent (or the active window when none is given).
  explicit TAppUserInteraction(QWidget* Parent = nullptr) : FParent(Parent), FMessages(Parent) {}

  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override;
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override;
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
             const std::vector<std::string>& Options, int SafeChoice) override;
  // The name prompt (TNewNameDlg): the typed text, or none when the user cancels.
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override;

  // A window that stands over every other (the splash picture of the start) steps aside while a
  // message waits for the user and comes back after it; none: nothing steps aside.
  void SetStepAside(QWidget* Window) { FStepAside = Window; }

private:
  QWidget* FParent;
  QPointer<QWidget> FStepAside;
  TQtUserInteraction FMessages;
};

} // namespace fp
