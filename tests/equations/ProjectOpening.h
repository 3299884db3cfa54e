#pragma once
// Opening a project as the program does, and what a sound opening is: the file is refused whole
// with the storage's error (or the conversion error of a product that names its section), or it
// loads into a line that recalculates to numbers and recorded errors, never NaN, infinity or an
// exception, and that saves into a file the next opening takes back unchanged. Shared by the tests
// of damaged projects and the fuzzing of the project loader; faults are reported through
// GoogleTest's assertions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "LineFixtures.h"
#include "StationTestCatalogue.h"
#include "equations/CQVZValve.h"
#include "model/CDataStorage.h"
#include "model/LineTestSupport.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"

namespace fp::test {

inline constexpr std::string_view ProjectSection = "Selection_1";
inline constexpr std::string_view SystemKey = "RefSystem_";
inline constexpr std::string_view LineKey = "Line_";
// A build number above the old-file limit, as this program writes it.
inline constexpr std::string_view ProjectVersion = "2.0.0.500";

// ---- the stored lines ----

// The R717 liquid line of a 150 kW plant with a valve station as its expansion device; the
// station's catalogue must be installed.
inline TLineFixture R717StationLiquidLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(
      Plant(Service, "R717", TSystemType::stDry, -10.0, 35.0, 8.0, 2.0, 150000.0), TLineType::ltLiquidLine);
  fixture.Line->Add(Pipe(27.3, 15.0, 0.045));
  fixture.Line->Add(Bends(27.3, 2));
  auto station = std::make_unique<TQVZValve>();
  station->SetTypeCodeStr(SixModuleCode(20, "SXFEG1OXMASX"));
  station->SetQVZOpeningDegree(3, 0.8);
  station->UpdateOpeningDegree();
  fixture.Line->Add(std::move(station));
  fixture.Line->Add(Pipe(27.3, 3.0, 0.045));
  return fixture;
}

// One component of every registered class in the R134a liquid line, each as the registry creates
// it; the station carries a code of the installed catalogue.
inline TLineFixture EveryClassLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(R134aColdRoom(Service), TLineType::ltLiquidLine);
  for (const std::string& name : RegisteredLineComponentClassNames()) {
    std::unique_ptr<TLineComponent> component = CreateLineComponent(name);
    if (auto* station = dynamic_cast<TQVZValve*>(component.get()))
      station->SetTypeCodeStr(SixModuleCode(20, "SXFEEXOXMASX"));
    fixture.Line->Add(std::move(component));
  }
  return fixture;
}

struct TStoredLine {
  const char* Name;
  TLineFixture (*Make)(TRefrigWrapperList&);
};

inline const TStoredLine StoredLines[] = {
    {"R134aLiquidLine", &R134aLiquidLine},
    {"R717PumpedSuctionLine", &R717PumpedSuctionLine},
    {"R404AHotGasLine", &R404AHotGasLine},
    {"R717StationLiquidLine", &R717StationLiquidLine},
    {"EveryClassLine", &EveryClassLine},
};

// ---- opening, checking and saving a project ----

inline std::string SaveProject(const TRefrigerationSystem& System, const TLine& Line) {
  TDataStorage storage(false, std::string(ProjectVersion));
  System.SaveToStorage(storage, ProjectSection, SystemKey);
  Line.SaveToStorage(storage, ProjectSection, LineKey);
  storage.UpdateFile();
  return storage.SaveToBytes();
}

