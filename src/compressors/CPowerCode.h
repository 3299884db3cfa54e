#pragma once
// The electrical supplies products run on. A power code is the unit of the power-supply filter
// (voltage range, frequency, phases) and covers several supply codes of the database; a supply-
// code value gives the plain voltage text of one supply code.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UOwningList.h"
#include "model/CDataStorage.h"

namespace fp {

class TPowerCode {
public:
  // Copies the supply data and the supply codes; not the text once built, not the used flags.
  void Assign(const TPowerCode& Other);
  // Key + "Frequency", "Dual", "MinVoltage", "MaxVoltage", "DualVoltage", "Phases", "DLLPCnt",
  // then Key + "DLLP_" + i.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Defaults 50 Hz, 230 V, 3 phases. A supply-code count below zero or beyond the storage's limit
  // loads no codes and is reported in LoadErrors.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // "400 V 3 ph*", "220 - 240 V 1 ph", "24 V" (DC); built on first read and kept.
  const std::string& StringRepresentation() const;
  // Position of the supply code in DLLPList; -1 when absent.
  int IndexOfDLLP(int ADLLP) const;

  int Frequency = 50;  // Hz; 0 for DC
  bool Dual = false;   // shown as "*"
  int MinVoltage = 230;
  int MaxVoltage = 230;  // 0 or less: a single voltage
  int DualVoltage = 0;   // second voltage; 0 for none
  int Phases = 3;
  std::vector<int> DLLPList;  // the supply codes this power code covers
  bool UsedByCompressors = false;
  bool UsedByCondUnits = false;

private:
  mutable std::string FStringRepresentation;
  // The language the kept text was written in: "3 ph" reads "3~" in German.
  mutable std::string FRepresentationLanguage;
};

class TPowerCodeList : public TOwningList<TPowerCode> {
public:
  // Empties the list and appends copies of the other list's codes.
  void Assign(const TPowerCodeList& Source);
  // The first code covering ADLLP: true with its index and the supply code's position in it.
  // CodeIdx is written for every code tried (-1 for a miss), ListIdx only on success.
  bool DLLPExists(int ADLLP, int& ListIdx, int& CodeIdx) const;
  bool DLLPExists(int ADLLP) const;
  TPowerCode* PowerCodeFromDLLP(int ADLLP) const;
  // Marks every code covering ADLLP as used by compressors (condensing units) and returns the last
  // of them at AFrequency; none when no such code exists.
  TPowerCode* SetUsedByCompressor(int ADLLP, int AFrequency);
  TPowerCode* SetUsedByCondUnit(int ADLLP, int AFrequency);
  // "Count", then each code under Key + "Item_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

private:
  TPowerCode* SetUsed(int ADLLP, int AFrequency, bool TPowerCode::*Flag);
};

// The voltages of one supply code.
struct TDLLPValue {
  // "230 V 50 Hz. 220-240 V 60 Hz. 1 ph", "24 V DC".
  std::string DLLPToStr() const;

  int DLLP = 0;
  bool f50 = false;
  bool f60 = false;
  int UNL_DC = 0, UNH_DC = 0;
  int UNL_50 = 0, UNH_50 = 0;
  int UNL_60 = 0, UNH_60 = 0;
  int Phase = 0;
};

class TDLLPValueList : public TOwningList<TDLLPValue> {
public:
  // The text of the first value of that supply code; empty when none.
  std::string PowerCodeToStr(int ACode) const;
};

} // namespace fp
