#pragma once
// Which screen shows a selection of each kind. The main window adds a tab for every selection of
// a project and asks this table for the screen to put on it; the screens of the line components,
// compressors, valve stations and applications enter themselves in explicit calls made at
// start-up (and by test programs), so that the window needs to know none of them.

#include <functional>

#include "selections/CFrostplannerSelection.h"

class QWidget;

namespace fp {

class TSelectionFrame;

// Makes the screen for Selection as a child of Parent (the tab). It only builds the screen; the
// caller runs InitFrame. A factory may choose among screens by the selection's content (the
// ejector screen for a transcritical single component with an ejector, ...).
using TSelectionFrameFactory = std::function<TSelectionFrame*(TFrostplannerSelection& Selection, QWidget* Parent)>;

// Enters (or replaces) the screen of a kind.
void RegisterSelectionFrame(TSelectionKind Kind, TSelectionFrameFactory Factory);
// Whether a screen is entered for the kind.
bool HasSelectionFrame(TSelectionKind Kind);
// The screen of the selection's kind as a child of Parent; nullptr when no screen is entered for
// it.
TSelectionFrame* CreateSelectionFrame(TFrostplannerSelection& Selection, QWidget* Parent);
// Forgets every entry (tests).
void ClearSelectionFrames();

} // namespace fp
