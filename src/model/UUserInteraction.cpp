#include "model/UUserInteraction.h"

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

} // namespace

IUserInteraction& UserInteraction() {
  return Installed != nullptr ? *Installed : LoggingDefault();
}

IUserInteraction* SetUserInteraction(IUserInteraction* Interaction) {
  IUserInteraction* previous = Installed;
  Installed = Interaction;
  return previous;
}

} // namespace fp
