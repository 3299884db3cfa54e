/*
 * Answers which code numbers of a product can be ordered and what belongs to the chosen one, by
 * querying the code-number database. SetSelectedModel fills the rows and chooses one; each choice
 * goes through LoadData, which rebuilds the categories, their tables and the spare parts on offer.
 * All queries share one connection, so each result is read to its end before the next query is
 * opened. Database errors are caught here and kept as text in FLastDataError, while the lists
 * concerned are emptied rather than left half filled.
 */
#include "ui/compressor/UCCCodeNumbers.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "compressors/CCCComponent.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/UCellTableModel.h"

namespace fp {

namespace {

// The query of the rows of Table whose Column is one of Values, each value bound to its own
// parameter.
void OpenInQuery(TSQLiteConnectionHandler& Db, const std::string& Table, const std::string& Column,
                 const std::vector<std::string>& Values) {
  // Table and column names cannot be bound as parameters, so they are quoted as identifiers. The
  // IN list gets one placeholder per value, and both callers return early or skip the query when
  // there are no values.
  Db.SetSQLText("SELECT * FROM " + TSQLiteConnectionHandler::QuoteIdentifier(Table) + " WHERE " +
                TSQLiteConnectionHandler::QuoteIdentifier(Column) + " IN (" +
                TSQLiteConnectionHandler::ParamList(Values.size()) + ");");
  Db.OpenQuery(Values);
}

// Drops entries that are blank after trimming; those kept are returned as they stand, with any
// surrounding blanks.
std::vector<std::string> NonEmpty(const TStringList& List) {
  std::vector<std::string> values;
  for (int i = 0; i < List.Count(); ++i)
    if (!Trim(List[i]).empty())
      values.push_back(List[i]);
  return values;
}

} // namespace

// The source only points at the module's connection and groups, so it must not be used after the
// module is gone. Existence is tested first, before the module is accessed.
TCCCodeNumberSource CCCodeNumberSourceFromDataModule() {
  if (!DataModuleCCDataExists() || !DataModuleCCData().HasData())
    return {};
  return {&DataModuleCCData().Connection(), &DataModuleCCData().GroupList(), DataModuleCCData().DecimalSeparator()};
}

std::string FiguresWithSeparator(std::string_view Text, char From, char To) {
  std::string out(Text);
  if (From == To)
    return out;
  // Positions past the end count as no digit, so the scans below need no bounds check of their
  // own.
  const auto digit = [&Text](std::size_t At) {
    return At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])) != 0;
  };
  // Decisions read Text while changes go to out, so a separator already replaced cannot alter the
  // verdict on a later one.
  for (std::size_t at = 0; at < Text.size(); ++at) {
    if (Text[at] != From || at == 0 || !digit(at - 1) || !digit(at + 1))
      continue;
    // The digits around it, and what stands beyond them: one more separator makes a sequence.
    std::size_t before = at;
    while (before > 0 && digit(before - 1))
      --before;
    std::size_t after = at + 1;
    while (digit(after))
      ++after;
    // Replacing a comma by a point, "3,48" has no further separator around its digits and becomes
    // "3.48". With a point as From, "1.2.3" stays whole: the first point sees another after the 2,
    // the second sees one before it. The test before >= 2 keeps the unsigned before - 2 from
    // wrapping.
    const bool sequence = (before > 0 && Text[before - 1] == From && before >= 2 && digit(before - 2)) ||
                          (after + 1 < Text.size() && Text[after] == From && digit(after + 1));
    if (!sequence)
      out[at] = To;
  }
  return out;
}

// The literal stands for two backslash characters; a single backslash in a name stays.
std::string AttributeDisplayName(const std::string& Name) { return ReplaceAll(Name, "\\\\", ""); }

