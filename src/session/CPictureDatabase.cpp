/*
 * Fills the picture lists from an SQLite file and answers look-ups by product family. Five queries
 * run as one batch, and one reader function per record set turns rows into picture bytes plus an
 * index or description that refers to them. The readers therefore have to run in the order of the
 * queries. Everything is gathered in a temporary object that replaces the current contents after
 * the last reader succeeds. One process-wide instance, created on first use, serves callers that
 * have no object of their own.
 */
#include "session/CPictureDatabase.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "compressors/UCompressorTypes.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

// A row finds its category by comparing its ComponentSelectionType with these names, so their
// spelling has to follow the database. The position is what CategoryIndex stores, so moving a name
// renumbers its category.
const std::array<std::string_view, TPictureDatabase::CategoryCount> TPictureDatabase::CategoryNames{
    "ControlValve",          "SolenoidValve",          "CheckValve",
    "StopValve",             "QVZ",                    "WaterValve",
    "SafetyValve",           "ExpansionElectronic",    "ExpansionThermostatic",
    "ExpansionManual",       "ExpansionFloat",         "FilterStrainer",
    "FilterDrier",           "BurnOutFilter",          "SightGlass",
    "Piping",                "InternalHX",             "Distributer",
    "TCHighPressure",        "TCGasBypass",            "ConstantInletPressure",
    "ConstantOutletPressure", "ConstantPressureDifference", "ConstantDP",
    "TCEjector"};

namespace {

// Position of the name in CategoryNames, for example 2 for "CheckValve", or -1 for a name that is
// not there.
int CategoryIndex(std::string_view Name) {
  for (int i = 0; i < TPictureDatabase::CategoryCount; ++i)
    if (SameText(TPictureDatabase::CategoryNames[static_cast<std::size_t>(i)], Name))
      return i;
  return -1;
}

// An empty description bypasses tr, so it stays empty whatever the translation answers for an
// empty key.
std::string TranslatedOrEmpty(const std::string& Text) { return Text.empty() ? std::string() : tr(Text); }

void ReadCategoryButtons(TSQLiteConnectionHandler& Q, TPictureDatabase& Db) {
  // One slot per category: a repeated category overwrites its slot, and walking the slots
  // afterwards gives category order whatever the row order.
  std::array<std::unique_ptr<TCategoryButtonPictures>, TPictureDatabase::CategoryCount> pairs;
  for (; Q.HasData(); Q.NextData()) {
    const int index = CategoryIndex(Q.TextField("ComponentSelectionType"));
    if (index < 0)
      continue;
    auto pair = std::make_unique<TCategoryButtonPictures>();
    pair->CategoryIndex = index;
    pair->IndustrialImage = Q.StreamField("IndustrialImage");
    pair->CommercialImage = Q.StreamField("CommercialImage");
    pairs[static_cast<std::size_t>(index)] = std::move(pair);
  }
  // Empty slots are dropped, so a position in CategoryButtons is not a category number. With rows
  // for ControlValve and QVZ alone, entry 1 has CategoryIndex 4.
  for (auto& pair : pairs)
    if (pair)
      Db.CategoryButtons.push_back(std::move(*pair));
}

void ReadProductFamilies(TSQLiteConnectionHandler& Q, TPictureDatabase& Db) {
  for (; Q.HasData(); Q.NextData()) {
    Db.ProductPictures.push_back(Q.StreamField("Picture"));
    TDBProductFamilyImageDescription entry;
    // The picture was appended just before, so its index is the new size less one. When a family
    // is repeated, its entry moves to the later picture and the earlier one stays in the list,
    // keeping other indices valid.
    entry.FImageIdx = static_cast<int>(Db.ProductPictures.size()) - 1;
    entry.FDescription = TranslatedOrEmpty(Q.TextField("Description"));
    Db.ProductFamilyImages[Q.TextField("FamilyName")] = std::move(entry);
  }
}

void ReadCCButtons(TSQLiteConnectionHandler& Q, TPictureDatabase& Db) {
  for (; Q.HasData(); Q.NextData()) {
    Db.CCButtonPictures.push_back(Q.StreamField("Image"));
    const std::string category = Q.TextField("ComponentSelectionType");
    // Rows of other categories still add their picture but set no description or index.
    TCCCategoryPicture* target = SameText(category, "Compressors")       ? &Db.Compressors
                                 : SameText(category, "CondensingUnits") ? &Db.CondensingUnits
                                                                         : nullptr;
    if (target) {
      target->Description = TranslatedOrEmpty(Q.TextField("Description"));
      target->ImageIndex = static_cast<int>(Db.CCButtonPictures.size()) - 1;
    }
  }
}

void ReadCompressorCombinations(TSQLiteConnectionHandler& Q, TPictureDatabase& Db) {
  for (; Q.HasData(); Q.NextData()) {
    Db.CompressorCombinationPictures.push_back(Q.StreamField("Picture"));
    // The combination indexes a fixed array, so it has to lie from 0 to CompressorCombinationCount
    // - 1.
    const int combination = CompressorCombinationIndex(Q.TextField("TypeCombination"));
    Db.CompressorCombinationImageIndex[static_cast<std::size_t>(combination)] =
        static_cast<int>(Db.CompressorCombinationPictures.size()) - 1;
  }
}

void ReadCondensingUnitTypes(TSQLiteConnectionHandler& Q, TPictureDatabase& Db) {
  for (; Q.HasData(); Q.NextData()) {
    // Name and picture are added in the same pass, which keeps the two lists parallel.
    Db.CondensingUnitTypeNames.Add(Q.TextField("Type"));
    Db.CondensingUnitPictures.push_back(Q.StreamField("Picture"));
  }
}

} // namespace

