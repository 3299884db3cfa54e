/*
 * Builds the cell table that presents one valve station and answers questions about it: balloons,
 * editability and column widths. UpdateModules stores the elements, the house and code setters
 * prepare the module positions, and SetLineEndHeaders gives the end captions; FillGrid then reads
 * all of these and rebuilds the cells, so it has to run after them. Element k of FModules belongs
 * to column k + 1 throughout. Elements are borrowed pointers and must stay alive until
 * UpdateModules replaces them. An edit leaves only through OnGridPropertyChanged, so a changed
 * value appears once the owner has applied it and filled the grid again.
 */
#include "ui/line/UQVZResultsGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CQVZValve.h"
#include "equations/CTypeCode.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/UUserInteraction.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"
#include "ui/foundation/UNumericInputLogic.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {


std::string ShowSI(TNumericValueHandler& Converter, double SI) {
  if (!IsDefined(SI))
    return "-";
  // A defined value can still yield an empty text, which is also shown as "-".
  std::string text = Converter.SIValueToText(SI);
  return text.empty() ? std::string("-") : text;
}

// The result icon a getter's text stands for (0 when it is no whole number).
int IconOf(const std::string& Text) {
  int value = 0;
  const std::string trimmed = Trim(Text);
  // The number must use up the whole trimmed text: " 2 " gives 2, while "2 x", an empty text or an
  // overflowing number gives 0.
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return error == std::errc() && end == trimmed.data() + trimmed.size() ? value : 0;
}

} // namespace

TQVZButtonLayout LayoutModuleButtons(int Gap) {
  TQVZButtonLayout layout;
  layout.BtnDX = std::max(Gap, static_cast<int>(TQVZButtonLayout::DesignGap));
  layout.ColumnWidth = layout.BtnDX + TQVZButtonLayout::ButtonWidth;
  layout.YC = TQVZButtonLayout::StripHeight / 2;
  // Centres the two staggered rows in the strip: (91 - 57 - 28) / 2 = 3, so the upper row starts
  // at 3 and the lower at 31, ending at 88 with 3 left below.
  const int top = (TQVZButtonLayout::StripHeight - TQVZButtonLayout::ButtonHeight - TQVZButtonLayout::RowOffset) / 2;
  // Index i is position i + 1, so even i means an odd position in the upper row. With the default
  // gap of 20 a column is 96 wide, and the buttons start at x = 106, 202 and so on up to 586.
  for (int i = 0; i < 6; ++i)
    layout.Buttons[static_cast<std::size_t>(i)] =
        QRect(layout.ColumnWidth + layout.BtnDX / 2 + i * layout.ColumnWidth,
              i % 2 == 0 ? top : top + TQVZButtonLayout::RowOffset, TQVZButtonLayout::ButtonWidth,
              TQVZButtonLayout::ButtonHeight);
  return layout;
}

TQVZResultsGrid::TQVZResultsGrid(TColumnHandlerList& Columns) : FColumns(Columns), FLayout(LayoutModuleButtons()) {
  for (int pos = 1; pos <= 6; ++pos) {
    auto handler = std::make_unique<TQVZModuleHandler>(pos);
    // The callbacks are looked up when the event fires, so the owner may assign or replace them
    // after construction. The handlers keep this grid's address, which is why the grid must not be
    // copied.
    handler->SetOnButtonClick([this](TQVZModuleHandler& Sender) {
      if (OnModuleClick)
        OnModuleClick(Sender);
    });
    handler->SetOnValidateCategory([this](TQVZModuleHandler& Sender, int Idx, TQVZModuleCategory ACat, bool& IsValid) {
      if (OnValidateModule)
        OnValidateModule(Sender, Idx, ACat, IsValid);
    });
    FButtonModules[static_cast<std::size_t>(pos - 1)] = std::move(handler);
  }
}

TQVZResultsGrid::~TQVZResultsGrid() = default;

