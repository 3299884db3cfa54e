#include "ui/foundation/ULongWork.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "equations/CCheckValve.h"

namespace fp {
namespace {

// What a run of steps did: the steps and End in the order they ran (End as -1), the threads
// they ran on and the labels the window showed.
struct TStepsRun {
  std::vector<int> Ran;
  std::vector<QThread*> Threads;
  std::vector<QString> Labels;
  bool Result = false;
  std::string Raised;
};

// Runs Steps steps under a progress of its own; the step FailingStep raises; "Cancel" is pressed
// when the bar reaches CancelAt (0: never).
TStepsRun RunSteps(int Steps, int CancelAt, int FailingStep = -1) {
  TStepsRun run;
  TWorkProgress progress(nullptr, QStringLiteral("Working..."), true);
  progress.SetRange(Steps);
  auto* bar = progress.Dialog()->findChild<QProgressBar*>();
  auto* cancel = progress.Dialog()->findChild<QPushButton*>();
  QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int Value) {
    if (Value == CancelAt)
      cancel->click();
  });
  // Each step and End are noted on the worker; the steps run one after another, so the caller
  // reads the notes only after the last.
  const auto note = [&run](int What) {
    run.Ran.push_back(What);
    run.Threads.push_back(QThread::currentThread());
  };
  try {
    run.Result = RunStepsOnWorker(
        progress, Steps, [&](int Step) { return run.Labels.emplace_back(QStringLiteral("Step %1").arg(Step + 1)); },
        [&](int Step) {
          note(Step);
          if (Step == FailingStep)
            throw std::runtime_error("the disk is full");
        },
        [&] { note(-1); });
  } catch (const std::runtime_error& error) {
    run.Raised = error.what();
  }
  if (!run.Raised.empty() || CancelAt > 0 || Steps == 0)
    return run;
  EXPECT_EQ(bar->value(), Steps) << "the bar counts the steps done";
  return run;
}

// The steps run in order on one thread that is not the window's - the same for every step and
// for End, so that a painter begun in the first goes on in the next - each with its label.
TEST(StepsOnWorker, RunInOrderOnOneThreadOfTheirOwnEachWithItsLabel) {
  const TStepsRun run = RunSteps(4, 0);
  EXPECT_TRUE(run.Result);
  EXPECT_EQ(run.Ran, (std::vector<int>{0, 1, 2, 3, -1}));
  ASSERT_FALSE(run.Threads.empty());
  EXPECT_NE(run.Threads.front(), QThread::currentThread()) << "the window's thread stays free";
  for (QThread* thread : run.Threads)
    EXPECT_EQ(thread, run.Threads.front());
  EXPECT_EQ(run.Labels, (std::vector<QString>{"Step 1", "Step 2", "Step 3", "Step 4"}));
}

