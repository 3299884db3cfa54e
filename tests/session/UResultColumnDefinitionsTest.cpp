/*
 * Checks what each result column shows, accepts as an edit and calls itself. ItemOf makes a grid
 * item for one column kind, and the tests then read, probe or edit components through that item.
 * Two tests sweep every kind over a component of every class to catch exceptions, garbage texts
 * and unwanted changes; the others pin down single values, edits and captions. Numbers and
 * captions depend on process-wide settings that the base fixture sets up, so every test here needs
 * that fixture.
 */
#include "session/UResultColumnDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ResultColumnsTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorModel.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CInternalHX.h"
#include "equations/CNQValve.h"
#include "equations/CSafetyValve.h"
#include "equations/CTXV.h"
#include "equations/CWaterValve.h"
#include "equations/ULineComponentClasses.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/CPipe.h"
#include "session/CResultColumns.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

using K = TResultColumnKind;

// One component of every class a result grid can show: every registered line component, the
// water valve, heat exchanger, safety valve and connector beside the line, the compressor
// classes, and the bare bases.
std::vector<std::unique_ptr<TFrostplannerComponent>> OneOfEachClass() {
  // Registration has to come first, since the loop below asks the registry for its names. More
  // than one test calls this function in the same process, so registering again must do no harm.
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  std::vector<std::unique_ptr<TFrostplannerComponent>> components;
  for (const std::string& name : RegisteredLineComponentClassNames())
    components.push_back(CreateLineComponent(name));
  components.push_back(std::make_unique<TWaterValve>());
  components.push_back(std::make_unique<TInternalHX>());
  components.push_back(std::make_unique<TSafetyValve>());
  components.push_back(std::make_unique<TConnector>());
  components.push_back(std::make_unique<TCCComponent>());
  components.push_back(std::make_unique<TCompressorModel>());
  components.push_back(std::make_unique<TCondensingUnitModel>());
  components.push_back(std::make_unique<TACComponent>());
  components.push_back(std::make_unique<TFrostplannerComponent>());
  return components;
}

// The grid item of a definition, made without a result column.
std::unique_ptr<TSelectionGridItemList> ItemOf(K Kind) {
  auto list = std::make_unique<TSelectionGridItemList>();
  // The list is new, so its first item has index 0, which is where all callers read it. The item
  // belongs to the list: keep the list alive for as long as a reference to the item is used.
  EXPECT_EQ(AddColumnDefinition(Kind, *list, nullptr), 0);
  return list;
}

// Where a column shows a product's own text, that text may be empty (a product without
// refrigerant, a unit without range); every other cell is a number or "-".
bool ShowsProductText(K Kind) {
  // A new kind that may show an empty product text has to be listed here, or the sweep over all
  // classes fails on its empty cell.
  switch (Kind) {
  case K::rcRefrigerant:
  case K::rcRange:
  case K::rcPowerSupply:
  case K::rcCompressorModel:
  case K::rcCodeNumbers:
  case K::rcProductRange:
  case K::rcProductVersion:
  case K::rcTechnology:
  case K::rcCapacityControl:
  case K::rcConfiguration:
    return true;
  default:
    return false;
  }
}

// Serialises a component so that two of its states can be compared as bytes. A change to something
// SaveToStorage does not write would go unnoticed.
std::string Stored(const TFrostplannerComponent& C) {
  TDataStorage storage(false, "1.0.0.0");
  C.SaveToStorage(storage, "C", "");
  return storage.SaveToBytes();
}

class ResultColumnDefinitionsTest : public test::TWithStandardConverters {};