int AvailablePartsPanelWidth(int ColumnWidthsSum, int ScrollBarWidth, int Room, int ActionPanelWidth,
                             int CaptionWidth, int OwnCaptionWidth) {
  // A caption wider than the grid's columns (a condensing unit's short part names, a German
  // caption) is read whole, not cut.
  const int wanted = std::max(ColumnWidthsSum + ScrollBarWidth + 10, OwnCaptionWidth);
  // With columns of 300, a scroll bar of 17 and a shorter caption, 327 is wanted. If the other two
  // need 100 and 150, a room of 600 leaves 273 and 327 is granted; a room of 500 would leave 173,
  // so the panel gets 250.
  if (Room - wanted < ActionPanelWidth + CaptionWidth)
    return Room - ActionPanelWidth - CaptionWidth;
  return wanted;
}

TCCCodeNumberPresenter::TCCCodeNumberPresenter(TCCCodeNumberSource Source) : FSource(Source) {}

void TCCCodeNumberPresenter::SetSelectedModel(TCCComponent* ACCComp, bool IncInActive, bool IsCompressor,
                                              const TCCPartsChoice* Kept) {
  FComp = ACCComp;
  FIncInActive = IncInActive;
  FIsCompressor = IsCompressor;
  if (ACCComp == nullptr)
    return;
  FillCodeNumbers();
  // Recorded before a kept choice is applied, so that Choice() can tell the default from a code
  // number the engineer picked.
  FFirstCodeNumber = SelectedCodeNumber();
  if (Kept == nullptr || Kept->CodeNumber.empty())
    return;
  const auto kept = std::find_if(FRows.begin(), FRows.end(), [&](const TCCCodeNumberRow& R) {
    return SameText(R.CodeNumber, Kept->CodeNumber);
  });
  if (kept == FRows.end())
    return;
  // Choosing drops all picked parts, so it comes before the kept ones are added back. It is
  // skipped when the row is already chosen, which saves a second load of the same data.
  if (kept - FRows.begin() != FSelectedRow)
    ChooseCodeNumber(static_cast<int>(kept - FRows.begin()));
  // Codes are matched exactly here, unlike the code number above. A code kept twice is picked
  // twice, and one no longer on offer is left out.
  for (const std::string& code : Kept->SpareParts) {
    const auto part = std::find_if(FAvailableParts.begin(), FAvailableParts.end(),
                                   [&](const TSparePartRow& P) { return P.Code == code; });
    if (part != FAvailableParts.end())
      FSelectedParts.push_back(*part);
  }
}

TCCPartsChoice TCCCodeNumberPresenter::Choice() const {
  TCCPartsChoice choice;
  for (const TSparePartRow& part : FSelectedParts)
    choice.SpareParts.push_back(part.Code);
  const std::string chosen = SelectedCodeNumber();
  // Picked parts force the code number to be stored even if it is the first, because
  // SetSelectedModel ignores a choice with an empty code number and would lose the parts.
  if (!choice.SpareParts.empty() || chosen != FFirstCodeNumber)
    choice.CodeNumber = chosen;
  return choice;
}

void TCCCodeNumberPresenter::FillCodeNumbers() {
  FSelectedRow = -1;
  FFirstCodeNumber.clear();
  FRows.clear();
  FLastDataError.clear();
  const std::vector<std::string> codes = NonEmpty(FComp->CodeNumbers());
  if (FSource.HasData() && !codes.empty()) {
    TSQLiteConnectionHandler& db = *FSource.Connection;
    try {
      // The product kind selects the table. Unless inactive ones are asked for, a row counts only
      // when its Active field is exactly 1.
      OpenInQuery(db, FIsCompressor ? "CompCodeNumbers" : "CondCodeNumbers", "CodeNumber", codes);
      for (; db.HasData(); db.NextData())
        if (FIncInActive || db.IntField("Active", 0) == 1)
          FRows.push_back({db.TextField("CodeNumber"), db.TextField("ModelNumber"), db.TextField("Packing_Format"),
                           db.TextField("Packing_Quantity")});
    } catch (const EFrostplannerError& error) {
      // An error can come after some rows were read; they are discarded so that a partial list is
      // not offered.
      FRows.clear();
      FLastDataError = error.what();
    }
  }
  // The empty case calls ClearData, which leaves FLastDataError alone, so the message of a failed
  // query survives. LoadData would have reset it.
  if (FRows.empty())
    // Nothing to order: the data of an earlier model must not stay on show.
    ClearData();
  else
    ChooseCodeNumber(0);
}

