/*
 * Builds the page on which a water valve is chosen and keeps its widgets in step with FScreen, the
 * presenter that holds the inputs, runs the search and owns the result rows. A changed field or
 * family goes to the presenter, which searches again, and ShowResults then shows its labels and
 * rows. A changed application only swaps the picture and the capacity's caption and unit here.
 * InitFrame loads a stored selection with FInternalCall set, so that setting the widgets does not
 * come back as input from the engineer. The report takes the conditions as the widgets show them
 * and the selection from the presenter.
 */
#include "ui/line/FNewWaterValve.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/line/FHolderResultGrid.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/USVFrameParts.h"
#include "units/UQuantitySpan.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

constexpr int LeftColumnWidth = 300;
constexpr int PictureWidth = 246;
constexpr int PictureHeight = 161;
constexpr TACComponentFunction WaterValveFunction = 6000;


// The application's sketch: the heat exchanger with its refrigerant side, and the water valve in
// the water line that feeds it; warm water leaves a condenser, cold water an evaporator.
QPixmap ApplicationSketch(bool Evaporator) {
  QPixmap picture(PictureWidth, PictureHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only the water's colour and the caption depend on the application; the rest of the drawing is
  // the same for both.
  const QColor water = Evaporator ? QColor(0x2E, 0x7D, 0xC8) : QColor(0xD0, 0x45, 0x2A);
  // The exchanger with its coil.
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
  const QRectF shell(70, 40, 110, 80);
  painter.drawRoundedRect(shell, 8, 8);
  QPainterPath coil;
  coil.moveTo(85, 60);
  // Each pass adds one wave that starts where the last one ended, with control points 15 above and
  // 15 below the line y = 60. The ends lie at x = 105, 125, 145 and 165, so the coil stays inside
  // the shell, which spans 70 to 180.
  for (int i = 0; i < 4; ++i) {
    coil.cubicTo(95 + i * 20, 45, 95 + i * 20, 75, 105 + i * 20, 60);
  }
  // Without this the open coil path would be filled with the shell's grey brush.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
  painter.drawPath(coil);
  // Refrigerant in at the top, out at the bottom.
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(125, 10, 125, 40);
  painter.drawLine(125, 120, 125, 150);
  // Water in through the valve on the left, out on the right.
  painter.setPen(QPen(water, 3));
  painter.drawLine(5, 100, 70, 100);
  painter.drawLine(180, 100, 240, 100);
  painter.setBrush(water);
  painter.drawPolygon(QPolygonF({QPointF(240, 100), QPointF(230, 95), QPointF(230, 105)}));
  // The valve: two triangles point to point, its spindle and head.
  painter.setPen(QPen(Qt::black, 1.5));
  // The valve is drawn after the water line, so that its white triangles cover the line between x
  // = 25 and x = 51.
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF({QPointF(25, 90), QPointF(25, 110), QPointF(38, 100)}));
  painter.drawPolygon(QPolygonF({QPointF(51, 90), QPointF(51, 110), QPointF(38, 100)}));
  painter.drawLine(38, 100, 38, 80);
  painter.drawRect(QRectF(31, 72, 14, 8));
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPointSize(8);
  painter.setFont(font);
  painter.drawText(QRectF(70, 124, 110, 16), Qt::AlignCenter,
                   Q(TWaterValveScreen::UsageCaption(Evaporator ? TWaterValveUsage::wvuEvaporator
                                                                : TWaterValveUsage::wvuCondenser)));
  return picture;
}

QGroupBox* Group(const char* Caption) { return new QGroupBox(SVTr(Caption)); }

} // namespace

TFrameNewWaterValve::TFrameNewWaterValve(QWidget* Parent, TUnitController* Units, TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units) {
  // A caller that passes no units gets the main data module's controller, if that module exists;
  // otherwise FUnits stays null and is handed to the inputs like that.
  if (FUnits == nullptr && MainDataModuleExists())
    FUnits = &MainDataModule().MainUnitController();
  // The presenter must exist before BuildControls, which takes captions, unit families, start
  // values and the result grid from it.
  FScreen = std::make_unique<TWaterValveScreen>(Columns != nullptr ? *Columns : LineScreenServices().Columns());
  BuildControls();
}

