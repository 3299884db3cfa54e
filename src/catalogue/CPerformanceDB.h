#pragma once
// The line-component catalogue: every product a line selection can choose from (valves,
// expansion devices, filters, pipes, fittings and connectors, valve-station houses and modules,
// safety and changeover valves, water valves, heat exchangers, ejectors), held in memory from
// the product database and found by function code and product family, with the reference tables
// read from the same database. It is filled once at start-up, linked (valve stations, safety
// valves, connectors, ejectors), and read for the rest of the run. A start may leave the products
// to be read when they are first asked for: the window needs only the families and the
// reference tables the preference sets copy.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "catalogue/CACProductList.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UEjectorCatalogue.h"
#include "equations/UQVZCatalogue.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/CVarnoltRefrigerant.h"

namespace fp {

class TInfoCode;
class TSVChangeoverValve;
class TTypeCode;

// One product family under one function code, with its products (not owned) in the catalogue's
// order.
class TDBProductFamily {
public:
  explicit TDBProductFamily(std::string AFamilyName);
  const std::string& FamilyName() const { return FFamilyName; }
  TACProductList& DBProducts() { return FDBProducts; }
  const TACProductList& DBProducts() const { return FDBProducts; }
  // The first code of the family's first product whose main function is AMainCode; AMainCode
  // when the family has no products.
  int GetRelevantFunctionCode(int AMainCode) const;

private:
  std::string FFamilyName;
  TACProductList FDBProducts{false, TDBProductComparer};
};

// Families in order of first appearance, each name once (without regard to case).
class TDBProductFamilyList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TDBProductFamily& operator[](int Index) const;
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // -1 when absent.
  int IndexOf(std::string_view AFamily) const;
  // The index of the family of that name, appended empty when absent.
  int AddUnique(std::string_view AFamily);

private:
  std::vector<std::unique_ptr<TDBProductFamily>> FItems;
};

// The families of one exact function code.
class TDBFunctionCode {
public:
  explicit TDBFunctionCode(int AFunctionCode) : FFunctionCode(AFunctionCode) {}
  virtual ~TDBFunctionCode() = default;
  int FunctionCode() const { return FFunctionCode; }
  TDBProductFamilyList& Families() { return FFamilies; }
  const TDBProductFamilyList& Families() const { return FFamilies; }

private:
  int FFunctionCode;
  TDBProductFamilyList FFamilies;
};

// Function-code entries, each code once.
template <class T>
class TDBCodeList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  T& operator[](int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // The entry of that code; nothing when absent.
  T* Find(int ACode) const {
    for (const auto& item : FItems)
      if (item->FunctionCode() == ACode)
        return item.get();
    return nullptr;
  }
  // The entry of that code, appended empty when absent.
  T& AddUnique(int ACode) {
    if (T* found = Find(ACode))
      return *found;
    FItems.push_back(std::make_unique<T>(ACode));
    return *FItems.back();
  }

private:
  std::vector<std::unique_ptr<T>> FItems;
};

using TDBFunctionCodeList = TDBCodeList<TDBFunctionCode>;

// A main function code (a whole hundred): the families with a product of any code of that
// hundred, and one entry per exact code listed.
class TDBMainFunctionCode : public TDBFunctionCode {
public:
  using TDBFunctionCode::TDBFunctionCode;
  TDBFunctionCodeList& SubFunctionCodes() { return FSubFunctionCodes; }
  const TDBFunctionCodeList& SubFunctionCodes() const { return FSubFunctionCodes; }

private:
  TDBFunctionCodeList FSubFunctionCodes;
};

using TDBMainFunctionCodeList = TDBCodeList<TDBMainFunctionCode>;

// A family found under a function code, as the family queries list them.
struct TDBProductFamilyWithFunctionCode {
  std::string FamilyName;
  int FunctionCode = 0;
};

class TPerformanceDB : public TQVZCatalogue, public TEjectorCatalogue {
public:
  // Every list empty; both default-value tables zero in every cell.
  TPerformanceDB();
  ~TPerformanceDB() override;
  TPerformanceDB(const TPerformanceDB&) = delete;
  TPerformanceDB& operator=(const TPerformanceDB&) = delete;

  // Takes the product, indexes it under each of its function codes and, for a reducer, adds and
  // indexes its expander. Always true.
  bool AddComponent(std::unique_ptr<TACComponent> AComp);

