#pragma once
// A guard flag (a re-entry guard, a "busy" mark) set for the life of a scope: set on entry, given
// back its earlier value however the scope ends.

namespace fp {

class TFlagScope {
public:
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FSaved(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = FSaved; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};

} // namespace fp