TFrameNewWaterValve::~TFrameNewWaterValve() {
  // The members, FScreen among them, are destroyed before the QWidget base deletes the child
  // widgets. Left to the base, the grid would outlive the rows it shows, so it is deleted here by
  // hand; Qt then takes it off the parent's list of children, and it is not deleted twice.
  SetDeleting(true);
  // The grid's view reads the presenter's rows to the last.
  delete SGResults;
}

void TFrameNewWaterValve::BuildControls() {
  const TComponentPageLayout page = LayOutComponentPage(*this, LeftColumnWidth);
  QHBoxLayout* layout = page.Page;
  QVBoxLayout* leftLayout = page.Left;

  // The application on top of the column, whose arrow folds the whole column away.
  PanelUsageTop = AddColumnTop(page);
  auto* usage = new QHBoxLayout(PanelUsageTop);
  // The wider right margin keeps the radio buttons clear of the fold arrow.
  usage->setContentsMargins(0, 2, TMinMaxArrow::ImageSize + 4, 2);
  usage->addWidget(new QLabel(SVTr("Application:")));
  RBCondenser = new QRadioButton(Q(TWaterValveScreen::UsageCaption(TWaterValveUsage::wvuCondenser)));
  RBEvaporator = new QRadioButton(Q(TWaterValveScreen::UsageCaption(TWaterValveUsage::wvuEvaporator)));
  // Checked before the toggled handlers are connected further down, so the first state does not
  // run UsageChanged.
  RBCondenser->setChecked(true);
  usage->addWidget(RBCondenser);
  usage->addWidget(RBEvaporator);
  usage->addStretch(1);
  // Both sketches are drawn once and kept. ShowFieldsOfUsage only switches which one is visible,
  // and the report reads the pixmap from the matching label.
  ImageHeat = AddColumnPicture(*leftLayout, ApplicationSketch(false));
  ImageCool = AddColumnPicture(*leftLayout, ApplicationSketch(true));
  ImageCool->hide();
  FProductFamilies = new TFrameProductFamilies();
  leftLayout->addWidget(FProductFamilies, 1);

  // The conditions on top, folding up out of the way; the results below.
  auto* client = new QVBoxLayout();
  auto* conditionsHost = new QWidget();
  auto* conditions = new QHBoxLayout(conditionsHost);
  conditions->setContentsMargins(0, 0, 0, 0);
  QGroupBox* operating = Group(trNoop("Operating conditions:"));
  auto* operatingLayout = new QHBoxLayout(operating);
  QGroupBox* capacity = Group(trNoop("Capacity:"));
  QGroupBox* media = Group(trNoop("Media:"));
  QGroupBox* criteria = Group(trNoop("Selection criteria:"));
  auto* capacityGrid = new QGridLayout(capacity);
  auto* mediaGrid = new QGridLayout(media);
  auto* criteriaGrid = new QGridLayout(criteria);
  // The order in this table is the order of the rows within each group.
  const std::array<std::pair<TWaterValveField, QGridLayout*>, 6> places{{
      {TWaterValveField::wvfCapacity, capacityGrid},
      {TWaterValveField::wvfTIn, capacityGrid},
      {TWaterValveField::wvfTOut, capacityGrid},
      {TWaterValveField::wvfRho, mediaGrid},
      {TWaterValveField::wvfCp, mediaGrid},
      {TWaterValveField::wvfDP, criteriaGrid},
  }};
  // The next free row of each group: capacity, media, criteria. The capacity and the two
  // temperatures get rows 0, 1 and 2 of the first group, density and heat capacity rows 0 and 1 of
  // the second, the pressure drop row 0 of the third.
  std::array<int, 3> rows{};
  for (const auto& [field, grid] : places) {
    const auto index = static_cast<std::size_t>(field);
    // The page sets no bounds of its own: a field takes what its quantity can be (and the
    // project reads back); the page's own checks refuse what the equations cannot use.
    const TSpan span = QuantitySpan(FScreen->FieldUnitFamily(field));
    auto* edit = SVNumericInput(FUnits, FScreen->FieldUnitFamily(field), TWaterValveScreen::FieldDecimals(field), span.Min,
                                span.Max, true);
    edit->setPlaceholderText(SVTr("Default"));
    edit->SetEnterMovesFocus(true);
    edit->setFixedWidth(80);
    const int slot = grid == capacityGrid ? 0 : grid == mediaGrid ? 1 : 2;
    // Labels and inputs are stored under the field's enum value. Other loops turn the array index
    // back into a field, so the enum has to run from 0 to 5 without gaps.
    FLabels[index] = SVAddRow(*grid, rows[static_cast<std::size_t>(slot)]++, Q(FScreen->FieldCaption(field)), edit);
    FEdits[index] = edit;
    // The handler keeps its own copy of the field, because the table it comes from is gone when
    // the signal fires.
    connect(edit, &TLabeledNumericalInput::exited, this, [this, field = field] { FieldExit(field); });
  }
  operatingLayout->addWidget(capacity);
  operatingLayout->addWidget(media);
  conditions->addWidget(operating);
  conditions->addWidget(criteria, 0, Qt::AlignTop);
  conditions->addStretch(1);
  const TCollapsibleArea conditionsArea = MakeConditionsArea(conditionsHost);
  PanelOpCondParent = conditionsArea.Parent;
  MinMaxPanelOpCond = conditionsArea.MinMax;
  client->addWidget(PanelOpCondParent);

  PanelSelection = new QWidget();
  auto* selection = new QVBoxLayout(PanelSelection);
  selection->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout();
  LblSysLineComp = new QLabel();
  QFont bold = LblSysLineComp->font();
  bold.setBold(true);
  LblSysLineComp->setFont(bold);
  LblSelection = new QLabel();
  LblSelection->setFont(bold);
  header->addWidget(LblSysLineComp);
  header->addSpacing(20);
  header->addWidget(LblSelection, 1);
  selection->addLayout(header);
  // The grid works on the presenter's own rows, which ties its lifetime to FScreen; see the
  // destructor.
  SGResults = new TFrameHolderResultGrid(FScreen->Grid());
  selection->addWidget(SGResults, 1);
  // Stays hidden until ShowResults finds that the presenter has something to show.
  PanelSelection->hide();
  client->addWidget(PanelSelection, 1);
  // Takes the free height while the result panel is hidden, so that the conditions stay at the
  // top. Once the panel is visible, its stretch of 1 wins over this 0.
  client->addStretch(0);
  layout->addLayout(client, 1);

  // A switch between the two buttons sends toggled twice, once for the button going off and once
  // for the one going on. Only the second counts, so UsageChanged runs once.
  connect(RBCondenser, &QRadioButton::toggled, this, [this](bool On) {
    if (On && !FInternalCall)
      UsageChanged(TWaterValveUsage::wvuCondenser);
  });
  connect(RBEvaporator, &QRadioButton::toggled, this, [this](bool On) {
    if (On && !FInternalCall)
      UsageChanged(TWaterValveUsage::wvuEvaporator);
  });
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewWaterValve::FamilyChanged);
  connect(SGResults, &TFrameHolderResultGrid::rowChosen, this, [this] { ShowResults(); });
  // Sets the capacity's unit family first; the loop below then fills in the presenter's values.
  ShowFieldsOfUsage();
  for (std::size_t i = 0; i < FEdits.size(); ++i)
    FEdits[i]->SetValueInSI(FScreen->Input(static_cast<TWaterValveField>(i)));
}