TEST_F(ResultColumnDefinitionsTest, EveryDefinitionAnswersEveryClassWithTextOrDash) {
  std::vector<std::unique_ptr<TFrostplannerComponent>> components = OneOfEachClass();
  // Kinds are walked by number, which relies on the enumeration running from 0 without gaps up to
  // ResultColumnKindCount.
  for (int k = 0; k < ResultColumnKindCount; ++k) {
    const K kind = static_cast<K>(k);
    auto list = ItemOf(kind);
    const TSelectionGridItem& item = (*list)[0];
    EXPECT_FALSE(item.OnlyName().empty()) << EnumName(kind);
    for (const auto& component : components) {
      const std::string where = EnumName(kind) + " on " + component->ClassName();
      // The marker shows whether GetValue wrote to its output: when it returns false, the text
      // must still be "untouched".
      std::string text = "untouched";
      bool answered = false;
      ASSERT_NO_THROW(answered = item.GetValue(*component, TLineType::ltLiquidLine, text)) << where;
      if (!answered) {
        EXPECT_EQ(kind, K::rcConnection) << where << ": only the connection column is the screen's own";
        EXPECT_EQ(text, "untouched");
        continue;
      }
      if (!ShowsProductText(kind)) {
        EXPECT_FALSE(text.empty()) << where;
      }
      // Traces of a format placeholder never filled in, of an absurdly large exponent, or of a
      // value that is not a finite number. None of them may reach a cell, whatever the class.
      for (const char* garbage : {"%s", "E301", "E+301", "nan", "NAN", "inf", "INF"})
        EXPECT_EQ(text.find(garbage), std::string::npos) << where << ": " << text;
      // The bare bases are of no class a column shows: only the result column answers them.
      if (component->ClassName() == "TFrostplannerComponent" || component->ClassName() == "TACComponent") {
        EXPECT_EQ(text, kind == K::rcResult ? "0" : "-") << where;
      }
    }
  }
}

TEST_F(ResultColumnDefinitionsTest, SetterAskedInTryModeChangesNothing) {
  const K editable[] = {K::rcDP, K::rcOpeningDegree, K::rcOffset, K::rcPipeLength, K::rcNumFittings, K::rcAngle};
  std::vector<std::unique_ptr<TFrostplannerComponent>> components = OneOfEachClass();
  // A valve whose opening the user sets, and a valve-station module that is a solenoid valve.
  auto settable = std::make_unique<TDirectOperatedControlValve>();
  // With this off, the valve's opening becomes an input; the freshly created components may not
  // include such a valve.
  settable->SetCanBeExpansionValve(false);
  components.push_back(std::move(settable));
  for (int k = 0; k < ResultColumnKindCount; ++k) {
    const K kind = static_cast<K>(k);
    auto list = ItemOf(kind);
    const TSelectionGridItem& item = (*list)[0];
    // Only these six kinds may offer editing. The check below is one-sided: a kind outside the
    // list must refuse every class, while a listed kind may still refuse classes it does not apply
    // to.
    const bool hasSetter = std::find(std::begin(editable), std::end(editable), kind) != std::end(editable);
    for (const auto& component : components) {
      const std::string before = Stored(*component);
      // Two saves in a row must agree before the setter is asked. If saving itself varied, a
      // difference afterwards would say nothing about HasSetter.
      ASSERT_EQ(before, Stored(*component)) << "the stored form is a fair witness";
      const bool editableHere = item.HasSetter(*component);
      // HasSetter has to find out whether an edit is possible without leaving any part of one
      // behind.
      EXPECT_EQ(Stored(*component), before) << EnumName(kind) << " on " << component->ClassName();
      if (!hasSetter) {
        EXPECT_FALSE(editableHere) << EnumName(kind);
      }
    }
  }
}