  // ---- family queries (single-function products; "Multi": valve-station modules) ----
  // The family names of a code, sorted without regard to case, each once, joined with the
  // program's list separator; empty for a code no product lists. A main code covers its hundred.
  std::string FamiliesInFuncCode(int AFunctionCode) const;
  std::string FamiliesInFuncCodes(std::span<const int> FunctionCodes) const;
  std::string FamiliesInFuncCodes(const TComponentFunctionList& FunctionCodes) const;
  // Appends one entry per family, code by code: for a main code every family of the hundred in
  // index order, each with its relevant code; for another code the families of that code,
  // sorted and each once, with the code asked.
  void FamiliesInFuncCodes(std::span<const int> FunctionCodes, std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  void FamiliesInFuncCode(int AFunctionCode, std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  // The catalogue's own family list of a code; nothing when the code is not indexed.
  const TDBProductFamilyList* FamiliesInFuncCodeList(int AFunctionCode) const;
  std::string FamiliesInFuncCodeMulti(int AFunctionCode) const;
  std::string FamiliesInFuncCodesMulti(std::span<const int> FunctionCodes) const;
  void FamiliesInFuncCodesMulti(std::span<const int> FunctionCodes,
                                std::vector<TDBProductFamilyWithFunctionCode>& AList) const;
  const TDBProductFamilyList* FamiliesInFuncCodeMultiList(int AFunctionCode) const;

  // ---- product queries ----
  // The catalogue's own product list of the family (found without regard to case) under the
  // code; nothing when absent. Callers neither free it nor change its products. With DoSort the
  // list is sorted in place by SortBy in the direction SortSmallToLarge, and keeps that order.
  TACProductList* Components(int AFunctionCode, std::string_view AFamily, bool DoSort = false,
                             TSortBy SortBy = TSortBy::sbDefault, bool SortSmallToLarge = true);
  // True when a product of the family under the code has an info code Valid accepts (any info
  // code without Valid). Answered from the family probes while the products wait.
  bool FamilyHasInfoCode(int AFunctionCode, std::string_view AFamily,
                         const std::function<bool(const TInfoCode&)>& Valid) const;
  // The product IDs of that list joined with the list separator; empty when the family is absent.
  std::string ComponentsStr(int AFunctionCode, std::string_view AFamily, bool DoSort = false,
                            TSortBy SortBy = TSortBy::sbDefault, bool SortSmallToLarge = true);
  TACProductList* ComponentsMulti(int AFunctionCode, std::string_view AFamily, bool DoSort = false,
                                  TSortBy SortBy = TSortBy::sbDefault, bool SortSmallToLarge = true);
  std::string ComponentsStrMulti(int AFunctionCode, std::string_view AFamily, bool DoSort = false,
                                 TSortBy SortBy = TSortBy::sbDefault, bool SortSmallToLarge = true);
  // The product of that ID (without regard to case) among the families of the code; nothing when
  // none. The product last found is remembered and answered at once when it is asked again
  // under a code it has.
  TACComponent* GetComponent(int AFunctionCode, std::string_view AProductID);
  // The first product found over the codes in order; FuncIdx the index of the code that found
  // it, -1 when none.
  TACComponent* GetComponent(std::span<const int> AFunctionCodes, std::string_view AProductID);
  TACComponent* GetComponent(std::span<const int> AFunctionCodes, std::string_view AProductID, int& FuncIdx);
  // The product of that ID in one family of the code, without the remembered product.
  TACComponent* GetComponent(int AFunctionCode, std::string_view AFamily, std::string_view AProductID);
  TACComponent* GetComponentMulti(int AFunctionCode, std::string_view AProductID);
  TACComponent* GetComponentMulti(std::span<const int> AFunctionCodes, std::string_view AProductID);
  TACComponent* GetComponentMulti(std::span<const int> AFunctionCodes, std::string_view AProductID, int& FuncIdx);
  TACComponent* GetComponentMulti(int AFunctionCode, std::string_view AFamily, std::string_view AProductID);
  // The first product of the code's families whose connection code equals AConnectionCode
  // (without regard to case); nothing when none.
  TACComponent* GetConnection(int AFunctionCode, std::string_view AConnectionCode) const;
  // The usage record of a family; pipes and fittings share one record per material whatever
  // their family. Nothing when absent.
  const TComponentUsage* GetCompUsageInfo(std::string_view AFamily, int AFunctionCode) const;
  // The refrigerant whose data a thermostatic expansion valve's catalogue gives for ARefrigerant.
  std::string StandardRefrigerantName(std::string_view ARefrigerant) const;
  // Kv of a valve station: house (counted twice) and modules in series, in the station's flow
  // units (sqrt(1 / sum 1/Kv^2) x 2.78e-5); 0 when a house or module has no catalogue valve or a
  // Kv is not positive.
  double QVZTotalKv(const TTypeCode& ATypeCode) const;

  // ---- products read at their first use ----
  // Reads the products and the lists that refer to them into Into (an empty catalogue whose
  // reference tables are this one's), unlinked; raises ECatalogueLoadError naming the table.
  using TProductRead = std::function<void(TPerformanceDB& Into)>;
  // The products wait: the first query that needs a product or a list that refers to products
  // (valve stations, safety valves, connections, ejectors, refrigerant exceptions) runs Read,
  // links what it read and takes it over. Families holds a probe of every product (its ID,
  // family, function and info codes): it answers the family-name queries until then, as the
  // products' own index will. A read that fails leaves the product lists empty, tells
  // OnFailure the error's message, and is not tried again. A read whose products make other
  // families than the probes did (another family, order, function or info code) tells
  // OnFamiliesDisagree once: the products' own families answer from then on.
  void SetProductsOnFirstUse(TProductRead Read, std::unique_ptr<TPerformanceDB> Families,
                             std::function<void(const std::string&)> OnFailure,
                             std::function<void()> OnFamiliesDisagree = {});
  bool ProductsWaiting() const { return static_cast<bool>(FProductRead); }
  // Step runs once the waiting products are read and taken over (at once when none wait), as
  // the start would have run it after a whole load: the valve-station descriptions.
  void WhenProductsRead(std::function<void()> Step);
  // Reads the waiting products now; nothing when none wait. Only the thread that set them
  // waiting may read them: work run on another thread must find them read (see
  // ReadProductsBeforeOtherThreads), and one that is the first to ask raises
  // EProductsFirstAskedOffOwnThread instead of reading them while the window's thread might.
  void ReadWaitingProducts() const;

  // ---- linking steps, run once after the load in this order ----
  // The three steps below in order; while the products wait, their read links them.
  void LinkProducts();
  // Houses and modules to their catalogue products, quick-select entries to their stations.
  void ConnectQVZ();
  // The safety-valve, changeover-valve and combination lists.
  void ConnectSafety();
  // Every connection end to the catalogue connector of its code and size.
  void SortOutConnections();
  // Prepares every ejector product (models loaded with DoLoadBin) and keeps the largest motive
  // envelope less its two saturation points. While the products wait, their read prepares them.
  void PrepareEjectorData(bool DoLoadBin);

  // ---- component-data files ----
  // Reads the folder (scrambled ".bin" or ".csv" files; an empty path is "ComponentData" in the
  // program folder) into a catalogue set aside; when every file was read, that catalogue is
  // indexed, linked (valve stations, safety valves, connections, ejectors) and takes the place of
  // this one's content. Reference lists whose file is absent keep what they held. A damaged file
  // raises ECatalogueLoadError naming the file and the line, and this catalogue stays as it was.
  bool LoadDatabaseFromBin(const std::string& DataPath);
  bool LoadDatabaseFromCSV(const std::string& DataPath);
  // Writes the 35 product and 18 reference files; FileList receives every path written.
  bool SaveDatabaseToBin(const std::string& DataPath, TStringList& FileList) const;
  bool SaveDatabaseToCSV(const std::string& DataPath, TStringList& FileList) const;
  // The products as eleven table-shaped ".csv" files in DataPath.
  bool SaveDatabaseToCSVTables(const std::string& DataPath, TStringList& FileList) const;
  // Empties the products, both indices, the usage records and their refrigerant names, the
  // refrigerants, languages, family order and want/standard pairs; the valve-station, safety-valve
  // and exception lists and the default values stay.
  void ClearCatalogue();
  // Indexes every product of the product list (as a load appends them), making the expander copy
  // of each reducer, and sorts the refrigerants.
  void IndexAllComponents();
  // Appends a product read from a file without indexing it (IndexAllComponents does).
  void AppendLoadedComponent(std::unique_ptr<TACComponent> AComp);

  // ---- the valve-station and ejector parts, as the component equations reach them ----
  const TQVZDBModuleList& QVZModules() const override { return Waited(FQVZModules); }
  const TQVZDBHouseList& QVZHouses() const override { return Waited(FQVZHouses); }
  const TQVZDBApplicationCodeList& QVZApplicationCodes() const override { return Waited(FQVZApplicationCodes); }
  const TQVZDBPredefinedList& QVZPredefined() const override { return Waited(FQVZPredefined); }
  const TQVZDBQuickSelectList& QVZQuickSelect() const override { return Waited(FQVZQuickSelect); }
  std::vector<TMultiEjector*> EjectorProducts() override;

  // ---- the catalogue's lists, for the loader and the readers ----
  const TACProductList& AllComponents() const { return Waited(FAllComponents); }
  const TDBMainFunctionCodeList& MainFunctionCodes() const { return Waited(FMainFunctionCodes); }
  const TACProductList& MultiFunctionComponents() const { return Waited(FAllMultiFunction); }
  const TDBMainFunctionCodeList& MultiFunctionCodes() const { return Waited(FMultiFunctionCodes); }
  TStringList& WantStdList() { return FWantStdList; }
  const TStringList& WantStdList() const { return FWantStdList; }
  TDefaultSelectionValues& DefaultSelectionValuesEU() { return FDefaultSelectionValuesEU; }
  const TDefaultSelectionValues& DefaultSelectionValuesEU() const { return FDefaultSelectionValuesEU; }
  TDefaultSelectionValues& DefaultSelectionValuesUS() { return FDefaultSelectionValuesUS; }
  const TDefaultSelectionValues& DefaultSelectionValuesUS() const { return FDefaultSelectionValuesUS; }
  TComponentUsageDictionary& ComponentUsage() { return FComponentUsage; }
  const TComponentUsageDictionary& ComponentUsage() const { return FComponentUsage; }
  TStringList& CompUsageRefrigList() { return FCompUsageRefrigList; }
  const TStringList& CompUsageRefrigList() const { return FCompUsageRefrigList; }
  TVarnoltRefrigerantList& VarnoltRefrigerants() { return FVarnoltRefrigerants; }
  const TVarnoltRefrigerantList& VarnoltRefrigerants() const { return FVarnoltRefrigerants; }
  TStringList& VarnoltLanguages() { return FVarnoltLanguages; }
  const TStringList& VarnoltLanguages() const { return FVarnoltLanguages; }
  TQVZDBModuleList& QVZModules() { return Waited(FQVZModules); }
  TQVZDBHouseList& QVZHouses() { return Waited(FQVZHouses); }
  TQVZDBApplicationCodeList& QVZApplicationCodes() { return Waited(FQVZApplicationCodes); }
  TQVZDBPredefinedList& QVZPredefined() { return Waited(FQVZPredefined); }
  TQVZDBQuickSelectList& QVZQuickSelect() { return Waited(FQVZQuickSelect); }
  std::map<std::string, TSVApplication, std::less<>>& SVApplications() { return Waited(FSVApplications); }
  const std::map<std::string, TSVApplication, std::less<>>& SVApplications() const { return Waited(FSVApplications); }
  std::map<std::string, int, std::less<>>& SVConnectionDiagrams() { return Waited(FSVConnectionDiagrams); }
  const std::map<std::string, int, std::less<>>& SVConnectionDiagrams() const { return Waited(FSVConnectionDiagrams); }
  const TDBSafetyValveList& SafetyValves() const { return Waited(FSafetyValves); }
  const std::vector<TSVChangeoverValve*>& ChangeOverValves() const { return Waited(FChangeOverValves); }
  const TDBSafetyAndChangeoverList& ComboValves() const { return Waited(FComboValves); }
  TRefrigerantExceptionList& RefrigerantExceptions() { return Waited(FRefrigerantExceptions); }
  const TRefrigerantExceptionList& RefrigerantExceptions() const { return Waited(FRefrigerantExceptions); }
  TDBProductFamilySorting& ProductFamilySorting() { return FProductFamilySorting; }
  const TDBProductFamilySorting& ProductFamilySorting() const { return FProductFamilySorting; }
  int MaxPtsInEjectorMotiveEnvelope() const { return Waited(FMaxPtsInEjectorMotiveEnvelope); }

private:
  // Member, the products read first if they wait.
  template <class T>
  T& Waited(T& Member) const {
    ReadWaitingProducts();
    return Member;
  }
  // The index that answers the family-name queries: the probes' while the products wait.
  const TPerformanceDB& FamilySource() const;
  // What the family queries can tell of this catalogue's products, as one text: per function
  // code, main and multi, its families in order, each with its relevant code and its products'
  // distinct info codes. Two catalogues with the same text answer every family query alike.
  std::string FamilyDigest() const;
  // Exchanges the products and every list that refers to them with Other's.
  void SwapProducts(TPerformanceDB& Other) noexcept;
  bool LoadComponentData(const std::string& DataPath, bool Scrambled);
  // Copies the exceptions to the products, indexes and links a catalogue just read.
  void FinishComponentDataLoad();
  // Exchanges every list with Other's.
  void SwapContent(TPerformanceDB& Other) noexcept;
  void IndexComponent(TACComponent& AComp);
  TACComponent& AddExpanderCopy(const TACComponent& AReducer);
  static const TDBProductFamilyList* FindFamilyList(const TDBMainFunctionCodeList& Index, int AFunctionCode);
  static TACProductList* FindFamilyProducts(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                            std::string_view AFamily);
  static std::string FamilyNames(const TDBMainFunctionCodeList& Index, std::span<const int> FunctionCodes);
  static void AppendFamilies(const TDBMainFunctionCodeList& Index, std::span<const int> FunctionCodes,
                             std::vector<TDBProductFamilyWithFunctionCode>& AList);
  TACProductList* SortedFamily(const TDBMainFunctionCodeList& Index, int AFunctionCode, std::string_view AFamily,
                               bool DoSort, TSortBy SortBy, bool SortSmallToLarge);
  TACComponent* FindByID(const TDBMainFunctionCodeList& Index, int AFunctionCode, std::string_view AProductID);
  TACComponent* FindByID(const TDBMainFunctionCodeList& Index, std::span<const int> AFunctionCodes,
                         std::string_view AProductID, int& FuncIdx);
  static TACComponent* FindInFamily(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                    std::string_view AFamily, std::string_view AProductID);

  TACProductList FAllComponents{true, TDBProductComparer};
  TDBMainFunctionCodeList FMainFunctionCodes;
  TACProductList FAllMultiFunction{false, TDBProductComparer};
  TDBMainFunctionCodeList FMultiFunctionCodes;
  TStringList FWantStdList;
  TACComponent* FCurrentComponent = nullptr;
  TDefaultSelectionValues FDefaultSelectionValuesEU;
  TDefaultSelectionValues FDefaultSelectionValuesUS;
  TComponentUsageDictionary FComponentUsage;
  TStringList FCompUsageRefrigList;
  TVarnoltRefrigerantList FVarnoltRefrigerants;
  TStringList FVarnoltLanguages;
  TQVZDBModuleList FQVZModules;
  TQVZDBHouseList FQVZHouses;
  TQVZDBApplicationCodeList FQVZApplicationCodes;
  TQVZDBPredefinedList FQVZPredefined;
  TQVZDBQuickSelectList FQVZQuickSelect;
  std::map<std::string, TSVApplication, std::less<>> FSVApplications;
  std::map<std::string, int, std::less<>> FSVConnectionDiagrams;
  TDBSafetyValveList FSafetyValves;
  std::vector<TSVChangeoverValve*> FChangeOverValves;
  TDBSafetyAndChangeoverList FComboValves;
  TRefrigerantExceptionList FRefrigerantExceptions;
  TDBProductFamilySorting FProductFamilySorting;
  int FMaxPtsInEjectorMotiveEnvelope = 0;
  // The products waiting for their first use (see SetProductsOnFirstUse).
  TProductRead FProductRead;
  std::unique_ptr<TPerformanceDB> FFamilyProbes;
  std::function<void(const std::string&)> FOnProductReadFailure;
  std::function<void()> FOnFamiliesDisagree;
  // Asked for while the products waited: the ejectors are prepared after the read (models loaded
  // when true).
  std::optional<bool> FPrepareEjectorsAfterRead;
  std::vector<std::function<void()>> FAfterProductRead;
  // True from SetProductsOnFirstUse until their read has ended, failed or not: another thread
  // that finds it false finds everything the read took over.
  std::atomic<bool> FProductsPending{false};
  // The thread that set the products waiting, the only one that reads them.
  std::thread::id FProductReadThread;
};

// Work run off the thread that owns the catalogue asked for products that were still waiting.
class EProductsFirstAskedOffOwnThread : public std::logic_error {
public:
  EProductsFirstAskedOffOwnThread();
};

// Reads the process-wide catalogue's waiting products on the calling thread, the one that owns
// it: called before work is handed to another thread, so that no other thread is the first to
// ask for them.
void ReadProductsBeforeOtherThreads();

// The process-wide catalogue, created on the first call.
TPerformanceDB& GetPerformanceDB();
// AddComponent on the process-wide catalogue, made first when there is none. A product a project
// still selects but the catalogue lacks is not added: it stays with its line position alone.
bool AddComponentToPerformanceDB(std::unique_ptr<TACComponent> AComp);
// Puts a catalogue read aside in place of the process-wide one, which is freed.
void ReplacePerformanceDB(std::unique_ptr<TPerformanceDB> ACatalogue);
// Lets the component equations reach the process-wide catalogue's valve stations and ejectors
// (start-up and test mains, once).
void InstallPerformanceDBProviders();
// Frees the process-wide catalogue and uninstalls both providers: the end of the run (before the
// property service ends) and tests that need a fresh catalogue.
void ResetPerformanceDB();

} // namespace fp
