/*
 * Builds the frame of a component page: a white page with a left column of shared width, whose
 * controls sit in an inner client widget. LayOutComponentPage comes first; the layout it returns
 * is what AddColumnTop needs to place the panel that hides the client.
 */
#include "ui/line/UComponentPageLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "ui/foundation/CMinMaxPanel.h"

namespace fp {

namespace {

// The column keeps the width the pages share unless its controls need more (longer captions in
// some languages): then it is as wide as they need, never squeezing them.
class TPageColumn final : public QWidget {
public:
  explicit TPageColumn(int Width) : FWidth(Width) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); }

  QSize sizeHint() const override {
    // With FWidth 200, controls needing 240 make the column 240 wide, while controls needing 180
    // leave it at 200. The fixed horizontal policy holds it to this hint.
    return {std::max(FWidth, minimumSizeHint().width()), QWidget::sizeHint().height()};
  }

private:
  int FWidth;
};

} // namespace

TComponentPageLayout LayOutComponentPage(QWidget& Page, int LeftWidth) {
  // Without this a child widget does not paint the window colour set below.
  Page.setAutoFillBackground(true);
  QPalette white = Page.palette();
  white.setColor(QPalette::Window, Qt::white);
  Page.setPalette(white);
  TComponentPageLayout layout;
  layout.Page = new QHBoxLayout(&Page);
  layout.Column = new TPageColumn(LeftWidth);
  auto* column = new QVBoxLayout(layout.Column);
  column->setContentsMargins(0, 0, 0, 0);
  layout.ColumnClient = new QWidget();
  column->addWidget(layout.ColumnClient);
  layout.Left = new QVBoxLayout(layout.ColumnClient);
  layout.Left->setContentsMargins(0, 0, 0, 0);
  // Adding the column to the page's layout also makes the page its parent, which then deletes it.
  layout.Page->addWidget(layout.Column);
  return layout;
}

TMinMaxPanel* AddColumnTop(const TComponentPageLayout& Layout) {
  auto* top = new TMinMaxPanel();
  top->SetMinMaxKind(TMinMaxKind::mmkLeft);
  top->SetPanelToHide(Layout.ColumnClient);
  top->SetPanelWhenHidden(Layout.Column);
  // Index 0 keeps the panel above controls added earlier.
  Layout.Left->insertWidget(0, top);
  return top;
}

QLabel* AddColumnPicture(QVBoxLayout& Column, const QPixmap& Picture) {
  auto* label = new QLabel();
  label->setPixmap(Picture);
  // The fixed size keeps the column's layout the same whatever the picture's size; the picture is
  // not scaled.
  label->setFixedSize(246, 161);
  Column.addWidget(label, 0, Qt::AlignHCenter);
  return label;
}

} // namespace fp
