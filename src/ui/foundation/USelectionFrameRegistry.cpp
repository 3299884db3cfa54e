/*
 * Holds one process-wide table from selection kind to factory, filled by registration and read
 * when a screen is made.
 */
#include "ui/foundation/USelectionFrameRegistry.h"

#include <map>
#include <utility>

namespace fp {

namespace {

// Built at the first call, so an entry made during start-up finds it ready.
std::map<TSelectionKind, TSelectionFrameFactory>& Factories() {
  static std::map<TSelectionKind, TSelectionFrameFactory> factories;
  return factories;
}

} // namespace

void RegisterSelectionFrame(TSelectionKind Kind, TSelectionFrameFactory Factory) {
  // An empty factory removes the entry, so CreateSelectionFrame can call whatever it finds.
  if (Factory)
    Factories()[Kind] = std::move(Factory);
  else
    Factories().erase(Kind);
}

bool HasSelectionFrame(TSelectionKind Kind) { return Factories().count(Kind) > 0; }

TSelectionFrame* CreateSelectionFrame(TFrostplannerSelection& Selection, QWidget* Parent) {
  const auto found = Factories().find(Selection.SelectionKind());
  if (found == Factories().end())
    return nullptr;
  return found->second(Selection, Parent);
}

void ClearSelectionFrames() { Factories().clear(); }

} // namespace fp
