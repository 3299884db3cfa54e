// What the program's start is compared with: a bare Qt window with a menu bar and a tab widget,
// started as a process of its own and shown at the program's size, ending as the program's start
// ends (ShownCpu.h).

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

#include "ShownCpu.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    menu->addAction(QStringLiteral("Item"));
  }
  auto* tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget(tabs), QStringLiteral("First"));
  tabs->addTab(new QWidget(tabs), QStringLiteral("Second"));
  window.setCentralWidget(tabs);
  window.resize(1280, 760);
  window.show();
  return fp::bench::ReportShownCpu() ? 0 : 4;
}
