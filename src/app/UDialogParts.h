#pragma once
// Parts the shell's dialogs share in their layout.

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace fp {

class TImagesDataModule;

// A row at the bottom of Layout with the dialog's "OK" button (object name "OKBtn", the default
// button) at its right edge.
QPushButton* AddOKButtonRow(QVBoxLayout& Layout, QWidget& Dialog);

// The program's pictures when start-up (or a gallery screen) made them, else nullptr: a dialog
// then shows no picture rather than failing.
const TImagesDataModule* InstalledImagesDataModule();

} // namespace fp
