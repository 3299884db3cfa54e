#pragma once
// The frame every component page stands in: a white page with a column of a set width on the
// left (application or product type, picture, families) and the page's own client area beside
// it; and the picture of that column, drawn at the fixed size the pages share.

class QHBoxLayout;
class QLabel;
class QPixmap;
class QVBoxLayout;
class QWidget;

namespace fp {

class TMinMaxPanel;

struct TComponentPageLayout {
  // The page's row: the left column first, then what the page adds.
  QHBoxLayout* Page = nullptr;
  QVBoxLayout* Left = nullptr;
  // The column of a set width (wider where its controls need it) and the part of it that folds
  // away (Left lays out the latter).
  QWidget* Column = nullptr;
  QWidget* ColumnClient = nullptr;
};

TComponentPageLayout LayOutComponentPage(QWidget& Page, int LeftWidth);
// The panel on top of the column whose arrow folds the whole column to a strip and back; the page
// lays out the panel's own controls (its application or product-type choice) in it.
TMinMaxPanel* AddColumnTop(const TComponentPageLayout& Layout);
// A label of 246 x 161 pixels showing Picture, centred in Column.
QLabel* AddColumnPicture(QVBoxLayout& Column, const QPixmap& Picture);

} // namespace fp
