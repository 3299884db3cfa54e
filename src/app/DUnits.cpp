/*
 * Shows one drop-down list of units for each row of the presenter, beside the panel with the list
 * of unit sets. InitUnitSets creates the presenter and the rows and has to run before the dialog
 * is of use. From then on a choice in a list goes to the presenter, whose OnChanged calls Refresh
 * to bring the presenter's state back into the controls. FInternalCall separates the two
 * directions: while it is set, a changed list is not reported to the presenter.
 */
#include "app/DUnits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/CSetListPanel.h"
#include "app/UDialogParts.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UQtText.h"

namespace fp {


TUnitsDlg::TUnitsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("UnitsDlg"));
  setWindowTitle(Q(fp::tr("Units")));
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout();
  main->addLayout(columns, 1);

  auto* selected = new QGroupBox(Q(fp::tr("Selected units:")), this);
  auto* selectedLayout = new QVBoxLayout(selected);
  auto* scroll = new QScrollArea(selected);
  scroll->setObjectName(QStringLiteral("SBUnits"));
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget(scroll);
  FRowsLayout = new QFormLayout(rows);
  FRowsLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  FRowsLayout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  scroll->setWidget(rows);
  selectedLayout->addWidget(scroll);
  columns->addWidget(selected, 1);

  GBAvailableUnitSets = new TSetListPanel({Q(fp::tr("Available unit sets:")), Q(fp::tr("Name unit set:")),
                                           Q(fp::tr("Add unit set")), Q(fp::tr("Rename unit set...")),
                                           Q(fp::tr("Delete unit set...")), QStringLiteral("UnitSet"),
                                           QStringLiteral("LBUnitSets")},
                                          this);
  // These pointers are shortcuts to widgets that the panel made; they are valid as long as the
  // panel is.
  EditUnitSetName = GBAvailableUnitSets->EditName;
  BtnAddUnitSet = GBAvailableUnitSets->BtnAdd;
  LBUnitSets = GBAvailableUnitSets->List;
  BtnRenameUnitSet = GBAvailableUnitSets->BtnRename;
  BtnDeleteUnitSet = GBAvailableUnitSets->BtnDelete;
  columns->addWidget(GBAvailableUnitSets);

  OKBtn = AddOKButtonRow(*main, *this);

  connect(OKBtn, &QPushButton::clicked, this, &TUnitsDlg::OKBtnClick);
}

TUnitsDlg::~TUnitsDlg() {
  // The controls go after the presenter: nothing they say reaches it any more.
  FInternalCall = true;
  GBAvailableUnitSets->SetPresenter(nullptr);
}

void TUnitsDlg::InitUnitSets(TUnitFamilies& UnitFamilies, TUnitConvSetList& UnitSets) {
  FPresenter = std::make_unique<TUnitsPresenter>(UnitFamilies, UnitSets);
  FPresenter->OnChanged = [this] { Refresh(); };
  GBAvailableUnitSets->SetPresenter(FPresenter.get());
  FInternalCall = true;
  FPresenter->InitUnitSets();
  // Removing a row deletes its label and its list, so the pointers in FUnitSelectors are dropped
  // right after it. This lets the dialog be bound a second time without doubling its rows.
  while (FRowsLayout->rowCount() > 0)
    FRowsLayout->removeRow(0);
  FUnitSelectors.clear();
  const auto& rows = FPresenter->Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    auto* box = new QComboBox();
    box->setObjectName(QStringLiteral("UnitSelector_%1").arg(static_cast<int>(rows[row].Family)));
    for (const std::string& unit : rows[row].Units)
      box->addItem(Q(unit));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FRowsLayout->addRow(Q(rows[row].Caption), box);
    // The connection follows the filling of the list, because the first addItem already changes
    // the current index from -1 to 0. The captured row is the index in the presenter's rows and in
    // FUnitSelectors alike, so both must keep the same order.
    connect(box, &QComboBox::currentIndexChanged, this, [this, row](int Index) {
      if (!FInternalCall)
        FPresenter->SetShownUnit(row, Index);
    });
    FUnitSelectors.push_back(box);
  }
  FInternalCall = false;
  // The whole width of the rows without a horizontal scroll bar, and a good part of their height.
  auto* scroll = findChild<QScrollArea*>(QStringLiteral("SBUnits"));
  const QSize rowsSize = scroll->widget()->sizeHint();
  scroll->setMinimumWidth(rowsSize.width() + scroll->verticalScrollBar()->sizeHint().width() + 4);
  scroll->setMinimumHeight(std::min(rowsSize.height(), 22 * fontMetrics().height()));
  Refresh();
}

// Setting a list's index emits the same signal as a choice by the user. The flag keeps the shown
// values from being written back while only some of the rows are up to date.
void TUnitsDlg::Refresh() {
  if (!FPresenter)
    return;
  FInternalCall = true;
  setWindowTitle(Q(FPresenter->Caption()));
  for (std::size_t row = 0; row < FUnitSelectors.size(); ++row)
    FUnitSelectors[row]->setCurrentIndex(FPresenter->ShownUnit(row));
  GBAvailableUnitSets->Refresh();
  FInternalCall = false;
}

void TUnitsDlg::OKBtnClick() {
  // A refusal by the presenter keeps the dialog open; a dialog that was not yet bound to unit sets
  // just closes.
  if (FPresenter && !FPresenter->OKClicked())
    return;
  accept();
}

void TUnitsDlg::reject() {
  // Escape and the close box (which Qt routes here) apply like OK.
  OKBtnClick();
}

} // namespace fp