TQVZModuleHandler& TQVZResultsGrid::ButtonModule(int Index) const {
  // Positions count from 1 while the array counts from 0; the check also covers the inline
  // accessors in the header, which all go through here.
  if (Index < MinModuleIndex || Index > MaxModuleIndex)
    throw EListError("Valve-station module position out of range: " + std::to_string(Index));
  return *FButtonModules[static_cast<std::size_t>(Index - 1)];
}

// ---- the station ----

void TQVZResultsGrid::UpdateModules(const TACSelectionLine& ASelectionLine) {
  FModules.clear();
  // An item that is not a line component is kept as a null entry. Dropping it would shift later
  // elements into the wrong columns.
  for (int i = 0; i < ASelectionLine.Count(); ++i)
    FModules.push_back(dynamic_cast<TLineComponent*>(ASelectionLine.Selected(i)));
}

void TQVZResultsGrid::UpdateModules(const TQVZValve& AValve) {
  FModules.clear();
  // These point at the elements inside the valve's own line, so AValve must outlive their use
  // here.
  for (int i = 0; i < AValve.Line().Count(); ++i)
    FModules.push_back(&AValve.Line()[i]);
}

void TQVZResultsGrid::UpdateHouse(int Index, const TQVZDBHouse& AHouse, TLineType LineType) {
  ButtonModule(Index).UpdateHouse(AHouse, LineType, true);
}

void TQVZResultsGrid::UpdateHouseAndCode(int Index, const TQVZDBHouse& AHouse, bool IsExpansion,
                                         const TTypeCode& ATypeCode, TLineType LineType) {
  TQVZModuleHandler& handler = ButtonModule(Index);
  // The house is set first, then the module that the type code names for this position. Both calls
  // pass false as their last argument, where the single-step setters pass true.
  handler.UpdateHouse(AHouse, LineType, false);
  handler.SetSelectedModuleCode(ATypeCode.GetModuleCode(Index), IsExpansion, LineType, false);
}

bool TQVZResultsGrid::SetSelectedModuleCode(int Index, TModuleCode Value, TLineType LineType, bool IsExpansion) {
  return ButtonModule(Index).SetSelectedModuleCode(Value, IsExpansion, LineType, true);
}

bool TQVZResultsGrid::SetSelectedModuleCategory(int Index, TQVZModuleCategory ACategory, TLineType LineType,
                                                TModuleCode AModuleCode) {
  return ButtonModule(Index).SetSelectedModuleCategory(ACategory, AModuleCode, LineType, true);
}

void TQVZResultsGrid::DisableButtons() {
  // Nothing in this class clears the flag again; SetEnabledMenu is a separate setting.
  for (const auto& handler : FButtonModules)
    handler->SetDisableMenu(true);
}

void TQVZResultsGrid::SetLineEndHeaders(std::string Left, std::string Right) {
  FLeftHeader = std::move(Left);
  FRightHeader = std::move(Right);
}

// ---- filling ----