void TFrameNewWaterValve::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  // The base takes the selection even if it is not a line selection; in that case the page itself
  // keeps what it showed before.
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  auto* line = dynamic_cast<TACSelectionLine*>(ASelection);
  if (line == nullptr)
    return;
  // The family frame needs the line before its list is filled, and the presenter must be
  // initialised before its application and family are read below.
  FProductFamilies->SetSelectionLine(line);
  FProductFamilies->FillFamilyList(TACComponentSelectionType::stWaterValve, false);
  FScreen->Init(*line);
  // From here to the reset, checking a radio button or selecting a family must not run
  // UsageChanged or FamilyChanged. Otherwise loading would write back into the presenter and start
  // a search of its own.
  FInternalCall = true;
  (FScreen->Usage() == TWaterValveUsage::wvuEvaporator ? RBEvaporator : RBCondenser)->setChecked(true);
  // An empty family means that none is stored, and the list is then left without a choice.
  if (!FScreen->Family().empty()) {
    FProductFamilies->SetCurrentFamily(FScreen->Family());
    FProductFamilies->SetCurrentFamilyDisplay(FScreen->Family());
    FProductFamilies->SelectFamily(WaterValveFunction);
  }
  FInternalCall = false;
  ShowFieldsOfUsage();
  for (std::size_t i = 0; i < FEdits.size(); ++i)
    FEdits[i]->SetValueInSI(FScreen->Input(static_cast<TWaterValveField>(i)));
  ShowResults();
}

