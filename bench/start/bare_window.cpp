// What the program's start is compared with: a bare Qt window with a menu bar and a tab widget,
// started as a process of its own and shown at the program's size. It ends as the program's
// start ends in its own process (ShownCpu.h), or, with the argument "--stay", runs its event loop
// until it is ended, for a measure from outside (XStartWatch.h) as the real program gets.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

#include <cstring>

#include "ShownCpu.h"

int main(int argc, char** argv) {
  const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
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
  if (stay)
    return QApplication::exec();
  return fp::bench::ReportShownCpu() ? 0 : 4;
}
