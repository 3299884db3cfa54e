/* The picture database: component-category buttons, product-family pictures, compressor and
   condensing-unit buttons, compressor type-combination pictures and condensing-unit types.
   Blob cells of the table sources name pictures rendered from data/pictures/ at build time:
   PNG for the bitmaps, JPEG for the family and condensing-unit photographs. */
CREATE TABLE [CategoryPictures] (
  [ComponentSelectionType] TEXT,
  [IndustrialImage] BLOB,
  [CommercialImage] BLOB);

CREATE TABLE [ProductFamilies] (
  [FamilyName] TEXT,
  [Description] TEXT,
  [Picture] BLOB);

CREATE TABLE [CCCategoryPictures] (
  [ComponentSelectionType] TEXT,
  [Description] TEXT,
  [Image] BLOB);

CREATE TABLE [CompressorTypeCombination] (
  [TypeCombination] TEXT,
  [Picture] BLOB);

CREATE TABLE [CondensingUnitTypes] (
  [Type] TEXT,
  [Picture] BLOB);
