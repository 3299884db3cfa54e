#pragma once
// Texts whose English word means something else elsewhere in the program ("Units" of condensing
// units beside the units of measure): each is translated within a context of its own, which the
// message catalogue keys it by (msgctxt).

#include <string>
#include <string_view>

namespace fp {

// The text in the user's language as it is meant in Context; the text itself when the active
// language has no entry for it.
std::string trContext(std::string_view Context, std::string_view Text);

} // namespace fp