void TCCCodeNumberPresenter::ChooseCodeNumber(int Row) {
  // Needed before the clamp: with no rows the upper limit would be -1, below the lower one, which
  // std::clamp does not allow.
  if (FRows.empty())
    return;
  // With three rows, 7 becomes 2 and -1 becomes 0.
  FSelectedRow = std::clamp(Row, 0, static_cast<int>(FRows.size()) - 1);
  LoadData(FRows[static_cast<std::size_t>(FSelectedRow)].CodeNumber);
}

bool TCCCodeNumberPresenter::Sortable(TCodeNumberColumn Column) {
  // Relies on the order of the enum: the three sortable columns stand together between cncSelect
  // and cncPackingQuantity.
  return Column >= cncCodeNumber && Column <= cncPackingFormat;
}

void TCCCodeNumberPresenter::SortCodeNumbers(TCodeNumberColumn Column, bool Ascending) {
  if (!Sortable(Column))
    return;
  const auto key = [Column](const TCCCodeNumberRow& R) -> const std::string& {
    switch (Column) {
    case cncModelNumber: return R.ModelNumber;
    case cncPackingFormat: return R.PackingFormat;
    default: return R.CodeNumber;
    }
  };
  const std::string chosen = SelectedCodeNumber();
  // The chosen row is remembered by address, so it is found again even if two rows carry the same
  // code number. The address holds because FRows is not touched until the sorted copy replaces it.
  const TCCCodeNumberRow* chosenRow = FSelectedRow >= 0 ? &FRows[static_cast<std::size_t>(FSelectedRow)] : nullptr;
  std::vector<std::size_t> order(FRows.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  // Sorts indices, not rows. Descending order turns the comparison round instead of reversing the
  // result, so rows with equal keys keep their present order in both directions.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t A, std::size_t B) {
    const int c = CompareText(key(FRows[A]), key(FRows[B]));
    return Ascending ? c < 0 : c > 0;
  });
  std::vector<TCCCodeNumberRow> sorted;
  int selected = -1;
  // For rows B, A, C with B chosen, ascending order is 1, 0, 2; B is met at i = 1, which becomes
  // the selected row.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (chosenRow == &FRows[order[i]])
      selected = static_cast<int>(i);
    sorted.push_back(FRows[order[i]]);
  }
  FRows = std::move(sorted);
  // The chosen code number keeps its data and the parts picked for it: it is the same choice.
  FSelectedRow = selected;
}

std::string TCCCodeNumberPresenter::SelectedCodeNumber() const {
  return FSelectedRow >= 0 && FSelectedRow < static_cast<int>(FRows.size())
             ? FRows[static_cast<std::size_t>(FSelectedRow)].CodeNumber
             : std::string();
}

// Clears what depends on the chosen code number; the rows and the selected row are left to the
// caller.
void TCCCodeNumberPresenter::ClearData() {
  FCategories.Clear();
  FCategoryTables.clear();
  FAvailableParts.clear();
  FSelectedParts.clear();
}

