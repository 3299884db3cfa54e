/* System data: the sales regions of every country for line components (AC) and compressors (CC). */
CREATE TABLE [CountryRegion] (
  [Country.ISO639English] TEXT,
  [Country.ISO639Abbreviated] TEXT,
  [RegionAC] TEXT,
  [RegionCC] TEXT);

CREATE TABLE [ACRegions] (
  [RegionNumber] INTEGER,
  [RegionName] TEXT);

CREATE TABLE [CCRegions] (
  [RegionNumber] INTEGER,
  [RegionName] TEXT);
