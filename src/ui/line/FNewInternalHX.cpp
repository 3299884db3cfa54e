#include "ui/line/FNewInternalHX.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FHolderResultGrid.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/USVFrameParts.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

constexpr int InternalHXLeftColumnWidth = 300;
constexpr int MaxRefrigerantRows = 20;
constexpr TACComponentFunction HeatExchangerFunction = 4000;


// The exchanger: a shell with the liquid passing through it, the suction gas around it in
// counter-flow.
QPixmap ExchangerSketch() {
  QPixmap picture(246, 161);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
  painter.drawRoundedRect(QRectF(50, 55, 146, 50), 10, 10);
  const QColor liquid(0x2E, 0x7D, 0xC8);
  const QColor gas(0xD0, 0x45, 0x2A);
  painter.setPen(QPen(liquid, 3));
  painter.drawLine(10, 80, 236, 80);
  painter.setBrush(liquid);
  painter.drawPolygon(QPolygonF({QPointF(236, 80), QPointF(226, 75), QPointF(226, 85)}));
  painter.setPen(QPen(gas, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF({QPointF(170, 20), QPointF(170, 55)}));
  painter.drawPolyline(QPolygonF({QPointF(76, 55), QPointF(76, 20)}));
  painter.setBrush(gas);
  painter.drawPolygon(QPolygonF({QPointF(76, 20), QPointF(71, 30), QPointF(81, 30)}));
  painter.setPen(Qt::black);
  painter.setFont(ExchangerSketchFont());
  for (const TSketchCaption& caption : ExchangerSketchCaptions())
    painter.drawText(caption.Rect, Qt::AlignCenter, caption.Text);
  return picture;
}

} // namespace

QFont ExchangerSketchFont() {
  QFont font;
  font.setPointSize(8);
  return font;
}

std::vector<TSketchCaption> ExchangerSketchCaptions() {
  // The suction line's caption stands above its two pipes, across the picture: between them it
  // had room for the English word only.
  return {{Q(fp::tr("Liquid line")), QRectF(10, 120, 226, 16)}, {Q(fp::tr("Suction line")), QRectF(10, 2, 226, 16)}};
}

TFrameNewInternalHX::TFrameNewInternalHX(QWidget* Parent, const TVarnoltRefrigerantList* Refrigerants,
                                         TUnitController* Units, TColumnHandlerList* Columns,
                                         TSQLiteConnectionHandler* CodeNumbers)
    : TSelectionFrame(Parent), FRefrigerants(Refrigerants), FUnits(Units) {
  if (FUnits == nullptr && MainDataModuleExists())
    FUnits = &MainDataModule().MainUnitController();
  if (CodeNumbers == nullptr && DataModuleACDataExists() && DataModuleACData().HasData())
    CodeNumbers = &DataModuleACData().Connection();
  FScreen = std::make_unique<TInternalHXScreen>(Columns != nullptr ? *Columns : LineScreenServices().Columns());
  BuildControls(CodeNumbers);
}

TFrameNewInternalHX::~TFrameNewInternalHX() {
  SetDeleting(true);
  // The grid's view reads the presenter's rows to the last.
  delete SGResults;
}

