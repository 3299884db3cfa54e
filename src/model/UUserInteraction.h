#pragma once
// The one way the core speaks to the person at the screen: messages, yes/no questions, a
// choice among a few answers and a short text to type. The core shows nothing itself; the application installs the
// implementation that opens dialogs, tests install one that answers from a script. Until one is
// installed, every message is logged and every question takes the answer the caller names as
// safe, so that a core running without a screen never waits and never destroys anything.

#include <optional>
#include <string>
#include <vector>

namespace fp {

// The icon and weight of a message.
enum class TMessageKind { mkInformation, mkWarning, mkError, mkConfirmation };

class IUserInteraction {
public:
  virtual ~IUserInteraction() = default;
  // A message with one OK button.
  virtual void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) = 0;
  // A Yes/No question: true for Yes. SafeAnswer is what is taken when nobody can be asked.
  virtual bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) = 0;
  // One of Options by index; SafeChoice is taken when nobody can be asked.
  virtual int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                     const std::vector<std::string>& Options, int SafeChoice) = 0;
  // A line of text (a name), prefilled with Initial; none when the user cancels. Nobody to ask
  // cancels.
  virtual std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                               const std::string& Initial) {
    return std::nullopt;
  }
};

// The installed implementation, or the logging default.
IUserInteraction& UserInteraction();
// Installs Interaction (not owned; nullptr returns to the default) and returns the one it
// replaces. Call it from the main thread while no message is showing.
IUserInteraction* SetUserInteraction(IUserInteraction* Interaction);

// Installs an implementation for the life of a scope (a test, a batch run) and restores the
// previous one when the scope ends, also when an exception passes.
class TScopedUserInteraction {
public:
  explicit TScopedUserInteraction(IUserInteraction& Interaction) : FPrevious(SetUserInteraction(&Interaction)) {}
  ~TScopedUserInteraction() { SetUserInteraction(FPrevious); }
  TScopedUserInteraction(const TScopedUserInteraction&) = delete;
  TScopedUserInteraction& operator=(const TScopedUserInteraction&) = delete;

private:
  IUserInteraction* FPrevious;
};

} // namespace fp
