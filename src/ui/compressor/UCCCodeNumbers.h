#pragma once
// The "Information" of a selected compressor or condensing unit, worked out without widgets:
// its orderable code numbers with their packing, the technical data of the chosen code number
// grouped into categories, and its spare parts, of which the engineer picks those that go into
// the report and the bill of materials. Everything comes from the compressor code-number
// database; values from data are bound to the queries, never written into their text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "selections/CCCDataCategory.h"
#include "selections/CCCSelection.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"

namespace fp {

class TCCComponent;
class TSQLiteConnectionHandler;

// One orderable code number.
struct TCCCodeNumberRow {
  std::string CodeNumber;
  std::string ModelNumber;
  std::string PackingFormat;
  std::string PackingQuantity;
};

// One spare part: its type ("Oil", "Fan motor"), description and product code.
struct TSparePartRow {
  std::string Type;
  std::string Description;
  std::string Code;
};

// Where the data come from: the open code-number database (none: no data) and its published
// attribute groups in their order (none: no categories).
struct TCCCodeNumberSource {
  TSQLiteConnectionHandler* Connection = nullptr;
  const TAttributeGroupList* Groups = nullptr;
  // The decimal separator of the figures in the database's texts.
  char DecimalSeparator = '.';

  bool HasData() const { return Connection != nullptr; }
};
// The process-wide compressor-data module's, when it exists and has data.
TCCCodeNumberSource CCCodeNumberSourceFromDataModule();

// The columns of the code-number grid.
enum TCodeNumberColumn { cncSelect, cncCodeNumber, cncModelNumber, cncPackingFormat, cncPackingQuantity };

// A text of the code-number database whose figures are written with the decimal separator From
// ("3,48 m³/h" of the German edition) with To instead, as every other figure the program shows
// and prints. A From that does not stand between the digits of one figure stays: the comma of a
// list ("EN 12900, -10/45 °C"), and the separators of a sequence such as "1.2.3".
std::string FiguresWithSeparator(std::string_view Text, char From, char To);

// A technical-data attribute name as shown: every pair of backslashes removed.
std::string AttributeDisplayName(const std::string& Name);
// The width of the available-parts panel: its grid's columns, a vertical scroll bar and 10
// pixels, and no less than its own caption; on a tab too narrow to keep the action panel and the
// selected-parts caption beside it, the room less those two. Room is what the tab's row gives
// the three: its width less its margins and the gaps between them.
int AvailablePartsPanelWidth(int ColumnWidthsSum, int ScrollBarWidth, int Room, int ActionPanelWidth,
                             int CaptionWidth, int OwnCaptionWidth = 0);

class TCCCodeNumberPresenter {
public:
  explicit TCCCodeNumberPresenter(TCCCodeNumberSource Source = {});
  void SetSource(TCCCodeNumberSource Source) { FSource = Source; }
  // The code-number database is there to ask.
  bool HasData() const { return FSource.HasData(); }

  // Takes the model (not owned), whether inactive code numbers are listed and the product kind;
  // with a model, lists its code numbers and chooses the first. Without any to list, nothing
  // is chosen and no technical data or spare parts are shown. With Kept (what the engineer
  // picked before: a reopened or copied selection, the same product rated again) whose code
  // number is listed, that code number is chosen instead and the kept parts it still offers are
  // picked again; the picks of another code number never carry over.
  void SetSelectedModel(TCCComponent* ACCComp, bool IncInActive, bool IsCompressor,
                        const TCCPartsChoice* Kept = nullptr);
  // What there is to keep: the chosen code number unless it is the first one listed with
  // nothing picked, and the product codes of the picked parts.
  TCCPartsChoice Choice() const;
  bool IsCompressor() const { return FIsCompressor; }

  // ---- code numbers ----
  const std::vector<TCCCodeNumberRow>& CodeNumberRows() const { return FRows; }
  // The chosen row (from 0); -1 for none.
  int SelectedRow() const { return FSelectedRow; }
  // Chooses Row (limited to the last one) and loads its technical data and spare parts; the
  // spare parts picked so far are dropped.
  void ChooseCodeNumber(int Row);
  // Sorts by a code-number, model-number or packing-format column; the chosen code number stays
  // chosen, with its data and the spare parts picked. Other columns are not sortable.
  void SortCodeNumbers(TCodeNumberColumn Column, bool Ascending);
  static bool Sortable(TCodeNumberColumn Column);
  // The code number of the chosen row; empty when none is chosen.
  std::string SelectedCodeNumber() const;

  // ---- technical data ----
  const TCCDataCategoryList& Categories() const { return FCategories; }
  // The attribute grid of category Index: name and value per row, at least one row.
  const TResultTable& CategoryTable(int Index) const { return *FCategoryTables.at(static_cast<std::size_t>(Index)); }
  // The category to show after a rebuild: the one whose name is Caption (letter case ignored),
  // -1 when there is none.
  int CategoryIndexOf(const std::string& Caption) const;

  // ---- spare parts ----
  const std::vector<TSparePartRow>& AvailableSpareParts() const { return FAvailableParts; }
  const std::vector<TSparePartRow>& SelectedSpareParts() const { return FSelectedParts; }
  // Appends the available parts Rows (top to bottom) to the picked ones; the same part may be
  // picked more than once. Rows outside the list are passed over.
  void AddSpareParts(const std::vector<int>& Rows);
  // Removes the picked parts Rows; with a single part picked, that part goes whatever Rows says.
  void RemoveSpareParts(const std::vector<int>& Rows);
  int SparePartCount() const { return static_cast<int>(FSelectedParts.size()); }
  // Code number and type of picked part Index (from 0); empty outside.
  std::string GetSparePartCode(int Index) const;
  std::string GetSparePartName(int Index) const;

  // ---- report ----
  // "Code number:" and its value: the code number, ". " and the model number, the packing
  // format with "pcs" and the packing quantity where given.
  std::string CodeNumberReportText() const;
  // The band "Selected code number and spare parts".
  void AddReportItems(TBaseReportBandList& BandList) const;
  // One grid band per category, each on a new page with PageShift.
  void AddTechnicalData(TBaseReportBandList& BandList, bool PageShift) const;

  // The text of the last data fault (a damaged row, a missing table), empty after a clean load.
  const std::string& LastDataError() const { return FLastDataError; }

private:
  void FillCodeNumbers();
  void LoadData(const std::string& CodeNumber);
  void LoadSpareParts(const TStringList& Codes);
  void ClearData();
  void BuildCategoryTables();

  TCCCodeNumberSource FSource;
  TCCComponent* FComp = nullptr;
  bool FIsCompressor = true;
  bool FIncInActive = false;
  std::vector<TCCCodeNumberRow> FRows;
  int FSelectedRow = -1;
  // The code number chosen when the model was given: the one nobody has to keep.
  std::string FFirstCodeNumber;
  TCCDataCategoryList FCategories;
  std::vector<std::unique_ptr<TResultTable>> FCategoryTables;
  std::vector<TSparePartRow> FAvailableParts;
  std::vector<TSparePartRow> FSelectedParts;
  std::string FLastDataError;
};

} // namespace fp
