/*
 * Builds a column of filter check boxes, passes each click on them to a presenter and copies the
 * presenter's state back into the boxes. The presenter holds the filter state: a click handler
 * calls it and changes no box itself, and Refresh is where these boxes get their marks. The
 * constructor first builds the widgets, then creates the presenter, then connects the signals and
 * fills the boxes, since each step uses what the earlier ones made. The rows for refrigerant,
 * power supply, model and picture are fetched through calls that this class shares with its base.
 */
#include "ui/compressor/FCompressorFilter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

#include "compressors/CCCPerformanceDB.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CheckCombo.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


Qt::CheckState ToQt(TParentCheckState State) {
  switch (State) {
  case TParentCheckState::csChecked:
    return Qt::Checked;
  case TParentCheckState::csPartial:
    return Qt::PartiallyChecked;
  // Leaves the switch for the final return, so a value outside the three cases also comes out as
  // unchecked.
  case TParentCheckState::csUnchecked:
    break;
  }
  return Qt::Unchecked;
}

// A parent box over two children: the user checks or unchecks it; grayed only by its children.
QCheckBox* ParentBox(const QString& Caption, QWidget* Parent) {
  auto* box = new QCheckBox(Caption, Parent);
  // A tristate box steps through unchecked, partial and checked when clicked, so its own state
  // after a click says little. The parent handlers in Connect therefore ask the presenter instead
  // of taking the clicked value.
  box->setTristate(true);
  return box;
}

// The small pictures of the model tree: a reciprocating and a scroll compressor.
QIcon CompressorIcon(bool Scroll) {
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined pixels until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x2f, 0x5f, 0x8f), 1.4));
  if (Scroll) {
    painter.setBrush(QColor(0xe3, 0xee, 0xf7));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath spiral;
    spiral.moveTo(8, 8);
    // The radius grows with the angle: at step 40 the angle is 18 radians, almost three turns, and
    // the radius 5.6, which stays inside the circle of radius 6.5 around the same centre (8, 8).
    for (int i = 1; i <= 40; ++i) {
      const double angle = i * 0.45;
      const double radius = 0.14 * i;
      spiral.lineTo(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    }
    // With the brush still set, drawPath would fill the open spiral as if it were closed.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(spiral);
  } else {
    painter.setBrush(QColor(0xe3, 0xee, 0xf7));
    // The cylinder with a rod from its lower edge at 9.5 down to 14.5, and an ellipse around the
    // rod's lower end.
    painter.drawRect(QRectF(3.5, 1.5, 9, 8));
    painter.drawLine(QPointF(8, 9.5), QPointF(8, 14.5));
    painter.drawEllipse(QRectF(5.5, 11.5, 5, 3));
  }
  return QIcon(pixmap);
}

} // namespace

TFrameCompressorFilter::TFrameCompressorFilter(QWidget* Parent) : TFrameCompressorFilter(GetCCPerformanceDB(), Parent) {}

TFrameCompressorFilter::TFrameCompressorFilter(const TCCPerformanceDB& DB, QWidget* Parent)
    : TFrameCCSelectionFilter(Parent) {
  // Build must come first because Connect and Refresh use the boxes it creates. The calls stand in
  // this constructor because during the base constructor the overrides of this class are not yet
  // in effect.
  Build();
  FPresenter = std::make_unique<TCompressorFilterPresenter>(DB, FCBRefrigerant->Presenter(), FCBPowerCode->Presenter());
  ConnectCommon();
  Connect();
  Refresh();
}

// The callbacks are cleared while the frame is still whole, so the presenter cannot call into it
// as the members and then the base are destroyed.
TFrameCompressorFilter::~TFrameCompressorFilter() {
  FPresenter->OnViewChanged = nullptr;
  FPresenter->OnFilterChanged = nullptr;
  FPresenter->OnFocusApplications = nullptr;
}

