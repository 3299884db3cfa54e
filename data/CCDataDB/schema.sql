/* The compressor code-number and technical-data database: the attribute groups of the data
   categories the compressor screens show. A group is published when its channel is 0 or more;
   a NULL or negative channel keeps it out of the program. */
CREATE TABLE [AttributeGroups] (
  [Name] TEXT,
  [ID] INTEGER,
  [Sort_order] INTEGER,
  [Publication_channels] INTEGER);
