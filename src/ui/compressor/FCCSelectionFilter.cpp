/*
 * Builds the controls that both kinds of filter column share and stands between them and the
 * presenter, which holds the filter state. A click goes to the presenter; its OnViewChanged comes
 * back as Refresh and its OnFilterChanged as the filterChanged signal. Calls from outside also go
 * through the presenter, some of them followed by a redraw. The header, the groups, the model row
 * and the picture area have to be built before ConnectCommon and RefreshCommon run, since these
 * use the pointers set there.
 */
#include "ui/compressor/FCCSelectionFilter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "properties/UTranslate.h"
#include "ui/compressor/CTreeComboBox.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CheckCombo.h"
#include "ui/foundation/UQtText.h"

namespace fp {


// These four controls exist from the start, whereas the others stay null until their builder
// function runs. The presenter cannot be reached here: Presenter() is pure virtual and the
// variant's part of the object is not yet constructed, hence the separate ConnectCommon.
TFrameCCSelectionFilter::TFrameCCSelectionFilter(QWidget* Parent) : QWidget(Parent) {
  FCBRefrigerant = new TCheckedComboBox(this);
  FCBPowerCode = new TCheckedComboBox(this);
  FModelTree = new TTreeComboBox(this);
  FCBDiscontinued = new QCheckBox(Tr("Discontinued models"), this);
}

TFrameCCSelectionFilter::~TFrameCCSelectionFilter() = default;

QWidget* TFrameCCSelectionFilter::HeaderPanel(const QString& Caption) {
  FMinMaxPanel = new TMinMaxPanel(this);
  auto* layout = new QHBoxLayout(FMinMaxPanel);
  layout->setContentsMargins(4, 2, 24, 2);
  FLabel1 = new QLabel(Caption, FMinMaxPanel);
  QFont bold = FLabel1->font();
  bold.setBold(true);
  FLabel1->setFont(bold);
  FBtnReset = new QToolButton(FMinMaxPanel);
  FBtnReset->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  FBtnReset->setToolTip(Tr("Reset filters"));
  FBtnReset->setAutoRaise(true);
  layout->addWidget(FLabel1, 1);
  layout->addWidget(FBtnReset);
  return FMinMaxPanel;
}

// The combo was created as a child of the frame; adding it to the group's layout makes the group
// box its parent, so it is hidden and deleted with the group.
QGroupBox* TFrameCCSelectionFilter::RefrigerantGroup() {
  FGBRefrigerant = new QGroupBox(Tr("Refrigerant:"), this);
  auto* layout = new QVBoxLayout(FGBRefrigerant);
  layout->addWidget(FCBRefrigerant);
  return FGBRefrigerant;
}

QGroupBox* TFrameCCSelectionFilter::PowerSupplyGroup() {
  FGBPowerSupply = new QGroupBox(Tr("Power supply:"), this);
  auto* layout = new QVBoxLayout(FGBPowerSupply);
  auto* radios = new QHBoxLayout();
  FRB50 = new QRadioButton(Tr("50 Hz"), FGBPowerSupply);
  FRB60 = new QRadioButton(Tr("60 Hz"), FGBPowerSupply);
  FRBDC = new QRadioButton(Tr("DC"), FGBPowerSupply);
  // The three radio buttons share one parent and so exclude one another. This is just the starting
  // mark, until RefreshCommon shows the presenter's supply.
  FRB50->setChecked(true);
  radios->addWidget(FRB50);
  radios->addWidget(FRB60);
  radios->addWidget(FRBDC);
  radios->addStretch(1);
  layout->addLayout(radios);
  layout->addWidget(FCBPowerCode);
  FLblDualHint = new QLabel(Tr("*: for dual frequency voltage"), FGBPowerSupply);
  FLblDualHint->setWordWrap(true);
  layout->addWidget(FLblDualHint);
  return FGBPowerSupply;
}

QWidget* TFrameCCSelectionFilter::ModelRow() {
  auto* row = new QWidget(this);
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  FLblSelectModel = new QLabel(Tr("Select model:"), row);
  layout->addWidget(FLblSelectModel);
  auto* box = new QHBoxLayout();
  FClearModelBtn = new QToolButton(row);
  FClearModelBtn->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  FClearModelBtn->setAutoRaise(true);
  box->addWidget(FModelTree, 1);
  box->addWidget(FClearModelBtn);
  layout->addLayout(box);
  return row;
}

namespace {
// The product picture's least height, and the dropped model tree's (which is otherwise as tall as
// the picture: it opens over it).
constexpr int LeastPictureHeight = 60;
constexpr int LeastDropDownHeight = 120;
} // namespace

QScrollArea* TFrameCCSelectionFilter::PictureArea() {
  FPanelInfo = new QScrollArea(this);
  FPanelInfo->setFrameShape(QFrame::NoFrame);
  FPanelInfo->setWidgetResizable(true);
  FImageProduct = new QLabel(FPanelInfo);
  FImageProduct->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FPanelInfo->setWidget(FImageProduct);
  // The picture gives way first when the column is short, so that the filters above it stand
  // whole on a 1280 x 800 screen (the condensing units' column is the taller).
  FPanelInfo->setMinimumHeight(LeastPictureHeight);
  // The dropped tree is as tall as the picture panel below it.
  FPanelInfo->installEventFilter(this);
  return FPanelInfo;
}

// To be called once per frame: a second call would connect the signals again, and one click would
// reach the presenter twice. The buttons are wired by clicked, which setChecked does not emit, so
// showing the presenter's state does not come back as a choice. The checked combos report when
// their list closes, so several ticks in one opening arrive as one call.
void TFrameCCSelectionFilter::ConnectCommon() {
  TCCSelectionFilterPresenter& p = Presenter();
  p.OnViewChanged = [this] { Refresh(); };
  p.OnFilterChanged = [this] { emit filterChanged(); };
  FModelTree->SetIcons(TreeIcons());
  connect(FBtnReset, &QToolButton::clicked, this, [this] { Presenter().Reset(); });
  connect(FRB50, &QRadioButton::clicked, this, [this] { Presenter().PowerSupplyClicked(TPowerSupply::ps50Hz); });
  connect(FRB60, &QRadioButton::clicked, this, [this] { Presenter().PowerSupplyClicked(TPowerSupply::ps60Hz); });
  connect(FRBDC, &QRadioButton::clicked, this, [this] { Presenter().PowerSupplyClicked(TPowerSupply::psDC); });
  connect(FCBRefrigerant, &TCheckedComboBox::closedUp, this, [this] { Presenter().CheckedComboClosed(); });
  connect(FCBPowerCode, &TCheckedComboBox::closedUp, this, [this] { Presenter().CheckedComboClosed(); });
  connect(FCBDiscontinued, &QCheckBox::clicked, this, [this](bool Checked) { Presenter().DiscontinuedClicked(Checked); });
  connect(FClearModelBtn, &QToolButton::clicked, this, [this] { Presenter().ClearModel(); });
  connect(FModelTree, &TTreeComboBox::nodeSelected, this,
          [this](int Family, int Model) { Presenter().TreeNodeSelected(Family, Model); });
  // A chosen node arrives through nodeSelected above; here just a list closed without a choice is
  // passed on.
  connect(FModelTree, &TTreeComboBox::closedUp, this, [this](bool Selected) {
    if (!Selected)
      Presenter().TreeClosedWithoutSelection();
  });
}

// Qt ignores unchecking the marked button of an exclusive group, so the mark moves when the new
// button is checked. Going from 50 to 60 Hz, the first call changes nothing and the second marks
// FRB60 and clears FRB50. The picture label is used without a null test, so PictureArea must have
// run.
void TFrameCCSelectionFilter::RefreshCommon() {
  const TCCSelectionFilterPresenter& p = Presenter();
  const QSignalBlocker b1(FRB50), b2(FRB60), b3(FRBDC), b4(FCBDiscontinued);
  FRB50->setChecked(p.PowerSupply() == TPowerSupply::ps50Hz);
  FRB60->setChecked(p.PowerSupply() == TPowerSupply::ps60Hz);
  FRBDC->setChecked(p.PowerSupply() == TPowerSupply::psDC);
  FRBDC->setVisible(p.DCVisible());
  FCBDiscontinued->setChecked(p.Discontinued());
  FModelTree->SetSelection(p.SelectedFamily(), p.SelectedModel(), QString::fromStdString(p.TreeText()));
  // An index without a picture empties the label, so that the former product's picture does not
  // stay.
  const QImage picture = ProductPicture(p.PictureIndex());
  FImageProduct->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void TFrameCCSelectionFilter::ShowTree() {
  std::vector<TTreeComboFamily> families;
  for (const TModelTreeFamily& family : Presenter().ModelTree()) {
    // A family with pictures gets icon 0, whatever its models' indexes are: indexes 2 and 3 give
    // the family 0 and its children 2 and 3. A first index of -1 leaves the family without an
    // icon.
    TTreeComboFamily node{QString::fromStdString(family.Name), family.ImageIndexes.empty() ? -1 : 0, {}, {}};
    // The condensing-unit tree carries no pictures.
    if (family.ImageIndexes.empty() || family.ImageIndexes.front() < 0)
      node.IconIndex = -1;
    // ImageIndexes is read in step with Texts and must have an entry for each of them.
    for (std::size_t i = 0; i < family.Texts.size(); ++i) {
      node.Children.push_back(QString::fromStdString(family.Texts[i]));
      node.ChildIconIndexes.push_back(family.ImageIndexes[i]);
    }
    families.push_back(std::move(node));
  }
  FModelTree->SetTree(families);
}

void TFrameCCSelectionFilter::SetFilter(const TCCFilter& AFilter) {
  Presenter().SetFilter(AFilter);
  Refresh();
}

void TFrameCCSelectionFilter::GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti,
                                        bool& NewMulti, std::string& OldRNum, std::string& NewRNum) {
  Presenter().GetFilter(AFilter, SelectedRefrigerants, OldMulti, NewMulti, OldRNum, NewRNum);
}

// The order matters: the presenter builds the tree, ShowTree copies it into the combo, and Refresh
// comes last so that the selection is shown against the new nodes and not the old ones.
void TFrameCCSelectionFilter::FillCCProductsInTree(const TCCFilter& AFilter, const TValidModelsTree& ValidModelsTree) {
  Presenter().FillCCProductsInTree(AFilter, ValidModelsTree);
  ShowTree();
  Refresh();
}

void TFrameCCSelectionFilter::FillCCCodenumbers(const TCCFilter& AFilter, const TCodeNumberList& CodeNumbers) {
  Presenter().FillCCCodenumbers(AFilter, CodeNumbers);
  Refresh();
}

TCCComponent* TFrameCCSelectionFilter::GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                                            TCCSelectionMode SelectionMode) {
  return Presenter().GetSpecificComponent(TypeName, ModelName, SelectionMode);
}

// Nothing is redrawn here; the controls follow when the presenter calls OnViewChanged.
TFilterSelectionResult TFrameCCSelectionFilter::SetSpecificComponent(const std::string& TypeName,
                                                                     const std::string& ModelName) {
  return Presenter().SetSpecificComponent(TypeName, ModelName);
}

TFilterSelectionResult TFrameCCSelectionFilter::SetComponentFamily(const std::string& TypeName) {
  return Presenter().SetComponentFamily(TypeName);
}

// The panel is null until PictureArea has run. A panel 60 pixels high still gives a list of 120,
// one of 300 gives 300.
void TFrameCCSelectionFilter::UpdateDropDownHeight() {
  if (FPanelInfo != nullptr)
    FModelTree->SetDropDownHeight(std::max(FPanelInfo->height(), LeastDropDownHeight));
}

// The events are just observed: the base class's answer is returned, so the panel still handles
// its own resize and show.
bool TFrameCCSelectionFilter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FPanelInfo && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
    UpdateDropDownHeight();
  return QWidget::eventFilter(Watched, Event);
}

} // namespace fp
