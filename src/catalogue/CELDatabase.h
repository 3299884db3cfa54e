#pragma once
// The electronic-controls catalogue: controllers and similar electronic products offered as
// button tables, each table one product group with a caption and a picture, its rows products
// with a code number and a free set of attribute columns. The database is read from
// "ELDataDB.db3" into memory once and then only answers the selection screens.

#include <memory>
#include <string>
#include <string_view>

#include "model/UOwningList.h"
#include "model/CFrostplannerComponent.h"
#include "model/UJpegImage.h"

namespace fp {

// The definition of one attribute column of the product tables.
struct TELDBAttribute {
  std::string ColName;
  std::string DisplayName;
  std::string Category;
  int SortOrder = -1;
  bool DoNotDisplay = false;
};

class TELDBAttributeList : public TOwningList<TELDBAttribute> {
public:
  // The first definition of that column, letter case ignored; nullptr when none.
  TELDBAttribute* FindAttribute(std::string_view AColname) const;
};

struct TELDBProductFamily {
  std::string ProductFamily;
  int ID = 0;
  TImageBuffer Picture;
  std::string Description;
};

class TELDBProductFamilyList : public TOwningList<TELDBProductFamily> {
public:
  // The first family of that name, letter case ignored; nullptr when none.
  TELDBProductFamily* FindProductFamily(std::string_view AProductFamily) const;
};

// One attribute value of a product; DBAttribute is nullptr when its column has no definition.
struct TELAttribute {
  const TELDBAttribute* DBAttribute = nullptr;
  std::string Value;
};

class TELComponent : public TFrostplannerComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The base part; from another electronic product also the code number and copies of the
  // attribute values (which refer to the same column definitions).
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  std::string CodeNumber;
  // In column order.
  TOwningList<TELAttribute> Attributes;
};

// The products of one family inside a table. DBProductFamily is nullptr when the family is not
// in the family table.
struct TELProductFamily {
  TOwningList<TELComponent> Components;
  const TELDBProductFamily* DBProductFamily = nullptr;
};

class TELProductFamilyList : public TOwningList<TELProductFamily> {
public:
  // The first group whose family record has that name, letter case ignored; -1 when none.
  // Groups without a family record never match.
  int IndexOf(std::string_view AFamilyName) const;
};

class TELTable {
public:
  // Puts the product into the group of its family, creating the group (with the family's record
  // from ProductFamilies, if any) when there is none; returns its index within the group.
  int AddComponent(std::unique_ptr<TELComponent> AComponent, const TELDBProductFamilyList& ProductFamilies);

  std::string TableName;
  std::string ButtonText;
  TImageBuffer ButtonImage;
  int ID = 0;
  TELProductFamilyList ProductFamilies;
  int SortOrder = 0;
};

class TELTableList : public TOwningList<TELTable> {
public:
  // By sort order, ascending.
  void SortTables();
};

class TELDatabase {
public:
  // Reads the file: False, and nothing changed, when it does not exist. A file that cannot be
  // opened, lacks a table or a column, or holds a picture that is no JPEG raises the connection
  // layer's error naming the file; nothing of it is then added.
  bool LoadELDatabase(const std::string& DBFileName);
  // The first table with that identifier; nullptr when none.
  TELTable* GetTable(int TableID) const;

  TELTableList& Tables() { return FTables; }
  const TELTableList& Tables() const { return FTables; }
  TELDBAttributeList& Attributes() { return FAttributes; }
  const TELDBAttributeList& Attributes() const { return FAttributes; }
  TELDBProductFamilyList& ProductFamilies() { return FProductFamilies; }
  const TELDBProductFamilyList& ProductFamilies() const { return FProductFamilies; }

private:
  TELTableList FTables;
  TELDBAttributeList FAttributes;
  TELDBProductFamilyList FProductFamilies;
};

// The process-wide electronic-controls database, created empty on first use.
TELDatabase& GetELDatabase();
// Frees it (program end, tests); the next GetELDatabase creates an empty one.
void ResetELDatabase();

} // namespace fp
