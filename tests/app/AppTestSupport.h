#pragma once
// Fixtures of the application shell's tests: a session with the three built-in preference sets
// over an empty catalogue, and a preferences page with the two Reynolds numbers (on a nested
// "Advanced" / "Default values" page, as the line-component page keeps them) that exercises the
// dialog's checks.

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "app/UPreferencesPage.h"
#include "catalogue/CPerformanceDB.h"
#include "model/UModelSettings.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp::test {

// "All applications", "Commercial applications", "Industrial applications"; the first current.
struct TTestSession {
  TTestSession() : Preferences({Catalogue.get(), nullptr, {}, {}, {}}, {}) {
    ResetModelSettings();
    Preferences.CreatePredefinedPreferences();
  }
  ~TTestSession() { ResetModelSettings(); }

  TPreferencesList& List() { return Preferences.List(); }
  // Appends a set of the user (a copy of the first set) and answers its index.
  int AddUserSet(const std::string& Name) {
    auto set = List().Items(0).CreateCopy();
    set->FPreferenceName = Name;
    set->FCanDelete = true;
    return List().Add(std::move(set));
  }

  std::unique_ptr<TPerformanceDB> Catalogue = std::make_unique<TPerformanceDB>();
  TSessionPreferences Preferences;
};

// The laminar and turbulent Reynolds numbers of a set, with the dialog's check.
class TReynoldsPage final : public TPreferencesPage {
public:
  int Order() const override { return ppoValvesAndLineComponents; }
  std::string Caption() const override { return "Valves and Line Components"; }
  void LoadPreferences(const TPreferences& Set) override {
    Laminar = Set.FReLaminar;
    Turbulent = Set.FReTurbulent;
    Changed();
  }
  std::optional<TPreferencesCheckFailure> CheckPreferences() const override {
    return CheckReynoldsNumbers(Laminar, Turbulent, "EditReLaminar");
  }
  void SavePreferences(TPreferences& Set) const override {
    Set.FReLaminar = Laminar;
    Set.FReTurbulent = Turbulent;
  }
  // "Components" and "Advanced"; "Advanced" holds "Default values" (second) with the two edits.
  QWidget* CreateView(QWidget* Parent) override {
    auto* outer = new QTabWidget(Parent);
    outer->addTab(new QWidget(), QStringLiteral("Components"));
    auto* advanced = new QTabWidget();
    outer->addTab(advanced, QStringLiteral("Advanced"));
    advanced->addTab(new QWidget(), QStringLiteral("Calculation limits"));
    auto* values = new QWidget();
    auto* layout = new QVBoxLayout(values);
    for (const char* name : {"EditReLaminar", "EditReTurbulent"}) {
      auto* edit = new QLineEdit(values);
      edit->setObjectName(QString::fromLatin1(name));
      layout->addWidget(edit);
    }
    advanced->addTab(values, QStringLiteral("Default values"));
    return outer;
  }

  double Laminar = 0.0;
  double Turbulent = 0.0;
};

inline TPreferencesPageFactory ReynoldsPageFactory(TReynoldsPage** Made) {
  return [Made](const TPreferencesPageContext&) {
    auto page = std::make_unique<TReynoldsPage>();
    *Made = page.get();
    return page;
  };
}

} // namespace fp::test
