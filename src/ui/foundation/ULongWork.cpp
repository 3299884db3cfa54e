#include "ui/foundation/ULongWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

#include "catalogue/CPerformanceDB.h"
#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {
// The scope of the stages under way on the UI thread; none outside one.
thread_local TWorkStages* gStages = nullptr;
} // namespace

namespace {
// The window-free work under way on the UI thread; none outside one.
thread_local TWindowFreeWork* gFreeWork = nullptr;
} // namespace

TWindowFreeWork::TWindowFreeWork(std::string What) : FWhat(std::move(What)), FActive(gFreeWork == nullptr) {
  if (FActive)
    gFreeWork = this;
}

TWindowFreeWork::~TWindowFreeWork() {
  if (FActive)
    gFreeWork = nullptr;
}

bool CommandWaitsForWork() {
  if (gFreeWork == nullptr)
    return false;
  UserInteraction().Notify(TMessageKind::mkInformation, MessageTitle(TMessageKind::mkInformation),
                           gFreeWork->What() + "\n" +
                               tr("This command waits until that is done: let it finish or cancel it, then choose the "
                                  "command again."));
  return true;
}

TWorkStages::TWorkStages() : FActive(gStages == nullptr) {
  if (FActive)
    gStages = this;
}

TWorkStages::~TWorkStages() {
  if (!FActive)
    return;
  gStages = nullptr;
  if (FDialog)
    FDialog->hide();
}

TWorkProgress::TWorkProgress(QWidget* Parent, const QString& Label, bool CanCancel)
    : FLoop(std::make_unique<QEventLoop>()), FCanCancel(CanCancel) {
  if (gStages != nullptr && gStages->FDialog) {
    // A later stage in the dialog of the first: its text, a bar from the start, "Cancel" only
    // where this stage can stop.
    FDialog = gStages->FDialog.get();
    FBar = gStages->FBar;
    FDialog->setLabelText(Label);
    if (gStages->FCanCancel != CanCancel) {
      FDialog->setCancelButtonText(CanCancel ? Tr("Cancel") : QString());
      gStages->FCanCancel = CanCancel;
    }
    FBar->setRange(0, 0);
  } else {
    auto dialog = std::make_unique<QProgressDialog>(Label, CanCancel ? Tr("Cancel") : QString(), 0, 0, Parent);
    FDialog = dialog.get();
    FDialog->setWindowTitle(QStringLiteral("Frostplanner"));
    // Work that leaves the window free lets it take its commands meanwhile.
    FDialog->setWindowModality(gFreeWork != nullptr ? Qt::NonModal : Qt::WindowModal);
    // Work done within a quarter of a second shows no dialog.
    FDialog->setMinimumDuration(250);
    FDialog->setAutoClose(false);
    FDialog->setAutoReset(false);
    FDialog->setMinimumWidth(360);
    // A bar of its own: QProgressDialog::setValue would run the event loop itself when modal; the
    // loop that waits for the work runs the events here.
    FBar = new QProgressBar(FDialog);
    FBar->setRange(0, 0);
    FDialog->setBar(FBar);
    if (gStages != nullptr) {
      // The dialog outlives this stage: it shows once the stages together last the moment.
      QTimer::singleShot(FDialog->minimumDuration(), FDialog, [Dialog = FDialog] {
        if (!Dialog->wasCanceled())
          Dialog->show();
      });
      gStages->FDialog = std::move(dialog);
      gStages->FBar = FBar;
      gStages->FCanCancel = CanCancel;
    } else {
      QTimer::singleShot(FDialog->minimumDuration(), FDialog, [this] {
        if (!FFinished)
          FDialog->show();
      });
      FOwnDialog = std::move(dialog);
    }
  }
  FCancelConnection = QObject::connect(FDialog, &QProgressDialog::canceled, FDialog, [this] {
    if (FFinished || FCancelled || !FCanCancel)
      return;
    FCancelled = true;
    FDialog->setLabelText(Tr("Cancelling..."));
    if (OnCancel)
      OnCancel();
  });
}

TWorkProgress::~TWorkProgress() {
  // The dialog's cancel signal must not reach a half-destroyed object. Only this connection
  // goes: the style sheet's cache hears of the dialog's end through its other signals.
  QObject::disconnect(FCancelConnection);
  // The dialog of a scope of stages stays for the next stage.
  if (FOwnDialog)
    FOwnDialog->hide();
}

void TWorkProgress::SetLabel(const QString& Label) {
  if (!FCancelled)
    FDialog->setLabelText(Label);
}

void TWorkProgress::SetRange(int Steps) { FBar->setRange(0, Steps); }

void TWorkProgress::SetValue(int Step) {
  if (FBar->maximum() > 0)
    FBar->setValue(Step);
}

void TWorkProgress::Wait() {
  if (!FFinished)
    FLoop->exec();
}

void TWorkProgress::Finish() {
  FFinished = true;
  FLoop->quit();
}

