/*
 * Edits the starting system type and the order and check marks of the product pages.
 * LoadPreferences copies the visible pages of a set into a list of lines; the position of a line
 * in that list is its order, so moving a line just swaps neighbours. The widget sends user input
 * to the page and rebuilds itself from it whenever OnChanged is called. SavePreferences finds each
 * page again by its tag and writes the check mark and the new position back.
 */
#include "app/CPreferencesGeneralPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/UDialogParts.h"
#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "ui/foundation/CCanvasPanel.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The page's widget: radio buttons with the picture, the product-page list with its two arrows.
class TGeneralView final : public QWidget {
public:
  TGeneralView(TPreferencesGeneralPage& Page, QWidget* Parent) : QWidget(Parent), FPage(Page) {
    setObjectName(QStringLiteral("TSGeneral"));
    auto* layout = new QVBoxLayout(this);
    auto* systems = new QGroupBox(this);
    auto* systemsLayout = new QHBoxLayout(systems);
    auto* radios = new QVBoxLayout();
    // Captions, object names and TPreferencesGeneralPage::Systems run in parallel: the loop index
    // is handed to SetCurSystem() and later picks the system type. A new or moved entry needs the
    // same change in all three and in the switch of LoadPreferences.
    const char* const captions[] = {trNoop("Dry expansion system"), trNoop("Flooded evaporator, pump circulation"),
                                    trNoop("Flooded evaporator, gravity circulation"),
                                    trNoop("Transcritical booster system")};
    const char* const names[] = {"RBDryExpansion", "RBPump", "RBGravity", "RBTranscritical"};
    for (int i = 0; i < 4; ++i) {
      auto* radio = new QRadioButton(Q(fp::tr(captions[i])), systems);
      radio->setObjectName(QString::fromLatin1(names[i]));
      // A change of choice toggles two buttons, the old one off and the new one on. Testing
      // Checked lets just the new one report.
      connect(radio, &QRadioButton::toggled, this, [this, i](bool Checked) {
        if (Checked && !FInternalCall)
          FPage.SetCurSystem(i);
      });
      radios->addWidget(radio);
      FRadios.push_back(radio);
    }
    auto* note = new QLabel(Q(fp::tr("Note: Compressors and condensing units always use dry expansion system.")), systems);
    note->setObjectName(QStringLiteral("LblNoteCCSystem"));
    note->setWordWrap(true);
    radios->addSpacing(8);
    radios->addWidget(note);
    radios->addStretch(1);
    systemsLayout->addLayout(radios, 1);
    // The diagram of the chosen system, from the program's pictures (none without them).
    if (const TImagesDataModule* images = InstalledImagesDataModule()) {
      auto* picture = new TCanvasPanel(systems);
      picture->setObjectName(QStringLiteral("ImageSystem"));
      picture->setFixedSize(SystemDiagramWidth, SystemDiagramHeight);
      // The system is read at painting time, so Refresh() needs no more than update() to change
      // the diagram. CurSystem() is a valid index because loading sets 0 to 3 and SetCurSystem()
      // clamps.
      connect(picture, &TCanvasPanel::painted, picture, [this, images, picture] {
        QPainter painter(picture);
        images->RedrawBitmap(TPreferencesGeneralPage::Systems[FPage.CurSystem()], painter, 0);
      });
      systemsLayout->addWidget(picture);
      FPicture = picture;
    }
    layout->addWidget(systems);

    auto* pages = new QGroupBox(this);
    auto* pagesLayout = new QHBoxLayout(pages);
    FList = new QListWidget(pages);
    FList->setObjectName(QStringLiteral("CLBProductPages"));
    pagesLayout->addWidget(FList, 1);
    auto* arrows = new QVBoxLayout();
    auto* up = new QToolButton(pages);
    up->setObjectName(QStringLiteral("BtnUp"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(pages);
    down->setObjectName(QStringLiteral("BtnDown"));
    down->setArrowType(Qt::DownArrow);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    pagesLayout->addLayout(arrows);
    layout->addWidget(pages, 1);

    connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
      if (!FInternalCall)
        FPage.SetLineChecked(FList->row(Item), Item->checkState() == Qt::Checked);
    });
    connect(FList, &QListWidget::currentRowChanged, this, [this](int Row) {
      if (!FInternalCall)
        FPage.SetSelectedLine(Row);
    });
    connect(up, &QToolButton::clicked, this, [this] { FPage.MoveUp(); });
    connect(down, &QToolButton::clicked, this, [this] { FPage.MoveDown(); });
    FPage.OnChanged = [this] { Refresh(); };
    Refresh();
  }

private:
  // Rebuilds the list from the page's lines. Emptying and filling it emits row and item signals;
  // without FInternalCall the clear() would report row -1 and the page would forget its selected
  // line.
  void Refresh() {
    FInternalCall = true;
    // Qt ignores the clearing of the checked button in an exclusive group; it gives way once the
    // chosen button is checked, so the order of the calls does not matter.
    for (std::size_t i = 0; i < FRadios.size(); ++i)
      FRadios[i]->setChecked(static_cast<int>(i) == FPage.CurSystem());
    if (FPicture != nullptr)
      FPicture->update();
    FList->clear();
    for (const auto& line : FPage.Lines()) {
      auto* item = new QListWidgetItem(Q(line.Caption), FList);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(line.Checked ? Qt::Checked : Qt::Unchecked);
    }
    // Has to follow the filling, since the row must exist. A value of -1 leaves no line selected.
    FList->setCurrentRow(FPage.SelectedLine());
    FInternalCall = false;
  }