void TCCCodeNumberPresenter::LoadData(const std::string& CodeNumber) {
  // Done before any check or query, so a blank code number or a failed load cannot leave the data
  // of the previous one on show.
  ClearData();
  FLastDataError.clear();
  if (Trim(CodeNumber).empty() || !FSource.HasData())
    return;
  TSQLiteConnectionHandler& db = *FSource.Connection;
  // The first three lists run in parallel: entry i of each describes the same attribute, so
  // whatever is added to one must be added to all three.
  TStringList attributes, groups, sortOrders, spareParts;
  try {
    db.SetSQLText(std::string("SELECT * FROM ") + (FIsCompressor ? "CompData" : "CondData") + " WHERE CodeNumber = ?;");
    db.OpenQuery({CodeNumber});
    // With several rows the last one holds.
    for (; db.HasData(); db.NextData()) {
      attributes.SetCommaText(db.TextField("Attributes"));
      groups.SetCommaText(db.TextField("AttrGroups"));
      sortOrders.SetCommaText(db.TextField("AttrSortOrder"));
      spareParts.SetCommaText(db.TextField("SpareParts"));
    }
    if (FSource.Groups != nullptr)
      FCategories.FillGroups(*FSource.Groups);
    // The figures of the database's texts as the program writes every other figure.
    const char separator = ProgramFormatSettings().DecimalSeparator;
    // Runs before the sound levels are added, since those are already written with the program's
    // separator.
    for (int i = 0; i < attributes.Count(); ++i)
      attributes.Put(i, FiguresWithSeparator(attributes[i], FSource.DecimalSeparator, separator));
    // The sound levels of the polynomials come last, in the last category; without categories
    // they have nowhere to go and stay out.
    const TCoeffLimit* pair = FComp != nullptr ? FComp->CoeffLimitForActiveEnvelope() : nullptr;
    if (FIsCompressor && FCategories.Count() > 0 && pair != nullptr && pair->Coeff != nullptr) {
      // Groups are numbered from 1 here, so the count is also the number of the last category: "5"
      // with five of them.
      const std::string last = std::to_string(FCategories.Count());
      attributes.Add(tr("Sound 1") + "=" + FloatToStr(pair->Coeff->Sound1, ProgramFormatSettings()) + " dB(A)");
      attributes.Add(tr("Sound 2") + "=" + FloatToStr(pair->Coeff->Sound2, ProgramFormatSettings()) + " dB(A)");
      groups.Add(last);
      groups.Add(last);
      sortOrders.Add("1000");
      sortOrders.Add("1001");
    }
    // Without published groups the data have no categories to show in.
    if (FCategories.Count() > 0)
      FCategories.FillFromStrings(attributes, groups, sortOrders);
  } catch (const EFrostplannerError& error) {
    // Only the categories are dropped. Spare part codes read before the error are still loaded
    // below, and a fault there replaces this message.
    FCategories.Clear();
    FLastDataError = TrFormat("Technical data of code number \"%s\": %s", {CodeNumber, error.what()});
  }
  // Also runs after an error, to keep one table per category at the same index, as CategoryTable
  // expects.
  BuildCategoryTables();
  LoadSpareParts(spareParts);
}

void TCCCodeNumberPresenter::BuildCategoryTables() {
  FCategoryTables.clear();
  for (int c = 0; c < FCategories.Count(); ++c) {
    const TAttributeList& list = FCategories[c].Attributes();
    auto table = std::make_unique<TResultTable>();
    // Two columns, name and value. A category without attributes still gets one row, which stays
    // empty.
    table->Cells.SetSize(2, std::max(1, list.Count()));
    table->FixedCols = 1;
    table->RightFromCol = 2;  // names and values both read from the left
    for (int i = 0; i < list.Count(); ++i) {
      table->Cells.SetText(0, i, AttributeDisplayName(list[i].Name));
      table->Cells.SetText(1, i, list[i].Value);
    }
    // The tables are held by pointer, so a table keeps its address while the vector grows.
    FCategoryTables.push_back(std::move(table));
  }
}

int TCCCodeNumberPresenter::CategoryIndexOf(const std::string& Caption) const {
  for (int c = 0; c < FCategories.Count(); ++c)
    if (SameText(FCategories[c].CategoryName(), Caption))
      return c;
  return -1;
}

void TCCCodeNumberPresenter::LoadSpareParts(const TStringList& Codes) {
  FAvailableParts.clear();
  FSelectedParts.clear();
  const std::vector<std::string> codes = NonEmpty(Codes);
  if (!FSource.HasData() || codes.empty())
    return;
  TSQLiteConnectionHandler& db = *FSource.Connection;
  try {
    OpenInQuery(db, "SpareParts", "Product_Code", codes);
    for (; db.HasData(); db.NextData())
      FAvailableParts.push_back(
          {db.TextField("Component_Type_name"), db.TextField("Description"), db.TextField("Product_Code")});
  } catch (const EFrostplannerError& error) {
    // As with the code numbers, a list cut short by an error is emptied, not shown in part.
    FAvailableParts.clear();
    FLastDataError = TrFormat("Spare parts: %s", {error.what()});
  }
  // Orders by type without regard to the description; parts of one type stay in the order the
  // query gave them.
  std::stable_sort(FAvailableParts.begin(), FAvailableParts.end(),
                   [](const TSparePartRow& A, const TSparePartRow& B) { return CompareText(A.Type, B.Type) < 0; });
}