void TFrameNewInternalHX::BuildControls(TSQLiteConnectionHandler* CodeNumbers) {
  const TComponentPageLayout page = LayOutComponentPage(*this, InternalHXLeftColumnWidth);
  QHBoxLayout* layout = page.Page;
  QVBoxLayout* leftLayout = page.Left;

  // The caption on top of the column, whose arrow folds the whole column away.
  PanelUsageTop = AddColumnTop(page);
  auto* top = new QHBoxLayout(PanelUsageTop);
  top->setContentsMargins(0, 2, TMinMaxArrow::ImageSize + 4, 2);
  auto* caption = new QLabel(SVTr("Internal heat exchanger:"));
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  top->addWidget(caption, 1);
  ImageIHX = AddColumnPicture(*leftLayout, ExchangerSketch());
  auto* refrigerant = new QHBoxLayout();
  refrigerant->addWidget(new QLabel(SVTr("Refrigerant:")));
  CBRefrigerant = new QComboBox();
  CBRefrigerant->setMaxVisibleItems(MaxRefrigerantRows);
  refrigerant->addWidget(CBRefrigerant, 1);
  leftLayout->addLayout(refrigerant);
  FProductFamilies = new TFrameProductFamilies();
  leftLayout->addWidget(FProductFamilies, 1);

  auto* client = new QVBoxLayout();
  FOpCond = new TFrameOperatingConditions(nullptr, FUnits);
  const TCollapsibleArea conditions = MakeConditionsArea(FOpCond);
  PanelOpCondParent = conditions.Parent;
  MinMaxPanelOpCond = conditions.MinMax;
  client->addWidget(PanelOpCondParent);
  // The results with the details under them, behind a splitter; the details fold down.
  PanelSelectionParent = new QWidget();
  auto* selectionParent = new QVBoxLayout(PanelSelectionParent);
  selectionParent->setContentsMargins(0, 0, 0, 0);
  SplitterSelectionDetail = new QSplitter(Qt::Vertical);
  SplitterSelectionDetail->setChildrenCollapsible(false);
  selectionParent->addWidget(SplitterSelectionDetail);
  PanelSelection = new QWidget();
  auto* selection = new QVBoxLayout(PanelSelection);
  selection->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout();
  LblSelection = new QLabel();
  LblSelection->setFont(bold);
  LblCodeNumber = new QLabel();
  LblCodeNumber->setFont(bold);
  LblCodeNumber->hide();
  // The chosen exchanger's warning stands in the caption, often longer than the page's fields are
  // wide (in German, with its figures in their units): the caption wraps rather than widening the
  // page beyond the window.
  LblSelection->setWordWrap(true);
  header->addWidget(LblSelection, 1);
  header->addSpacing(25);
  header->addWidget(LblCodeNumber);
  selection->addLayout(header);
  SGResults = new TFrameHolderResultGrid(FScreen->Grid());
  selection->addWidget(SGResults, 1);
  PCAdditional = new QTabWidget();
  FACCodeNumbers = new TFrameACCodeNumbers(nullptr, CodeNumbers);
  PCAdditional->addTab(FACCodeNumbers, SVTr("Code number selection"));
  SplitterSelectionDetail->addWidget(PanelSelection);
  const TCollapsibleArea details = MakeDetailsArea(PCAdditional);
  PanelDetailsParent = details.Parent;
  MinMaxPanelDetails = details.MinMax;
  PanelDetailsParent->hide();
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  SplitterSelectionDetail->setStretchFactor(1, 1);
  ConnectDetailsFold(details, *SplitterSelectionDetail, FDetailsFold, [this] { SGResults->setFocus(); });
  PanelSelectionParent->hide();
  client->addWidget(PanelSelectionParent, 1);
  // Where the results stand when the preferences offer no exchanger for the refrigerant.
  LblNothingOffered = new QLabel();
  LblNothingOffered->setObjectName(QStringLiteral("LblNothingOffered"));
  LblNothingOffered->setWordWrap(true);
  LblNothingOffered->hide();
  client->addWidget(LblNothingOffered);
  client->addStretch(0);
  layout->addLayout(client, 1);

  connect(FOpCond, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewInternalHX::OpCondChanged);
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewInternalHX::FamilyChanged);
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInternalCall)
      RefrigerantChanged();
  });
  // The header names the code number chosen on the tab below as soon as it is chosen.
  connect(FACCodeNumbers, &TFrameACCodeNumbers::codeNumberChanged, this, [this] {
    if (!Deleting() && FCodeNumberTab)
      LblCodeNumber->setText(Q(FACCodeNumbers->SelectedCodeNumber()));
  });
  connect(SGResults, &TFrameHolderResultGrid::rowChosen, this, [this] {
    UpdateCodeNumbers();
    ShowResults();
  });
}

// ---- refrigerants ----

void TFrameNewInternalHX::FillRefrigerants(bool OnlyWithFamilies) {
  std::vector<std::string> names;
  if (FRefrigerants != nullptr)
    for (int i = 0; i < FRefrigerants->Count(); ++i)
      if (FRefrigerants->Items(i).Allowed())
        names.push_back(FRefrigerants->Items(i).RNumber());
  if (OnlyWithFamilies)
    names = TInternalHXScreen::RefrigerantsWithFamilies(names);
  const bool internal = std::exchange(FInternalCall, true);
  CBRefrigerant->clear();
  for (const std::string& name : names)
    CBRefrigerant->addItem(Q(name));
  FInternalCall = internal;
}

