#pragma once
// What the inputs of hot-gas defrost mean: the points A to E of the defrost line, how the
// dimensioning hot gas mass flow is found, the two ways of draining the evaporator and the
// defrost pressure graph, with the longer help document one button away.

#include <QDialog>

#include <string>

class QPushButton;
class QTabWidget;

namespace fp {

class THotGasDefrostHelpDlg : public QDialog {
  Q_OBJECT
public:
  explicit THotGasDefrostHelpDlg(QWidget* Parent = nullptr);

  // Shows the "Defrost pressure graph" page only for screens that synchronise their defrost
  // pressures with the graph.
  void SetSynched(bool Value);

  // The help document "Details" opens: the session's, else the one in the program folder.
  const std::string& HelpDocument() const { return FHelpDocument; }
  void SetHelpDocument(const std::string& Value) { FHelpDocument = Value; }
  // Opens the help document with the desktop's viewer; a document that is missing or that no
  // viewer takes is reported to the user.
  void OpenHelpDocument();

  QTabWidget* PCMain() const { return FPCMain; }
  QPushButton* BtnHelpPDF() const { return FBtnHelpPDF; }

private:
  QTabWidget* FPCMain = nullptr;
  QPushButton* FBtnHelpPDF = nullptr;
  std::string FHelpDocument;
};

} // namespace fp
