#pragma once
// What the "Ecodesign" and "Annual Walk-in Energy Factor (AWEF)" tabs of a selected condensing
// unit show, worked out without widgets: the EU Ecodesign data sheet (SEPR, annual electricity
// consumption and the rating points in the engineer's units) as a table with merged bold title
// rows, and the AWEF line. Each says whether its figures apply to the unit; the details frame
// shows a tab and prints its band only then.

#include <string>
#include <vector>

#include "compressors/CCondUnitEcoDesign.h"
#include "properties/UText.h"
#include "ui/foundation/UResultTable.h"

namespace fp {

class TCondensingUnitModel;
class TStandardConverters;

// The manufacturer's name and postal address of the "Other items" block.
extern const char* const EcodesignContactDetails;

// What the sheet is built from: the calculator's answers for one unit.
struct TEcodesignSheetData {
  std::string ProductID;
  // The calculator's display text of the refrigerant.
  std::string Refrigerant;
  // False when the refrigerant's GWP is unknown (the sheet says so).
  bool GWPKnown = true;
  TEcoDesignCompliance Compliance = TEcoDesignCompliance::edcNone;
  TEcoDesignResult Low;
  TEcoDesignResult Med;
  bool VariableSpeed = false;
};

// The data sheet: with the SEPR of an applying application the SEPR sheet (26 rows, 30 with
// AddOther), else the rating-point sheet (16 rows, 19). Columns "Item", then "Medium" and "Low"
// when both applications apply, else one "Value" column, and "Unit". Merged rows span every
// column; their cells come first in their row.
TResultTable EcodesignSheet(const TEcodesignSheetData& Data, bool AddOther, TStandardConverters& Converters,
                            const TFormatSettings& Format);

// Column widths of the sheet from the widths of the columns' own (unmerged) contents: each
// gets Padding, and when all together are narrower than the widest merged cell needs across
// (its text, its margins and the grid line) the first column takes the difference.
std::vector<int> EcodesignColumnWidths(const std::vector<int>& ContentWidths, int WidestMergedCell, int Padding = 4);

// The Ecodesign tab's state: the sheet of the last unit with a compliance.
class TCCEcodesignPresenter {
public:
  // False (the sheet left as it was) for a unit outside the Ecodesign region ("2"; no region
  // means every region). Otherwise rates the unit, keeping its shown result, and builds the sheet
  // anew; true when the unit meets a tier.
  bool UpdateEcodesign(TCondensingUnitModel& ACondUnit, TStandardConverters& Converters, const TFormatSettings& Format);
  // The same from the calculator's answers (the rating itself done elsewhere).
  bool ShowSheet(const TEcodesignSheetData& Data, TStandardConverters& Converters, const TFormatSettings& Format);
  // The sheet of the answers last shown, written again in the units in force (no new rating).
  void ShowSheetAgain(TStandardConverters& Converters, const TFormatSettings& Format);

  const TResultTable& Sheet() const { return FSheet; }
  TEcoDesignCompliance Compliance() const { return FCompliance; }
  const std::string& Refrigerant() const { return FRefrigerant; }
  bool AddOther = false;

private:
  TEcodesignSheetData FData;
  TResultTable FSheet;
  TEcoDesignCompliance FCompliance = TEcoDesignCompliance::edcNone;
  std::string FRefrigerant;
};

// The text of the AWEF line: "AWEF " and the factor with two decimals; "-" for a unit whose
// factor could not be computed.
std::string AWEFText(bool Computable, double AWEF, const TFormatSettings& Format);

// The AWEF tab's state.
class TCCAWEFPresenter {
public:
  TCCAWEFPresenter();
  // False (the line left as it was) when the rating does not apply to the unit; otherwise rates
  // it, keeping its shown result, and sets the line.
  bool UpdateAWEF(TCondensingUnitModel& ACondUnit, const TFormatSettings& Format);

  // "This refrigeration system is designed and certified for use in walk-in cooler applications".
  const std::string& CaptionText() const { return FCaptionText; }
  const std::string& LabelText() const { return FLabelText; }

private:
  std::string FCaptionText;
  std::string FLabelText;
};

} // namespace fp