// Each case makes a component, writes Value through the grid item and reads the result back from
// the component itself, so a conversion or limit between the two shows up as a difference between
// Value and Expected.
TEST_F(ResultColumnDefinitionsTest, EditableColumnsWriteTheirClassOnly) {
  struct TCase {
    K Kind;
    std::function<std::unique_ptr<TFrostplannerComponent>()> Make;
    double Value;
    std::function<double(TFrostplannerComponent&)> Read;
    double Expected;
    TPossibleInput Input;
  };
  // Most entries are stored as typed. The exceptions are the opening, which is typed in percent
  // and kept as a fraction, and the number of fittings, which is rounded to a whole number: 2.6
  // becomes 3.
  const TCase cases[] = {
      {K::rcDP, [] { return std::make_unique<TFixedDPComponent>(); }, 0.2,
       [](TFrostplannerComponent& C) { return dynamic_cast<TFixedDPComponent&>(C).PressureDrop(); }, 0.2,
       TPossibleInput::piPressureDrop},
      {K::rcOpeningDegree,
       [] {
         // Typed as 55 percent, kept as 0.55.
         auto valve = std::make_unique<TDirectOperatedControlValve>();
         valve->SetCanBeExpansionValve(false);
         return valve;
       },
       55.0, [](TFrostplannerComponent& C) { return dynamic_cast<TBasicValve&>(C).OpeningDegree(); }, 0.55,
       TPossibleInput::piOpeningDegree},
      {K::rcOpeningDegree,
       [] {
         // Typed as 140 percent, which would be 1.4; the opening stops at 1.0, fully open.
         auto valve = std::make_unique<TDirectOperatedControlValve>();
         valve->SetCanBeExpansionValve(false);
         return valve;
       },
       140.0, [](TFrostplannerComponent& C) { return dynamic_cast<TBasicValve&>(C).OpeningDegree(); }, 1.0,
       TPossibleInput::piOpeningDegree},
      {K::rcOffset,
       [] {
         auto valve = std::make_unique<TNQValve>();
         // The limit is set before the edit so that the offset of 0.5 lies within it.
         valve->SetOffsetMax(2.0);
         return valve;
       },
       0.5, [](TFrostplannerComponent& C) { return dynamic_cast<TNQValve&>(C).Offset(); }, 0.5, TPossibleInput::piOffset},
      {K::rcPipeLength, [] { return std::make_unique<TPipe>(); }, 12.5,
       [](TFrostplannerComponent& C) { return dynamic_cast<TPipe&>(C).Length(); }, 12.5, TPossibleInput::piLength},
      {K::rcNumFittings, [] { return std::make_unique<TBend>(); }, 2.6,
       [](TFrostplannerComponent& C) { return double(dynamic_cast<TFitting&>(C).NumFittings()); }, 3.0,
       TPossibleInput::piNumber},
      {K::rcAngle, [] { return std::make_unique<TPipe>(); }, 45.0,
       [](TFrostplannerComponent& C) { return dynamic_cast<TPipe&>(C).Angle(); }, 45.0, TPossibleInput::piAngle},
  };
  for (const TCase& c : cases) {
    auto list = ItemOf(c.Kind);
    const TSelectionGridItem& item = (*list)[0];
    auto component = c.Make();
    EXPECT_TRUE(item.HasSetter(*component)) << EnumName(c.Kind);
    EXPECT_EQ(item.InputType(), c.Input) << EnumName(c.Kind);
    item.SetValue(*component, c.Value);
    EXPECT_NEAR(c.Read(*component), c.Expected, 1e-12) << EnumName(c.Kind);
    // The second edit comes after a valid one, so an ignored NaN leaves the earlier value in
    // place. Had it been stored, the comparison would fail, as NaN is near nothing.
    item.SetValue(*component, std::nan(""));
    EXPECT_NEAR(c.Read(*component), c.Expected, 1e-12) << EnumName(c.Kind) << ": an edit that is no number";
  }

  // A solenoid valve's opening is not edited in the grid.
  auto list = ItemOf(K::rcOpeningDegree);
  TDirectOperatedControlValve solenoid;
  solenoid.SetCanBeExpansionValve(false);
  // Up to here the valve is set up like the editable one in the cases above, so the function code
  // alone must switch editing off.
  solenoid.SetComponentFunction(100);
  EXPECT_FALSE((*list)[0].HasSetter(solenoid));
}