// The keys whose stored values differ between two projects, for the failure message.
inline std::string DifferingKeys(std::string_view A, std::string_view B) {
  TDataStorage a(false, std::string(ProjectVersion));
  TDataStorage b(false, std::string(ProjectVersion));
  if (!a.LoadFromBytes(A) || !b.LoadFromBytes(B))
    return "(unreadable)";
  TStringList keys;
  a.ReadSection(ProjectSection, keys);
  b.ReadSection(ProjectSection, keys);
  std::string differing;
  for (const std::string& key : keys) {
    const TItem* x = a.FindValue(ProjectSection, key);
    const TItem* y = b.FindValue(ProjectSection, key);
    if (x == nullptr || y == nullptr || x->ItemType != y->ItemType || x->Value != y->Value ||
        x->StringValue != y->StringValue) {
      differing += " " + key;
      if (x != nullptr && y != nullptr && x->Value.size() == 8 && y->Value.size() == 8)
        differing += "(" + std::to_string(a.ReadDouble(ProjectSection, key, 0.0)) + " -> " +
                     std::to_string(b.ReadDouble(ProjectSection, key, 0.0)) + ")";
      if (x != nullptr && y != nullptr && x->ItemType == TItemType::itString)
        differing += "(" + x->StringValue + " -> " + y->StringValue + ")";
    }
  }
  return differing;
}

// A project as the program opens it: refused with a reason, or loaded (with the storage's load
// errors).
struct TOpenedProject {
  std::string Refusal;
  std::unique_ptr<TRefrigerationSystem> System;
  std::unique_ptr<TLine> Line;
  int LoadErrors = 0;
};

inline TOpenedProject OpenProject(std::string_view Bytes, TRefrigWrapperList& Service) {
  TOpenedProject opened;
  TDataStorage storage(false, std::string(ProjectVersion));
  if (!storage.LoadFromBytes(Bytes)) {
    opened.Refusal = storage.LastLoadError();
    EXPECT_FALSE(opened.Refusal.empty()) << "a refused file says why";
    return opened;
  }
  auto system = std::make_unique<TRefrigerationSystem>(Service);
  auto line = std::make_unique<TLine>();
  try {
    system->LoadFromStorage(storage, ProjectSection, SystemKey);
    line->LoadFromStorage(storage, ProjectSection, LineKey);
  } catch (const EDataStorageError& error) {
    opened.Refusal = error.what();
  } catch (const EConvertError& error) {
    opened.Refusal = error.what();
  }
  if (!opened.Refusal.empty())
    return opened;
  line->SetRefSystem(system.get());
  opened.System = std::move(system);
  opened.Line = std::move(line);
  opened.LoadErrors = storage.LoadErrors().Count();
  return opened;
}

// A figure a screen shows: a number, or the marker of a missing result.
inline void ExpectFigure(double Value, const std::string& What) {
  EXPECT_TRUE(std::isfinite(Value)) << What << " is " << Value;
}

inline void ExpectFigures(const TWarnList& List, const std::string& What) {
  for (int i = 0; i < List.Count(); ++i) {
    ExpectFigure(List[i].Value, What + " code " + std::to_string(List[i].Code) + " value");
    ExpectFigure(List[i].Limit, What + " code " + std::to_string(List[i].Code) + " limit");
  }
}

