// The one progress panel of the window: work that begins while it shows other work (a screen made
// among those a project's opening or the report's calculation counts) leaves it to that work.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/foundation/UProgressPanel.h"

namespace fp {
namespace {

// What the panel shows: its caption, the bar and "Cancel", or "hidden".
std::string Shown(const TProgressPanel& Panel, const QWidget& Window) {
  if (!Panel.isVisibleTo(&Window))
    return "hidden";
  return Panel.LblProgress->text().toStdString() + " " + std::to_string(Panel.Value()) + "/" +
         std::to_string(Panel.Maximum()) + (Panel.BtnCancel->isVisibleTo(&Window) ? " Cancel" : "");
}

TEST(ProgressPanel, WorkBegunAmongOtherWorkLeavesThePanelToIt) {
  struct TOuterWork {
    const char* Name;
    // Runs Inner as its second of three steps.
    std::function<void(TProgressPanel&, const std::function<void()>& Inner)> Run;
  };
  const TOuterWork outers[] = {
      {"selections calculated for the report",
       [](TProgressPanel& Panel, const std::function<void()>& Inner) {
         Panel.RunWithCancel("Calculating selections...", 3, [&](const std::function<bool()>& Step) {
           Step();
           Inner();
           Step();
           Step();
         });
       }},
      {"selections calculated",
       [](TProgressPanel& Panel, const std::function<void()>& Inner) {
         Panel.RunWithProgress("Calculating selections...", 3, [&](const std::function<void()>& Step) {
           Step();
           Inner();
           Step();
           Step();
         });
       }},
      {"a project loading",
       [](TProgressPanel& Panel, const std::function<void()>& Inner) {
         Panel.SetCaption("Loading project...");
         Panel.PBLoadProgress->setRange(0, 3);
         Panel.SetValue(1);
         Panel.show();
         Inner();
         Panel.SetValue(3);
         Panel.hide();
       }},
  };
  for (const TOuterWork& outer : outers) {
    SCOPED_TRACE(outer.Name);
    QWidget window;
    auto* panel = new TProgressPanel(&window);
    panel->hide();
    window.show();
    std::string before;
    std::vector<std::string> during;
    outer.Run(*panel, [&] {
      before = Shown(*panel, window);
      // A screen of four parts, made with a bar of its own when nothing else runs.
      panel->RunWithProgress("Creating application", 4, [&](const std::function<void()>& Step) {
        for (int part = 0; part < 4; ++part) {
          Step();
          during.push_back(Shown(*panel, window));
        }
      });
      EXPECT_EQ(Shown(*panel, window), before) << "after the part";
    });
    ASSERT_EQ(during.size(), 4u);
    for (const std::string& seen : during)
      EXPECT_EQ(seen, before) << "the work under way keeps its caption, bar and Cancel";
    EXPECT_EQ(Shown(*panel, window), "hidden");
  }
}

// Alone, the same work says what it does and counts its own steps.
TEST(ProgressPanel, WorkAloneShowsItsOwnCaptionAndBar) {
  QWidget window;
  auto* panel = new TProgressPanel(&window);
  panel->hide();
  window.show();
  std::vector<std::string> during;
  panel->RunWithProgress("Creating application", 2, [&](const std::function<void()>& Step) {
    for (int part = 0; part < 2; ++part) {
      Step();
      during.push_back(Shown(*panel, window));
    }
  });
  EXPECT_EQ(during, (std::vector<std::string>{"Creating application 1/2", "Creating application 2/2"}));
  EXPECT_EQ(Shown(*panel, window), "hidden");
}

} // namespace
} // namespace fp
