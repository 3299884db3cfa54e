#pragma once
// Parts the shell's dialogs share in their layout.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace fp {

class TImagesDataModule;
class TScrollBox;

// A row at the bottom of Layout with the dialog's "OK" button (object name "OKBtn", the default
// button) at its right edge.
QPushButton* AddOKButtonRow(QVBoxLayout& Layout, QWidget& Dialog);

// The white band at the top of a step wizard with its bold caption, the font FontScale times the
// dialog's; the caption label (object name "LblCaption") is returned empty.
QLabel* AddWizardCaption(QVBoxLayout& Layout, QWidget& Dialog, double FontScale);
// The bottom row of a step wizard: "BtnPrev" and "BtnNext" (the default button) at its right edge,
// without texts (they follow the step).
struct TWizardButtons {
  QPushButton* Prev = nullptr;
  QPushButton* Next = nullptr;
};
TWizardButtons AddWizardButtons(QVBoxLayout& Layout, QWidget& Dialog);
// The steps of a step wizard in a scroll box (object name "SBClient") that fills the room between
// the caption and the buttons: on a screen smaller than the wizard its steps scroll instead of
// pushing the buttons off the screen.
TScrollBox* AddWizardClient(QVBoxLayout& Layout, QWidget& Steps);
// The wizard's rule for a small screen, run when it is first shown: when the wizard with its
// steps at their full size is taller or wider than the work area of its screen, "BtnPrev" and
// "BtnNext" move up beside the caption and the wizard shrinks to the work area, its steps
// scrolling. True when it had to. A wizard that fits takes its steps' full size (a window shown
// without a size of its own opens at no more than two thirds of the screen, and its steps would
// scroll for nothing).
bool FitWizardToWorkArea(QDialog& Wizard, QLabel& Caption, QPushButton& Prev, QPushButton& Next);

// The program's pictures when start-up (or a gallery screen) made them, else nullptr: a dialog
// then shows no picture rather than failing.
const TImagesDataModule* InstalledImagesDataModule();

// A text of ours as a Qt text, and an English text translated first.
inline QString QText(const std::string& Text) { return QString::fromStdString(Text); }
QString QTr(std::string_view English);

// Shows a dialog modally and answers its result. Dialogs that open further dialogs (the about
// dialog its changelog, the session its first-start and news dialogs) go through this, so that
// tests can answer them instead of blocking in exec().
int RunModal(QDialog& Dialog);
using TModalRunner = std::function<int(QDialog& Dialog)>;
// Installs Runner (empty: exec()) and returns the one it replaces.
TModalRunner SetModalRunner(TModalRunner Runner);

// Installs a runner for the life of a scope and puts the previous one back.
class TScopedModalRunner {
public:
  explicit TScopedModalRunner(TModalRunner Runner) : FPrevious(SetModalRunner(std::move(Runner))) {}
  ~TScopedModalRunner() { SetModalRunner(std::move(FPrevious)); }
  TScopedModalRunner(const TScopedModalRunner&) = delete;
  TScopedModalRunner& operator=(const TScopedModalRunner&) = delete;

private:
  TModalRunner FPrevious;
};

} // namespace fp
