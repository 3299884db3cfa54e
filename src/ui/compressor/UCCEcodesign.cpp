/*
 * Builds the Ecodesign data sheet and the AWEF label of a condensing unit. A rating runs on the
 * live unit while a guard holds its shown result, and the figures are copied into plain sheet
 * data. The builder turns that data into rows, one value column per application, and the writer
 * puts them into the table from top to bottom. The presenter keeps the data, so the sheet can be
 * laid out again without another rating.
 */
#include "ui/compressor/UCCEcodesign.h"

#include <algorithm>
#include <numeric>

#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitAWEF.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

// Printed as it stands, untranslated, behind the translated caption in the last row of the other
// items.
const char* const EcodesignContactDetails = "Varnolt Kältetechnik GmbH, Eiskellerweg 7, 24939 Flensburg, Germany";

namespace {

using enum TReferenceCondition_EcoDesign;


// Keeps the unit's shown result and warnings aside while a rating calculates on it.
class TKeptResult {
public:
  // The constructor stores and the destructor restores, so the result comes back on every way out
  // of the scope, including an exception. The unit must outlive the guard.
  explicit TKeptResult(TCondensingUnitModel& Unit) : FUnit(Unit) { FUnit.StoreCurrentResult(); }
  ~TKeptResult() { FUnit.RestoreCurrentResult(); }
  // A copy would restore the same unit a second time when it ends, so copying is ruled out.
  TKeptResult(const TKeptResult&) = delete;
  TKeptResult& operator=(const TKeptResult&) = delete;

private:
  TCondensingUnitModel& FUnit;
};

// Fills the sheet row by row.
class TSheetWriter {
public:
  // Writing starts at row 0 and each row method moves on by exactly one row, so the order of the
  // calls is the order of the sheet. The table has to be sized before the first call.
  TSheetWriter(TResultTable& Table, int ColCount) : FTable(Table), FColCount(ColCount) {}

  // A row whose cells are merged into one, across every column.
  void Merged(const std::string& Text, bool Bold) {
    FTable.Cells.SetText(0, FRow, Text);
    FTable.Cells.Cell(0, FRow).Bold = Bold;
    FTable.Cells.MergeCells(0, FRow, FColCount, 1);
    ++FRow;
  }
  // Caption, one value per application column, unit.
  void Line(const std::string& Caption, const std::vector<std::string>& Values, const std::string& Unit,
            bool BoldValues = false) {
    FTable.Cells.SetText(0, FRow, Caption);
    for (std::size_t i = 0; i < Values.size(); ++i) {
      const int col = 1 + static_cast<int>(i);
      FTable.Cells.SetText(col, FRow, Values[i]);
      FTable.Cells.Cell(col, FRow).Bold = BoldValues;
    }
    // The unit goes into the last column whatever the number of values. Values may therefore hold
    // at most FColCount - 2 entries; one more would be overwritten here.
    FTable.Cells.SetText(FColCount - 1, FRow, Unit);
    ++FRow;
  }
  // Caption and one value merged across the application columns.
  void SpanningLine(const std::string& Caption, const std::string& Value) {
    FTable.Cells.SetText(0, FRow, Caption);
    FTable.Cells.SetText(1, FRow, Value);
    // With one application there are three columns and the value already fills its single cell.
    // With two there are four, and columns 1 and 2 are merged.
    if (FColCount > 3)
      FTable.Cells.MergeCells(1, FRow, FColCount - 2, 1);
    ++FRow;
  }
  int Row() const { return FRow; }

private:
  TResultTable& FTable;
  int FColCount;
  int FRow = 0;
};

// Chooses the applications to show and writes the blocks of the sheet. It keeps references to the
// data, converters and format, and FApps points into the data, so all of them must outlive the
// builder.
class TSheetBuilder {
public:
  TSheetBuilder(const TEcodesignSheetData& Data, TStandardConverters& Converters, const TFormatSettings& Format)
      : FData(Data), FConverters(Converters), FFormat(Format) {
    const bool low = Data.Low.Included;
    // This keeps FApps from ever being empty: medium only, low only and both give just those, and
    // neither gives medium.
    const bool med = Data.Med.Included || !low;  // no application: the medium record speaks, as the compliance does
    if (med)
      FApps.push_back(&Data.Med);
    // Medium is added before low because Head names the two columns in that order.
    if (low)
      FApps.push_back(&Data.Low);
  }

