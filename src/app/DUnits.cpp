#include "app/DUnits.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "properties/UTranslate.h"

namespace fp {

namespace {

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

} // namespace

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

  auto* right = new QVBoxLayout();
  auto* available = new QGroupBox(Q(fp::tr("Available unit sets:")), this);
  auto* availableLayout = new QVBoxLayout(available);
  availableLayout->addWidget(new QLabel(Q(fp::tr("Name unit set:")), available));
  EditUnitSetName = new QLineEdit(available);
  EditUnitSetName->setObjectName(QStringLiteral("EditUnitSetName"));
  availableLayout->addWidget(EditUnitSetName);
  BtnAddUnitSet = new QPushButton(Q(fp::tr("Add unit set")), available);
  BtnAddUnitSet->setObjectName(QStringLiteral("BtnAddUnitSet"));
  availableLayout->addWidget(BtnAddUnitSet);
  LBUnitSets = new QListWidget(available);
  LBUnitSets->setObjectName(QStringLiteral("LBUnitSets"));
  availableLayout->addWidget(LBUnitSets, 1);
  BtnRenameUnitSet = new QPushButton(Q(fp::tr("Rename unit set...")), available);
  BtnRenameUnitSet->setObjectName(QStringLiteral("BtnRenameUnitSet"));
  availableLayout->addWidget(BtnRenameUnitSet);
  BtnDeleteUnitSet = new QPushButton(Q(fp::tr("Delete unit set...")), available);
  BtnDeleteUnitSet->setObjectName(QStringLiteral("BtnDeleteUnitSet"));
  availableLayout->addWidget(BtnDeleteUnitSet);
  right->addWidget(available, 1);
  columns->addLayout(right);

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  OKBtn = new QPushButton(Q(fp::tr("OK")), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  bottom->addWidget(OKBtn);
  main->addLayout(bottom);

  connect(EditUnitSetName, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (!FInternalCall && FPresenter)
      FPresenter->SetNameText(Text.toStdString());
  });
  connect(BtnAddUnitSet, &QPushButton::clicked, this, [this] { FPresenter->AddClicked(); });
  connect(BtnRenameUnitSet, &QPushButton::clicked, this, [this] { FPresenter->RenameClicked(); });
  connect(BtnDeleteUnitSet, &QPushButton::clicked, this, [this] { FPresenter->DeleteClicked(); });
  connect(LBUnitSets, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (!FInternalCall && FPresenter)
      FPresenter->SetClicked(Row);
  });
  connect(OKBtn, &QPushButton::clicked, this, &TUnitsDlg::OKBtnClick);
}

TUnitsDlg::~TUnitsDlg() = default;

void TUnitsDlg::InitUnitSets(TUnitFamilies& UnitFamilies, TUnitConvSetList& UnitSets) {
  FPresenter = std::make_unique<TUnitsPresenter>(UnitFamilies, UnitSets);
  FPresenter->OnChanged = [this] { Refresh(); };
  FInternalCall = true;
  FPresenter->InitUnitSets();
  for (QComboBox* box : FUnitSelectors)
    delete box;
  FUnitSelectors.clear();
  const auto& rows = FPresenter->Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    auto* box = new QComboBox();
    box->setObjectName(QStringLiteral("UnitSelector_%1").arg(static_cast<int>(rows[row].Family)));
    for (const std::string& unit : rows[row].Units)
      box->addItem(Q(unit));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FRowsLayout->addRow(Q(rows[row].Caption), box);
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

void TUnitsDlg::Refresh() {
  if (!FPresenter)
    return;
  FInternalCall = true;
  setWindowTitle(Q(FPresenter->Caption()));
  for (std::size_t row = 0; row < FUnitSelectors.size(); ++row)
    FUnitSelectors[row]->setCurrentIndex(FPresenter->ShownUnit(row));
  const std::vector<std::string> names = FPresenter->SetNames();
  if (LBUnitSets->count() != static_cast<int>(names.size()))
    LBUnitSets->clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (static_cast<int>(i) < LBUnitSets->count())
      LBUnitSets->item(static_cast<int>(i))->setText(Q(names[i]));
    else
      LBUnitSets->addItem(Q(names[i]));
  }
  LBUnitSets->setCurrentRow(FPresenter->SelectedSet());
  if (EditUnitSetName->text().toStdString() != FPresenter->NameText())
    EditUnitSetName->setText(Q(FPresenter->NameText()));
  BtnAddUnitSet->setEnabled(FPresenter->AddEnabled());
  BtnRenameUnitSet->setEnabled(FPresenter->RenameEnabled());
  BtnDeleteUnitSet->setEnabled(FPresenter->DeleteEnabled());
  FInternalCall = false;
}

void TUnitsDlg::OKBtnClick() {
  if (FPresenter && !FPresenter->OKClicked())
    return;
  accept();
}

void TUnitsDlg::reject() {
  // Escape and the close box (which Qt routes here) apply like OK.
  OKBtnClick();
}

} // namespace fp
