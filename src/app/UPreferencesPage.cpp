/*
 * Keeps the page factories in one process-wide map keyed by order, and holds two stateless checks
 * that answer nothing when the pair of values is acceptable.
 */
#include "app/UPreferencesPage.h"

#include <map>

#include "properties/UTranslate.h"

namespace fp {

namespace {

// Built on the first call, so a registration made during static initialization finds the map ready
// whichever source is initialized first.
std::map<int, TPreferencesPageFactory>& Registry() {
  static std::map<int, TPreferencesPageFactory> registry;
  return registry;
}

} // namespace

void RegisterPreferencesPage(int Order, TPreferencesPageFactory Factory) { Registry()[Order] = std::move(Factory); }

std::vector<TPreferencesPageFactory> RegisteredPreferencesPages() {
  std::vector<TPreferencesPageFactory> factories;
  // The map iterates by ascending key, so orders registered as 30, 0, 10 come out as 0, 10, 30.
  for (const auto& [order, factory] : Registry())
    factories.push_back(factory);
  return factories;
}

std::optional<TPreferencesCheckFailure> CheckReynoldsNumbers(double ReLaminar, double ReTurbulent,
                                                             const std::string& FocusControl) {
  // Strictly greater: equal values fail too, as does a NaN on either side.
  if (ReTurbulent > ReLaminar)
    return std::nullopt;
  return TPreferencesCheckFailure{tr("Laminar Reynolds number cannot be larger than turbulent Reynolds number."),
                                  FocusControl, false};
}

std::optional<TPreferencesCheckFailure> CheckCapacityLimits(double LowerLimit, double UpperLimit,
                                                            const std::string& FocusControl) {
  if (UpperLimit > LowerLimit)
    return std::nullopt;
  return TPreferencesCheckFailure{tr("Lower limit cannot be larger than higher limit."), FocusControl, true};
}

} // namespace fp
