/*
 * Describes electrical supplies as text, finds them by supply code and stores them. A power code
 * covers several supply codes, and the searches in the list all rest on the position of a supply
 * code within one power code. Marking a supply code as used goes through the whole list, while the
 * plain lookup stops at the first hit. The separate supply-code values at the end only produce
 * text and take no part in those searches.
 */
#include "compressors/CPowerCode.h"

#include <algorithm>
#include <cstdint>

#include "properties/UMessageFormat.h"
#include "properties/UShownLanguage.h"

namespace fp {

void TPowerCode::Assign(const TPowerCode& Other) {
  if (&Other == this)
    return;
  Frequency = Other.Frequency;
  Dual = Other.Dual;
  MinVoltage = Other.MinVoltage;
  MaxVoltage = Other.MaxVoltage;
  DualVoltage = Other.DualVoltage;
  Phases = Other.Phases;
  DLLPList = Other.DLLPList;
}

void TPowerCode::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteInteger(Section, k + "Frequency", Frequency);
  AStorage.WriteBool(Section, k + "Dual", Dual);
  AStorage.WriteInteger(Section, k + "MinVoltage", MinVoltage);
  AStorage.WriteInteger(Section, k + "MaxVoltage", MaxVoltage);
  AStorage.WriteInteger(Section, k + "DualVoltage", DualVoltage);
  AStorage.WriteInteger(Section, k + "Phases", Phases);
  // The count tells loading how many numbered entries to read back; the entries themselves have no
  // end mark.
  AStorage.WriteInteger(Section, k + "DLLPCnt", static_cast<int>(DLLPList.size()));
  for (std::size_t i = 0; i < DLLPList.size(); ++i)
    AStorage.WriteInteger(Section, k + "DLLP_" + std::to_string(i), DLLPList[i]);
}

void TPowerCode::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  // The codes read below are appended, so old ones must go first, also when the count is refused.
  DLLPList.clear();
  Frequency = AStorage.ReadInteger(Section, k + "Frequency", 50);
  Dual = AStorage.ReadBool(Section, k + "Dual", false);
  MinVoltage = AStorage.ReadInteger(Section, k + "MinVoltage", 230);
  MaxVoltage = AStorage.ReadInteger(Section, k + "MaxVoltage", 230);
  DualVoltage = AStorage.ReadInteger(Section, k + "DualVoltage", 0);
  Phases = AStorage.ReadInteger(Section, k + "Phases", 3);
  const int count = ReadStoredCount(AStorage, Section, k + "DLLPCnt", "supply codes");
  for (int i = 0; i < count; ++i)
    DLLPList.push_back(AStorage.ReadInteger(Section, k + "DLLP_" + std::to_string(i), 0));
}

const std::string& TPowerCode::StringRepresentation() const {
  // The phase text is translated, so a change of language makes the kept text stale and it is
  // built again. Callers get a reference to the kept string, and a later rebuild changes what they
  // see.
  if (FStringRepresentation.empty() || FRepresentationLanguage != TranslationLanguage()) {
    std::string text = std::to_string(MinVoltage);
    // With 400 and 0 volts, second voltage 230, 50 Hz, 3 phases and Dual set, the steps below give
    // "400 V", then " (230 V)", " 3 ph" and "*".
    text += MaxVoltage <= 0 ? " V" : " - " + std::to_string(MaxVoltage) + " V";
    // For DC (frequency 0) the second voltage, the phases and the star are all left out, even when
    // they are set.
    if (Frequency > 0) {
      if (DualVoltage > 0)
        text += " (" + std::to_string(DualVoltage) + " V)";
      text += " " + TrFormat("%s ph", {std::to_string(Phases)});
      if (Dual)
        text += "*";
    }
    FStringRepresentation = text;
    FRepresentationLanguage = TranslationLanguage();
  }
  return FStringRepresentation;
}

int TPowerCode::IndexOfDLLP(int ADLLP) const {
  const auto it = std::find(DLLPList.begin(), DLLPList.end(), ADLLP);
  return it == DLLPList.end() ? -1 : static_cast<int>(it - DLLPList.begin());
}