void TQVZResultsGrid::FillGrid(const TQVZDBHouse& AHouse, bool HasExpansionValve, const TACSelectionLine* ALine,
                               bool ShowLineTotal, TLineType ALineType, TSystemType SystemType, double DTsat,
                               double DPbar) {
  FLineType = ALineType;
  FNumPorts = AHouse.NumPorts();
  // A single-item line gets no total of its own. ALine is dereferenced further down only when this
  // flag is true, so the null test here covers those uses as well.
  FShowLineTotal = ShowLineTotal && ALine != nullptr && ALine->Count() >= 2;
  // With 6 ports: captions in column 0, house in at 1, modules at 2 to 7, house out at 8 and the
  // station total at 9, which makes 10 columns; the line total adds column 10.
  FColumnCount = FNumPorts + (FShowLineTotal ? 5 : 4);

  std::vector<const TLineComponent*> elements(FModules.begin(), FModules.end());
  // This must come before the cells are sized, because the number of result items decides the
  // number of rows.
  FColumns.SetupSelectionGridItemsQVZ(FItemsInGrid, elements, HasExpansionValve, SystemType);
  FCells.assign(static_cast<std::size_t>(FixedRows + FItemsInGrid.Count()),
                std::vector<TQVZCell>(static_cast<std::size_t>(FColumnCount)));

  // Headers.
  const auto centred = [](std::string Text) { return TQVZCell{std::move(Text), TQVZCellAlign::caCentre}; };
  At(0, 0) = centred(FLeftHeader);
  At(1, 0) = centred(tr("House in"));
  // Position 1 goes to column 2, since column 1 is the house inlet. The MaxModuleIndex bound keeps
  // ButtonModule from throwing for a house with more ports than there are handlers.
  for (int pos = 1; pos <= FNumPorts && pos <= MaxModuleIndex; ++pos) {
    const TQVZModuleHandler& handler = ButtonModule(pos);
    if (const TQVZDBModule* module = handler.SelectedModule()) {
      At(pos + 1, 0) = centred(module->ProductID());
      At(pos + 1, 1) = centred(ModuleCategoryShortName(handler.SelectedCategory()));
    }
  }
  At(FNumPorts + 2, 0) = centred(tr("House out"));
  At(TotalColumn(), 0) = centred(FRightHeader);
  At(TotalColumn(), DistributionRow) = {FShowLineTotal ? tr("QVZ Total") : tr("Total"), TQVZCellAlign::caRight};
  if (FShowLineTotal)
    At(LineTotalColumn(), DistributionRow) = {tr("Line total"), TQVZCellAlign::caRight};

  // Row captions.
  At(0, DistributionRow).Text = tr("DP distribution") + ":";
  for (int i = 0; i < FItemsInGrid.Count(); ++i)
    At(0, FixedRows + i).Text = FItemsInGrid[i].Name() + ":";

  // The elements under their positions.
  const int lastElementColumn = FNumPorts + 2;
  // Runs after the headers, because those assignments replace whole cells and would wipe the red
  // mark FillElementColumn sets on them. Elements beyond the house outlet are left out so that
  // they cannot overwrite the totals, and a null element leaves its column without results.
  for (std::size_t k = 0; k < FModules.size(); ++k) {
    const int col = static_cast<int>(k) + 1;
    if (col > lastElementColumn)
      break;
    if (FModules[k] != nullptr)
      FillElementColumn(col, *FModules[k], DPbar);
  }

  // The station's totals in the rows of the pressure drop and the saturation-temperature drop,
  // the sixth and fifth rows from the bottom.
  const int dpRow = RowCount() - 6;
  const int dtRow = RowCount() - 5;
  // The first test needs at least 9 rows, that is 6 result items; with fewer, the counted-back
  // rows would land in the headers.
  if (dpRow >= FixedRows && StandardConvertersExist()) {
    TStandardConverters& conv = GetStandardConverters();
    // The converter expects SI, so the drop in bar is scaled to Pa first; DTsat is already in K.
    At(TotalColumn(), dpRow) = {ShowSI(conv.DP(), DPbar * PaPerBar), TQVZCellAlign::caRight};
    At(TotalColumn(), dtRow) = {ShowSI(conv.DT(), DTsat), TQVZCellAlign::caRight};
    if (FShowLineTotal) {
      At(LineTotalColumn(), dpRow) = {ShowSI(conv.DP(), ALine->Line().DP_line() * PaPerBar), TQVZCellAlign::caRight};
      At(LineTotalColumn(), dtRow) = {ShowSI(conv.DT(), ALine->Line().DTsat_line()), TQVZCellAlign::caRight};
    }
  }
}