void TPictureDatabase::LoadPictureDatabase(const std::string& FileName) {
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as no file instead of
  // throwing.
  if (!std::filesystem::is_regular_file(FileName, ec))
    return;
  TPictureDatabase loaded;
  try {
    TSQLiteConnectionHandler query(FileName, false, "");
    // Thrown inside the try block so that the handler below adds the file name to the message.
    if (!query.Initialized())
      throw EFrostplannerError("cannot be opened");
    // The order of these statements is the order of the record sets; a new table needs its query,
    // its reader and a NextRecordSet at the same place in both sequences.
    query.AddSQL("select * from CategoryPictures;");
    query.AddSQL("select * from ProductFamilies;");
    query.AddSQL("select * from CCCategoryPictures;");
    query.AddSQL("select * from CompressorTypeCombination;");
    query.AddSQL("select * from CondensingUnitTypes;");
    query.OpenQuery();
    ReadCategoryButtons(query, loaded);
    query.NextRecordSet();
    ReadProductFamilies(query, loaded);
    query.NextRecordSet();
    ReadCCButtons(query, loaded);
    query.NextRecordSet();
    ReadCompressorCombinations(query, loaded);
    query.NextRecordSet();
    ReadCondensingUnitTypes(query, loaded);
  } catch (const EFrostplannerError& e) {
    throw EFrostplannerError("The picture database " + FileName + " cannot be read: " + e.what());
  }
  *this = std::move(loaded);
}

void TPictureDatabase::Clear() { *this = TPictureDatabase(); }

// ImageIndex and HelpText are left untouched when the family is not found.
bool TPictureDatabase::FamilyPicture(const std::string& FamilyName, int& ImageIndex, TStringList& HelpText) const {
  const auto found = ProductFamilyImages.find(FamilyName);
  if (found == ProductFamilyImages.end())
    return false;
  ImageIndex = found->second.FImageIdx;
  HelpText.SetText(found->second.FDescription);
  return true;
}

namespace {

// Returns the owning pointer by reference, so that one caller can fill it and another can empty
// it.
std::unique_ptr<TPictureDatabase>& Instance() {
  static std::unique_ptr<TPictureDatabase> instance;
  return instance;
}

} // namespace

TPictureDatabase& GetPictureDatabase() {
  if (!Instance())
    Instance() = std::make_unique<TPictureDatabase>();
  return *Instance();
}

// References obtained from GetPictureDatabase before this call are dangling afterwards; the next
// call creates a new, empty object.
void ResetPictureDatabase() { Instance().reset(); }

bool PictureDatabaseFamilyPicture(const std::string& FamilyName, int& ImageIndex, TStringList& HelpText) {
  return GetPictureDatabase().FamilyPicture(FamilyName, ImageIndex, HelpText);
}

} // namespace fp
