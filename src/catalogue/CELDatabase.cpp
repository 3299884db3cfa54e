/*
 * Loads the electronic-controls database file into memory and keeps it as one process-wide object.
 * Tables, attribute definitions and families are read first, because the products read after them
 * hold plain pointers to those records. While products are read, a table sorts them into family
 * groups that it creates on demand. The load works on local lists and appends them to the database
 * at the end, so an exception on the way leaves the database as it was. A mutex guards creating
 * and freeing the shared object.
 */
#include "catalogue/CELDatabase.h"

#include <algorithm>
#include <mutex>

#include "model/CSQLiteConnectionHandler.h"
#include "properties/UText.h"

namespace fp {

namespace {

// The product tables name the product in their first three columns; attributes follow.
constexpr int FirstAttributeColumn = 3;

// The pointer is a function-local static, so it exists from the first call on. It stays empty
// until GetELDatabase fills it and becomes empty again in ResetELDatabase.
std::unique_ptr<TELDatabase>& ELDatabaseInstance() {
  static std::unique_ptr<TELDatabase> instance;
  return instance;
}

// Held while the instance is created or freed, not while it is used: a reference from
// GetELDatabase must no longer be in use when ResetELDatabase runs.
std::mutex ELDatabaseMutex;

void ReadTables(TSQLiteConnectionHandler& Q, TELTableList& Tables) {
  Q.SetSQLText("select * from BtnTables;");
  Q.OpenQuery();
  for (; Q.HasData(); Q.NextData()) {
    auto table = std::make_unique<TELTable>();
    table->TableName = Q.TextField("TableName");
    table->ButtonText = Q.TextField("ButtonText");
    table->ID = Q.IntField("ID", 0);
    Q.GetJPEGImage(table->ButtonImage, "Picture");
    table->SortOrder = Q.IntField("SortOrder", 0);
    Tables.Add(std::move(table));
  }
}

void ReadAttributes(TSQLiteConnectionHandler& Q, TELDBAttributeList& Attributes) {
  Q.SetSQLText("select * from Attributes;");
  Q.OpenQuery();
  for (; Q.HasData(); Q.NextData()) {
    auto attribute = std::make_unique<TELDBAttribute>();
    attribute->ColName = Q.TextField("ColName");
    attribute->DisplayName = Q.TextField("DisplayName");
    attribute->Category = Q.TextField("Category");
    attribute->SortOrder = Q.IntField("SortOrder", 0);
    attribute->DoNotDisplay = Q.xField("DoNotDisplay");
    Attributes.Add(std::move(attribute));
  }
}

void ReadProductFamilies(TSQLiteConnectionHandler& Q, TELDBProductFamilyList& Families) {
  Q.SetSQLText("select * from ProductFamilies;");
  Q.OpenQuery();
  for (; Q.HasData(); Q.NextData()) {
    auto family = std::make_unique<TELDBProductFamily>();
    family->ProductFamily = Q.TextField("ProductFamily");
    family->ID = Q.IntField("ID", 0);
    Q.GetJPEGImage(family->Picture, "Picture");
    family->Description = Q.TextField("Description");
    Families.Add(std::move(family));
  }
}

// One batch of selects, one per table in list order, each read in turn.
void ReadProducts(TSQLiteConnectionHandler& Q, TELTableList& Tables, const TELDBAttributeList& Attributes,
                  const TELDBProductFamilyList& Families) {
  // Without tables the batch would contain no statement to open.
  if (Tables.Empty())
    return;
  Q.SQL().Clear();
  // Table names come from the file: quoted, so that a name cannot change the statement.
  for (const auto& table : Tables)
    Q.AddSQL("select * from " + TSQLiteConnectionHandler::QuoteIdentifier(table->TableName) + ";");
  Q.OpenQuery();
  for (int t = 0; t < Tables.Count(); ++t) {
    // Opening the batch makes the first result current, so the step to the next one starts with
    // the second table. It must happen even after a table without rows, or result t would no
    // longer belong to Tables[t].
    if (t > 0)
      Q.NextRecordSet();
    TELTable& table = Tables[t];
    for (; Q.HasData(); Q.NextData()) {
      auto component = std::make_unique<TELComponent>();
      component->SetProductID(Q.TextField("ProductID"));
      component->SetProductFamily(Q.TextField("ProductFamily"));
      component->CodeNumber = Q.TextField("CodeNumber");
      // Columns 0 to 2 are the three read by name above. A table with five columns therefore gives
      // two attributes, from columns 3 and 4.
      for (int column = FirstAttributeColumn; column < Q.FieldCount(); ++column) {
        auto attribute = std::make_unique<TELAttribute>();
        // This points into the attribute list, or is null for an undefined column. The value is
        // kept either way.
        attribute->DBAttribute = Attributes.FindAttribute(Q.GetFieldFullName(column));
        attribute->Value = Q.GetFieldStrValue(column);
        component->Attributes.Add(std::move(attribute));
      }
      table.AddComponent(std::move(component), Families);
    }
  }
}

} // namespace

TELDBAttribute* TELDBAttributeList::FindAttribute(std::string_view AColname) const {
  for (const auto& attribute : *this)
    if (SameText(attribute->ColName, AColname))
      return attribute.get();
  return nullptr;
}

TELDBProductFamily* TELDBProductFamilyList::FindProductFamily(std::string_view AProductFamily) const {
  for (const auto& family : *this)
    if (SameText(family->ProductFamily, AProductFamily))
      return family.get();
  return nullptr;
}

std::unique_ptr<TFrostplannerComponent> TELComponent::Create() const { return std::make_unique<TELComponent>(); }

void TELComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TFrostplannerComponent::Assign(AComponent);
  // A source of another class gives its base part only; the code number and attributes held here
  // then stay as they are.
  if (const auto* source = dynamic_cast<const TELComponent*>(&AComponent)) {
    CodeNumber = source->CodeNumber;
    Attributes.Clear();
    for (const auto& attribute : source->Attributes)
      Attributes.Add(std::make_unique<TELAttribute>(*attribute));
  }
}

