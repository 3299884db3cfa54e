#include "ui/line/FLineLeftColumn.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "equations/CQVZValve.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UQtText.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULinePictures.h"

namespace fp {

namespace {

constexpr int ProductIconSize = 48;
constexpr int ProductsHeight = 335;

// The hint of the system label: the system's diagram with the line highlighted, above the system
// and line in words.
QString SystemLabelHint(TSystemType System, TLineType Line) {
  const QString text = Q(SystemTypeToString(System) + " - " + LineTypeToString(Line)).toHtmlEscaped();
  QString picture;
  if (ImagesDataModuleExists()) {
    const QImage& diagram = ImagesDataModule().SystemPicture(System, SystemLabelPicture(Line));
    // Each diagram is written as PNG once: every line screen made, a station's four among them,
    // wrote it again for a hint that is seldom shown.
    static QHash<qint64, QString> written;
    if (!diagram.isNull()) {
      auto found = written.constFind(diagram.cacheKey());
      if (found == written.cend()) {
        QByteArray png;
        QBuffer buffer(&png);
        QString tag;
        if (buffer.open(QIODevice::WriteOnly) && diagram.save(&buffer, "PNG"))
          tag = QStringLiteral("<img src=\"data:image/png;base64,%1\"><br>").arg(QString::fromLatin1(png.toBase64()));
        found = written.insert(diagram.cacheKey(), tag);
      }
      picture = *found;
    }
  }
  return QStringLiteral("<p style=\"white-space:pre\">%1%2</p>").arg(picture, text);
}

} // namespace

TFrameLineLeftColumn::TFrameLineLeftColumn(QWidget* Parent, const TLinePresenter& Presenter,
                                           const TVarnoltRefrigerantList* Refrigerants)
    : QWidget(Parent), FPresenter(Presenter), FRefrigerants(Refrigerants) {
  BuildControls();
  WireEvents();
}

TFrameLineLeftColumn::~TFrameLineLeftColumn() = default;

void TFrameLineLeftColumn::BuildControls() {
  auto* leftParent = new QVBoxLayout(this);
  leftParent->setContentsMargins(2, 2, 2, 2);
  PanelSLRTop = new QWidget(this);
  auto* top = new QGridLayout(PanelSLRTop);
  top->setContentsMargins(4, 2, 4, 2);
  LblSys = new QLabel();
  QFont sysFont = LblSys->font();
  sysFont.setBold(true);
  sysFont.setPixelSize(16);
  LblSys->setFont(sysFont);
  // A station's lines name their system and line at length ("Pumpenumlauf mit Heißgasabtauung -
  // Abtau-Ablaufleitung"): past the least font the name wraps instead of widening the column.
  LblSys->setWordWrap(true);
  BtnCollapseLeft = new QToolButton();
  BtnCollapseLeft->setArrowType(Qt::LeftArrow);
  BtnCollapseLeft->setAutoRaise(true);
  BtnCollapseLeft->setCheckable(true);
  BtnCollapseLeft->setToolTip(Q(fp::tr("Hide the product types and families")));
  LblRefrigerant = new QLabel(Q(fp::tr("Refrigerant:")));
  CBRefrigerant = new QComboBox();
  CBRefrigerant->setObjectName("CBRefrigerant");
  CBRefrigerant->setMinimumWidth(140);
  top->addWidget(LblSys, 0, 0, 1, 2);
  top->addWidget(BtnCollapseLeft, 0, 2);
  top->addWidget(LblRefrigerant, 1, 0);
  // The box takes the column's whole width: sized to its first entry it cut a longer refrigerant
  // chosen later ("R744 (Carbon dioxide)" of a transcritical line).
  top->addWidget(CBRefrigerant, 1, 1, 1, 2);
  top->setColumnStretch(1, 1);
  leftParent->addWidget(PanelSLRTop);

  PanelLeftClient = new QWidget(this);
  auto* leftClient = new QVBoxLayout(PanelLeftClient);
  leftClient->setContentsMargins(0, 0, 0, 0);
  SplitterHorz = new QSplitter(Qt::Vertical, PanelLeftClient);
  PanelProducts = new QWidget(SplitterHorz);
  auto* products = new QVBoxLayout(PanelProducts);
  products->setContentsMargins(0, 0, 0, 0);
  auto* productsHeader = new QLabel(Q(fp::tr("Products")));
  QFont bold = productsHeader->font();
  bold.setBold(true);
  productsHeader->setFont(bold);
  products->addWidget(productsHeader);
  LVProducts = new QListWidget(PanelProducts);
  LVProducts->setObjectName("LVProducts");
  LVProducts->setViewMode(QListView::IconMode);
  LVProducts->setIconSize(QSize(ProductIconSize, ProductIconSize));
  LVProducts->setMovement(QListView::Static);
  LVProducts->setResizeMode(QListView::Adjust);
  LVProducts->setWordWrap(true);
  LVProducts->setFrameShape(QFrame::NoFrame);
  LVProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVProducts->viewport()->installEventFilter(this);
  products->addWidget(LVProducts);
  SplitterHorz->addWidget(PanelProducts);
  FProductFamilies = new TFrameProductFamilies(SplitterHorz);
  SplitterHorz->addWidget(FProductFamilies);
  SplitterHorz->setSizes({ProductsHeight, 400});
  // The product types keep their height when the column grows or shrinks (the details below the
  // line appearing after the first drop): the families take the change.
  SplitterHorz->setStretchFactor(0, 0);
  SplitterHorz->setStretchFactor(1, 1);
  leftClient->addWidget(SplitterHorz);
  leftParent->addWidget(PanelLeftClient, 1);
}

void TFrameLineLeftColumn::WireEvents() {
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameLineLeftColumn::familyChange);
  connect(FProductFamilies, &TFrameProductFamilies::lbDblClick, this, &TFrameLineLeftColumn::familyDoubleClicked);
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInternalCall)
      emit refrigerantChosen();
  });
  connect(LVProducts, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* Item) {
    if (Item != nullptr)
      LVProductsSelectItem(Item);
  });
  connect(SplitterHorz, &QSplitter::splitterMoved, this, [this] { FProductFamilies->ResizeFrame(); });
  connect(BtnCollapseLeft, &QToolButton::toggled, this, [this](bool Collapsed) {
    PanelLeftClient->setVisible(!Collapsed);
    LblRefrigerant->setVisible(!Collapsed);
    CBRefrigerant->setVisible(!Collapsed);
    LblSys->setVisible(!Collapsed);
    BtnCollapseLeft->setArrowType(Collapsed ? Qt::RightArrow : Qt::LeftArrow);
    emit collapsed(Collapsed);
  });
}