void TQVZResultsGrid::FillElementColumn(int Col, TLineComponent& Element, double DPbar) {
  const int last = RowCount() - 1;
  bool red = false;
  // An element with errors shows no results: its share reads "0" without a bar, its values read
  // "-", and the icon is fixed at 2 instead of being read from the last item.
  if (!Element.ErrValue().Empty()) {
    At(Col, DistributionRow) = {"0", TQVZCellAlign::caRight};
    for (int row = FixedRows; row < last; ++row)
      At(Col, row) = {"-", TQVZCellAlign::caRight};
    At(Col, last).Icon = 2;
    red = true;
  } else {
    // The bar is this element's percentage of the station's drop: 0.2 bar out of 0.5 bar gives 40.
    // The qualified PressureDrop call takes the TLineComponent version even where a derived
    // element overrides it.
    TQVZCell& bar = At(Col, DistributionRow);
    bar.HasBar = true;
    // A station without a drop has no shares to show.
    bar.BarValue = DPbar != 0.0 && IsDefined(DPbar) ? Element.TLineComponent::PressureDrop() / DPbar * 100.0 : 0.0;
    // The loop stops one short because the last item supplies the icon number handled below, not a
    // text to show.
    for (int i = 0; i + 1 < FItemsInGrid.Count(); ++i)
      At(Col, FixedRows + i) = {FItemsInGrid[i].GetValue(Element, FLineType), TQVZCellAlign::caRight};
    if (last >= FixedRows) {
      const int icon = IconOf(FItemsInGrid[FItemsInGrid.Count() - 1].GetValue(Element, FLineType));
      // Clearing the cell drops any text, leaving just the icon. A result of 0 is stored as 0,
      // which differs from the -1 of an untouched cell, and does not turn the column red.
      At(Col, last) = {};
      At(Col, last).Icon = icon;
      red = icon > 0;
    }
  }
  // Covers the header rows too, so the module's name and category change colour with its results.
  for (int row = 0; row < RowCount(); ++row)
    At(Col, row).Red = red;
}

// ---- what is shown ----

const TQVZCell& TQVZResultsGrid::Cell(int Col, int Row) const {
  if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= FColumnCount)
    throw EListError("Grid cell out of range: " + std::to_string(Col) + ", " + std::to_string(Row));
  return FCells[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)];
}

TLineComponent* TQVZResultsGrid::ElementOfColumn(int Col) const {
  // Column 3 maps to element 2. A column the house provides but the station has no element for
  // answers null, as does a null entry.
  const int k = Col - 1;
  if (!IsElementColumn(Col) || k >= static_cast<int>(FModules.size()))
    return nullptr;
  return FModules[static_cast<std::size_t>(k)];
}

void TQVZResultsGrid::GetItemInGridValue(int ItemIdx, TLineComponent& SelComp, std::string& UnitStr,
                                         std::string& ValStr, std::string& HeadStr, TLineType LineType) const {
  // ItemIdx counts result items from 0, so it is the grid row minus FixedRows.
  const TSelectionGridItem& item = FItemsInGrid[ItemIdx];
  HeadStr = item.OnlyLongName();
  ValStr = item.GetValue(SelComp, LineType);
  UnitStr = item.OnlyUnit();
}

TQVZBalloon TQVZResultsGrid::CellBalloon(int Col, int Row) const {
  const int last = RowCount() - 1;
  // Column 0 of the icon row is excluded here and gets the caption balloon below instead.
  if (Row == last && Row >= FixedRows && Col >= 1 && Col < TotalColumn()) {
    const TLineComponent* element = ElementOfColumn(Col);
    if (element == nullptr)
      return {};
    // Warnings are looked at first, so an element with both a warning and an error tells its first
    // warning.
    if (!element->WarnValue().Empty()) {
      const TWarnErrorValue& first = element->WarnValue()[0];
      // The velocity is told at the house's inlet size.
      const bool velocity = first.Code == TQVZValve::WarnVelocityTooHigh && !FModules.empty() && FModules[0] != nullptr;
      return {tr("Warning"), velocity ? OutletVelocityWarningToString(*FModules[0], first) : WarningToString(first), true};
    }
    // A red column without a word would leave the engineer guessing: the first error is told too.
    if (!element->ErrValue().Empty())
      return {tr("Error"), ErrorToString(element->ErrValue()[0]), true};
    return {};
  }
  if (Col == 0 && Row >= FixedRows && Row <= last) {
    const TSelectionGridItem& item = FItemsInGrid[Row - FixedRows];
    return {item.Name(), item.Hint(), false};
  }
  return {};
}