void TFrameNewInternalHX::SelectRefrigerant(const std::string& RNum) {
  const bool internal = std::exchange(FInternalCall, true);
  int index = CBRefrigerant->findText(Q(RNum));
  if (index < 0) {
    // The selection's own refrigerant stays visible even when the session does not list it.
    CBRefrigerant->addItem(Q(RNum));
    index = CBRefrigerant->count() - 1;
  }
  CBRefrigerant->setCurrentIndex(index);
  FInternalCall = internal;
}

std::string TFrameNewInternalHX::ComboRNum() const { return CBRefrigerant->currentText().toStdString(); }

// ---- conditions ----

void TFrameNewInternalHX::ReadOperatingConditions() {
  TACSelectionLine* line = FScreen->Selection();
  if (line == nullptr)
    return;
  if (!ComboRNum().empty())
    line->OperatingConditions().SetRefrigerant(ComboRNum());
  FOpCond->GetOperatingConditions(TSystemType::stDry);
}

void TFrameNewInternalHX::UpdateSystem() {
  ReadOperatingConditions();
  if (FScreen->Selection() != nullptr)
    FScreen->Selection()->SystemCalculate();
  FOpCond->UpdateCalculationResults();
}

void TFrameNewInternalHX::SetOperatingConditions() {
  TACSelectionLine* line = FScreen->Selection();
  FOpCond->UpdateSelectedLine(TSystemType::stDry);
  std::string error;
  const std::string stored = line->OperatingConditions().Refrigerant();
  if (!FOpCond->UpdateRefrigerant(false, ComboRNum(), stored, error))
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), error);
  SelectRefrigerant(line->OperatingConditions().Refrigerant());
  FOpCond->SetOperatingConditions();
  line->SystemCalculate();
  FOpCond->UpdateCalculationResults();
}

bool TFrameNewInternalHX::SwitchRefrigerant() {
  TACSelectionLine* line = FScreen->Selection();
  const std::string previous = line->OperatingConditions().Refrigerant();
  const std::string chosen = ComboRNum();
  std::string error;
  if (!FOpCond->UpdateRefrigerant(false, previous, chosen, error)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             TrFormat("The refrigerant %s cannot be used: %s", {chosen, error}));
    SelectRefrigerant(previous);
    return false;
  }
  UpdateSystem();
  return true;
}

// ---- the page ----

void TFrameNewInternalHX::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  auto* line = dynamic_cast<TACSelectionLine*>(ASelection);
  if (line == nullptr)
    return;
  FScreen->Init(*line);
  FProductFamilies->SetSelectionLine(line);
  FOpCond->SetSelectionLine(line);
  FProductFamilies->FillFamilyList(TACComponentSelectionType::stInternalHX, false);
  FillRefrigerants(true);
  SetOperatingConditions();
  ChooseFamilyAndSearch();
  FOpCond->UpdateCBWidths();
}

void TFrameNewInternalHX::ChooseFamilyAndSearch() {
  // The family list is filled for the preferences and the refrigerant of now. A kept exchanger
  // brings its family, listed even when they would not offer it; without one the first family is
  // chosen, or none when the list is empty.
  const bool internal = std::exchange(FInternalCall, true);
  if (FScreen->HasStored()) {
    FProductFamilies->SetCurrentFamily(FScreen->StoredFamily());
    FProductFamilies->SetCurrentFamilyDisplay(FScreen->StoredFamily());
    FProductFamilies->SelectFamily(HeatExchangerFunction);
  } else {
    FProductFamilies->SetCurrentFamily("");
    FProductFamilies->SetCurrentFamilyDisplay("");
    FProductFamilies->SelectFirstFamily(HeatExchangerFunction);
  }
  FInternalCall = internal;
  FScreen->SetFamily(FProductFamilies->CurrentFamily(), FProductFamilies->CurrentFamilyDisplay());
  FScreen->Search(true);
  UpdateCodeNumbers();
  ShowResults();
}