bool TFrameLineLeftColumn::eventFilter(QObject* Watched, QEvent* Event) {
  if (LVProducts != nullptr && Watched == LVProducts->viewport() && Event->type() == QEvent::Resize)
    ArrangeProductIcons();
  return QWidget::eventFilter(Watched, Event);
}

void TFrameLineLeftColumn::ShowLine(bool Transcritical) {
  CBRefrigerant->setEnabled(!Transcritical);
  FProductFamilies->SetSelectionLine(FPresenter.SelectionLine());
  FProductFamilies->SetEnableDragging(true);
}

// ---- what the line is ----

void TFrameLineLeftColumn::UpdateSystemLabel() {
  const TACSelectionLine* line = FPresenter.SelectionLine();
  if (line == nullptr)
    return;
  LblSys->setText(Q(FPresenter.SystemLineText()));
  LblSys->setToolTip(SystemLabelHint(line->OperatingConditions().SystemType, line->Line().LineType()));
  // A long text shrinks, but never below 8 points.
  QFont font = LblSys->font();
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : 16;
  const int room = std::max(PanelSLRTop->width(), ColumnWidth) - 25 - BtnCollapseLeft->sizeHint().width();
  while (pixels > 10 && QFontMetrics(font).horizontalAdvance(LblSys->text()) > room) {
    --pixels;
    font.setPixelSize(pixels);
  }
  LblSys->setFont(font);
}

// ---- the refrigerant ----

