#include "ui/foundation/CSelectionFrame.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/UHeldUnits.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

TSelectionFrame::TSelectionFrame(QWidget* Parent) : QWidget(Parent) {}

TSelectionFrame::~TSelectionFrame() {
  FDeleting = true;
  // The children go while this still is a selection frame, not in the plain widget's destructor.
  const QList<QPointer<QWidget>> children = [this] {
    QList<QPointer<QWidget>> list;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      list.append(child);
    return list;
  }();
  for (const QPointer<QWidget>& child : children)
    delete child.data();
}

QPixmap TSelectionFrame::GetFrameImage() {
  if (width() <= 0 || height() <= 0)
    return {};
  const QPixmap painted = grab();
  QPixmap image(painted.size());
  image.setDevicePixelRatio(painted.devicePixelRatio());
  image.fill(palette().color(backgroundRole()));
  QPainter painter(&image);
  painter.drawPixmap(0, 0, painted);
  return image;
}

std::string TSelectionFrame::GetReportCaption() const {
  return FSelection != nullptr ? FSelection->SelectionName() : std::string();
}

void TSelectionFrame::DoConditionChanged() {
  if (OnConditionChanged)
    OnConditionChanged(this, FSelection);
}

bool TSelectionFrame::GetHasSelection() const { return true; }

void TSelectionFrame::RefreshUnits() { RefreshSelection(); }

void TSelectionFrame::UpdateVisibleReportItems() {}

void TSelectionFrame::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) { FSelection = ASelection; }

TKeptReportTicks::TKeptReportTicks(TFrostplannerSelection* Selection) : FSelection(Selection) {
  if (FSelection == nullptr)
    return;
  const TReportItemList& items = FSelection->ReportItems();
  FIncluded = items.Included;
  for (int i = 0; i < items.Count(); ++i)
    FTicks.emplace_back(items.Items(i).ReportItemCaption, items.Items(i).ReportItemIncluded);
}

TKeptReportTicks::~TKeptReportTicks() {
  if (FSelection == nullptr)
    return;
  TReportItemList& items = FSelection->ReportItems();
  items.Included = FIncluded;
  for (int i = 0; i < items.Count(); ++i) {
    TReportItem& item = items.Items(i);
    const auto before = std::find_if(FTicks.begin(), FTicks.end(),
                                     [&item](const auto& Tick) { return Tick.first == item.ReportItemCaption; });
    if (before != FTicks.end())
      item.ReportItemIncluded = before->second;
  }
}

