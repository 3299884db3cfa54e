#pragma once
// A read-only box that drops down a two-level tree (product families, then their models), from
// which the engineer picks a whole family or one model; the closed box shows the picked node.
// Keys typed into the box are ignored: only the tree chooses.

#include <QIcon>
#include <QWidget>

#include <string>
#include <vector>

class QFrame;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fp {

// One family of the tree with its models; an icon index below 0 shows none.
struct TTreeComboFamily {
  QString Text;
  int IconIndex = -1;
  std::vector<QString> Children;
  std::vector<int> ChildIconIndexes;
};

class TTreeComboBox : public QWidget {
  Q_OBJECT
public:
  explicit TTreeComboBox(QWidget* Parent = nullptr);

  // The icons the nodes' icon indexes point into.
  void SetIcons(std::vector<QIcon> Icons) { FIcons = std::move(Icons); }
  // A new tree: nothing selected, the text stays until SetSelection.
  void SetTree(const std::vector<TTreeComboFamily>& Families);
  // Model -1 selects the family node; Family -1 selects nothing. No signal.
  void SetSelection(int Family, int Model, const QString& Text);
  QString Text() const;
  // The height of the dropped tree, at least 100 px.
  void SetDropDownHeight(int Height);
  int DropDownHeight() const { return FDropDownHeight; }
  void DropDown();
  void CloseUp();
  bool IsDroppedDown() const;
  QTreeWidget* Tree() const { return FTree; }
  QLineEdit* Edit() const { return FEdit; }

signals:
  // The user selected a node (Model -1: the family node).
  void nodeSelected(int Family, int Model);
  // The tree closed; Selected tells whether a node is selected.
  void closedUp(bool Selected);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void ItemClicked(QTreeWidgetItem* Item);

  QLineEdit* FEdit = nullptr;
  QToolButton* FButton = nullptr;
  QFrame* FPopup = nullptr;
  QTreeWidget* FTree = nullptr;
  std::vector<QIcon> FIcons;
  int FDropDownHeight = 100;
  bool FClosedOnButton = false;
};

} // namespace fp
