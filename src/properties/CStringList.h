#pragma once
// An ordered list of texts with the behaviour that stored lists rely on: optional sorting
// without regard to case, a rule for duplicates, and conversion to and from delimited text and
// "name=value" lines. Used for ";"-lists in files, load-error lists and the like.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> Items);
  explicit TStringList(std::vector<std::string> Items);

  // A list with strict delimiting: only the delimiter separates items.
  static TStringList CreateDelimited(bool Sorted, char Delimiter, TDuplicates Duplicates);

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError for an index outside the list.
  const std::string& operator[](int Index) const;
  const std::string& Get(int Index) const { return (*this)[Index]; }
  void Put(int Index, const std::string& Value);
  const std::vector<std::string>& Items() const { return FItems; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // Appends (or, when sorted, inserts in order); returns the index, or -1 when a duplicate was
  // ignored. A duplicate under dupError raises EListError.
  int Add(const std::string& Value);
  void AddStrings(const std::vector<std::string>& Values);
  void Insert(int Index, const std::string& Value);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // First index of Value compared without regard to case; -1 when absent.
  int IndexOf(std::string_view Value) const;
  bool Contains(std::string_view Value) const { return IndexOf(Value) >= 0; }

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }

  std::string DelimitedText() const;
  void SetDelimitedText(std::string_view Text);
  std::string CommaText() const;
  void SetCommaText(std::string_view Text);
  // Lines, each followed by CR LF.
  std::string Text() const;
  void SetText(std::string_view Text);

  // "Name=Value" lines.
  int IndexOfName(std::string_view Name) const;
  std::string Name(int Index) const;
  std::string ValueFromIndex(int Index) const;
  std::string Value(std::string_view Name) const;
  void SetValue(std::string_view Name, std::string_view Value);

private:
  void Sort();

  std::vector<std::string> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = TDuplicates::dupAccept;
  char FDelimiter = ',';
  bool FStrictDelimiter = false;
  char FQuoteChar = '"';
};

} // namespace fp