// Reports written on a worker ask for products that may still wait for their first use: both
// runners read them on the window's thread before the worker starts, so the work finds them
// (a worker asking first would be refused) and the read ran on the window's thread.
TEST(WorkOnWorker, FindsTheWaitingProductsReadOnTheWindowsThread) {
  using TRunner = void (*)(const std::function<void()>&);
  struct TCase {
    const char* Runner;
    TRunner Run;
  };
  const TCase cases[] = {
      {"one piece of work", [](const std::function<void()>& Work) { RunOnWorker(nullptr, QStringLiteral("Working..."), Work); }},
      {"work in steps", [](const std::function<void()>& Work) {
         TWorkProgress progress(nullptr, QStringLiteral("Working..."), false);
         RunStepsOnWorker(progress, 1, [](int) { return QStringLiteral("Step"); }, [&Work](int) { Work(); }, [] {});
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Runner);
    ResetPerformanceDB();
    QThread* readOn = nullptr;
    GetPerformanceDB().SetProductsOnFirstUse(
        [&readOn](TPerformanceDB& Into) {
          readOn = QThread::currentThread();
          Into.AddComponent(std::make_unique<TCheckValve>());
        },
        nullptr, {});
    int found = -1;
    EXPECT_NO_THROW(c.Run([&found] { found = GetPerformanceDB().AllComponents().Count(); }));
    EXPECT_GT(found, 0);
    EXPECT_EQ(readOn, QThread::currentThread());
  }
  ResetPerformanceDB();
}

// Work of one piece runs on a thread that is not the caller's while the caller runs its events:
// here it can end only once an event of the caller's has run. What it raises reaches the caller.
TEST(WorkWhileAnswering, RunsOnAWorkerWhileTheCallersEventsRunAndPassesOnWhatItRaised) {
  std::promise<void> eventRan;
  QTimer::singleShot(0, [&eventRan] { eventRan.set_value(); });
  QThread* ranOn = nullptr;
  bool sawEvent = false;
  RunWhileAnswering([&] {
    ranOn = QThread::currentThread();
    // Bounded only so that a caller that runs no events fails instead of hanging.
    sawEvent = eventRan.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  });
  EXPECT_NE(ranOn, QThread::currentThread());
  EXPECT_TRUE(sawEvent) << "the caller's events ran while the work waited for them";

  EXPECT_THROW(RunWhileAnswering([] { throw std::runtime_error("the file cannot be read"); }), std::runtime_error);
}

// "Cancel" lets the step under way end and starts no further one; End runs all the same. A step
// that raises stops the steps after it, End runs, and the caller gets what it raised.
TEST(StepsOnWorker, StopAfterACancelOrAFailingStepAndEndAllTheSame) {
  const struct {
    const char* Case;
    int Steps;
    int CancelAt;
    int FailingStep;
    std::vector<int> Ran;
    bool Result;
    const char* Raised;
  } cases[] = {
      {"cancelled after the first", 4, 1, -1, {0, -1}, false, ""},
      {"cancelled after the third", 4, 3, -1, {0, 1, 2, -1}, false, ""},
      {"the second raises", 4, 0, 1, {0, 1, -1}, false, "the disk is full"},
      {"the last raises", 3, 0, 2, {0, 1, 2, -1}, false, "the disk is full"},
      {"no steps", 0, 0, -1, {-1}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TStepsRun run = RunSteps(c.Steps, c.CancelAt, c.FailingStep);
    EXPECT_EQ(run.Ran, c.Ran);
    EXPECT_EQ(run.Raised, c.Raised);
    if (*c.Raised == '\0') {
      EXPECT_EQ(run.Result, c.Result);
    }
  }
}

// Counts the modal notices a widget is told: blocked, then free again.
class TNoticeCount : public QObject {
public:
  bool eventFilter(QObject*, QEvent* Event) override {
    Blocked += Event->type() == QEvent::WindowBlocked;
    Unblocked += Event->type() == QEvent::WindowUnblocked;
    return false;
  }
  int Blocked = 0;
  int Unblocked = 0;
};

// A window of stacked pages, each a few widgets deep, the first page in view, and a window-modal
// dialog shown over it and closed. The filter on the application keeps the notices from the pages
// out of view; without it they reach every one (so the notices are really sent here).
TEST(ModalNotice, ReachesWhatTheWindowShowsButNoPageOutOfView) {
  struct TCase {
    bool Filtered;
    int HiddenLeafNotices;
  };
  for (const TCase& c : {TCase{true, 0}, TCase{false, 2}}) {
    SCOPED_TRACE(c.Filtered ? "filtered" : "not filtered");
    THiddenWidgetsSkipModalNotice filter;
    if (c.Filtered)
      qApp->installEventFilter(&filter);
    QWidget window;
    auto* pages = new QStackedWidget(&window);
    (new QVBoxLayout(&window))->addWidget(pages);
    std::vector<QWidget*> leaves;
    for (int i = 0; i < 3; ++i) {
      auto* page = new QWidget;
      auto* group = new QWidget(page);
      leaves.push_back(new QPushButton(QStringLiteral("OK"), group));
      pages->addWidget(page);
    }
    TNoticeCount top, shown, hidden;
    window.installEventFilter(&top);
    leaves[0]->installEventFilter(&shown);
    leaves[2]->installEventFilter(&hidden);
    window.show();
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(top.Blocked, 1) << "the window itself is blocked";
    EXPECT_EQ(shown.Blocked, 1) << "the page in view is told";
    dialog.hide();
    QApplication::processEvents();
    EXPECT_EQ(top.Unblocked, 1);
    EXPECT_EQ(shown.Unblocked, 1);
    EXPECT_EQ(hidden.Blocked + hidden.Unblocked, c.HiddenLeafNotices);
  }
}

} // namespace
} // namespace fp
