/*
 * Turns connection code texts into variants with an inlet and an outlet, composes them back, and
 * finds the variant that fits a neighbour in a line. A list's text is split into variants, a
 * variant's into ends, and an end's into code, schedule and size. The setters parse into copies
 * and store the result at the end, so a malformed number leaves the object as it was. The
 * connector references travel beside the text: parsing never sets them, and AssignInOut copies
 * them from a list that has them.
 */
#include "model/CComponentConnection.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Removes one occurrence and leaves a text without the character alone. A second bracket would
// stay and make the number parsing fail.
void EraseFirst(std::string& Text, char C) {
  const std::size_t position = Text.find(C);
  if (position != std::string::npos)
    Text.erase(position, 1);
}

// Index of the first variant of the neighbour's code with the neighbour's size, else of the
// first one with the nearest size; see ConnectAfter.
template <class TOwnEnd>
int MatchNeighbour(const std::vector<std::unique_ptr<TComponentConnection>>& Items, const TConnectionData& Neighbour,
                   TOwnEnd OwnEnd, int& Idx) {
  // Stays -1 until a variant with the neighbour's code is found, which is how a caller tells
  // "nearest size" from "no such code" when the result is 1.
  Idx = -1;
  if (Items.empty())
    return 2;
  std::int64_t bestDifference = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const TConnectionData& own = OwnEnd(*Items[i]);
    // Another code rules a variant out however close its size is. The schedule plays no part in
    // the match.
    if (own.Code != Neighbour.Code)
      continue;
    // An equal size ends the search at once, even if a near size was noted earlier.
    if (own.NS == Neighbour.NS) {
      Idx = static_cast<int>(i);
      return 0;
    }
    // Widened to 64 bits so that the subtraction cannot overflow an int.
    const std::int64_t difference = std::llabs(static_cast<std::int64_t>(own.NS) - Neighbour.NS);
    // For a neighbour of size 25, sizes 20, 32 and 28 differ by 5, 7 and 3, so index 2 wins. With
    // 22 and 28 both differ by 3, and the strict comparison keeps the first.
    if (difference < bestDifference) {
      bestDifference = difference;
      Idx = static_cast<int>(i);
    }
  }
  return 1;
}

} // namespace

// ---- TConnectionData ----

std::string TConnectionData::ConnectionString() const {
  return std::to_string(Code) + ":" + Schedule + ":" + std::to_string(NS);
}

// "2:40S:25" gives code 2, then the rest "40S:25" is cut at its own colon into schedule "40S" and
// size 25. Both numbers are converted before a field is assigned, so a failure in the size cannot
// leave a new code behind.
void TConnectionData::SetConnectionString(std::string_view Value) {
  const std::size_t first = Value.find(':');
  if (first == std::string_view::npos)
    return;
  const int code = StrToInt(Value.substr(0, first));
  const std::string_view rest = Value.substr(first + 1);
  const std::size_t second = rest.find(':');
  if (second == std::string_view::npos) {
    Code = code;
    return;
  }
  const int size = StrToInt(rest.substr(second + 1));
  Code = code;
  Schedule = std::string(rest.substr(0, second));
  NS = size;
}

// Reference is left out, so ends linked to different connectors can still be equal.
bool TConnectionData::EqualTo(const TConnectionData& AConnectionData) const {
  return Code == AConnectionData.Code && NS == AConnectionData.NS && SameText(Schedule, AConnectionData.Schedule);
}

void TConnectionData::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key,
                                    std::string_view Modifier) const {
  const std::string key(Key);
  const std::string modifier(Modifier);
  AStorage.WriteInteger(Section, key + "Code_" + modifier, Code);
  AStorage.WriteInteger(Section, key + "NS_" + modifier, NS);
  AStorage.WriteString(Section, key + "Schedule_" + modifier, Schedule);
}