void TPowerCodeList::Assign(const TPowerCodeList& Source) {
  if (&Source == this)
    return;
  Clear();
  for (const auto& code : Source) {
    auto copy = std::make_unique<TPowerCode>();
    copy->Assign(*code);
    Add(std::move(copy));
  }
}

// With an empty list neither index is written, which is why the callers below start both at -1.
bool TPowerCodeList::DLLPExists(int ADLLP, int& ListIdx, int& CodeIdx) const {
  for (int i = 0; i < Count(); ++i) {
    CodeIdx = (*this)[i].IndexOfDLLP(ADLLP);
    if (CodeIdx >= 0) {
      ListIdx = i;
      return true;
    }
  }
  return false;
}

bool TPowerCodeList::DLLPExists(int ADLLP) const {
  int listIdx = -1, codeIdx = -1;
  return DLLPExists(ADLLP, listIdx, codeIdx);
}

// The list keeps ownership: the pointer must not be deleted and is good only as long as the entry
// stays in the list.
TPowerCode* TPowerCodeList::PowerCodeFromDLLP(int ADLLP) const {
  int listIdx = -1, codeIdx = -1;
  return DLLPExists(ADLLP, listIdx, codeIdx) ? &(*this)[listIdx] : nullptr;
}

// Flag selects which of the two used marks is set, so both public methods share this loop. The
// mark does not depend on the frequency: with ADLLP covered by a 50 Hz and a 60 Hz code and
// AFrequency 60, both are marked and the second is returned. A null result can therefore still
// have set marks.
TPowerCode* TPowerCodeList::SetUsed(int ADLLP, int AFrequency, bool TPowerCode::*Flag) {
  TPowerCode* result = nullptr;
  for (const auto& code : *this)
    if (code->IndexOfDLLP(ADLLP) >= 0) {
      (*code).*Flag = true;
      if (code->Frequency == AFrequency)
        result = code.get();
    }
  return result;
}

TPowerCode* TPowerCodeList::SetUsedByCompressor(int ADLLP, int AFrequency) {
  return SetUsed(ADLLP, AFrequency, &TPowerCode::UsedByCompressors);
}

TPowerCode* TPowerCodeList::SetUsedByCondUnit(int ADLLP, int AFrequency) {
  return SetUsed(ADLLP, AFrequency, &TPowerCode::UsedByCondUnits);
}

void TPowerCodeList::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteInteger(Section, k + "Count", Count());
  // The prefixes nest: with Key "P_" the third supply code of the second power code is stored
  // under "P_Item_1_DLLP_2".
  for (int i = 0; i < Count(); ++i)
    (*this)[i].SaveToStorage(AStorage, Section, k + "Item_" + std::to_string(i) + "_");
}

void TPowerCodeList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  Clear();
  const int count = ReadStoredCount(AStorage, Section, k + "Count", "power codes");
  for (int i = 0; i < count; ++i) {
    auto code = std::make_unique<TPowerCode>();
    code->LoadFromStorage(AStorage, Section, k + "Item_" + std::to_string(i) + "_");
    Add(std::move(code));
  }
}

namespace {

// Ends in a blank so that the caller can append "DC" or the frequency directly: 230 and 230 give
// "230 V ", 220 and 240 give "220-240 V ".
std::string Span(int Low, int High) {
  return Low == High ? std::to_string(Low) + " V " : std::to_string(Low) + "-" + std::to_string(High) + " V ";
}

} // namespace

std::string TDLLPValue::DLLPToStr() const {
  std::string text;
  // A supply with neither frequency is taken as DC and returns here, before the phase text is
  // added.
  if (!f50 && !f60)
    return Span(UNL_DC, UNH_DC) + "DC";
  if (f60 && !f50)
    text = Span(UNL_60, UNH_60) + "60 Hz";
  else if (f50 && f60)
    text = Span(UNL_50, UNH_50) + "50 Hz. " + Span(UNL_60, UNH_60) + "60 Hz";
  else
    text = Span(UNL_50, UNH_50) + "50 Hz";
  return text + ". " + TrFormat("%s ph", {std::to_string(Phase)});
}

std::string TDLLPValueList::PowerCodeToStr(int ACode) const {
  for (const auto& value : *this)
    if (value->DLLP == ACode)
      return value->DLLPToStr();
  return "";
}

} // namespace fp
