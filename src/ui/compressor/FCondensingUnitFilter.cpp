/*
 * Builds the filter column for condensing units and ties its controls to a presenter that holds
 * the filter's state. Build() makes the widgets, the presenter is then given the presenters of the
 * checked boxes, and Connect() passes user actions on to it. Nothing here decides what a filter
 * means: clicks, closed lists and typed code numbers go to the presenter, and Refresh() writes the
 * presenter's state back into the controls. That way back must not look like user input, so
 * Refresh() blocks signals while it writes.
 */
#include "ui/compressor/FCondensingUnitFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "compressors/CCCPerformanceDB.h"
#include "properties/UCatalogueText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CheckCombo.h"
#include "ui/foundation/UQtText.h"

namespace fp {


TFrameCondensingUnitFilter::TFrameCondensingUnitFilter(QWidget* Parent)
    : TFrameCondensingUnitFilter(GetCCPerformanceDB(), Parent) {}

TFrameCondensingUnitFilter::TFrameCondensingUnitFilter(const TCCPerformanceDB& DB, QWidget* Parent)
    : TFrameCCSelectionFilter(Parent) {
  // The order matters. The presenter's arguments are read through box pointers that stay null
  // until Build() has made the boxes, Connect() sets a callback on the presenter, and Refresh()
  // can show something only once the presenter exists.
  Build();
  FPresenter = std::make_unique<TCondensingUnitFilterPresenter>(
      DB, FCBRefrigerant->Presenter(), FCBPowerCode->Presenter(), FCBRegions->Presenter(),
      FCBProductRange->Presenter(), FCBProductVersion->Presenter());
  ConnectCommon();
  Connect();
  Refresh();
}

TFrameCondensingUnitFilter::~TFrameCondensingUnitFilter() {
  // The focus callback captures this frame, so the presenter's callbacks are emptied before the
  // members and child widgets go. A late notice then finds no way into a frame that is half
  // destroyed.
  FPresenter->OnViewChanged = nullptr;
  FPresenter->OnFilterChanged = nullptr;
  FPresenter->OnFocusApplications = nullptr;
}

void TFrameCondensingUnitFilter::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(HeaderPanel(Tr("Select condensing unit:")));

  FGBApplication = new QGroupBox(Tr("Application:"), this);
  auto* applications = new QVBoxLayout(FGBApplication);
  FCBUniversal = new QCheckBox(Tr("Universal (LBP/MBP/HBP)"), FGBApplication);
  FCBLBP = new QCheckBox(Tr("Low back pressure (LBP)"), FGBApplication);
  FCBMBP = new QCheckBox(Tr("Medium back pressure (MBP)"), FGBApplication);
  applications->addWidget(FCBUniversal);
  applications->addWidget(FCBLBP);
  applications->addWidget(FCBMBP);
  layout->addWidget(FGBApplication);

  layout->addWidget(RefrigerantGroup());
  layout->addWidget(PowerSupplyGroup());

  FGBProductFilters = new QGroupBox(Tr("Product filters:"), this);
  auto* products = new QVBoxLayout(FGBProductFilters);
  products->addWidget(ModelRow());
  FLblProductRange = new QLabel(Tr("Product range:"), FGBProductFilters);
  FCBProductRange = new TCheckedComboBox(FGBProductFilters);
  // The series are the catalogue's words, which the filter compares; the box shows them as the
  // series column of the grid does.
  FCBProductRange->Presenter().ItemCaption = [](const std::string& Range) { return CatalogueText(Range); };
  FLblProductVersion = new QLabel(Tr("Product version:"), FGBProductFilters);
  FCBProductVersion = new TCheckedComboBox(FGBProductFilters);
  FLblCodeNumber = new QLabel(Tr("Code number:"), FGBProductFilters);
  FCBCodeNumber = new QComboBox(FGBProductFilters);
  FCBCodeNumber->setEditable(true);
  FCBCodeNumber->setInsertPolicy(QComboBox::NoInsert);
  // A completed text would pick a unit at the first typed letter: the code number is typed whole.
  FCBCodeNumber->setCompleter(nullptr);
  // The box takes its width from the eight characters set below, not from its longest entry, so a
  // long code number cannot widen the column.
  FCBCodeNumber->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FCBCodeNumber->setMinimumContentsLength(8);
  FBtnClearCodeNum = new QToolButton(FGBProductFilters);
  FBtnClearCodeNum->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  FBtnClearCodeNum->setAutoRaise(true);
  products->addWidget(FLblProductRange);
  products->addWidget(FCBProductRange);
  products->addWidget(FLblProductVersion);
  products->addWidget(FCBProductVersion);
  products->addWidget(FLblCodeNumber);
  auto* code = new QHBoxLayout();
  code->addWidget(FCBCodeNumber, 1);
  code->addWidget(FBtnClearCodeNum);
  products->addLayout(code);
  // This check box is not made in this method; it is moved into the product group, so that it sits
  // with and belongs to the filters around it.
  FCBDiscontinued->setParent(FGBProductFilters);
  products->addWidget(FCBDiscontinued);
  layout->addWidget(FGBProductFilters);

