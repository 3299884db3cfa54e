// The main window's product pages on the "New" tab and the creation of new selections.

#include <QVBoxLayout>

#include "app/FNewSelectionPage.h"
#include "app/MFrostplanner.h"
#include "session/CPreferences.h"

namespace fp {

void TFFrostplanner::CreateProductPages() {
  // Without the session's facts there is nothing a new selection could start from: the page
  // keeps only the recent projects.
  if (FServices.NewSelectionSession == nullptr)
    return;
  FNewSelection = std::make_unique<TNewSelectionPresenter>(*FPresenter, *FServices.NewSelectionSession);
  FNewSelection->OnAddPage = [this](TFrostplannerSelection& Selection, bool Loaded) {
    AddSelectionPage(Selection, Loaded);
    RefreshProjectViews();
  };
  auto* layout = new QVBoxLayout(PanelAdd->PanelProducts);
  layout->setContentsMargins(0, 0, 0, 0);
  Products = new TNewSelectionProducts(*FNewSelection, PanelAdd->PanelProducts);
  layout->addWidget(Products);
  Products->PageWidth = [this] { return PanelAdd->width(); };
  Products->OnRecentVisible = [this](bool Visible) { PanelAdd->PanelRecent->setVisible(Visible); };
  const TPreferences& preferences = FServices.NewSelectionSession->CurrentPreferences();
  Products->BuildButtons(preferences);
  Products->LayoutLineButtons(FServices.HasLineComponents, preferences.FIncludeQVZ);
  Products->ApplyProductPages(preferences.FProductPages, FServices.ProductPagesAvailable);
  Products->SetApplicationWizards([this] { FEvapStations->NewEvaporatorValveStation(); },
                                  [this] { FColdRooms->NewColdRoom(); });
}

} // namespace fp
