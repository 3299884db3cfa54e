#pragma once
// Fixtures of the workflows the main window owns, run without the window: the project's
// presenter over a list of tabs, new selections of one preference set, and the modal dialogs a
// workflow shows, recorded and answered.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CNewSelectionPresenter.h"
#include "app/CWorkflowHost.h"
#include "selections/CFrostplannerSelection.h"

namespace fp::test {

// The window as far as the presenter needs it: its tabs as a list of the selections they show.
class TTabsView final : public IFrostplannerView {
public:
  int SelectionTabCount() const override { return static_cast<int>(Tabs.size()); }
  int TabSelectionID(int Index) const override { return Tabs.at(static_cast<std::size_t>(Index))->SelectionID; }
  std::string TabCaption(int Index) const override {
    return Tabs.at(static_cast<std::size_t>(Index))->SelectionName();
  }
  void AddSelectionPage(TFrostplannerSelection& Selection, bool) override { Tabs.push_back(&Selection); }
  void FreeSelectionPages() override { Tabs.clear(); }
  void RefreshProjectViews() override {}
  void TabChanged() override {}
  void SetCaption(const std::string&) override {}
  void RefreshRecentTiles() override {}
  void BeginLoading(int) override {}
  void StepLoading() override {}
  void EndLoading() override {}
  void BeginBusy() override {}
  void EndBusy() override {}
  void SetProjectInfo(const std::string&, const std::string&, const std::string&) override {}
  void GetProjectInfo(std::string&, std::string&, std::string&) const override {}

  std::vector<TFrostplannerSelection*> Tabs;
};

// What a workflow of the New tab is given by the window, made of fakes: the pages it adds go to
// View (and to AddPage when a test sets it), its modal dialogs are recorded in Modal by class name
// (and by Describe when a test sets it) and answered with Answer, its progress steps counted.
struct TWorkflowSetup {
  TWorkflowSetup(TUnitController& AUnits, bool Compressors)
      : Units(AUnits), Presenter(View, Folder.Session, &Folder.Dialogs),
        Session(Sessions.List().Items(0), Compressors), NewSelection(Presenter, Session) {
    RegisterProjectSelectionClasses();
  }

  TWorkflowHost Host() {
    TWorkflowHost host;
    host.Presenter = &Presenter;
    host.NewSelection = &NewSelection;
    host.Session = &Session;
    host.Units = &Units;
    host.RunModal = [this](QDialog& Dialog) {
      Modal.push_back(Dialog.metaObject()->className());
      if (Describe)
        Describe(Dialog);
      return Answer;
    };
    host.AddPage = [this](TFrostplannerSelection& Selection) {
      View.AddSelectionPage(Selection, false);
      if (AddPage)
        AddPage(Selection);
    };
    host.ConditionsChanged = [this] { ++ConditionsChanged; };
    host.ProgressShown = [] { return false; };
    host.RunWithProgress = [this](const std::string& Caption, int,
                                  const std::function<void(const std::function<void()>& Step)>& Work) {
      Progress.push_back(Caption);
      Work([this] { ++ProgressSteps; });
    };
    host.BeginBusy = [this] { ++Busy; };
    host.EndBusy = [this] { --Busy; };
    return host;
  }
  TFrostplannerProject& Project() { return Presenter.Project(); }

  TUnitController& Units;
  TTestSession Sessions;
  TProjectFolder Folder;
  TTabsView View;
  TFrostplannerPresenter Presenter;
  TFixedNewSelectionSession Session;
  TNewSelectionPresenter NewSelection;
  std::vector<std::string> Modal;
  std::function<void(QDialog& Dialog)> Describe;
  std::function<void(TFrostplannerSelection& Selection)> AddPage;
  int Answer = QDialog::Rejected;
  std::vector<std::string> Progress;
  int ProgressSteps = 0;
  int ConditionsChanged = 0;
  int Busy = 0;
};

} // namespace fp::test
