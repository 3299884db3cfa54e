#pragma once
// One action that goes through many parts (a valve station's lines built position by position,
// and built again with single valves where no station fits) speaks to the user once.

#include <optional>
#include <string>
#include <vector>

#include "model/UUserInteraction.h"

namespace fp {

// One message as Tell would tell it.
struct TGatheredMessage {
  TMessageKind Kind = TMessageKind::mkInformation;
  std::string Title;
  std::string Text;
};

// While it lives it is the installed user-interaction service and keeps the messages told; Tell
// (or the end of its scope) tells them as one message: each text once, in the order first told,
// under the title of the weightiest. Questions pass at once, since their answer is needed now.
// Call Tell at the end of the action, so that a fault in telling reaches the caller; the end of
// the scope tells only what an exception left.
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
  // As Tell, but hands the one message over instead of telling it, for the caller to tell where
  // the user sees what it is about; none when nothing was gathered.
  std::optional<TGatheredMessage> Keep();

private:
  // The service in place before: the installed one or the logging default.
  IUserInteraction& FTeller;
  IUserInteraction* FPrevious;
  bool FInstalled = true;
  TMessageKind FKind = TMessageKind::mkInformation;
  std::string FTitle;
  std::vector<std::string> FTexts;
};

} // namespace fp