// Every state, velocity, record and valve figure of every component and every line figure.
inline void ExpectNumbersOrRecordedErrors(TLine& Line) {
  for (int i = 0; i < Line.Count(); ++i) {
    TLineComponent& c = Line.Items(i);
    const std::string what = std::to_string(i) + " " + c.ClassName();
    for (int side : {InletSide, OutletSide}) {
      const std::string at = what + " side " + std::to_string(side);
      ExpectFigure(c.P(side), at + " P");
      ExpectFigure(c.T(side), at + " T");
      ExpectFigure(c.H(side), at + " H");
      ExpectFigure(c.X(side), at + " X");
      ExpectFigure(c.Rho(side), at + " Rho");
      ExpectFigure(c.TDew(side), at + " TDew");
      ExpectFigure(c.TBub(side), at + " TBub");
    }
    ExpectFigure(c.Velocity_2(), what + " velocity");
    ExpectFigure(c.PressureDrop(), what + " drop");
    ExpectFigures(c.WarnValue(), what + " warning");
    ExpectFigures(c.ErrValue(), what + " error");
    if (const auto figures = c.ValveFigures()) {
      const std::pair<const char*, double> valveFigures[] = {
          {"Kv_100", figures->Kv_100},         {"KvCalculated", figures->KvCalculated},
          {"DP_100", figures->DP_100},         {"DP_min", figures->DP_min},
          {"m_dot_min", figures->m_dot_min},   {"m_dot_max", figures->m_dot_max},
          {"P_2_choked", figures->P_2_choked}, {"mDot_choked", figures->mDot_choked}};
      for (const auto& [name, value] : valveFigures)
        ExpectFigure(value, what + " " + name);
    }
  }
  ExpectFigures(Line.WarnValue(), "line warning");
  ExpectFigures(Line.ErrValue(), "line error");
  const std::pair<const char*, std::function<double()>> lineFigures[] = {
      {"P_in", [&] { return Line.P_in(); }},
      {"P_out", [&] { return Line.P_out(); }},
      {"DP_line", [&] { return Line.DP_line(); }},
      {"DTsat_line", [&] { return Line.DTsat_line(); }},
      {"DTsat_ExpValveIn", [&] { return Line.DTsat_ExpValveIn(); }},
      {"DP_line_choked", [&] { return Line.DP_line_choked(); }},
      {"m_dot_line_choked", [&] { return Line.m_dot_line_choked(); }},
      {"Qe_line_choked", [&] { return Line.Qe_line_choked(); }},
      {"Qc_line_choked", [&] { return Line.Qc_line_choked(); }},
      {"MaxPartlyOpenMassflow", [&] { return Line.MaxPartlyOpenMassflow(); }},
      {"MaxPartlyOpenQe", [&] { return Line.MaxPartlyOpenQe(); }},
      {"MaxUnstableMassflow", [&] { return Line.MaxUnstableMassflow(); }},
      {"MaxUnstableQe", [&] { return Line.MaxUnstableQe(); }},
      {"Kv_100", [&] { return Line.Kv_100(); }},
      {"Kv_line", [&] { return Line.Kv_line(); }},
      {"Kv_reduced", [&] { return Line.Kv_reduced(); }},
      {"MaxPressureDrop", [&] { return Line.MaxPressureDrop(); }},
      {"MaxSatTempDrop", [&] { return Line.MaxSatTempDrop(); }},
  };
  for (const auto& [name, figure] : lineFigures)
    ExpectFigure(figure(), std::string("line ") + name);
}

// What opening Bytes must give: a refusal that says why, or a project that recalculates to
// numbers and recorded errors and saves into a file that opens again to the same project.
// Returns the refusal, empty when the project loaded.
inline std::string ExpectRefusedOrSound(std::string_view Bytes, TRefrigWrapperList& Service) {
  TOpenedProject opened = OpenProject(Bytes, Service);
  if (!opened.Line)
    return opened.Refusal;
  try {
    opened.Line->DoCalculate();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the recalculation raised: " << error.what();
    return {};
  }
  ExpectNumbersOrRecordedErrors(*opened.Line);

  // Saved, the project opens again without complaint, recalculates to the same figures and saves
  // to the very same bytes.
  const std::string saved = SaveProject(*opened.System, *opened.Line);
  TOpenedProject reopened = OpenProject(saved, Service);
  EXPECT_TRUE(reopened.Refusal.empty()) << "the saved project is refused: " << reopened.Refusal;
  if (!reopened.Line)
    return {};
  // What could not be read is kept as it was and reported again; nothing new is.
  EXPECT_LE(reopened.LoadErrors, opened.LoadErrors) << "the saved project loads with new errors";
  reopened.Line->DoCalculate();
  ExpectSameResults(*opened.Line, *reopened.Line);
  const std::string savedAgain = SaveProject(*reopened.System, *reopened.Line);
  EXPECT_TRUE(savedAgain == saved) << "saving again changes" << DifferingKeys(saved, savedAgain);
  return {};
}

} // namespace fp::test
