#include "ui/foundation/UProgressPanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UQtText.h"

namespace fp {

TProgressPanel::TProgressPanel(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("PanelProgress"));
  auto* progressRow = new QHBoxLayout(this);
  LblProgress = new QLabel(Tr("Loading project..."), this);
  LblProgress->setObjectName(QStringLiteral("LblProgress"));
  PBLoadProgress = new QProgressBar(this);
  PBLoadProgress->setObjectName(QStringLiteral("PBLoadProgress"));
  BtnCancel = new QPushButton(Tr("Cancel"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancelProgress"));
  BtnCancel->hide();
  connect(BtnCancel, &QPushButton::clicked, this, [this] { FCancelled = true; });
  progressRow->addWidget(LblProgress);
  progressRow->addWidget(PBLoadProgress, 1);
  progressRow->addWidget(BtnCancel);
}

TProgressPanel::TStage::TStage(TProgressPanel& Panel, const std::string& Caption, int Maximum, bool CanCancel)
    : FPanel(Panel), FWasVisible(!Panel.isHidden()), FWasCancelled(Panel.FCancelled) {
  // The work under way keeps its caption and bar: a part that showed its own would leave the user
  // reading "Creating application" at a quarter in the midst of the selections being calculated.
  if (FWasVisible)
    return;
  Panel.FCancelled = false;
  Panel.LblProgress->setText(QString::fromStdString(Caption));
  Panel.PBLoadProgress->setRange(0, Maximum);
  Panel.PBLoadProgress->setValue(0);
  Panel.BtnCancel->setVisible(CanCancel);
  Panel.show();
  // The caption gets its room at once: the work paints before the layout would catch up.
  Panel.layout()->activate();
}

TProgressPanel::TStage::~TStage() {
  if (FWasVisible)
    return;
  FPanel.FCancelled = FWasCancelled;
  // Hidden, the panel shows nothing: the next work says what it does itself.
  FPanel.BtnCancel->hide();
  FPanel.hide();
}

void TProgressPanel::SetCaption(const std::string& Caption) { LblProgress->setText(QString::fromStdString(Caption)); }

void TProgressPanel::SetValue(int Value) { PBLoadProgress->setValue(Value); }

int TProgressPanel::Value() const { return PBLoadProgress->value(); }

int TProgressPanel::Maximum() const { return PBLoadProgress->maximum(); }

void TProgressPanel::ShowEnd(const std::function<void()>& RunEvents) {
  PBLoadProgress->setValue(PBLoadProgress->maximum());
  if (RunEvents)
    RunEvents();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressPanel::RunWithProgress(const std::string& Caption, int Maximum,
                                     const std::function<void(const std::function<void()>& Step)>& Work) {
  RunSteps(Caption, Maximum, false, [&Work](const std::function<bool()>& Step) { Work([&Step] { Step(); }); }, {});
}

bool TProgressPanel::RunWithCancel(const std::string& Caption, int Maximum,
                                   const std::function<void(const std::function<bool()>& Step)>& Work,
                                   const std::function<void()>& RunEvents) {
  return RunSteps(Caption, Maximum, true, Work, RunEvents);
}

bool TProgressPanel::RunSteps(const std::string& Caption, int Maximum, bool CanCancel,
                              const std::function<void(const std::function<bool()>& Step)>& Work,
                              const std::function<void()>& RunEvents) {
  const TStage stage(*this, Caption, Maximum, CanCancel);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The window runs its events between the steps (repaints, its timers; the user's input waits
  // until the work is done, but for "Cancel" of work that may stop): a step is one screen or one
  // page of a screen.
  Work([&] {
    if (!stage.PartOfWorkUnderWay())
      PBLoadProgress->setValue(PBLoadProgress->value() + 1);
    if (RunEvents)
      RunEvents();
    else if (CanCancel)
      RunEventsWithInputTo(BtnCancel);
    else
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !FCancelled;
  });
  return !stage.Cancelled();
}

} // namespace fp
