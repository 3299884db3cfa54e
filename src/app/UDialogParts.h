#pragma once
// Parts the shell's dialogs share in their layout.

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace fp {

// A row at the bottom of Layout with the dialog's "OK" button (object name "OKBtn", the default
// button) at its right edge.
QPushButton* AddOKButtonRow(QVBoxLayout& Layout, QWidget& Dialog);

} // namespace fp
