#pragma once
// The line grid as the line screen shows it: the grid's cells as a table model, a delegate that
// paints the share bars, pictures and delete marks and edits the opening degrees, and the view
// that takes a dropped product family, moves and deletes positions with the mouse and keeps the
// row captions in view while a long line scrolls; and the line drawn as one picture.

#include <QAbstractTableModel>
#include <QFont>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "ui/line/ULineGrid.h"

namespace fp {

class TFrameNewLine;

// The cells of one of the two grids as a table model (Right: the totals grid).
class TLineGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int BarRole = Qt::UserRole + 1;
  static constexpr int BarGainRole = Qt::UserRole + 2;
  static constexpr int IconRole = Qt::UserRole + 3;
  static constexpr int PictureRole = Qt::UserRole + 4;
  // The delete mark under the mouse; the picture of a line end.
  static constexpr int HotRole = Qt::UserRole + 5;
  static constexpr int EndPictureRole = Qt::UserRole + 6;

  TLineGridModel(TLineGrid& Grid, bool Right, QObject* Parent);
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // The grid was filled anew.
  void Refresh();
  // The delete marks shown highlighted: the column under the mouse (-1 none).
  void SetHotDeleteColumn(int Col);
  int HotDeleteColumn() const { return FHotDelete; }
  bool ShowEnds = true;
  bool DeleteColumns = true;
  std::string EndText;
  QImage EndPicture;
  // The line grid's top-left cell while the line ends are hidden (an owner names the line there).
  std::string CornerText;

private:
  TLineGrid& FGrid;
  bool FRight;
  int FHotDelete = -1;
};

// The share bars, icons, picture buttons and the spin editors of the editable cells.
class TLineCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  TLineCellDelegate(TFrameNewLine& Frame, QObject* Parent);
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
  TFrameNewLine& FFrame;
};

// A grid that takes a dropped product family (text).
class TLineGridView : public QTableView {
  Q_OBJECT
public:
  TLineGridView(TFrameNewLine& Frame, bool Right, QWidget* Parent = nullptr);

  // While a family is dragged near an edge of the grid, the grid scrolls that way one step each
  // tick of its timer (every 50 ms); the timer's tick, for tests.
  void AutoScrollStep();
  bool AutoScrolling() const { return FScrollTimer.isActive(); }

  // The row captions stand in the first column. Frozen, a copy of that column stays over the
  // grid's left edge while the components of a long line scroll beneath it, so that every
  // column is read with its captions. Call it once the model and the delegate are set.
  void FreezeFirstColumn();
  // The frozen copy of the first column; nullptr until frozen.
  QTableView* FrozenColumn() const { return FFrozen; }
  // What becomes of what was typed (or stepped to) in a cell in edit and is not entered yet when
  // the grid is refilled.
  enum class TTypedText {
    // Meant in what the grid showed before (other units): the cell shows its value as now.
    ttDropped,
    // Still meant as typed (the same units): the cell holds it for the engineer to enter.
    ttKept,
  };
  // Refill draws the grid anew from its model, which closes a cell's editor. A cell in edit before
  // is in edit again after: the same position's cell of the same result column, wherever the
  // refill put that column's row, showing its value as the grid shows it now or what was typed.
  void RefillKeepingEdit(const std::function<void()>& Refill, TTypedText Typed);

protected:
  void updateGeometries() override;
  // A family dragged over the frozen captions is dragged over the grid's first column.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

private:
  TFrameNewLine& FFrame;
  bool FRight;
  // The component column whose header the mouse took to move it; -1 none.
  int FMovingColumn = -1;
  QTimer FScrollTimer;
  TDragScroll FScroll;
  QTableView* FFrozen = nullptr;

  // The copy's columns, row heights, first column's width and place follow the grid's.
  void FollowFrozenColumn();
};

// ---- the line as a picture ----

// The captions of the line's first Positions positions as the grid's picture row shows them.
std::vector<std::string> LineCaptions(const TLineGrid& Grid, int Positions);
// The widest and the tallest of Captions, each wrapped at word breaks into a box BoxWidth wide
// and centred, in Font; both 0 without captions.
QSize LargestLineCaption(const std::vector<std::string>& Captions, int BoxWidth, const QFont& Font);
// The line's first Positions positions left to right: each product's picture with its caption
// below, in Font; a null picture for a line without positions.
QImage LineBitmap(const TLineGrid& Grid, int Positions, const QFont& Font);

} // namespace fp