TEST_F(ResultColumnDefinitionsTest, ValuesOfTheLineComponents) {
  auto text = [](K Kind, TFrostplannerComponent& C, TLineType LineType = TLineType::ltLiquidLine) {
    // The temporary list lives until the end of this statement, long enough for GetValue to
    // produce the text that is returned by value.
    return ItemOf(Kind)->operator[](0).GetValue(C, LineType);
  };
  TWaterValve water;
  // The column shows 85 even though the valve holds 0.3, which would read 30. That proves it does
  // not use the valve's own opening.
  water.SetOpeningDegree(0.3);
  EXPECT_EQ(text(K::rcOpeningDegree, water), "85") << "a water valve's opening is not calculated";

  TPipe pipe;
  // A drop per length would divide by zero here, so the column has to handle the empty pipe
  // itself.
  pipe.SetLength(0.0);
  EXPECT_EQ(text(K::rcDTSatPerLength, pipe), "0.000") << "zero length: 0, not -";
  EXPECT_EQ(text(K::rcAngle, pipe), "0");

  TBasicValve valve;
  valve.SetKv_100(2.5);
  valve.SetDP_100(0.35);
  EXPECT_EQ(text(K::rcKvFullyOpen, valve), "2.5") << "Kv 2.5 m3/h in Kv";
  EXPECT_EQ(text(K::rcDP100, valve), "0.350");
  EXPECT_EQ(text(K::rcMaxWorkingPressure, valve), "1000") << "the catalogue limit in bar gauge";
  // A limit of zero means there is none to show, hence the dash.
  valve.SetMaxWorkingPressureGauge(0.0);
  EXPECT_EQ(text(K::rcMaxWorkingPressure, valve), "-");

  TTXV txv;
  // The two columns are compared with each other, so the test does not depend on the valve's
  // default capacity.
  EXPECT_EQ(text(K::rcNominalCapacity, txv), text(K::rcMaxCapacity, txv));
  txv.SetRange("N/-40..+10");
  EXPECT_EQ(text(K::rcRange, txv), "N/-40..+10");

  TLineComponent element;
  element.SetNS_mm_1(22.0);
  element.SetNS_inch_1(7.0 / 8.0);
  EXPECT_EQ(text(K::rcNS, element), "22");
  TUnitConvFamily& diameter = Units.DiameterUnit();
  // The inch unit is found by its conversion type, because its position in the family is not
  // fixed. The selection is made in the fixture's own controller, and so ends with this test.
  for (int i = 0; i < diameter.NumUnits(); ++i)
    if (diameter.Items(i).ConvType() == StdConvType(TStdUnit::DistanceInches))
      diameter.SetSelectedUnitIdx(i);
  EXPECT_EQ(text(K::rcNS, element), "22 (7/8\")") << "in inches the inch size follows";

  TMultiEjector ejector;
  ejector.SetNumber(2);
  // Stored in kg/s and shown in kg/h: 0.5 * 3600 = 1800.
  ejector.Setm_evap_LT(0.5);
  ejector.SelectedCodeNumbers().Add("EJ-1000");
  EXPECT_EQ(text(K::rcEjectorNumber, ejector), "2");
  EXPECT_EQ(text(K::rcMassFlowEvapLT, ejector), "1800") << "0.5 kg/s in kg/h";
  // This warning replaces both calculated figures by dashes although the number and the mass flow
  // are still set. The code number comes from the selection and stays visible.
  ejector.AddWarning(92, 0.0, 0.0);
  EXPECT_EQ(text(K::rcEjectorNumber, ejector), "-") << "outside its envelope the ejector shows no figures";
  EXPECT_EQ(text(K::rcMassFlowEvapLT, ejector), "-");
  EXPECT_EQ(text(K::rcEjectorCodeNumber, ejector), "EJ-1000") << "but its code number";

  // The result column gives the worst message as a number: 0 for none, 1 for a warning, 2 for an
  // error. The earlier warning is still there when the error is added, so the error must outrank
  // it.
  TBasicValve faulty;
  EXPECT_EQ(text(K::rcResult, faulty), "0");
  faulty.AddWarning(13, 1.0, 2.0);
  EXPECT_EQ(text(K::rcResult, faulty), "1");
  faulty.AddError(51, UndefinedValue, UndefinedValue);
  EXPECT_EQ(text(K::rcResult, faulty), "2");
}

