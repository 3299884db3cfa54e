#include "properties/UTranslate.h"

#include <utility>

namespace fp {

namespace {

TTranslateHook& ActiveHook() {
  static TTranslateHook hook;
  return hook;
}

} // namespace

std::string tr(std::string_view Text) {
  const TTranslateHook& hook = ActiveHook();
  // The empty text would find the catalogue's header entry.
  if (!hook || Text.empty())
    return std::string(Text);
  return hook(Text);
}

TTranslateHook SetTranslateHook(TTranslateHook Hook) {
  return std::exchange(ActiveHook(), std::move(Hook));
}

} // namespace fp
