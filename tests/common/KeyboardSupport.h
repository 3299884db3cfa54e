#pragma once
// Key clicks with modifiers that leave the keyboard as they found it.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace fp::test {

// QTest's key click with modifiers leaves the application's keyboard state with the modifiers
// held: its last event, the modifier's release, still carries them. Mouse clicks later in the
// same process then act as Shift- or Ctrl-clicks (a row selection becomes an extended one).
// Clicks Key with Modifiers on Widget, then lets the modifiers go.
inline void KeyClickAndLetGo(QWidget* Widget, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
  QTest::keyClick(Widget, Key, Modifiers);
  // The click may have moved the focus (Shift+Enter goes back a field).
  QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Widget;
  QTest::keyRelease(receiver, Qt::Key_Shift, Qt::NoModifier);
}

} // namespace fp::test