void TFrameLineLeftColumn::FillRefrigerants() {
  FInternalCall = true;
  CBRefrigerant->clear();
  if (FRefrigerants != nullptr)
    for (int i = 0; i < FRefrigerants->Count(); ++i) {
      const TVarnoltRefrigerant& r = FRefrigerants->Items(i);
      if (r.Allowed())
        CBRefrigerant->addItem(Q(r.TotalName()), Q(r.RNumber()));
    }
  CBRefrigerant->setMaxVisibleItems(std::min(std::max(CBRefrigerant->count(), 1), 20));
  FInternalCall = false;
}

void TFrameLineLeftColumn::SelectRefrigerant(const std::string& RNum) {
  const bool was = FInternalCall;
  FInternalCall = true;
  int index = -1;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    if (SameText(CBRefrigerant->itemData(i).toString().toStdString(), RNum))
      index = i;
  if (index < 0 && !RNum.empty()) {
    CBRefrigerant->addItem(Q(RNum), Q(RNum));
    index = CBRefrigerant->count() - 1;
  }
  CBRefrigerant->setCurrentIndex(index);
  FInternalCall = was;
}

std::string TFrameLineLeftColumn::RefrigerantOfCB() const {
  return CBRefrigerant->currentIndex() < 0 ? std::string() : CBRefrigerant->currentData().toString().toStdString();
}

bool TFrameLineLeftColumn::RefreshRefrigerants() {
  std::string r = RefrigerantOfCB();
  if (r.empty())
    r = "R134a";
  FillRefrigerants();
  bool offered = false;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    offered = offered || SameText(CBRefrigerant->itemData(i).toString().toStdString(), r);
  SelectRefrigerant(offered ? r : "R134a");
  return !offered;
}

// ---- product types and families ----

std::vector<TACComponentSelectionType> TFrameLineLeftColumn::OfferedProductTypes() const {
  std::vector<TACComponentSelectionType> types;
  for (const auto& item : FProductItemList)
    types.push_back(item->CompType);
  return types;
}

void TFrameLineLeftColumn::FillProductTypes() {
  // The kind of component and the family the engineer looks at stay shown when the list is made
  // again (preferences applied, another refrigerant) and still offers them.
  // What a list without them could not show (a preference set without steel) is kept for the
  // list that offers them again: another set and back shows what the engineer looked at.
  if (FCurrentProduct != nullptr) {
    if (!FLookedAt || FLookedAt->Type != FCurrentProduct->CompType)
      FLookedAt = TLookedAt{FCurrentProduct->CompType, {}, {}, 0};
    if (const TFamilyListItem* shownFamily = FProductFamilies->SelectedFamily())
      FLookedAt = TLookedAt{FCurrentProduct->CompType, shownFamily->FFamilyName, shownFamily->DisplayName(),
                            shownFamily->FComponentFunc};
    // Made again, the station lists open on the favourites when there are any: the tab the
    // engineer chose (an empty favourites tab too) stays in view.
    if (FCurrentProduct->CompType == TACComponentSelectionType::stMultifunction)
      FLookedAt->StationPage = FProductFamilies->PCQVZ->currentIndex();
  }
  const bool productShown = FLookedAt.has_value();
  const TACComponentSelectionType shownType = productShown ? FLookedAt->Type : TACComponentSelectionType::stMultifunction;
  const std::string family = productShown ? FLookedAt->Family : std::string();
  const std::string familyDisplay = productShown ? FLookedAt->FamilyDisplay : std::string();
  const TACComponentFunction familyFunction = productShown ? FLookedAt->Function : 0;
  const int stationPage = productShown ? FLookedAt->StationPage : -1;
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  const QSignalBlocker blocker(LVProducts);
  LVProducts->clear();
  FProductItemList.clear();
  if (FPresenter.SelectionLine() == nullptr)
    return;
  const auto hasProducts = [this](TACComponentSelectionType Type) { return FProductFamilies->FamilyHasProducts(Type, false); };
  for (const TLineProductOffer& offer : FPresenter.OfferedProductTypes(hasProducts)) {
    auto* entry = new QListWidgetItem(Q(offer.Caption), LVProducts);
    const QImage picture = ProductPicture(offer.PictureCode, TCommercialIndustrial::ciCommercial, {});
    if (!picture.isNull())
      entry->setIcon(QIcon(QPixmap::fromImage(picture)));
    entry->setData(Qt::UserRole, static_cast<int>(FProductItemList.size()));
    entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FProductItemList.push_back(std::make_unique<TProductItem>(TProductItem{offer.CompType}));
  }
  ArrangeProductIcons();
  for (int row = 0; productShown && row < LVProducts->count(); ++row)
    if (FProductItemList[static_cast<std::size_t>(row)]->CompType == shownType) {
      LVProducts->setCurrentRow(row);
      FCurrentProduct = FProductItemList[static_cast<std::size_t>(row)].get();
      FProductFamilies->FillFamilyList(shownType, false);
      if (!familyDisplay.empty() &&
          !FProductFamilies->LBProductFamilies->findItems(Q(familyDisplay), Qt::MatchExactly).isEmpty()) {
        FProductFamilies->SetCurrentFamily(family);
        FProductFamilies->SetCurrentFamilyDisplay(familyDisplay);
        FProductFamilies->SelectFamily(familyFunction);
      }
      if (stationPage >= 0 && stationPage < FProductFamilies->PCQVZ->count())
        FProductFamilies->PCQVZ->setCurrentIndex(stationPage);
      break;
    }
  // Without a kind in view the list would take its first kind as chosen when it next gets the
  // focus (as when a menu closes): a list told it has none in view keeps none.
  if (FCurrentProduct == nullptr)
    LVProducts->setCurrentIndex(QModelIndex());
}