// Missing keys read as 0 and an empty schedule, which leaves an end that is not Valid(). Reference
// keeps its value.
void TConnectionData::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key,
                                      std::string_view Modifier) {
  const std::string key(Key);
  const std::string modifier(Modifier);
  Code = AStorage.ReadInteger(Section, key + "Code_" + modifier, 0);
  NS = AStorage.ReadInteger(Section, key + "NS_" + modifier, 0);
  Schedule = AStorage.ReadString(Section, key + "Schedule_" + modifier, "");
}

// ---- TComponentConnection ----

TComponentConnection::TComponentConnection(std::string_view AConnectionCodeStr) {
  // A text without a colon, such as the default argument, leaves both ends at their initial
  // values.
  SetConnectionCodeStr(AConnectionCodeStr);
}

// Schedules compare without regard to case, so ends "1:40s:22" and "1:40S:22" come out as one, in
// the inlet's spelling.
std::string TComponentConnection::ConnectionCodeStr() const {
  if (FInlet.EqualTo(FOutlet))
    return "(" + FInlet.ConnectionString() + ")";
  return "(" + FInlet.ConnectionString() + ";" + FOutlet.ConnectionString() + ")";
}

void TComponentConnection::SetConnectionCodeStr(std::string_view Value) {
  std::string text(Value);
  EraseFirst(text, '(');
  EraseFirst(text, ')');
  // Copies of the present ends, so that parts the text omits, and the references, carry over.
  TConnectionData inlet = FInlet;
  TConnectionData outlet = FOutlet;
  const std::size_t separator = text.find(';');
  if (separator == std::string::npos) {
    inlet.SetConnectionString(text);
    // Copies the whole inlet, its Reference included, over the outlet.
    outlet = inlet;
  } else {
    inlet.SetConnectionString(std::string_view(text).substr(0, separator));
    outlet.SetConnectionString(std::string_view(text).substr(separator + 1));
  }
  FInlet = inlet;
  FOutlet = outlet;
  FConnectionCodeStr = std::string(Value);
}

// The references are copied as pointers, so both variants point at the same connectors.
void TComponentConnection::Assign(const TComponentConnection& AConnection) {
  FInlet = AConnection.FInlet;
  FOutlet = AConnection.FOutlet;
  FConnectionCodeStr = AConnection.FConnectionCodeStr;
}

// Writes both ends even when they are equal, so the stored text can be "(1::22;1::22)" where
// ConnectionCodeStr() gives "(1::22)".
void TComponentConnection::ExchangeInOut() {
  std::swap(FInlet, FOutlet);
  FConnectionCodeStr = "(" + FInlet.ConnectionString() + ";" + FOutlet.ConnectionString() + ")";
}

bool TComponentConnection::EqualConnection(const TComponentConnection& AConnection) const {
  return FInlet.EqualTo(AConnection.FInlet) && FOutlet.EqualTo(AConnection.FOutlet);
}

// Answers whether this variant can follow the other: (1::22;2::28) after (3::15;1::22) is true,
// while the reverse question compares 3::15 with 2::28 and is false.
bool TComponentConnection::EqualConnectionInOut(const TComponentConnection& AConnection) const {
  return FInlet.Code == AConnection.FOutlet.Code && FInlet.NS == AConnection.FOutlet.NS;
}

void TComponentConnection::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  FInlet.SaveToStorage(AStorage, Section, Key, "in");
  FOutlet.SaveToStorage(AStorage, Section, Key, "out");
  AStorage.WriteString(Section, std::string(Key) + "ConnectionCodeStr", FConnectionCodeStr);
}

void TComponentConnection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FInlet.LoadFromStorage(AStorage, Section, Key, "in");
  FOutlet.LoadFromStorage(AStorage, Section, Key, "out");
  FConnectionCodeStr = AStorage.ReadString(Section, std::string(Key) + "ConnectionCodeStr", "");
}

// ---- TComponentConnections ----

