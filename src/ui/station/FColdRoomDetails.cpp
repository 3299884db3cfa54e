/*
 * Shows a cold room's evaporator conditions, its load and its input figures, read-only, and
 * supplies the same figures to the report. InitFrame finds the room behind the selection;
 * ShowRoomGrids and UpdateOperatingConditions then fill the widgets. Both keep what they show in
 * FRoomTable, FLoadTable and FEvapLines, from which AddReportItems builds its bands. The
 * conditions panel may be lent to another page or deleted there, so only a guarded pointer to it
 * is kept.
 */
#include "ui/station/FColdRoomDetails.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "selections/CCommercialColdRoom.h"
#include "ui/station/UColdRoomDrawings.h"
#include "ui/station/URoomGridWidget.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


QLabel* BoldLabel(const std::string& Text, QWidget* Parent) {
  auto* label = new QLabel(Q(Text), Parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

} // namespace

TFrameColdRoomDetails::TFrameColdRoomDetails(QWidget* Parent) : TSelectionFrame(Parent) {
  auto* layout = new QHBoxLayout(this);

  FPanelLeft = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(FPanelLeft);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  FPanelLeftDetails = new QWidget(FPanelLeft);
  auto* detailsLayout = new QVBoxLayout(FPanelLeftDetails);
  detailsLayout->setContentsMargins(0, 0, 0, 0);

  FPanelEvaporatorCond = new QWidget(FPanelLeftDetails);
  FPanelEvaporatorCond->setObjectName("PanelEvaporatorCond");
  auto* condLayout = new QGridLayout(FPanelEvaporatorCond);
  FLblEvapCond = BoldLabel(fp::tr(EvapCondCaption), FPanelEvaporatorCond);
  condLayout->addWidget(FLblEvapCond, 0, 0, 1, 3);
  for (int i = 0; i < EvapConditionCount; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    FCaptions[idx] = new QLabel(FPanelEvaporatorCond);
    FValues[idx] = new QLabel(FPanelEvaporatorCond);
    FValues[idx]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FUnits[idx] = new QLabel(FPanelEvaporatorCond);
    condLayout->addWidget(FCaptions[idx], i + 1, 0);
    condLayout->addWidget(FValues[idx], i + 1, 1);
    condLayout->addWidget(FUnits[idx], i + 1, 2);
  }
  // The empty fourth column takes the spare width, so that caption, value and unit stay close
  // together.
  condLayout->setColumnStretch(3, 1);
  detailsLayout->addWidget(FPanelEvaporatorCond);
  // Place 0 is the top of the left column. TBorrowedControl::GiveBack allows for a panel that
  // returns by itself: after changing the parent it looks whether a layout already holds the
  // control.
  new TLayoutHome(FPanelEvaporatorCond, detailsLayout, 0);

  FLblLoadDetails = BoldLabel(fp::tr(LoadDetailsCaption), FPanelLeftDetails);
  detailsLayout->addWidget(FLblLoadDetails);
  FSGLoadDetails = NewRoomGrid(FPanelLeftDetails);
  detailsLayout->addWidget(FSGLoadDetails);
  detailsLayout->addStretch(1);
  leftLayout->addWidget(FPanelLeftDetails);
  layout->addWidget(FPanelLeft);

  FImageRoom = new QLabel(this);
  FImageRoom->setPixmap(ColdRoomDrawingPixmap(TColdRoomDrawing::crdColdRoom));
  FImageRoom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  layout->addWidget(FImageRoom, 1);

  FPanelRight = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(FPanelRight);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  FLblRoomDetails = BoldLabel(fp::tr(RoomDetailsCaption), FPanelRight);
  rightLayout->addWidget(FLblRoomDetails);
  FSGRoomDetails = NewRoomGrid(FPanelRight);
  rightLayout->addWidget(FSGRoomDetails, 1);
  layout->addWidget(FPanelRight);
}

void TFrameColdRoomDetails::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  auto* details = dynamic_cast<TRoomDetailsInfo*>(ASelection);
  // Cleared first, so that a selection of another kind, or details without a room, leaves no
  // earlier room on the page.
  FColdRoom = nullptr;
  if (details != nullptr && details->ColdRoom != nullptr) {
    // The details need the room's operating conditions before UpdateOperatingConditions below
    // calculates the lines from them.
    details->AssignOpCond(details->ColdRoom->OperatingConditions());
    FColdRoom = &details->ColdRoom->ColdRoom();
  }
  ShowRoomGrids();
  UpdateOperatingConditions();
}

void TFrameColdRoomDetails::RefreshUnits() {
  ShowRoomGrids();
  UpdateOperatingConditions();
}

void TFrameColdRoomDetails::ShowRoomGrids() {
  // Without a room the tables stay empty, which clears the grids on screen and the tables for the
  // report alike.
  FRoomTable.Cells = TGridCellTable();
  FLoadTable.Cells = TGridCellTable();
  if (FColdRoom != nullptr) {
    FRoomTable.Cells = RoomGridCells(RoomDetailsRows(*FColdRoom));
    FLoadTable.Cells = RoomGridCells(LoadDetailsRows(*FColdRoom));
  }
  FillRoomGrid(*FSGRoomDetails, FRoomTable.Cells);
  FillRoomGrid(*FSGLoadDetails, FLoadTable.Cells);
  // The load grid is fixed at its full size and shows all its rows. The room grid may scroll, so
  // its width and that of its panel include a scroll bar.
  FSGLoadDetails->setFixedSize(RoomGridWidth(*FSGLoadDetails), RoomGridHeight(*FSGLoadDetails));
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  FSGRoomDetails->setMinimumWidth(RoomGridWidth(*FSGRoomDetails) + scrollBar);
  FPanelRight->setFixedWidth(RoomGridWidth(*FSGRoomDetails) + scrollBar + 5);
}

void TFrameColdRoomDetails::UpdateOperatingConditions() {
  auto* details = dynamic_cast<TRoomDetailsInfo*>(Selection());
  if (details == nullptr || details->ColdRoom == nullptr || FColdRoom == nullptr) {
    FEvapLines = {};
  } else {
    // The lines are worked out before the panel is looked at, since the report needs them even
    // when the panel is gone.
    FEvapLines = EvaporatorConditionLines(*details->ColdRoom, details->OperatingConditions());
  }
  // The caption, value and unit labels are children of the panel and are held by plain pointers.
  // Once the panel is deleted they must not be touched.
  if (FPanelEvaporatorCond.isNull())
    return;
  for (std::size_t i = 0; i < FEvapLines.size(); ++i) {
    FCaptions[i]->setText(Q(fp::tr(EvapConditionCaptions[i])));
    FValues[i]->setText(Q(FEvapLines[i].Value));
    FUnits[i]->setText(Q(FEvapLines[i].Unit));
  }
}

void TFrameColdRoomDetails::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>&) {
  // Adding no bands tells the cold-room page to leave out this page's heading too.
  if (FColdRoom == nullptr)
    return;
  AddColdRoomDetailsBands(BandList, FEvapLines, FLoadTable, FRoomTable);
}

} // namespace fp
