#include "model/UGatheredMessages.h"

#include <algorithm>
#include <iostream>

namespace fp {

namespace {

// How much a message weighs when several are told as one; a confirmation told as a message
// weighs as a note.
int Weight(TMessageKind Kind) {
  switch (Kind) {
    case TMessageKind::mkError: return 2;
    case TMessageKind::mkWarning: return 1;
    case TMessageKind::mkInformation:
    case TMessageKind::mkConfirmation: return 0;
  }
  return 0;
}

} // namespace

TGatheredMessages::TGatheredMessages() : FTeller(UserInteraction()), FPrevious(SetUserInteraction(this)) {}

TGatheredMessages::~TGatheredMessages() {
  // Left without Tell (an exception passing): the warnings gathered hold all the same and are
  // told; a service that fails to tell them on the way must not end the program.
  try {
    Tell();
  } catch (...) {
    std::clog << "Frostplanner: the messages of an action left unfinished could not be shown\n";
  }
}

void TGatheredMessages::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  if (!FInstalled) {
    FTeller.Notify(Kind, Title, Text);
    return;
  }
  if (FTexts.empty() || Weight(Kind) > Weight(FKind)) {
    FKind = Kind;
    FTitle = Title;
  }
  if (std::find(FTexts.begin(), FTexts.end(), Text) == FTexts.end())
    FTexts.push_back(Text);
}

bool TGatheredMessages::Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) {
  return FTeller.Ask(Kind, Title, Text, SafeAnswer);
}

int TGatheredMessages::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                              const std::vector<std::string>& Options, int SafeChoice) {
  return FTeller.Choose(Kind, Title, Text, Options, SafeChoice);
}

std::optional<std::string> TGatheredMessages::InputText(const std::string& Title, const std::string& Prompt,
                                                        const std::string& Initial) {
  return FTeller.InputText(Title, Prompt, Initial);
}

void TGatheredMessages::Tell() {
  if (const std::optional<TGatheredMessage> message = Keep())
    FTeller.Notify(message->Kind, message->Title, message->Text);
}

std::optional<TGatheredMessage> TGatheredMessages::Keep() {
  if (!FInstalled)
    return std::nullopt;
  FInstalled = false;
  // Scopes end in the reverse order they began; one begun inside this one and still open stays.
  if (&UserInteraction() == this)
    SetUserInteraction(FPrevious);
  if (FTexts.empty())
    return std::nullopt;
  std::string text;
  for (const std::string& part : FTexts)
    text += (text.empty() ? "" : "\n\n") + part;
  FTexts.clear();
  return TGatheredMessage{FKind, FTitle, text};
}

} // namespace fp