  TPreferencesGeneralPage& FPage;
  std::vector<QRadioButton*> FRadios;
  QWidget* FPicture = nullptr;
  QListWidget* FList = nullptr;
  bool FInternalCall = false;
};

} // namespace

std::string TPreferencesGeneralPage::Caption() const { return fp::tr("General"); }

void TPreferencesGeneralPage::LoadPreferences(const TPreferences& Set) {
  switch (Set.FSystemType) {
  case TSystemType::stNone:
  case TSystemType::stDry:
    FCurSystem = 0;
    break;
  case TSystemType::stPump:
    FCurSystem = 1;
    break;
  case TSystemType::stGravity:
    FCurSystem = 2;
    break;
  case TSystemType::stTranscritical:
    FCurSystem = 3;
    break;
  default:
    // Other types leave the radio buttons as they are.
    break;
  }
  // The visible pages in their order; pages the session hides are not listed at all.
  std::vector<const TProductPage*> pages;
  // The pointers lead into Set and are used within this call alone; the lines keep copies of tag,
  // caption and check mark.
  for (int i = 0; i < Set.FProductPages.Count(); ++i)
    if (Set.FProductPages.Items(i).FProdPageVisible)
      pages.push_back(&Set.FProductPages.Items(i));
  // The stable sort keeps pages of equal FIndex in the order of the set: pages A, B, C with
  // indexes 3, 1, 3 are listed as B, A, C.
  std::stable_sort(pages.begin(), pages.end(),
                   [](const TProductPage* A, const TProductPage* B) { return A->FIndex < B->FIndex; });
  FLines.clear();
  for (const TProductPage* page : pages)
    FLines.push_back({page->FTag, page->FCaption, page->FChecked});
  FSelectedLine = -1;
  Changed();
}

// Pages are looked up by tag because the lines are sorted and lack the hidden pages, so positions
// in the two lists differ. Lines tagged 7, 4, 9 give their pages the indexes 0, 1, 2. A tag the
// set does not know is skipped, and hidden pages keep their check mark.
void TPreferencesGeneralPage::SavePreferences(TPreferences& Set) const {
  Set.FSystemType = Systems[FCurSystem];
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (TProductPage* page = Set.FProductPages.GetPageFromTag(FLines[i].Tag)) {
      page->FChecked = FLines[i].Checked;
      page->FIndex = static_cast<int>(i);
    }
  // The list takes the new order (hidden pages behind), so that it reads as it is shown.
  Set.FProductPages.SortPageIndex();
}

QWidget* TPreferencesGeneralPage::CreateView(QWidget* Parent) { return new TGeneralView(*this, Parent); }

// Clamping keeps the index usable for Systems in SavePreferences and in the painting: -1 becomes 0
// and 9 becomes 3.
void TPreferencesGeneralPage::SetCurSystem(int Value) {
  FCurSystem = std::clamp(Value, 0, static_cast<int>(std::size(Systems)) - 1);
  Changed();
}

void TPreferencesGeneralPage::SetLineChecked(int Line, bool Checked) {
  if (Line < 0 || Line >= static_cast<int>(FLines.size()))
    return;
  FLines[static_cast<std::size_t>(Line)].Checked = Checked;
  if (std::none_of(FLines.begin(), FLines.end(), [](const TPageLine& L) { return L.Checked; })) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("At least one product page should be selected!"));
    FLines.front().Checked = true;
  }
  Changed();
}

void TPreferencesGeneralPage::MoveUp() {
  if (FSelectedLine <= 0 || FSelectedLine >= static_cast<int>(FLines.size()))
    return;
  std::swap(FLines[static_cast<std::size_t>(FSelectedLine)], FLines[static_cast<std::size_t>(FSelectedLine - 1)]);
  --FSelectedLine;
  Changed();
}

void TPreferencesGeneralPage::MoveDown() {
  if (FSelectedLine < 0 || FSelectedLine + 1 >= static_cast<int>(FLines.size()))
    return;
  std::swap(FLines[static_cast<std::size_t>(FSelectedLine)], FLines[static_cast<std::size_t>(FSelectedLine + 1)]);
  ++FSelectedLine;
  Changed();
}

} // namespace fp