void TFrameLineLeftColumn::ArrangeProductIcons() {
  const TIconSpacing spacing =
      ProductIconSpacing(LVProducts->viewport()->width(), LVProducts->viewport()->height(), ProductIconSize);
  const int width = std::max(spacing.Horizontal, 1);
  const int height = std::max(spacing.Vertical, ProductIconSize + 2 * fontMetrics().height() + 4);
  // A cell is never narrower than an icon with room for a short caption beside it, nor than the
  // longest word of a caption ("Thermostatic"), which a caption cannot wrap.
  int longestWord = 0;
  const QFontMetrics metrics = LVProducts->fontMetrics();
  for (int i = 0; i < LVProducts->count(); ++i)
    for (const QString& word : LVProducts->item(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
  LVProducts->setGridSize(QSize(std::max({width, ProductIconSize + 30, longestWord + 12}), height));
  LVProducts->viewport()->update();
}

void TFrameLineLeftColumn::LVProductsSelectItem(QListWidgetItem* Item) {
  const int index = Item->data(Qt::UserRole).toInt();
  if (index < 0 || index >= static_cast<int>(FProductItemList.size()))
    return;
  FCurrentProduct = FProductItemList[static_cast<std::size_t>(index)].get();
  FProductFamilies->FillFamilyList(FCurrentProduct->CompType, !FOpening);
}

TACComponentFunction TFrameLineLeftColumn::ChosenFunction() const {
  if (FProductFamilies->QVZSelection())
    return TQVZValve::StationFunction;
  if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    return family->FComponentFunc;
  return 0;
}

bool TFrameLineLeftColumn::ChosenFamily(TLineFamilyChoice& Choice) const {
  if (FCurrentProduct == nullptr)
    return false;
  Choice.CompType = FCurrentProduct->CompType;
  Choice.Family = FProductFamilies->CurrentFamily();
  Choice.Station = FProductFamilies->QVZSelection();
  if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    Choice.Function = family->FComponentFunc;
  if (Choice.Station) {
    Choice.Favorite = FProductFamilies->SelectedFavorite();
    Choice.CreatedFromFavorite = FProductFamilies->QVZCreatedFromFavorite();
  }
  return true;
}

void TFrameLineLeftColumn::ClearChoice() {
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  FLookedAt.reset();
  const QSignalBlocker blocker(LVProducts);
  LVProducts->setCurrentRow(-1);
  LVProducts->clearSelection();
}

} // namespace fp
