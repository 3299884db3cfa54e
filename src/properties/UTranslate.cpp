/*
 * Sends texts through one process-wide look-up hook and hands them back unchanged while it is
 * empty; a look-up within a context is an ordinary one under a combined key.
 */
#include "properties/UTranslate.h"
#include "properties/UTranslateContext.h"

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

std::string trContext(std::string_view Context, std::string_view Text) {
  std::string key(Context);
  key += '\x04';
  key += Text;
  std::string result = tr(key);
  // Getting the key back means no entry was found.
  if (result == key || result.empty())
    return std::string(Text);
  return result;
}

TTranslateHook SetTranslateHook(TTranslateHook Hook) {
  return std::exchange(ActiveHook(), std::move(Hook));
}

} // namespace fp