std::string TELComponent::ClassName() const { return "TELComponent"; }

int TELProductFamilyList::IndexOf(std::string_view AFamilyName) const {
  for (int i = 0; i < Count(); ++i) {
    const TELDBProductFamily* family = (*this)[i].DBProductFamily;
    if (family != nullptr && SameText(family->ProductFamily, AFamilyName))
      return i;
  }
  return -1;
}

// IndexOf passes over groups without a family record, so a product of an unknown family finds none
// and opens a group of its own with a null DBProductFamily.
int TELTable::AddComponent(std::unique_ptr<TELComponent> AComponent, const TELDBProductFamilyList& Families) {
  int group = ProductFamilies.IndexOf(AComponent->ProductFamily());
  if (group < 0) {
    auto family = std::make_unique<TELProductFamily>();
    family->DBProductFamily = Families.FindProductFamily(AComponent->ProductFamily());
    group = ProductFamilies.Add(std::move(family));
  }
  return ProductFamilies[group].Components.Add(std::move(AComponent));
}

// The sort is stable: tables with equal sort orders stay in the order they were read, so orders 2,
// 1, 2 put the second table first and keep the other two as they were.
void TELTableList::SortTables() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& A, const auto& B) { return A->SortOrder < B->SortOrder; });
}

bool TELDatabase::LoadELDatabase(const std::string& DBFileName) {
  if (!TSQLiteConnectionHandler::DatabaseExists(DBFileName))
    return false;
  // Read into lists of our own and add them only when the whole file was read: a damaged file
  // adds nothing. The family and attribute records keep their addresses when they move over.
  TELTableList tables;
  TELDBAttributeList attributes;
  TELDBProductFamilyList families;
  {
    // Products come last because they need the table names to select from and the attribute and
    // family records to point to. The enclosing block ends the query object before the lists are
    // handed over.
    TSQLiteConnectionHandler query(DBFileName, false, "");
    ReadTables(query, tables);
    ReadAttributes(query, attributes);
    ReadProductFamilies(query, families);
    ReadProducts(query, tables, attributes, families);
  }
  // Only the tables just read are sorted. Tables from an earlier load are not sorted again with
  // them.
  tables.SortTables();
  FTables.AppendFrom(tables);
  FAttributes.AppendFrom(attributes);
  FProductFamilies.AppendFrom(families);
  return true;
}

TELTable* TELDatabase::GetTable(int TableID) const {
  for (const auto& table : FTables)
    if (table->ID == TableID)
      return table.get();
  return nullptr;
}

TELDatabase& GetELDatabase() {
  const std::lock_guard lock(ELDatabaseMutex);
  auto& instance = ELDatabaseInstance();
  if (!instance)
    instance = std::make_unique<TELDatabase>();
  return *instance;
}

void ResetELDatabase() {
  const std::lock_guard lock(ELDatabaseMutex);
  ELDatabaseInstance().reset();
}

} // namespace fp
