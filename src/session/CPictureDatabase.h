#pragma once
// The variable pictures of the program come from the picture database beside it: the buttons of
// the component categories, a photograph and a short description of every product family, the
// compressor and condensing-unit buttons, the pictures of compressor type combinations and of
// condensing-unit types. The reader keeps their bytes and descriptions without decoding them;
// the screens turn the bytes into pictures, and the family list takes its pictures and help
// texts from here.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "model/CDataStorage.h"
#include "properties/CStringList.h"

namespace fp {

// The picture of a product family: its index among the family pictures and its description in
// the user's language (empty when the database has none).
struct TDBProductFamilyImageDescription {
  int FImageIdx = -1;
  std::string FDescription;
};

// The two button pictures of a component category; empty bytes where the database cell is NULL.
struct TCategoryButtonPictures {
  int CategoryIndex = 0;  // position in TPictureDatabase::CategoryNames
  TBytes IndustrialImage;
  TBytes CommercialImage;
};

// A compressor category button: its description in the user's language and its picture's index
// among the compressor buttons (-1 when the database has no row for it).
struct TCCCategoryPicture {
  std::string Description;
  int ImageIndex = -1;
};

class TPictureDatabase {
public:
  // The component categories of the button table, in the order of the component selection
  // types; a row whose name is none of these is not read.
  static constexpr int CategoryCount = 25;
  static const std::array<std::string_view, CategoryCount> CategoryNames;
  // The compressor type combinations the pictures are keyed by.
  static constexpr int CompressorCombinationCount = 15;

  // Reads FileName. A missing file leaves every list empty and raises nothing; a file that
  // cannot be read (not a database, a table or column missing) raises EFrostplannerError naming
  // it, and the lists keep what they held before.
  void LoadPictureDatabase(const std::string& FileName);
  void Clear();

  // The family's picture index and description lines; false when the database has no row for
  // the family (the family list's picture look-up).
  bool FamilyPicture(const std::string& FamilyName, int& ImageIndex, TStringList& HelpText) const;

  // Component-category buttons: one entry per category that has a row, in category order; a
  // later row of the same category replaces the earlier one.
  std::vector<TCategoryButtonPictures> CategoryButtons;
  // Product-family photographs (JPEG) in table order, and each family name's entry; a family
  // named twice keeps the later row.
  std::vector<TBytes> ProductPictures;
  std::map<std::string, TDBProductFamilyImageDescription> ProductFamilyImages;
  // Compressor and condensing-unit buttons in table order, and the two categories.
  std::vector<TBytes> CCButtonPictures;
  TCCCategoryPicture Compressors;
  TCCCategoryPicture CondensingUnits;
  // Type-combination pictures in table order, and per combination the index of its picture
  // (-1 when none). A name that is no combination counts as the first one.
  std::vector<TBytes> CompressorCombinationPictures;
  std::array<int, CompressorCombinationCount> CompressorCombinationImageIndex = FilledWithMinusOne();
  // Condensing-unit type names and their pictures (JPEG), parallel.
  TStringList CondensingUnitTypeNames;
  std::vector<TBytes> CondensingUnitPictures;

private:
  static constexpr std::array<int, CompressorCombinationCount> FilledWithMinusOne() {
    std::array<int, CompressorCombinationCount> values{};
    for (int& value : values)
      value = -1;
    return values;
  }
};

// The process-wide results of the picture database (empty until it is loaded).
TPictureDatabase& GetPictureDatabase();
// Empties the process-wide results (tests, and a start-up that reloads).
void ResetPictureDatabase();

// The look-up the family list takes: reads the process-wide results at the time of the call.
bool PictureDatabaseFamilyPicture(const std::string& FamilyName, int& ImageIndex, TStringList& HelpText);

} // namespace fp