void TFrameCompressorFilter::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(HeaderPanel(Tr("Select compressor:")));

  FGBApplication = new QGroupBox(Tr("Application:"), this);
  auto* applications = new QGridLayout(FGBApplication);
  FCBRefrigeration = ParentBox(Tr("Refrigeration"), FGBApplication);
  FCBRefrigerationLT = new QCheckBox(Tr("Low temperature, LT"), FGBApplication);
  FCBRefrigerationMT = new QCheckBox(Tr("Medium temperature, MT"), FGBApplication);
  FCBHeating = new QCheckBox(Tr("Heating"), FGBApplication);
  FCBAC = new QCheckBox(Tr("Air conditioning"), FGBApplication);
  // Column 0 serves as the indent: child boxes sit in column 1, at least 18 pixels in, while
  // parent boxes and those without children span both columns from the left edge.
  applications->setColumnMinimumWidth(0, 18);
  applications->addWidget(FCBRefrigeration, 0, 0, 1, 2);
  applications->addWidget(FCBRefrigerationLT, 1, 1);
  applications->addWidget(FCBRefrigerationMT, 2, 1);
  applications->addWidget(FCBHeating, 3, 0, 1, 2);
  applications->addWidget(FCBAC, 4, 0, 1, 2);
  applications->setColumnStretch(1, 1);
  layout->addWidget(FGBApplication);

  layout->addWidget(RefrigerantGroup());
  layout->addWidget(PowerSupplyGroup());

  FGBCompressorTypes = new QGroupBox(Tr("Compressor types:"), this);
  auto* types = new QGridLayout(FGBCompressorTypes);
  FCBRecip = ParentBox(Tr("Reciprocating"), FGBCompressorTypes);
  FCBRecipFix = new QCheckBox(Tr("Fixed speed"), FGBCompressorTypes);
  FCBRecipVar = new QCheckBox(Tr("Variable speed"), FGBCompressorTypes);
  FCBScroll = ParentBox(Tr("Scroll"), FGBCompressorTypes);
  FCBScrollFix = new QCheckBox(Tr("Fixed speed"), FGBCompressorTypes);
  FCBScrollVar = new QCheckBox(Tr("Variable speed"), FGBCompressorTypes);
  types->setColumnMinimumWidth(0, 18);
  types->addWidget(FCBRecip, 0, 0, 1, 2);
  types->addWidget(FCBRecipFix, 1, 1);
  types->addWidget(FCBRecipVar, 2, 1);
  types->addWidget(FCBScroll, 3, 0, 1, 2);
  types->addWidget(FCBScrollFix, 4, 1);
  types->addWidget(FCBScrollVar, 5, 1);
  types->setColumnStretch(1, 1);
  layout->addWidget(FGBCompressorTypes);

  FGBProductFilters = new QGroupBox(Tr("Product filters:"), this);
  auto* products = new QVBoxLayout(FGBProductFilters);
  products->addWidget(ModelRow());
  FCBManifold = new QCheckBox(Tr("Include manifold"), FGBProductFilters);
  products->addWidget(FCBManifold);
  // The box is a member this function does not create, so it is moved into the group here.
  FCBDiscontinued->setParent(FGBProductFilters);
  products->addWidget(FCBDiscontinued);
  layout->addWidget(FGBProductFilters);

  // The stretch factor of 1 gives the picture area the spare height, as the groups above have
  // none.
  layout->addWidget(PictureArea(), 1);
}