// ---- editing ----

bool TQVZResultsGrid::IsEditable(int Col, int Row) const {
  // The column has to lie within both the stored elements and the current house, as either can be
  // the shorter one.
  if (FHideEdit || FModules.empty() || Col < 1 || Col > static_cast<int>(FModules.size()) || !IsElementColumn(Col))
    return false;
  if (Row < FixedRows || Row >= RowCount())
    return false;
  TLineComponent* element = ElementOfColumn(Col);
  // The setter is asked per element, so one row can be editable in one column and fixed in
  // another.
  return element != nullptr && FItemsInGrid[Row - FixedRows].HasSetter(*element);
}

TQVZEditRange TQVZResultsGrid::EditRange(int Col) const {
  TQVZEditRange range;
  // H_min is a fraction: 0.1 becomes a minimum of 10 percent. Other elements, and a column without
  // one, keep 0 to 100. The clamp keeps Min from exceeding Max, which std::clamp in EditCell
  // relies on.
  if (const auto* valve = dynamic_cast<const TDirectOperatedControlValve*>(ElementOfColumn(Col)))
    range.Min = std::clamp(valve->H_min() * 100.0, 0.0, 100.0);
  return range;
}

bool TQVZResultsGrid::EditCell(int Col, int Row, const std::string& Text, const std::string& Typed) {
  if (!IsEditable(Col, Row))
    return false;
  std::string plain = Trim(Text);
  // One trailing percent sign is dropped along with the blanks around it, so "45 %" is read as
  // "45".
  if (!plain.empty() && plain.back() == '%')
    plain = Trim(plain.substr(0, plain.size() - 1));
  const std::optional<double> typed = ReadEnteredNumber(plain);
  const TQVZEditRange range = EditRange(Col);
  if (!typed) {
    // The cell names its row and what it takes, as a field does.
    const TSelectionGridItem& item = FItemsInGrid[Row - FixedRows];
    // The message quotes Typed when it is given and Text otherwise, and states the allowed range
    // with the row's name and unit.
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             NotANumberMessage(Typed.empty() ? Text : Typed, Text,
                                               RangeSentence(item.OnlyName(), range.Min, range.Max, item.OnlyUnit())));
    return false;
  }
  // Out-of-range numbers are adjusted silently, not refused: with a minimum of 10, typing 5 passes
  // on 10 and typing 150 passes on 100.
  const double value = std::clamp(*typed, range.Min, range.Max);
  if (OnGridPropertyChanged)
    OnGridPropertyChanged(Col - 1, value, FItemsInGrid[Row - FixedRows]);
  return true;
}

// ---- widths ----

void TQVZResultsGrid::FitElementColumns(int ElementText) {
  // A column is a gap plus a 76-wide button, so a text of 120 needs a gap of 44. A text of 80
  // would need only 4, which is raised to 20 and gives 96. The layout is computed afresh, so a
  // later, shorter text narrows it again; call this before ColumnWidths, which reads the result.
  FLayout = LayoutModuleButtons(ElementText - TQVZButtonLayout::ButtonWidth);
}

std::vector<int> TQVZResultsGrid::ColumnWidths(int FirstColumnText, int RightPictureWidth, int TotalText,
                                               int LineTotalText) const {
  // Every column starts at the module width, then the first and the total columns are overwritten.
  // Before the first FillGrid there are no columns, and the early return keeps the indexing below
  // off an empty vector.
  std::vector<int> widths(static_cast<std::size_t>(FColumnCount), FLayout.ColumnWidth);
  if (FColumnCount == 0)
    return widths;
  widths[0] = std::max(FirstColumnText, MinFirstColumnWidth);
  // A picture 60 wide with texts of 50 gives 65; texts of 80 give 80.
  widths[static_cast<std::size_t>(TotalColumn())] = std::max(RightPictureWidth + 5, TotalText);
  if (FShowLineTotal)
    widths[static_cast<std::size_t>(LineTotalColumn())] = LineTotalText;
  return widths;
}

} // namespace fp
