#include "ui/line/UComponentPageLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace fp {

TComponentPageLayout LayOutComponentPage(QWidget& Page, int LeftWidth) {
  Page.setAutoFillBackground(true);
  QPalette white = Page.palette();
  white.setColor(QPalette::Window, Qt::white);
  Page.setPalette(white);
  TComponentPageLayout layout;
  layout.Page = new QHBoxLayout(&Page);
  auto* left = new QWidget();
  left->setFixedWidth(LeftWidth);
  layout.Left = new QVBoxLayout(left);
  layout.Left->setContentsMargins(0, 0, 0, 0);
  layout.Page->addWidget(left);
  return layout;
}

QLabel* AddColumnPicture(QVBoxLayout& Column, const QPixmap& Picture) {
  auto* label = new QLabel();
  label->setPixmap(Picture);
  label->setFixedSize(246, 161);
  Column.addWidget(label, 0, Qt::AlignHCenter);
  return label;
}

} // namespace fp