void TFrameNewInternalHX::FamilyChanged() {
  if (FInternalCall)
    return;
  FScreen->SetFamily(FProductFamilies->CurrentFamily(), FProductFamilies->CurrentFamilyDisplay());
  FScreen->Search(true);
  UpdateCodeNumbers();
  ShowResults();
}

void TFrameNewInternalHX::OpCondChanged() {
  if (Deleting() || FScreen->Selection() == nullptr)
    return;
  UpdateSystem();
  FScreen->Search(false);
  UpdateCodeNumbers();
  ShowResults();
  DoConditionChanged();
}

void TFrameNewInternalHX::RefrigerantChanged() {
  if (FScreen->Selection() == nullptr || !SwitchRefrigerant())
    return;
  FProductFamilies->FillFamilyList(TACComponentSelectionType::stInternalHX, false);
  ChooseSearchedFamily();
  RateAgain();
}

void TFrameNewInternalHX::ChooseSearchedFamily() {
  // The list refilled for another refrigerant: the family whose exchangers the page goes on
  // rating stays chosen in it, listed as a reopened selection lists its exchanger's family even
  // when the refrigerant or the preferences would not offer it.
  if (FScreen->Family().empty())
    return;
  const bool internal = std::exchange(FInternalCall, true);
  FProductFamilies->SetCurrentFamily(FScreen->Family());
  FProductFamilies->SetCurrentFamilyDisplay(FScreen->FamilyDisplay());
  FProductFamilies->SelectFamily(HeatExchangerFunction);
  FInternalCall = internal;
}

void TFrameNewInternalHX::RateAgain() {
  UpdateSystem();
  FScreen->Search(false);
  UpdateCodeNumbers();
  ShowResults();
}

void TFrameNewInternalHX::RefreshSelection() {
  TACSelectionLine* line = FScreen->Selection();
  if (line == nullptr)
    return;
  // Other preferences offer other families, and so other refrigerants: the page lists and chooses
  // what it lists and chooses when opened under them. The engineer's exchanger stays chosen with
  // its family and its refrigerant, as the project reopened under them shows it; a page without
  // one takes R134a when its refrigerant has no family now, and the first family offered.
  FillRefrigerants(true);
  const std::string opening = FScreen->OpeningRefrigerant();
  SelectRefrigerant(opening);
  if (opening != line->OperatingConditions().Refrigerant()) {
    if (!SwitchRefrigerant())
      return;
  } else {
    UpdateSystem();
  }
  FProductFamilies->FillFamilyList(TACComponentSelectionType::stInternalHX, false);
  FScreen->KeepChosen();
  ChooseFamilyAndSearch();
}

void TFrameNewInternalHX::RefreshUnits() {
  if (FScreen->Selection() == nullptr)
    return;
  // The plant and the heat exchangers stay as rated; only what shows them changes.
  FOpCond->UpdateCalculationResults();
  FScreen->ShowInUnitsOfNow();
  ShowResults();
}

void TFrameNewInternalHX::RefreshStyle() { FACCodeNumbers->RefreshStyle(); }

void TFrameNewInternalHX::RefreshRefrigerants() {
  std::string remembered = ComboRNum();
  if (remembered.empty())
    remembered = TInternalHXScreen::FallbackRefrigerant;
  // After a change of the refrigerant equations every refrigerant of the session is offered.
  FillRefrigerants(false);
  if (CBRefrigerant->findText(Q(remembered)) >= 0) {
    SelectRefrigerant(remembered);
    return;
  }
  SelectRefrigerant(TInternalHXScreen::FallbackRefrigerant);
  if (FScreen->Selection() != nullptr)
    SwitchRefrigerant();
}

bool TFrameNewInternalHX::CodeNumbersShown() const {
  const TComponentUsage* usage = GetPerformanceDB().ComponentUsage().Find(FScreen->Family());
  return usage != nullptr && usage->HasCodeNumber() && FACCodeNumbers->HasData();
}