  // One application with a positive SEPR is enough to give the whole sheet the seasonal layout.
  bool HasSEPR() const {
    return std::any_of(FApps.begin(), FApps.end(), [](const TEcoDesignResult* R) { return R->SEPR > 0.0; });
  }
  // The caption and unit columns come on top of the applications, which makes three or four
  // columns.
  int ColCount() const { return static_cast<int>(FApps.size()) + 2; }

  void Head(TSheetWriter& W) const {
    std::string model = tr("Model: ") + FData.ProductID;
    // Both tiers read the same: the statement names the first tier the unit meets.
    if (FData.Compliance == TEcoDesignCompliance::edc2016 || FData.Compliance == TEcoDesignCompliance::edc2018)
      model += ". " + tr("Compliant with Ecodesign 2016");
    W.Merged(model, true);
    std::string refrigerant = tr("Refrigerant: ") + FData.Refrigerant;
    if (!FData.GWPKnown)
      refrigerant += " " + tr("(GWP unknown: rated against the minimum values of GWP 150 and above)");
    W.Merged(refrigerant, false);
    std::vector<std::string> heads;
    if (FApps.size() == 2)
      heads = {tr("Medium"), tr("Low")};
    else
      heads = {tr("Value")};
    W.Line(tr("Item"), heads, tr("Unit"));
    W.Line(tr("Evaporating temperature"),
           Values([this](const TEcoDesignResult& R) {
             return FConverters.T().SIValueToText(TCondUnitEcoDesign::EvaporatingTemperature(R.OpTemp));
           }),
           FConverters.T().UnitStr());
  }

  void Point(TSheetWriter& W, TReferenceCondition_EcoDesign Pt, bool PartLoad) const {
    // The rating point's temperature is in degrees Celsius, while the converter takes SI values,
    // hence the added ZeroCelsius. A point at 32 reaches it as 305.15 K.
    const std::string ambient = FConverters.T().SIValueToText(TCondUnitEcoDesign::RatingPointTemperature(Pt) + ZeroCelsius) +
                                " " + FConverters.T().UnitStr();
    const std::string title = PartLoad ? tr("Parameters at part load and ambient temperature %s")
                                       : tr("Parameters at full load and ambient temperature %s");
    W.Merged(ReplaceAll(title, "%s", ambient), true);
    // The captions are only marked for translation here and translated when the line is written,
    // so the choice below works on the source texts.
    const char* captions[3] = {trNoop("Cooling capacity"), trNoop("Power input"), trNoop("COP")};
    // Point A is tested first, so it reads "Rated" whatever PartLoad says. The other points read
    // "Declared" at part load and carry the plain captions at full load.
    if (Pt == refA)
      captions[0] = trNoop("Rated cooling capacity"), captions[1] = trNoop("Rated power input"), captions[2] = trNoop("Rated COP");
    else if (PartLoad)
      captions[0] = trNoop("Declared cooling capacity"), captions[1] = trNoop("Declared power input"), captions[2] = trNoop("Declared COP");
    W.Line(tr(captions[0]), Values([&](const TEcoDesignResult& R) {
             const TDeclaredCapacity& d = R.At(Pt);
             return FConverters.Qe().SIValueToText(PartLoad ? d.Qe_PL : d.Qe_Full);
           }),
           FConverters.Qe().UnitStr());
    W.Line(tr(captions[1]), Values([&](const TEcoDesignResult& R) {
             const TDeclaredCapacity& d = R.At(Pt);
             return FConverters.W().SIValueToText(PartLoad ? d.W_PL : d.W_Full);
           }),
           FConverters.W().UnitStr());
    W.Line(tr(captions[2]), Values([&](const TEcoDesignResult& R) {
             const TDeclaredCapacity& d = R.At(Pt);
             return FloatToStrFixed(PartLoad ? d.COP_PL : d.COP_Full, 2, FFormat);
           }),
           "");
  }

