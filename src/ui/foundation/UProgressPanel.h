#pragma once
// The caption and bar of long work on a screen (a project loading, its screens made, the report
// built), with "Cancel" beside the bar where the work may stop. The caption says what is being
// done, and the bar runs to its end before it goes.

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace fp {

class TProgressPanel : public QWidget {
  Q_OBJECT
public:
  explicit TProgressPanel(QWidget* Parent = nullptr);

  // While a stage lives the panel shows its caption, a bar of Maximum steps from 0 and "Cancel"
  // where the work may stop; its end hides the panel again, also when the work is cancelled or
  // fails. A stage that begins while the panel is shown is part of the work under way (a screen
  // made among those a project's opening or the report counts): the panel goes on showing that
  // work's caption, bar and "Cancel", and a "Cancel" of that work stops this part too.
  class TStage {
  public:
    TStage(TProgressPanel& Panel, const std::string& Caption, int Maximum, bool CanCancel);
    ~TStage();
    TStage(const TStage&) = delete;
    TStage& operator=(const TStage&) = delete;
    // "Cancel" was clicked during this stage.
    bool Cancelled() const { return FPanel.FCancelled; }
    // Begun while the panel showed other work, which it goes on showing.
    bool PartOfWorkUnderWay() const { return FWasVisible; }

  private:
    TProgressPanel& FPanel;
    bool FWasVisible;
    bool FWasCancelled;
  };

  // "Cancel" was clicked during the stage under way.
  bool Cancelled() const { return FCancelled; }
  // What is being done now.
  void SetCaption(const std::string& Caption);
  void SetValue(int Value);
  int Value() const;
  int Maximum() const;
  // The bar at its end, shown before the work's end takes it away: RunEvents lets the window
  // paint it (the event loop without the user's input when empty).
  void ShowEnd(const std::function<void()>& RunEvents = {});

  // Runs Work under the bar with Caption and Maximum steps (Work calls Step after each, and the
  // window runs its events then, without the user's input).
  void RunWithProgress(const std::string& Caption, int Maximum,
                       const std::function<void(const std::function<void()>& Step)>& Work);
  // The same for work the user may stop: "Cancel" shows beside the bar, and between the steps the
  // window takes no input but a click on it. Step answers false once it was clicked, and the work
  // then ends; false when it was cancelled. RunEvents, when set, runs the window's events instead.
  bool RunWithCancel(const std::string& Caption, int Maximum,
                     const std::function<void(const std::function<bool()>& Step)>& Work,
                     const std::function<void()>& RunEvents = {});

  QLabel* LblProgress = nullptr;
  QProgressBar* PBLoadProgress = nullptr;
  QPushButton* BtnCancel = nullptr;

private:
  bool RunSteps(const std::string& Caption, int Maximum, bool CanCancel,
                const std::function<void(const std::function<bool()>& Step)>& Work,
                const std::function<void()>& RunEvents);

  bool FCancelled = false;
};

} // namespace fp