TComponentConnection& TComponentConnections::operator[](int Index) {
  // The sign is tested before the cast below, where a negative index would turn into a huge
  // unsigned one.
  if (Index < 0 || Index >= Count())
    throw EListError("Connection list index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Borrows the range check of the non-const operator, which changes nothing itself.
const TComponentConnection& TComponentConnections::operator[](int Index) const {
  return const_cast<TComponentConnections&>(*this)[Index];
}

// The variant is parsed before it joins the list, so a malformed code adds nothing. The returned
// reference survives later additions, since the vector holds pointers; it ends when the variant is
// deleted or the list is cleared or rebuilt.
TComponentConnection& TComponentConnections::Add(std::string_view AConnectionCodeStr) {
  FItems.push_back(std::make_unique<TComponentConnection>(AConnectionCodeStr));
  return *FItems.back();
}

void TComponentConnections::Delete(int Index) {
  (*this)[Index];  // refuses an index outside the list
  // Later variants move down by one, so indexes kept from ConnectAfter or the searches no longer
  // hold.
  FItems.erase(FItems.begin() + Index);
}

// Uses the ends as they are now, not the stored texts, so a changed end shows up here.
std::string TComponentConnections::ConnectionCode() const {
  std::string text;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (i > 0)
      text += ';';
    text += FItems[i]->ConnectionCodeStr();
  }
  return text;
}

void TComponentConnections::SetConnectionCode(std::string_view Value) {
  // "(a;b);(c)" becomes "\"a;b\";\"c\"", whose quotes keep a variant's ";" inside the item.
  std::string text = Trim(ReplaceAll(ReplaceAll(Value, "(", "\""), ")", "\""));
  // Collected apart and moved in at the end, so an error in the third variant does not cost the
  // list its old ones. The new variants have no references yet.
  std::vector<std::unique_ptr<TComponentConnection>> variants;
  for (const std::string& item : SplitDelimited(text, ';', true, '"'))
    variants.push_back(std::make_unique<TComponentConnection>(Trim(item)));
  FItems = std::move(variants);
}

// Looks at the code alone; a variant of an unsuitable size can be returned.
int TComponentConnections::IndexOfInletCode(int ACode) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Inlet().Code == ACode)
      return static_cast<int>(i);
  return -1;
}

int TComponentConnections::IndexOfOutletCode(int ACode) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Outlet().Code == ACode)
      return static_cast<int>(i);
  return -1;
}

// The text must have the composed form, brackets included: a variant with equal ends is found as
// "(1::22)" and not as "(1::22;1::22)".
int TComponentConnections::IndexOfConnectionStr(std::string_view AConnectionStr) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i]->ConnectionCodeStr(), AConnectionStr))
      return static_cast<int>(i);
  return -1;
}

// The neighbour's outlet meets the inlets of this list. The lambda states its reference return
// type because a deduced one would copy the end, with its schedule string, at each step.
int TComponentConnections::ConnectAfter(const TComponentConnection& ABefore, int& Idx) const {
  return MatchNeighbour(FItems, ABefore.Outlet(), [](const TComponentConnection& c) -> const TConnectionData& {
    return c.Inlet();
  }, Idx);
}

int TComponentConnections::ConnectBefore(const TComponentConnection& AAfter, int& Idx) const {
  return MatchNeighbour(FItems, AAfter.Inlet(), [](const TComponentConnection& c) -> const TConnectionData& {
    return c.Outlet();
  }, Idx);
}

// Pairs variants by position without comparing codes, so both lists must come from the same
// connection code. If one list is longer, its extra variants are left out.
void TComponentConnections::AssignInOut(const TComponentConnections& AList) {
  const std::size_t common = std::min(FItems.size(), AList.FItems.size());
  for (std::size_t i = 0; i < common; ++i) {
    FItems[i]->Inlet().Reference = AList.FItems[i]->Inlet().Reference;
    FItems[i]->Outlet().Reference = AList.FItems[i]->Outlet().Reference;
  }
}

} // namespace fp