  void Seasonal(TSheetWriter& W) const {
    W.Line(tr("Seasonal Energy Performance Ratio"),
           Values([this](const TEcoDesignResult& R) { return FloatToStrFixed(R.SEPR, 2, FFormat); }), "", true);
    // Dividing by 1000 gives the kWh of the unit column, shown without decimals: a SumPower of
    // 8250400 reads as 8250.
    W.Line(tr("Annual electricity consumption"),
           Values([this](const TEcoDesignResult& R) { return FloatToStrNumber(R.SumPower / 1000.0, 0, FFormat); }),
           "kWh");
  }

  void OtherItems(TSheetWriter& W, bool SEPRSheet) const {
    W.Merged(tr("Other items"), true);
    W.SpanningLine(tr("Capacity control"), FData.VariableSpeed ? tr("Variable") : tr("Fixed"));
    // The coefficient is a fixed 0.25, the same in each application column, and appears only on
    // the seasonal sheet. That is why the other items take four rows there and three otherwise.
    if (SEPRSheet)
      W.Line(tr("Degradation coefficient"), Values([this](const TEcoDesignResult&) {
               return FloatToStrFixed(0.25, 2, FFormat);
             }),
             "");
    W.Merged(tr("Contact details: ") + EcodesignContactDetails, false);
  }

private:
  // Calls Of once per application in the order of FApps, which keeps each value under its heading.
  template <class F>
  std::vector<std::string> Values(F&& Of) const {
    std::vector<std::string> values;
    for (const TEcoDesignResult* r : FApps)
      values.push_back(Of(*r));
    return values;
  }

  const TEcodesignSheetData& FData;
  TStandardConverters& FConverters;
  const TFormatSettings& FFormat;
  std::vector<const TEcoDesignResult*> FApps;
};

} // namespace

TResultTable EcodesignSheet(const TEcodesignSheetData& Data, bool AddOther, TStandardConverters& Converters,
                            const TFormatSettings& Format) {
  const TSheetBuilder builder(Data, Converters, Format);
  const bool seasonal = builder.HasSEPR();
  // The counts must match the rows written below. The head takes 4, the seasonal block 2 and each
  // point 4: 4 + 2 + 5 * 4 = 26 with SEPR, 4 + 3 * 4 = 16 without. Whoever adds a line to a block
  // has to raise them.
  int rows = seasonal ? 26 : 16;
  if (AddOther)
    rows += seasonal ? 4 : 3;
  TResultTable table;
  table.Cells.SetSize(builder.ColCount(), rows);
  // Rows 0 and 1 are the merged model and refrigerant lines and column 0 holds the captions, so
  // the right-hand settings start behind them.
  table.RightFromRow = 2;
  table.RightFromCol = 1;
  TSheetWriter writer(table, builder.ColCount());
  builder.Head(writer);
  if (seasonal) {
    builder.Seasonal(writer);
    builder.Point(writer, refA, false);
    // Points B to D show the part-load figures only for a variable-speed unit; other units show
    // their full-load figures there.
    for (TReferenceCondition_EcoDesign pt : {refB, refC, refD})
      builder.Point(writer, pt, Data.VariableSpeed);
  } else {
    builder.Point(writer, refA, false);
    builder.Point(writer, refB, false);
  }
  builder.Point(writer, ref3, false);
  if (AddOther)
    builder.OtherItems(writer, seasonal);
  return table;
}

