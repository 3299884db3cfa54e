/* The compressor code-number and technical-data database (and its language editions, which
   share this layout). AttributeGroups: the data categories; a group is published when its
   channel is 0 or more, a NULL or negative channel keeps it out of the program.
   CompCodeNumbers and CondCodeNumbers: the orderable code numbers of the compressors and of the
   condensing units with their packing (pieces per box, boxes per pallet); Active is 1 for a
   code number that can be ordered. CompData and CondData: per code number its technical data as
   three comma texts of equal length (Attributes "name=value", AttrGroups the 1-based position
   of the attribute's group among the published groups sorted by Sort_order, AttrSortOrder) and
   its spare parts as a comma text of product codes of SpareParts. */
CREATE TABLE [AttributeGroups] (
  [Name] TEXT,
  [ID] INTEGER,
  [Sort_order] INTEGER,
  [Publication_channels] INTEGER);

CREATE TABLE [CompCodeNumbers] (
  [CodeNumber] TEXT,
  [ModelNumber] TEXT,
  [Packing_Format] TEXT,
  [Packing_Quantity] TEXT,
  [Active] INTEGER);

CREATE TABLE [CondCodeNumbers] (
  [CodeNumber] TEXT,
  [ModelNumber] TEXT,
  [Packing_Format] TEXT,
  [Packing_Quantity] TEXT,
  [Active] INTEGER);

CREATE TABLE [CompData] (
  [CodeNumber] TEXT,
  [Attributes] TEXT,
  [AttrGroups] TEXT,
  [AttrSortOrder] TEXT,
  [SpareParts] TEXT);

CREATE TABLE [CondData] (
  [CodeNumber] TEXT,
  [Attributes] TEXT,
  [AttrGroups] TEXT,
  [AttrSortOrder] TEXT,
  [SpareParts] TEXT);

CREATE TABLE [SpareParts] (
  [Component_Type_name] TEXT,
  [Description] TEXT,
  [Product_Code] TEXT);
