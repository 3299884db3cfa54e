#pragma once
// The catalogue of compressors and condensing units, read once from "CCPerformanceDB.db3" in the
// program folder: the products per power supply, their polynomial sets and envelopes, the rating
// conditions, power codes, family and refrigerant codes, condensing-unit ranges and the
// refrigerants each application offers. The file is optional: without it every list stays empty.
// A file that cannot be read leaves every list empty too and raises one error naming the file
// and the table, so the program can run on without compressors.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compressors/CCCProductList.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CPowerCode.h"
#include "compressors/CProductRange.h"
#include "compressors/CRating.h"
#include "compressors/UCompressorTypes.h"
#include "model/UDatabaseKey.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"

namespace fp {

class TSQLiteConnectionHandler;

// The compressor database could not be read; the message names the file and the table.
class ECCPerformanceDBError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// The password the compressor database is encrypted with.
std::string GetCCDatabasePassword();
// Its key: the password, and the key derived from it with the salt the program's own file is
// written with (so that it opens without the derivation).
TDatabaseKey GetCCDatabaseKey();

// A product family with the component function it serves.
struct TDBCCProductFamilyWithFunctionCode {
  std::string FamilyName;
  TCCComponentFunction CCFunctionCode = CCFunctionUnknown;
};

class TCCPerformanceDB {
public:
  TCCPerformanceDB();
  ~TCCPerformanceDB();
  TCCPerformanceDB(const TCCPerformanceDB&) = delete;
  TCCPerformanceDB& operator=(const TCCPerformanceDB&) = delete;

  // Reads DBFileName (empty: "CCPerformanceDB.db3" in the program folder). False, with nothing
  // changed, when the file does not exist. The file is read aside and replaces the content only
  // when every table was read and every capacity-step link could be parsed; otherwise every
  // list is left empty and ECCPerformanceDBError names the file and the table.
  bool LoadCCPerformanceDB(const std::string& DBFileName);
  // The same through Opened, a connection to DBFileName opened with the compressor password
  // before (nullptr: the file is opened here).
  bool LoadCCPerformanceDB(const std::string& DBFileName, TSQLiteConnectionHandler* Opened);
  // Reads the rating conditions of DBFileName now (through Opened as above) and every other
  // table when a product, list or code is first asked for, so that a start shows its window
  // before it reads the products nobody has asked for yet. A file that cannot be opened or whose
  // ratings cannot be read raises ECCPerformanceDBError here, as the whole load does. A fault of
  // a later table leaves every list empty at that first use and hands the error's message to
  // OnLateFailure. False, with nothing changed, when the file does not exist.
  bool LoadCCPerformanceDBOnFirstUse(const std::string& DBFileName, TSQLiteConnectionHandler* Opened,
                                     std::function<void(const std::string&)> OnLateFailure);
  // True: the products are read when it returns (read now if they waited for their first use).
  bool CompressorsLoaded() const;
  const std::string& DatabaseFileName() const { return FFileName; }

  // The products that passed post-processing, per power supply, in reverse table order.
  TCCProductList& GetCompressors(TPowerSupply Index) const;
  TCCProductList& GetCondUnits(TPowerSupply Index) const;
  // The refrigerants offered per application.
  TVarnoltRefrigerantList& GetRefrigComp(TCompApplication Index) const;
  TVarnoltRefrigerantList& GetRefrigCond(TCondApplication Index) const;

  // Completes the refrigerant records from the master list, marks those it lacks as not allowed
  // and sorts each list; once, unless ForceAlign.
  void AlignWithMaster(const TVarnoltRefrigerantList& MasterList, bool ForceAlign);
  // Copies of the database's rating conditions into ARatings.
  void AssignCompressorRatings(TRatingCategories& ARatings) const;
  void AssignCondUnitRatings(TRatingCategories& ARatings) const;
  // The text of a product's power supply; with IncFreq followed by ". 50 Hz" or ". DC". A
  // frequency other than 0, 50 or 60 is read as 60 Hz for supply code 13, else as 50 Hz.
  std::string PowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const;
  // Some power code used by condensing units is DC.
  bool CondUnitHasDC() const;
  // The compressor database offers no product families by component function: the list is left
  // as it is.
  void FamiliesInFuncCodes(const std::vector<TCCComponentFunction>& FunctionCodes,
                           std::vector<TDBCCProductFamilyWithFunctionCode>& Families) const;

  // Every product that passed post-processing, in table order (owning).
  TCCProductList& AllCompressors() const;
  TCCProductList& AllCondunits() const;
  // Products whose capacity-step links could not all be resolved (owning); in no other list.
  TCCProductList& CompNoCoef() const;
  TCapacityPolynomialsList& Polynomials() const;
  TCompressorEnvelopeList& Envelopes() const;
  const TRatingCategories& CompressorRatings() const;
  const TRatingCategories& CondUnitRatings() const;
  const TStringList& CoolRefrigerants() const;
  const TStringList& HeatRefrigerants() const;
  const TStringList& CURefrigerants() const;
  TPowerCodeList& AllPowerCodes() const;
  const TFamilyCodeList& FamilyCodes() const;
  const TRefrigerantCodeList& RefrigerantCodes() const;
  const TProductRangeList& CondUnitRangeAndVersion() const;
  const TDLLPValueList& DLLPValues() const;

  struct TContent;

private:
  // Both loads: the whole file, or its ratings with the products waiting for their first use.
  bool Read(const std::string& DBFileName, TSQLiteConnectionHandler* Opened, bool ProductsOnFirstUse,
            std::function<void(const std::string&)> OnLateFailure);
  // The content, read first if it waits for its first use.
  TContent& Content() const;

  mutable std::unique_ptr<TContent> FContent;
  // The products wait for their first use; a failure of that read is told to FOnLateFailure.
  mutable bool FReadOnFirstUse = false;
  std::function<void(const std::string&)> FOnLateFailure;
  std::string FFileName;
  bool FMasterAligned = false;
};

// The process-wide compressor database, created empty on first use.
TCCPerformanceDB& GetCCPerformanceDB();

} // namespace fp
