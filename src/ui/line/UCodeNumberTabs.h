#pragma once
// The line screen's code-number page: a tab per line position with the code numbers of the
// position's product, to choose the one to order. A tab is known by its page number, which the
// line screen keeps for the position, so that a deleted or moved position finds its own tab.

#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace fp {

class TFrameACCodeNumbers;

// A code-number tab: the code numbers of one line position.
class TCodeNumTabSheet : public QWidget {
  Q_OBJECT
public:
  explicit TCodeNumTabSheet(QWidget* Parent = nullptr);
  // Makes the frame and answers the sheet's number (a process-wide counter from 0).
  int CreateFrame();
  TFrameACCodeNumbers* FACCodeNumbers = nullptr;
  int FCodeNumPageID = -1;
};

class TCodeNumberTabs : public QTabWidget {
  Q_OBJECT
public:
  explicit TCodeNumberTabs(QWidget* Parent = nullptr);
  // A new tab at Pos (past the last: at the end); answers its page number.
  int AddSheet(int Pos);
  // Removes the tab of that page number.
  void RemoveSheet(int PageID);
  // Moves the tab of that page number to Index (none there: nothing).
  void MoveSheet(int PageID, int Index);
  // The code numbers on the tab at Index, of the tab of page number PageID; nullptr none.
  TFrameACCodeNumbers* SheetAt(int Index) const;
  TFrameACCodeNumbers* Sheet(int PageID) const;
  // The product of the current tab counts as one whose code number is chosen, when looking at it
  // chooses.
  void MarkCurrentChosen();
  // Whether looking at a tab chooses its code number now (none: always).
  std::function<bool()> LookingChooses;
};

} // namespace fp
