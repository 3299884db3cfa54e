#pragma once
// The user-interaction service with real dialogs: message boxes with the program's icons and
// buttons, and the input box for short texts. The application installs it at start-up.

#include "model/UUserInteraction.h"

class QWidget;

namespace fp {

// The lines a message box shows at most (with "..." as the last of them): the box stays well inside
// a screen of 800 pixels.
inline constexpr int MaxMessageLines = 24;

class TQtUserInteraction final : public IUserInteraction {
public:
  // Dialogs open over Parent (or the active window when none is given).
  explicit TQtUserInteraction(QWidget* Parent = nullptr) : FParent(Parent) {}

  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override;
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override;
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
             const std::vector<std::string>& Options, int SafeChoice) override;
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override;

private:
  QWidget* Parent() const;

  QWidget* FParent;
};

} // namespace fp
