/* The news of program releases shown at the first start of a new build: one row per item, its
   release (four dot-separated numbers), an optional PNG picture, header, text and order within
   the release. */
CREATE TABLE [SplashNews] (
  [Version] TEXT,
  [Image] BLOB,
  [Header] TEXT,
  [Details] TEXT,
  [SortOrder] INTEGER);
