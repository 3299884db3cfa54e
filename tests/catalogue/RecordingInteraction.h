#pragma once
// A user interaction for the catalogue tests: records every message it is given and takes the
// safe answer to every question.

#include <string>
#include <vector>

#include "model/UUserInteraction.h"

namespace fp::test {

class TRecordingInteraction : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string& Text) override { Messages.push_back(Text); }
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
  std::vector<std::string> Messages;
};

} // namespace fp::test