  FGBCountry = new QGroupBox(Tr("Region"), this);
  auto* country = new QVBoxLayout(FGBCountry);
  FCBRegions = new TCheckedComboBox(FGBCountry);
  // The regions are the table's names, which the filter keeps; the box shows them in the user's
  // language, as the cold-room wizard does.
  FCBRegions->Presenter().ItemCaption = [](const std::string& Region) { return fp::tr(Region); };
  country->addWidget(FCBRegions);
  layout->addWidget(FGBCountry);

  // The picture is the only entry with a stretch factor, so it takes the spare height and the
  // groups above stay compact.
  layout->addWidget(PictureArea(), 1);
}

void TFrameCondensingUnitFilter::Connect() {
  FPresenter->OnFocusApplications = [this] { InitFocus(); };
  // clicked is used and not toggled: setChecked() in Refresh() does not emit it, so only a user's
  // click reaches the presenter.
  connect(FCBUniversal, &QCheckBox::clicked, this, [this](bool C) { FPresenter->UniversalClicked(C); });
  connect(FCBLBP, &QCheckBox::clicked, this, [this](bool C) { FPresenter->LBPClicked(C); });
  connect(FCBMBP, &QCheckBox::clicked, this, [this](bool C) { FPresenter->MBPClicked(C); });
  connect(FCBRegions, &TCheckedComboBox::closedUp, this, [this] { FPresenter->CheckedComboClosed(); });
  connect(FCBProductRange, &TCheckedComboBox::closedUp, this, [this] { FPresenter->ProductRangeClosed(); });
  connect(FCBProductVersion, &TCheckedComboBox::closedUp, this, [this] { FPresenter->ProductVersionClosed(); });
  connect(FCBCodeNumber, &QComboBox::editTextChanged, this,
          [this](const QString& Text) { FPresenter->CodeNumberTextChanged(Text.toStdString()); });
  // Picking the entry that is already shown changes no text and so sends no editTextChanged;
  // textActivated reports that pick too. Picking another entry may report the same text twice.
  connect(FCBCodeNumber, &QComboBox::textActivated, this,
          [this](const QString& Text) { FPresenter->CodeNumberTextChanged(Text.toStdString()); });
  connect(FBtnClearCodeNum, &QToolButton::clicked, this, [this] { FPresenter->ClearCodeNumber(); });
}

void TFrameCondensingUnitFilter::Refresh() {
  // The presenter is made only after Build(), so a refresh that comes earlier has nothing to show.
  if (!FPresenter)
    return;
  const TCondensingUnitFilterPresenter& p = *FPresenter;
  const QSignalBlocker b1(FCBUniversal), b2(FCBLBP), b3(FCBMBP), b4(FCBCodeNumber);
  FCBUniversal->setChecked(p.Universal());
  FCBLBP->setChecked(p.LBP());
  FCBMBP->setChecked(p.MBP());
  // The list is rebuilt only if its count or one of its texts differs, which leaves an unchanged
  // list, and the text being typed, alone.
  bool same = FCBCodeNumber->count() == static_cast<int>(p.CodeNumberItems().size());
  for (int i = 0; same && i < FCBCodeNumber->count(); ++i)
    same = FCBCodeNumber->itemText(i).toStdString() == p.CodeNumberItems()[static_cast<std::size_t>(i)];
  if (!same) {
    FCBCodeNumber->clear();
    for (const std::string& item : p.CodeNumberItems())
      FCBCodeNumber->addItem(QString::fromStdString(item));
  }
  // This must follow the filling. The first item added to an empty box becomes current and puts
  // its text in the edit field: with items A and B and an empty presenter text, the field would
  // read A until it is set back here.
  const QString text = QString::fromStdString(p.CodeNumberText());
  // Setting the same text again would move the text cursor to the end while the user types in the
  // middle, so equal text is left untouched.
  if (FCBCodeNumber->currentText() != text)
    FCBCodeNumber->setEditText(text);
  RefreshCommon();
}

// Gives a null image for a negative index, which stands for no picture, and while the images
// module does not exist; the module is asked for only after that test.
QImage TFrameCondensingUnitFilter::ProductPicture(int Index) const {
  if (Index < 0 || !ImagesDataModuleExists())
    return QImage();
  return ImagesDataModule().BLCUProducts.Picture(Index);
}

void TFrameCondensingUnitFilter::InitFocus() { FCBUniversal->setFocus(); }

} // namespace fp