void TFrameNewInternalHX::UpdateCodeNumbers() {
  const bool shown = CodeNumbersShown() && FScreen->Chosen() != nullptr;
  // The details hold only the code numbers: without them the results fill the area.
  FCodeNumberTab = shown;
  PanelDetailsParent->setVisible(shown);
  LblCodeNumber->setVisible(shown);
  if (!shown)
    return;
  TACComponent& chosen = *FScreen->Chosen();
  const bool newToTab = !SameText(FACCodeNumbers->Selection().CurrentProductID(), chosen.ProductID());
  FACCodeNumbers->AddProduct(&chosen, FScreen->Selection()->OperatingConditions().Refrigerant());
  // An exchanger that comes with code numbers chosen before (a reopened project) shows that choice.
  if (newToTab && !chosen.SelectedCodeNumbers().Empty())
    FACCodeNumbers->UpdateCodeNumbers(chosen.SelectedCodeNumbers());
  const TStringList& missing = FACCodeNumbers->CodeNumErr();
  if (missing.Count() > 0) {
    std::string list;
    for (int i = 0; i < missing.Count(); ++i)
      list += (i > 0 ? "\n" : "") + missing[i];
    UserInteraction().Notify(
        TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
        TrFormat("The following code numbers for selection %s could not be found in the database:",
                 {FScreen->Chosen()->ProductID()}) +
            "\n\r" + list);
  }
  LblCodeNumber->setText(Q(FACCodeNumbers->SelectedCodeNumber()));
}

void TFrameNewInternalHX::ShowResults() {
  PanelSelectionParent->setVisible(FScreen->SelectionVisible());
  const std::string nothing = FScreen->NothingOfferedText();
  LblNothingOffered->setText(Q(nothing));
  LblNothingOffered->setVisible(!nothing.empty());
  LblSelection->setText(Q(FScreen->SelectionLabel()));
  QPalette palette = LblSelection->palette();
  palette.setColor(QPalette::WindowText,
                   FScreen->SelectionLabelRed() ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  LblSelection->setPalette(palette);
  SGResults->Refresh();
}

// ---- report and bill of materials ----

void TFrameNewInternalHX::AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture) {
  auto band = std::make_unique<TColumnBand>();
  if (WithPicture) {
    band->Bitmap = ImageIHX->pixmap().toImage();
    band->BitmapPos = TBitmapPos::bpBottom;
  }
  FOpCond->AddOperatingConditionsToReport(TSystemType::stDry, *band);
  BandList.push_back(std::move(band));
}

void TFrameNewInternalHX::AddSelectionBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TAdvSGBand>();
  const std::vector<std::string>& texts = FScreen->SelectionTexts();
  band->Header = FScreen->SelectionString() + " " + (texts.empty() ? FScreen->SelectionLabel() : texts[0]);
  if (const TACComponent* chosen = FScreen->Chosen())
    band->Header += GetDiscontinuedText(chosen->InfoCode().ProductStatus());
  const QImage family = FProductFamilies->ProductFamilyBitmap();
  if (!family.isNull())
    band->AddBitmap(family);
  SGResults->AddSelectionToReport(*band, true, false);
  for (std::size_t i = 1; i < texts.size(); ++i)
    AddColumnValue(band->InfoLines(), texts[i], "", "", true, true);
  BandList.push_back(std::move(band));
}

void TFrameNewInternalHX::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& /*ItemsToAdd*/) {
  AddConditionsBand(BandList, true);
  if (!FScreen->SelectionVisible())
    return;
  AddSelectionBand(BandList);
  if (FCodeNumberTab && FScreen->Chosen() != nullptr)
    FACCodeNumbers->AddReportItems(BandList, FScreen->Chosen()->ProductID());
}

void TFrameNewInternalHX::OnePageReport(TBaseReportBandList& BandList) {
  AddConditionsBand(BandList, false);
  if (FScreen->SelectionVisible())
    AddSelectionBand(BandList);
}

void TFrameNewInternalHX::GetBOM(TBomList& AList) {
  const bool codes = FCodeNumberTab && FACCodeNumbers->GetNumCodeNumbers() > 0;
  FScreen->GetBOM(AList, FamilyGroupCaption(TACComponentSelectionType::stInternalHX),
                  codes ? FACCodeNumbers->GetCodeNumber(0) : std::string());
}

} // namespace fp