// Pads each column, then gives the first one whatever the widest merged cell still lacks. Contents
// of 100, 40 and 30 with padding 10 make 200 in total; a merged cell of 260 widens the first
// column from 110 to 170. Without columns the result is empty.
std::vector<int> EcodesignColumnWidths(const std::vector<int>& ContentWidths, int WidestMergedCell, int Padding) {
  std::vector<int> widths;
  for (int w : ContentWidths)
    widths.push_back(w + Padding);
  const int total = std::accumulate(widths.begin(), widths.end(), 0);
  const int needed = WidestMergedCell;
  if (!widths.empty() && total < needed)
    widths.front() += needed - total;
  return widths;
}

bool TCCEcodesignPresenter::UpdateEcodesign(TCondensingUnitModel& ACondUnit, TStandardConverters& Converters,
                                            const TFormatSettings& Format) {
  // An empty region list passes; a filled one must contain "2", otherwise no rating is run.
  const TStringList& regions = ACondUnit.Regions();
  if (regions.Count() > 0 && !regions.Contains("2"))
    return false;
  TEcodesignSheetData data;
  {
    // The inner block ends the guard before the sheet is built, so the unit shows its own result
    // again by then. What the sheet needs must be copied into data inside the block.
    const TKeptResult kept(ACondUnit);
    TCondUnitEcoDesign calculator;
    calculator.CalculateSEPR(ACondUnit);
    data.ProductID = ACondUnit.ProductID();
    data.Refrigerant = calculator.Refrigerant();
    data.GWPKnown = calculator.GWPKnown();
    data.Compliance = calculator.Compliance();
    data.Low = calculator.GetEcoResult(TApplication_EcoDesign::edaLow);
    data.Med = calculator.GetEcoResult(TApplication_EcoDesign::edaMed);
    data.VariableSpeed = ACondUnit.CapacityControl == TCapacityControl::ccVariableSpeed;
  }
  return ShowSheet(data, Converters, Format);
}

bool TCCEcodesignPresenter::ShowSheet(const TEcodesignSheetData& Data, TStandardConverters& Converters,
                                      const TFormatSettings& Format) {
  FData = Data;
  FSheet = TResultTable();
  // No columns and two rows is the empty state, which stays when the compliance is edcNone.
  FSheet.Cells.SetSize(0, 2);
  FRefrigerant = Data.Refrigerant;
  FCompliance = Data.Compliance;
  if (FCompliance == TEcoDesignCompliance::edcNone)
    return false;
  FSheet = EcodesignSheet(Data, AddOther, Converters, Format);
  return true;
}

// Lays out the kept data with the converters, format and AddOther setting of the moment. Without
// compliance the sheet stays empty.
void TCCEcodesignPresenter::ShowSheetAgain(TStandardConverters& Converters, const TFormatSettings& Format) {
  if (FCompliance != TEcoDesignCompliance::edcNone)
    FSheet = EcodesignSheet(FData, AddOther, Converters, Format);
}

// An AWEF of 7.456 reads "AWEF 7.46"; one that is not computable or not defined reads "AWEF -".
std::string AWEFText(bool Computable, double AWEF, const TFormatSettings& Format) {
  return tr("AWEF ") + (Computable && IsDefined(AWEF) ? FloatToStrFixed(AWEF, 2, Format) : std::string("-"));
}

TCCAWEFPresenter::TCCAWEFPresenter()
    : FCaptionText(tr("This refrigeration system is designed and certified for use in walk-in cooler applications")),
      FLabelText(tr("AWEF = ")) {}

// The return value tells whether AWEF applies to the unit, not whether the calculation succeeded:
// a failed one still returns true, and the label then shows the dash.
bool TCCAWEFPresenter::UpdateAWEF(TCondensingUnitModel& ACondUnit, const TFormatSettings& Format) {
  if (!IsAWEFApplicable(ACondUnit))
    return false;
  const TKeptResult kept(ACondUnit);
  TCondUnitAWEF calculator;
  const bool computed = calculator.CalculateAWEF(ACondUnit);
  FLabelText = AWEFText(computed && calculator.FComputable, calculator.FAWEF, Format);
  return true;
}

} // namespace fp