namespace selectionframe {

TFrameSheet::TFrameSheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TFrameSheet::~TFrameSheet() { DropHeldFieldUnits(*this); }

void TFrameSheet::HoldFields() {
  // A screen not made yet is made in the units of then.
  if (!FBuild && ClientFrame != nullptr)
    HoldFieldUnits(*this);
}

bool TFrameSheet::FieldsHeld() const { return FieldUnitsHeld(*this); }

void TFrameSheet::ShowHeldFields() { ShowHeldFieldUnits(*this); }

QScrollArea* TFrameSheet::ScrollBox() {
  // A screen that needs more room than the window has scrolls as a whole; it never makes the
  // window grow past the screen.
  if (FScrollBox == nullptr || FScrollBox->widget() != nullptr) {
    FScrollBox = new TScrollBox(this);
    FScrollBox->setObjectName(QStringLiteral("SheetScrollBox"));
    layout()->addWidget(FScrollBox);
  }
  return FScrollBox;
}

QWidget* TFrameSheet::ClientParent() { return ScrollBox()->viewport(); }

void TFrameSheet::AlignClient(QWidget* Frame) {
  QScrollArea* box = ScrollBox();
  box->setWidget(Frame);
  // A screen made while the sheet is in view shows at once, not after the next event round.
  if (isVisible()) {
    box->show();
    Frame->show();
  }
}

QWidget* TFrameSheet::GetClientFrame() {
  // Whatever reads the screen reads its fields in the units of now, and may draw it: a tab out of
  // view leaves its page out of the window's updates, and a widget without updates draws nothing.
  ShowHeldFields();
  if (!updatesEnabled())
    setUpdatesEnabled(true);
  if (FBuild) {
    // Taken first: a builder that asks for the screen again does not build twice.
    const std::function<void()> build = std::move(FBuild);
    FBuild = nullptr;
    // Made again after it was given back: the items the screen makes anew keep the user's ticks.
    std::optional<TKeptReportTicks> ticks;
    if (std::exchange(FGivenBack, false))
      ticks.emplace(Selection);
    FOutdated = false;
    FUnitsChanged = false;
    build();
  }
  // A recalculation shows everything in the units of then as well.
  if (FOutdated || FUnitsChanged) {
    const bool recalculate = FOutdated;
    FOutdated = false;
    FUnitsChanged = false;
    // This recalculation tells what it finds itself.
    if (recalculate)
      FUntold.reset();
    if (auto* frame = qobject_cast<TSelectionFrame*>(ClientFrame.data())) {
      if (recalculate)
        frame->RefreshSelection();
      else
        frame->RefreshUnits();
    }
  }
  return ClientFrame;
}

void TFrameSheet::SetBuilder(std::function<void()> Build) {
  FBuilder = Build;
  FBuild = std::move(Build);
  FGivenBack = false;
  FOutdated = false;
  FUnitsChanged = false;
  // A sheet in view already had its show: it waits for no other and is made now (a copied
  // selection's tab comes to the front before its builder is known).
  if (isVisible())
    GetClientFrame();
}

bool TFrameSheet::MadeOutOfViewOnly() const { return !FShown && !FBuild && FBuilder && ClientFrame != nullptr; }

bool TFrameSheet::GiveBack() {
  if (!MadeOutOfViewOnly() || isVisible())
    return false;
  const QPointer<QWidget> frame = ClientFrame;
  if (auto* selectionFrame = qobject_cast<TSelectionFrame*>(frame.data()))
    selectionFrame->SetDeleting(true);
  DropHeldFieldUnits(*this);
  ClientFrame = nullptr;
  delete frame.data();
  FBuild = FBuilder;
  FOutdated = false;
  FUnitsChanged = false;
  FUntold.reset();
  FGivenBack = true;
  return true;
}

void TFrameSheet::MarkOutdated() {
  if (!FBuild)
    FOutdated = true;
}

void TFrameSheet::RecalculateOutOfView() {
  if (FOutdated)
    GetClientFrameOutOfView();
}

QWidget* TFrameSheet::GetClientFrameOutOfView() {
  if (isVisible())
    return GetClientFrame();
  TGatheredMessages gathered;
  // What an earlier pass out of view kept is still to be told with what this one adds, unless
  // this one recalculates: the recalculation tells what it finds itself.
  if (FUntold && !FOutdated) {
    const TGatheredMessage kept = std::move(*FUntold);
    FUntold.reset();
    UserInteraction().Notify(kept.Kind, kept.Title, kept.Text);
  }
  QWidget* frame = GetClientFrame();
  FUntold = gathered.Keep();
  return frame;
}

void TFrameSheet::MarkUnitsChanged() {
  if (!FBuild && !FOutdated)
    FUnitsChanged = true;
}

void TFrameSheet::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  FShown = true;
  if (FBuild || FOutdated || FUnitsChanged || FieldsHeld())
    GetClientFrame();
  if (FUntold) {
    const TGatheredMessage message = std::move(*FUntold);
    FUntold.reset();
    UserInteraction().Notify(message.Kind, message.Title, message.Text);
  }
}

} // namespace selectionframe

QWidget* FrameOfSelectionSheet(QWidget* Sheet) {
  auto* sheet = qobject_cast<selectionframe::TFrameSheet*>(Sheet);
  if (sheet == nullptr)
    throw std::bad_cast();
  return sheet->GetClientFrame();
}

} // namespace fp