void TFrameCompressorFilter::Connect() {
  TCompressorFilterPresenter& p = *FPresenter;
  p.OnFocusApplications = [this] { InitFocus(); };
  // A click on a parent box checks its children unless both are checked already.
  connect(FCBRefrigeration, &QCheckBox::clicked, this,
          [this] { FPresenter->RefrigerationClicked(FPresenter->Refrigeration() != TParentCheckState::csChecked); });
  // The clicked signal comes from a user's click or click(), not from setChecked, so Refresh
  // cannot trigger these handlers. C is the box's new state.
  connect(FCBRefrigerationLT, &QCheckBox::clicked, this, [this](bool C) { FPresenter->RefrigerationLTClicked(C); });
  connect(FCBRefrigerationMT, &QCheckBox::clicked, this, [this](bool C) { FPresenter->RefrigerationMTClicked(C); });
  connect(FCBHeating, &QCheckBox::clicked, this, [this](bool C) { FPresenter->HeatingClicked(C); });
  connect(FCBAC, &QCheckBox::clicked, this, [this](bool C) { FPresenter->AirConditioningClicked(C); });
  // From csPartial or csUnchecked this passes true, from csChecked false, so a half-checked parent
  // is completed first and cleared by the next click.
  connect(FCBRecip, &QCheckBox::clicked, this,
          [this] { FPresenter->RecipClicked(FPresenter->Recip() != TParentCheckState::csChecked); });
  connect(FCBRecipFix, &QCheckBox::clicked, this, [this](bool C) { FPresenter->RecipFixClicked(C); });
  connect(FCBRecipVar, &QCheckBox::clicked, this, [this](bool C) { FPresenter->RecipVarClicked(C); });
  connect(FCBScroll, &QCheckBox::clicked, this,
          [this] { FPresenter->ScrollClicked(FPresenter->Scroll() != TParentCheckState::csChecked); });
  connect(FCBScrollFix, &QCheckBox::clicked, this, [this](bool C) { FPresenter->ScrollFixClicked(C); });
  connect(FCBScrollVar, &QCheckBox::clicked, this, [this](bool C) { FPresenter->ScrollVarClicked(C); });
  connect(FCBManifold, &QCheckBox::clicked, this, [this](bool C) { FPresenter->ManifoldClicked(C); });
}

void TFrameCompressorFilter::Refresh() {
  // Lets a call that arrives before the constructor has made the presenter pass without effect.
  if (!FPresenter)
    return;
  const TCompressorFilterPresenter& p = *FPresenter;
  // The blockers last until the function returns, so setting the boxes one after another tells no
  // listener about a half-updated state.
  const QSignalBlocker b1(FCBRefrigeration), b2(FCBRefrigerationLT), b3(FCBRefrigerationMT), b4(FCBHeating),
      b5(FCBAC), b6(FCBRecip), b7(FCBRecipFix), b8(FCBRecipVar), b9(FCBScroll), b10(FCBScrollFix),
      b11(FCBScrollVar), b12(FCBManifold);
  // Overwrites whatever mark Qt gave the tristate box on the click with the state the presenter
  // derived.
  FCBRefrigeration->setCheckState(ToQt(p.Refrigeration()));
  FCBRefrigerationLT->setChecked(p.RefrigerationLT());
  FCBRefrigerationMT->setChecked(p.RefrigerationMT());
  FCBHeating->setChecked(p.Heating());
  FCBAC->setChecked(p.AirConditioning());
  FCBRecip->setCheckState(ToQt(p.Recip()));
  FCBRecipFix->setChecked(p.RecipFix());
  FCBRecipVar->setChecked(p.RecipVar());
  FCBScroll->setCheckState(ToQt(p.Scroll()));
  FCBScrollFix->setChecked(p.ScrollFix());
  FCBScrollVar->setChecked(p.ScrollVar());
  FCBManifold->setChecked(p.Manifold());
  RefreshCommon();
}

QImage TFrameCompressorFilter::ProductPicture(int Index) const {
  // A negative index or a missing image module gives a null image.
  if (Index < 0 || !ImagesDataModuleExists())
    return QImage();
  return ImagesDataModule().BLCompressorCombinations.Picture(Index);
}

std::vector<QIcon> TFrameCompressorFilter::TreeIcons() const {
  // The icons are told apart only by position: 0 folder, 1 reciprocating, 2 scroll. Keep this
  // order.
  return {style()->standardIcon(QStyle::SP_DirIcon), CompressorIcon(false), CompressorIcon(true)};
}

void TFrameCompressorFilter::InitFocus() { FCBRefrigeration->setFocus(); }

} // namespace fp
