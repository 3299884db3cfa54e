/* The line-component code-number database: one table per product group. Every row names the
   products it applies to in "_FrostPlannerProductID_" (product IDs joined by ";"); the
   expansion-valve table also says where a row belongs in the parts programme
   ("_PartProgSortOrder_": 0 complete valve or 1 valve body, 2 and 3 the further parts) and
   whether the valve comes factory assembled ("_Assemblage_"). The columns without a leading
   "_" are shown as they come, the first one being the code number. */
CREATE TABLE [BurnoutFilter_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Core] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [CheckValve_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Seal] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [FilterDrier_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Core] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [InternalHX_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Plates] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [NQValves_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [StopValve_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Seal] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [TXV_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Range] TEXT,
  [Connection] TEXT,
  [Approval] TEXT,
  [_PartProgSortOrder_] INTEGER,
  [_Assemblage_] TEXT,
  [_FrostPlannerProductID_] TEXT);

CREATE TABLE [WKB_Codenumbers] (
  [Code number] TEXT,
  [Product name] TEXT,
  [Type designation] TEXT,
  [Packaging] TEXT,
  [Connection] TEXT,
  [Cable] TEXT,
  [Approval] TEXT,
  [_FrostPlannerProductID_] TEXT);
