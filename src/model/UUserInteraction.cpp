#include "model/UUserInteraction.h"

#include <algorithm>
#include <iostream>

namespace fp {

namespace {

const char* KindName(TMessageKind Kind) {
  switch (Kind) {
    case TMessageKind::mkInformation: return "information";
    case TMessageKind::mkWarning: return "warning";
    case TMessageKind::mkError: return "error";
    case TMessageKind::mkConfirmation: return "question";
  }
  return "message";
}

// Without a screen: the message goes to the log, the question takes its safe answer.
class TLoggingUserInteraction final : public IUserInteraction {
public:
  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override {
    std::clog << "Frostplanner " << KindName(Kind) << ": " << Title << ": " << Text << '\n';
  }
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override {
    Notify(Kind, Title, Text);
    std::clog << "  (nobody to ask; answered " << (SafeAnswer ? "Yes" : "No") << ")\n";
    return SafeAnswer;
  }
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
             const std::vector<std::string>& Options, int SafeChoice) override {
    Notify(Kind, Title, Text);
    std::clog << "  (nobody to ask; chose option " << SafeChoice << ")\n";
    return SafeChoice;
  }
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override {
    std::clog << "Frostplanner input: " << Title << ": " << Prompt << " (nobody to ask; cancelled)\n";
    return std::nullopt;
  }
};

TLoggingUserInteraction& LoggingDefault() {
  static TLoggingUserInteraction Default;
  return Default;
}

IUserInteraction* Installed = nullptr;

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

IUserInteraction& UserInteraction() {
  return Installed != nullptr ? *Installed : LoggingDefault();
}

IUserInteraction* SetUserInteraction(IUserInteraction* Interaction) {
  IUserInteraction* previous = Installed;
  Installed = Interaction;
  return previous;
}

TGatheredMessages::TGatheredMessages() : FPrevious(SetUserInteraction(this)) {}

TGatheredMessages::~TGatheredMessages() {
  // Left without Tell (an exception passing): the warnings gathered hold all the same and are
  // told; a service that fails to tell them on the way must not end the program.
  try {
    Tell();
  } catch (...) {
    std::clog << "Frostplanner: the messages of an action left unfinished could not be shown\n";
  }
}

IUserInteraction& TGatheredMessages::Previous() const {
  return FPrevious != nullptr ? *FPrevious : LoggingDefault();
}

void TGatheredMessages::Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) {
  if (!FInstalled) {
    Previous().Notify(Kind, Title, Text);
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
  return Previous().Ask(Kind, Title, Text, SafeAnswer);
}

int TGatheredMessages::Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
                              const std::vector<std::string>& Options, int SafeChoice) {
  return Previous().Choose(Kind, Title, Text, Options, SafeChoice);
}

std::optional<std::string> TGatheredMessages::InputText(const std::string& Title, const std::string& Prompt,
                                                        const std::string& Initial) {
  return Previous().InputText(Title, Prompt, Initial);
}

void TGatheredMessages::Tell() {
  if (!FInstalled)
    return;
  FInstalled = false;
  // Scopes end in the reverse order they began; one begun inside this one and still open stays.
  if (&UserInteraction() == this)
    SetUserInteraction(FPrevious);
  if (FTexts.empty())
    return;
  std::string text;
  for (const std::string& part : FTexts)
    text += (text.empty() ? "" : "\n\n") + part;
  FTexts.clear();
  Previous().Notify(FKind, FTitle, text);
}

} // namespace fp
