#pragma once
// The layout check's offences known and not mended yet, shared by the screen gallery's check and
// the user simulator, which checks every screen it walks through: one list, so that a mend takes
// its line out in one place.

#include <array>

namespace fp::layout_known {

// The offences known and not mended yet: each a screen and the rule it breaks (a piece of the
// rule's message), with why it stands. The check reports them as known and passes on them; any
// other offence, on any screen and against any rule, fails the check as before. A mend takes its
// line out of this table.
struct TKnownOffence {
  const char* Screen;
  const char* Rule;
  const char* Why;
};

constexpr const char* ScrollsSideways = ": scrolls sideways:";
constexpr const char* ScrollsNeedlessly = "though the screen has room for them";
constexpr const char* OpensScrolled = ": opens scrolled ";
constexpr const char* TooFewRows = " rows; it needs room for ";

constexpr const char* DrawingTextCut = ": drawing text ";

// A new one is added as {"screen", "rule", "why"}.
constexpr std::array<TKnownOffence, 0> KnownOffences{};

// Where a gallery screen's offences stand in the program's own window: a piece of the offence's
// place ("<window>/<named widgets>/<widget>") that only that screen's widgets carry. The simulator
// counts an offence on the program's window as the known one of a screen when its place contains
// the screen's piece and its message the known rule.
struct TKnownOffencePlace {
  const char* Screen;
  const char* Place;
};

// A known screen without a place here, met in the program's window, fails as any other.
constexpr std::array<TKnownOffencePlace, 0> KnownOffencePlaces{};

} // namespace fp::layout_known
