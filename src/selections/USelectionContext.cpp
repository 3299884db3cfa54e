/*
 * Keeps one program-wide pointer to the context that selections read, set directly or through a
 * scope guard; asking for the context while it is null raises an exception.
 */
#include "selections/USelectionContext.h"

#include "properties/UExceptions.h"

namespace fp {

namespace {
ISelectionContext* InstalledContext = nullptr;
}

ISelectionContext& SelectionContext() {
  if (InstalledContext == nullptr)
    throw EFrostplannerError("No selection context is installed: the session has not started");
  return *InstalledContext;
}

bool HasSelectionContext() { return InstalledContext != nullptr; }

void InstallSelectionContext(ISelectionContext* AContext) { InstalledContext = AContext; }

TScopedSelectionContext::TScopedSelectionContext(ISelectionContext& AContext) : FPrevious(InstalledContext) {
  InstalledContext = &AContext;
}

// Puts back null as well, so nested guards must end in reverse order.
TScopedSelectionContext::~TScopedSelectionContext() { InstalledContext = FPrevious; }

} // namespace fp
