#pragma once
// The user-interaction service the running program installs: the message boxes of the screen
// foundations, and the program's own name prompt for every short text the user types.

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

private:
  QWidget* FParent;
  TQtUserInteraction FMessages;
};

} // namespace fp