void TCCCodeNumberPresenter::AddSpareParts(const std::vector<int>& Rows) {
  // Works on a sorted copy, so rows 2 and 0 are added as 0, then 2. The picks are copies of the
  // available rows, not references to them.
  std::vector<int> rows = Rows;
  std::sort(rows.begin(), rows.end());
  for (int r : rows)
    if (r >= 0 && r < static_cast<int>(FAvailableParts.size()))
      FSelectedParts.push_back(FAvailableParts[static_cast<std::size_t>(r)]);
}

void TCCCodeNumberPresenter::RemoveSpareParts(const std::vector<int>& Rows) {
  if (FSelectedParts.size() <= 1) {
    FSelectedParts.clear();
    return;
  }
  // Rows are positions before the removal. Building a new list keeps them valid throughout: from
  // a, b, c, rows 0 and 2 leave b. Positions outside the list match nothing.
  const std::set<int> gone(Rows.begin(), Rows.end());
  std::vector<TSparePartRow> kept;
  for (std::size_t i = 0; i < FSelectedParts.size(); ++i)
    if (gone.count(static_cast<int>(i)) == 0)
      kept.push_back(FSelectedParts[i]);
  FSelectedParts = std::move(kept);
}

std::string TCCCodeNumberPresenter::GetSparePartCode(int Index) const {
  return Index >= 0 && Index < SparePartCount() ? FSelectedParts[static_cast<std::size_t>(Index)].Code : std::string();
}

std::string TCCCodeNumberPresenter::GetSparePartName(int Index) const {
  return Index >= 0 && Index < SparePartCount() ? FSelectedParts[static_cast<std::size_t>(Index)].Type : std::string();
}

std::string TCCCodeNumberPresenter::CodeNumberReportText() const {
  std::string text = SelectedCodeNumber();
  // With no row chosen the text is still empty, and there is no row to read the rest from.
  if (FSelectedRow < 0)
    return text;
  const TCCCodeNumberRow& row = FRows[static_cast<std::size_t>(FSelectedRow)];
  text += ". " + row.ModelNumber;
  // For code number 1234, model M1, format 8 and quantity Box the English text reads "1234. M1, 8
  // pcs, Box"; an empty field drops out together with its comma.
  if (!row.PackingFormat.empty())
    text += ", " + row.PackingFormat + " " + tr("pcs");
  if (!row.PackingQuantity.empty())
    text += ", " + row.PackingQuantity;
  return text;
}

void TCCCodeNumberPresenter::AddReportItems(TBaseReportBandList& BandList) const {
  auto band = std::make_unique<TColumnBand>();
  band->Header = tr("Selected code number and spare parts");
  AddColumnValue(band->InfoLines(), tr("Code number:"), CodeNumberReportText());
  // The heading appears only when parts are picked; a part picked twice is listed twice.
  if (SparePartCount() > 0) {
    AddColumnValue(band->InfoLines(), tr("Spare parts"), "", "", true);
    for (const TSparePartRow& part : FSelectedParts)
      AddColumnValue(band->InfoLines(), "    " + part.Code, part.Type + ". " + part.Description);
  }
  BandList.push_back(std::move(band));
}

void TCCCodeNumberPresenter::AddTechnicalData(TBaseReportBandList& BandList, bool PageShift) const {
  for (int c = 0; c < FCategories.Count(); ++c) {
    auto band = std::make_unique<TAdvSGBand>();
    band->Header = FCategories[c].CategoryName();
    // Category and table are paired by index, which holds because LoadData rebuilds the tables
    // after each change of the categories and ClearData empties both.
    SetResultTableOfBand(*band, CategoryTable(c));
    band->NewPage = PageShift;
    BandList.push_back(std::move(band));
  }
}

} // namespace fp