void TFrameNewWaterValve::FamilyChanged() {
  if (FInternalCall)
    return;
  const TFamilyListItem* item = FProductFamilies->SelectedFamily();
  // Without a selected list item the display name is passed as empty instead of being taken from
  // the list.
  FScreen->SetFamily(FProductFamilies->CurrentFamily(), item != nullptr ? FProductFamilies->CurrentFamilyDisplay() : "");
  FScreen->Search(true);
  ShowResults();
}

void TFrameNewWaterValve::UsageChanged(TWaterValveUsage Value) {
  // The presenter takes the new application first, since ShowFieldsOfUsage reads it back from
  // there.
  FScreen->SetUsage(Value);
  ShowFieldsOfUsage();
}

void TFrameNewWaterValve::FieldExit(TWaterValveField Field) {
  TLabeledNumericalInput* edit = Edit(Field);
  // A value the presenter does not take is replaced in the field by the one it still holds. No
  // search runs then, so the rows on show keep matching the inputs.
  if (!FScreen->SetInput(Field, edit->ValueInSI())) {
    edit->SetValueInSI(FScreen->Input(Field));
    return;
  }
  FScreen->Search(false);
  ShowResults();
}

void TFrameNewWaterValve::ShowFieldsOfUsage() {
  const bool evaporator = FScreen->Usage() == TWaterValveUsage::wvuEvaporator;
  // One picture is always shown and the other hidden, as both follow the same flag.
  ImageCool->setVisible(evaporator);
  ImageHeat->setVisible(!evaporator);
  const auto capacity = static_cast<std::size_t>(TWaterValveField::wvfCapacity);
  FLabels[capacity]->setText(Q(FScreen->FieldCaption(TWaterValveField::wvfCapacity)));
  // The value in SI stays; only its unit family (and so its shown unit) follows the application.
  const double value = FEdits[capacity]->ValueInSI();
  FEdits[capacity]->SetUnitFamily(FScreen->FieldUnitFamily(TWaterValveField::wvfCapacity));
  FEdits[capacity]->SetValueInSI(value);
}