TSlices::TSlices(std::chrono::milliseconds Length, TClock Clock, std::function<void()> RunEvents)
    : FLength(Length), FClock(std::move(Clock)), FRunEvents(std::move(RunEvents)), FStart(Now()) {}

std::chrono::steady_clock::time_point TSlices::Now() const {
  return FClock ? FClock() : std::chrono::steady_clock::now();
}

void TSlices::Between() {
  if (Now() - FStart < FLength)
    return;
  ++FBreaks;
  if (FRunEvents)
    FRunEvents();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The events' own time is not the work's.
  FStart = Now();
}

namespace {

bool IsInput(QEvent::Type Type) {
  switch (Type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::Wheel:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
    return true;
  default:
    return false;
  }
}

// Drops the input of every widget but one while it is installed.
class TInputOnlyTo final : public QObject {
public:
  explicit TInputOnlyTo(QWidget* Only) : FOnly(Only) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!IsInput(Event->type()) || !Watched->isWidgetType())
      return false;
    return Watched != FOnly && !FOnly->isAncestorOf(static_cast<QWidget*>(Watched));
  }

private:
  QWidget* FOnly;
};

} // namespace

void RunEventsWithInputTo(QWidget* Only) {
  TInputOnlyTo filter(Only);
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::instance()->removeEventFilter(&filter);
}

namespace {
// The slices of the making under way on the UI thread; none outside one.
thread_local TSlices* gScreenParts = nullptr;
} // namespace

TScreenPartsAnswer::TScreenPartsAnswer(TSlices& Slices) : FOuter(std::exchange(gScreenParts, &Slices)) {}

TScreenPartsAnswer::~TScreenPartsAnswer() { gScreenParts = FOuter; }

void BetweenScreenParts() {
  if (gScreenParts != nullptr)
    gScreenParts->Between();
}

bool ScreenPartsAnswered() { return gScreenParts != nullptr; }

void RunOnWorker(QWidget* Parent, const QString& Label, const std::function<void()>& Work) {
  // The work may ask for products: they are read here, on the window's thread, not first there.
  ReadProductsBeforeOtherThreads();
  TWorkProgress progress(Parent, Label, false);
  std::exception_ptr failure;
  QFutureWatcher<void> watcher;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &watcher, [&progress] { progress.Finish(); });
  watcher.setFuture(QtConcurrent::run([&Work, &failure] {
    try {
      Work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  progress.Wait();
  watcher.waitForFinished();
  if (failure)
    std::rethrow_exception(failure);
}

void RunWhileAnswering(const std::function<void()>& Work) {
  std::exception_ptr failure;
  QEventLoop loop;
  QFutureWatcher<void> watcher;
  // The end is heard as an event: a worker done before the loop runs ends it at its first turn.
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(QtConcurrent::run([&Work, &failure] {
    try {
      Work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  if (!watcher.isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  watcher.waitForFinished();
  if (failure)
    std::rethrow_exception(failure);
}

bool RunStepsOnWorker(TWorkProgress& Progress, int Steps, const std::function<QString(int)>& Label,
                      const std::function<void(int)>& Step, const std::function<void()>& End) {
  ReadProductsBeforeOtherThreads();
  // One thread that does not expire while the work lasts: every step and End run on it.
  QThreadPool worker;
  worker.setMaxThreadCount(1);
  worker.setExpiryTimeout(-1);
  std::exception_ptr failure;
  int next = 0;
  // Hears the worker's reports on the caller's thread.
  QObject caller;
  const auto onWorker = [&](const std::function<void()>& Work, const std::function<void()>& Then) {
    worker.start([&failure, &caller, Work, Then] {
      try {
        Work();
      } catch (...) {
        // Read on the caller's thread after the report below.
        if (!failure)
          failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&caller, Then, Qt::QueuedConnection);
    });
  };
  // The next step is handed over in a turn of its own: the window runs its events between two.
  QTimer handOver;
  handOver.setSingleShot(true);
  handOver.setInterval(0);
  QObject::connect(&handOver, &QTimer::timeout, &caller, [&] {
    if (next < Steps && !Progress.Cancelled() && !failure) {
      Progress.SetLabel(Label(next));
      onWorker([&Step, step = next] { Step(step); }, [&] {
        ++next;
        if (!Progress.Cancelled() && !failure)
          Progress.SetValue(next);
        handOver.start();
      });
      return;
    }
    onWorker(End, [&Progress] { Progress.Finish(); });
  });
  handOver.start();
  Progress.Wait();
  worker.waitForDone();
  if (failure)
    std::rethrow_exception(failure);
  return !Progress.Cancelled();
}

bool THiddenWidgetsSkipModalNotice::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::WindowBlocked && Event->type() != QEvent::WindowUnblocked)
    return false;
  if (!Watched->isWidgetType())
    return false;
  const auto* widget = static_cast<const QWidget*>(Watched);
  return !widget->isWindow() && widget->isHidden();
}

} // namespace fp