TEST_F(ResultColumnDefinitionsTest, ValuesOfCompressorsAndCondensingUnits) {
  auto text = [](K Kind, TFrostplannerComponent& C) {
    return ItemOf(Kind)->operator[](0).GetValue(C, TLineType::ltNone);
  };
  TCondensingUnitModel unit;
  // The columns read the result that is marked active, so the interpolated one has to be chosen
  // for the values below to show.
  unit.ActiveResult = ActiveResultInterpolated;
  // A reference into the unit, not a copy: the later change of Speed reaches the column through
  // it.
  TCapacityStepResult& result = unit.InterpolatedResult();
  // The result is kept in SI units and shown in the user's: 5400 W is 5.400 kW, and 263.15 K is
  // -10.0 degrees Celsius.
  result.Qe = 5400.0;
  result.Te = 263.15;
  result.Tc = 73.15;
  // Speeds near zero count as no result: 0.5 / 60 * 2 * pi is about 0.05 rad/s and shows a dash,
  // whereas 2900 rpm shows as it is.
  result.Speed = 0.5;
  // Zero is a valid efficiency and is shown as 0.00, unlike the heating capacity, where zero means
  // there is none.
  result.EtaIs = 0.0;
  EXPECT_EQ(text(K::rcCooling, unit), "5.400");
  EXPECT_EQ(text(K::rcTe, unit), "-10.0");
  EXPECT_EQ(text(K::rcTc, unit), "-") << "at or below 73.15 K no result";
  EXPECT_EQ(text(K::rcSpeed, unit), "-") << "0.5 rpm is 0.05 rad/s";
  EXPECT_EQ(text(K::rcEtaIs, unit), "0.00") << "also when zero";
  EXPECT_EQ(text(K::rcRefrigerant, unit), "") << "no refrigerant: an empty cell";
  EXPECT_EQ(text(K::rcHeating, unit), "-") << "zero heating";
  result.Speed = 2900.0;
  EXPECT_EQ(text(K::rcSpeed, unit), "2900");

  unit.Frequency = 50;
  // Differs from Frequency on purpose, so the test can tell which of the two the column reads.
  // Without variable speed it must be the product's own 50 Hz.
  unit.WorkingFrequency = 55;
  EXPECT_EQ(text(K::rcFrequency, unit), "50") << "a 50 Hz product";
  TCCComponent variable;
  variable.CapacityControl = TCapacityControl::ccVariableSpeed;
  variable.WorkingFrequency = 65;
  EXPECT_EQ(text(K::rcFrequency, variable), "65") << "a variable-speed product at its working frequency";
  EXPECT_EQ(text(K::rcTIntermediate, variable), "-") << "no economizer";

  unit.CompressorModel = "SC 18";
  unit.Range = "Outdoor";
  // Two numbers, to show that they are joined by a comma without a space.
  unit.CodeNumbers().Add("114X1001");
  unit.CodeNumbers().Add("114X1002");
  EXPECT_EQ(text(K::rcCompressorModel, unit), "SC 18");
  EXPECT_EQ(text(K::rcProductRange, unit), "Outdoor");
  EXPECT_EQ(text(K::rcCodeNumbers, unit), "114X1001,114X1002");
  EXPECT_EQ(text(K::rcCompressorModel, variable), "-") << "a compressor has no compressor model";
}

TEST_F(ResultColumnDefinitionsTest, CaptionsFollowTheUsersUnitsAndLanguage) {
  auto list = ItemOf(K::rcKvFullyOpen);
  EXPECT_EQ((*list)[0].OnlyName(), "Kv");
  EXPECT_EQ((*list)[0].OnlyLongName(), "Fully open Kv value");
  auto calc = ItemOf(K::rcKvCalc);
  EXPECT_EQ((*calc)[0].OnlyName(), "Kv_calc");
  EXPECT_EQ((*calc)[0].Hint(), "Calculated Kv value based on actual valve opening [m³/h]");
  auto cop = ItemOf(K::rcCOPCooling);
  // The caption is put together from the description of the chosen COP unit, so the expected text
  // is built from the same source instead of being written out.
  EXPECT_EQ((*cop)[0].OnlyName(), GetStandardConverters().COP().UnitDescription() + " cooling");
  auto frequency = ItemOf(K::rcFrequency);
  EXPECT_EQ((*frequency)[0].Name(), "Frequency [Hz]");
  auto load = ItemOf(K::rcValveLoad);
  EXPECT_EQ((*load)[0].Name(), "Load [%]");

  // The hook stays in force until the fixture's destructor clears it. Texts it does not know are
  // returned unchanged.
  SetTranslateHook([](std::string_view Text) -> std::string {
    if (Text == "deg")
      return "Grad";
    if (Text == "Angle")
      return "Winkel";
    // The hook does offer a translation for these two, so finding the English texts below proves
    // that this column never asks for one.
    if (Text == "Isentropic efficiency" || Text == "Eta_is")
      return "übersetzt";
    return std::string(Text);
  });
  // The item is made anew after the hook is set, so its caption is built with the translation in
  // force.
  auto angle = ItemOf(K::rcAngle);
  EXPECT_EQ((*angle)[0].Name(), "Winkel [Grad]") << "the unit literal deg is translated";
  auto eta = ItemOf(K::rcEtaIs);
  EXPECT_EQ((*eta)[0].Name(), "Eta_is [-]") << "the isentropic efficiency's texts stand as they are";
  EXPECT_EQ((*eta)[0].Hint(), "Isentropic efficiency [-]");
}

} // namespace
} // namespace fp