void TFrameNewWaterValve::ShowResults() {
  PanelSelection->setVisible(FScreen->SelectionVisible());
  LblSysLineComp->setText(Q(FScreen->ApplicationText()));
  LblSelection->setText(Q(FScreen->SelectionLabel()));
  QPalette palette = LblSelection->palette();
  // The normal colour comes from the frame's palette, not the label's, because the label may still
  // be red from the last result.
  palette.setColor(QPalette::WindowText, FScreen->SelectionLabelRed() ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  LblSelection->setPalette(palette);
  SGResults->Refresh();
}

void TFrameNewWaterValve::RefreshSelection() {
  // Searches again with the inputs as they are, then redraws the labels and rows.
  FScreen->Search(true);
  ShowResults();
}

void TFrameNewWaterValve::RefreshUnits() {
  // A change of units needs no new search: the presenter renews its texts for the units now set,
  // and the page is redrawn.
  FScreen->ShowInUnitsOfNow();
  ShowResults();
}

void TFrameNewWaterValve::AddConditionsBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TColumnBand>();
  band->Header = fp::tr("Operating conditions");
  // The pixmap can be read from the label even while the label is hidden.
  band->Bitmap = (FScreen->Usage() == TWaterValveUsage::wvuEvaporator ? ImageCool : ImageHeat)->pixmap().toImage();
  band->BitmapPos = TBitmapPos::bpBottom;
  // Caption, value and unit are read from the widgets, so the report shows the same rounding and
  // units as the screen.
  const auto line = [this](TWaterValveField Field) {
    const auto index = static_cast<std::size_t>(Field);
    return std::tuple{FLabels[index]->text().toStdString(), FEdits[index]->text().toStdString(),
                      FEdits[index]->UnitStr()};
  };
  for (TWaterValveField field : {TWaterValveField::wvfCapacity, TWaterValveField::wvfTIn, TWaterValveField::wvfTOut}) {
    auto [caption, value, unit] = line(field);
    AddColumnValue(band->LeftColumn(), caption, value, unit);
  }
  // An empty first entry moves the media down by one row: density then stands beside the inlet
  // temperature and heat capacity beside the outlet temperature, with nothing next to the
  // capacity.
  AddColumnValue(band->RightColumn(), "", "", "");
  for (TWaterValveField field : {TWaterValveField::wvfRho, TWaterValveField::wvfCp}) {
    auto [caption, value, unit] = line(field);
    AddColumnValue(band->RightColumn(), caption, value, unit);
  }
  AddColumnValue(band->InfoLines(), fp::tr("Application:"), TWaterValveScreen::UsageCaption(FScreen->Usage()));
  auto [caption, value, unit] = line(TWaterValveField::wvfDP);
  // The info line gets value and unit joined into one text, unlike the columns, which take the
  // unit separately.
  AddColumnValue(band->InfoLines(), caption, value + " " + unit);
  BandList.push_back(std::move(band));
}

void TFrameNewWaterValve::AddSelectionBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TAdvSGBand>();
  // The first text goes into the header and the others become info lines. With no texts the header
  // falls back to the selection label, and the loop from 1 below adds nothing.
  const std::vector<std::string>& texts = FScreen->SelectionTexts();
  band->Header = FScreen->SelectionString() + " " + (texts.empty() ? FScreen->SelectionLabel() : texts[0]);
  // A negative row means that no valve is chosen; the header then gets no product-status text.
  if (const THolderResultRow* chosen =
          FScreen->Grid().SelectedRow() >= 0 ? &FScreen->Grid().Row(FScreen->Grid().SelectedRow()) : nullptr)
    band->Header += GetDiscontinuedText(chosen->Candidate->InfoCode().ProductStatus());
  const QImage family = FProductFamilies->ProductFamilyBitmap();
  if (!family.isNull())
    band->AddBitmap(family);
  SGResults->AddSelectionToReport(*band, false, true);
  for (std::size_t i = 1; i < texts.size(); ++i)
    AddColumnValue(band->InfoLines(), texts[i], "", "", true, true);
  BandList.push_back(std::move(band));
}

// The page has no optional items, so the list of wanted ones is ignored and the full report equals
// the one-page report.
void TFrameNewWaterValve::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& /*ItemsToAdd*/) {
  OnePageReport(BandList);
}

void TFrameNewWaterValve::OnePageReport(TBaseReportBandList& BandList) {
  AddConditionsBand(BandList);
  // The conditions are reported in any case, the selection only while its panel would be visible
  // on the page.
  if (FScreen->SelectionVisible())
    AddSelectionBand(BandList);
}

void TFrameNewWaterValve::GetBOM(TBomList& AList) {
  // The presenter fills the list; the frame only adds the caption of the water-valve group.
  FScreen->GetBOM(AList, FamilyGroupCaption(TACComponentSelectionType::stWaterValve));
}

} // namespace fp
