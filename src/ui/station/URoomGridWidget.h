#pragma once
// Qt side of the cold-room pages: their read-only two-column grids filled from plain cells, and
// the home of a panel that the cold-room summary borrows. The summary takes a panel out of its
// page by giving it another parent and hands it back by making it a child of its old panel
// again; the home then puts it back into its place in the panel's layout.

#include <QBoxLayout>
#include <QObject>
#include <QPointer>
#include <QTableWidget>

#include "session/UGridCellTable.h"

namespace fp {

// A read-only grid without headers or selection, for FillRoomGrid.
QTableWidget* NewRoomGrid(QWidget* Parent);
// Shows Cells: bold cells bold, merged ranges merged, columns fitted; the figures of column 1
// right-aligned when RightAligned (texts stay left-aligned).
void FillRoomGrid(QTableWidget& Grid, const TGridCellTable& Cells, bool RightAligned = true);
// Width and height that show every cell of a filled grid without scroll bars.
int RoomGridWidth(const QTableWidget& Grid);
int RoomGridHeight(const QTableWidget& Grid);

class TLayoutHome : public QObject {
  Q_OBJECT
public:
  // Child is at Index of Layout, whose parent widget is its home.
  TLayoutHome(QWidget* Child, QBoxLayout* Layout, int Index);
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Child is back in its layout (whether it had gone or not).
  bool AtHome() const;

private:
  QPointer<QWidget> FChild;
  QPointer<QBoxLayout> FLayout;
  int FIndex;
};

} // namespace fp
