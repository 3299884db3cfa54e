/*
 * Classifies numeric function codes, recognises DC supply codes, maps type combinations to an
 * index and keeps an ordered list of function codes. A code's hundred is its main function, and
 * the list's searches by main function rest on the same truncation as the free functions. The list
 * goes to text and back as comma-separated numbers, and duplicates and order are kept.
 */
#include "compressors/UCompressorTypes.h"

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

int TruncToCCMainFunction(int Code) { return (Code / 100) * 100; }

int CheckCCMainFunction(int Code) {
  return Code == CCFunctionCompressor || Code == CCFunctionCondensingUnit ? Code : CCFunctionUnknown;
}

// 215 is cut to 200 and accepted; 350 is cut to 300, which is no main function, and gives 0.
int GetCCMainFunction(int Code) { return CheckCCMainFunction(TruncToCCMainFunction(Code)); }

bool IsDCPowerCode(int Code) { return (Code >= 19 && Code <= 22) || Code == 1920; }

int CompressorCombinationIndex(std::string_view Text) {
  // The position in this table is the result, so the order must not change. RS_RS shares index 0
  // with unrecognised text.
  static constexpr std::array<std::string_view, 15> Combinations{"RS_RS", "RS_RX", "RS_XS", "RS_XX", "RX_RS",
                                                                 "RX_RX", "RX_XS", "RX_XX", "XS_RS", "XS_RX",
                                                                 "XS_XS", "XS_XX", "XX_RS", "XX_RX", "XX_XS"};
  if (Text.size() != 5)
    return 0;
  for (std::size_t i = 0; i < Combinations.size(); ++i)
    if (SameText(Combinations[i], Text))
      return static_cast<int>(i);
  return 0;
}

TCCComponentFunction TCCComponentFunctionList::GetCompFunc(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Compressor function index " + std::to_string(Index) + " out of bounds");
  return FCodes[Index];
}

void TCCComponentFunctionList::SetCompFunc(int Index, TCCComponentFunction Code) {
  if (Index < 0 || Index >= Count())
    throw EListError("Compressor function index " + std::to_string(Index) + " out of bounds");
  FCodes[Index] = Code;
}

int TCCComponentFunctionList::IndexOf(TCCComponentFunction Code) const {
  for (int i = 0; i < Count(); ++i)
    if (FCodes[i] == Code)
      return i;
  return -1;
}

// A search for 200 also finds 210, but a search for 210 finds only 210, because truncated codes
// are whole hundreds.
int TCCComponentFunctionList::IndexOfIncMain(TCCComponentFunction AFunction) const {
  for (int i = 0; i < Count(); ++i)
    if (FCodes[i] == AFunction || TruncToCCMainFunction(FCodes[i]) == AFunction)
      return i;
  return -1;
}

TCCComponentFunction TCCComponentFunctionList::RelevantFunctionCode(TCCComponentFunction AMain) const {
  for (TCCComponentFunction code : FCodes)
    if (GetCCMainFunction(code) == AMain)
      return code;
  return AMain;
}

void TCCComponentFunctionList::FuncsFromString(std::string_view Text) {
  FCodes.clear();
  const std::string text = Trim(Text);
  if (text.empty())
    return;
  // "100,,205" gives the codes 100, 0 and 205.
  for (const std::string& piece : SplitDelimited(text, ',', true)) {
    const std::string code = Trim(piece);
    FCodes.push_back(code.empty() ? 0 : StrToInt(code));
  }
}

std::string TCCComponentFunctionList::FuncsToString(bool AddQuotes) const {
  std::string text;
  for (std::size_t i = 0; i < FCodes.size(); ++i) {
    std::string code = std::to_string(FCodes[i]);
    // Zeros in front fill the code to four digits: 100 becomes 0100, and 0 becomes 0000.
    if (code.size() < 4)
      code.insert(0, 4 - code.size(), '0');
    if (i > 0)
      text += ',';
    text += code;
  }
  if (AddQuotes && FCodes.size() > 1)
    text = '"' + text + '"';
  return text;
}

} // namespace fp
