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

// One action that goes through many parts (a valve station's lines built position by position,
// and built again with single valves where no station fits) speaks to the user once. While it
// lives, the messages told are kept; Tell (or the end of its scope) tells them as one message:
// each text once, in the order first told, under the title of the weightiest. Questions pass at
// once, since their answer is needed now. Call Tell at the end of the action, so that a fault in
// telling reaches the caller; the end of the scope tells only what an exception left.
class TGatheredMessages final : public IUserInteraction {
public:
  TGatheredMessages();
  ~TGatheredMessages() override;
  TGatheredMessages(const TGatheredMessages&) = delete;
  TGatheredMessages& operator=(const TGatheredMessages&) = delete;

  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override;
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override;
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
             const std::vector<std::string>& Options, int SafeChoice) override;
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override;

  // Tells what was gathered as one message and puts the previous service back; nothing is told
  // when nothing was gathered. Later messages are no longer gathered.
  void Tell();

private:
  IUserInteraction& Previous() const;

  IUserInteraction* FPrevious;
  bool FInstalled = true;
  TMessageKind FKind = TMessageKind::mkInformation;
  std::string FTitle;
  std::vector<std::string> FTexts;
};

} // namespace fp
