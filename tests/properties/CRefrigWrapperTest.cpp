#include "properties/CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AserepTestFolder.h"
#include "RefpropTestFolder.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigR744.h"
#include "properties/CUnavailableEquations.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {
namespace {

using test::TAserepTestFolder;
using test::TFakeLibrary;
using Set = TRefrigerantEquationSet;

// Records what a wrapper's listeners hear.
struct TWrapperEventLog {
  std::vector<std::string> Events;
  std::vector<TRefrigerantEquations*> Senders;

  void Attach(TRefrigWrapper& Wrapper) {
    Wrapper.SetOnBeforeRefrigerantChanged([this](TRefrigerantEquations* s, const std::string& name) {
      Senders.push_back(s);
      Events.push_back("before:" + name);
    });
    Wrapper.SetOnAfterRefrigerantChanged([this](TRefrigerantEquations* s, const std::string& name) {
      Senders.push_back(s);
      Events.push_back("after:" + name);
    });
    Wrapper.SetOnBeforeEquationSetChanged(
        [this](TRefrigWrapper*, Set set) { Events.push_back("before set:" + std::string(EnumName(set))); });
    Wrapper.SetOnAfterEquationSetChanged(
        [this](TRefrigWrapper*, Set set) { Events.push_back("after set:" + std::string(EnumName(set))); });
  }
};

// A loaded REFPROP set that offers R134a and R290 (each with a critical temperature of its own,
// so that answers can be told apart). With RejectOthers it refuses every other name with its
// error flag, as the real library does when it finds no fluid file; otherwise it takes any name
// but offers only those two.
class TFakeRefpropEquations : public TUnavailableEquations {
public:
  explicit TFakeRefpropEquations(bool RejectOthers) : FRejectOthers(RejectOthers) { FLoaded = true; }

  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override {
    if (SameText(Value, FRNumber))
      return;
    TRefrigerantEquations::SetRNumber(Value, OnBeforeChange, OnAfterChange);
    FInvalidRNum = !SameText(Value, "R134a") && !SameText(Value, "R290");
    FErr = FInvalidRNum && FRejectOthers;
  }
  double TCK() override {
    if (FInvalidRNum)
      return Unavailable();
    return SameText(FRNumber, "R134a") ? 374.9 : 369.9;
  }
  void GetRefrigerantList(std::string& AStr) override {
    AStr = std::string("R134a") + ProgramFormatSettings().ListSeparator + "R290";
  }

private:
  bool FRejectOthers;
};

TRefrigWrapperList::TEquationsFactory FakeRefprop(bool RejectOthers) {
  return [RejectOthers] { return std::make_unique<TFakeRefpropEquations>(RejectOthers); };
}

// ---- without any library ----

TEST(RefrigWrapperWithoutLibrary, ANewWrapperIsCarbonDioxide) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TRefrigWrapperList service;
  auto wrapper = service.CreateRefrigerantWrapper();

  EXPECT_EQ(wrapper->RNumber(), "R744");
  EXPECT_TRUE(wrapper->ValidRefrig());
  EXPECT_TRUE(wrapper->ValidRNumber());
  EXPECT_EQ(wrapper->EquationSet(), Set::resASEREP);
  EXPECT_FALSE(service.AserepEquations().Loaded());
  EXPECT_DOUBLE_EQ(wrapper->TMax(), 1100.0);
  EXPECT_DOUBLE_EQ(wrapper->PMax(), 8e8);
  EXPECT_DOUBLE_EQ(wrapper->MolarMass(), 44.01);
  EXPECT_TRUE(IsDefined(wrapper->PDewT(260.0)));
}

TEST(RefrigWrapperWithoutLibrary, AnotherNameIsKeptButNotAnsweredWithCarbonDioxideValues) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TRefrigWrapperList service;
  auto wrapper = service.CreateRefrigerantWrapper();
  wrapper->SetRNumber("R404A");

  EXPECT_EQ(wrapper->RNumber(), "R404A");
  EXPECT_TRUE(wrapper->ValidRefrig());
  EXPECT_FALSE(wrapper->ValidRNumber());
  for (double value : {wrapper->PDewT(260.0), wrapper->TCK(), wrapper->TMax(), wrapper->MolarMass(),
                       wrapper->HPX(2e6, 0.5), wrapper->UDewP(2e6), wrapper->TDewV(0.02)})
    EXPECT_EQ(value, UndefinedValue);
}

// ---- with the stand-in library ----

class RefrigWrapper : public ::testing::Test {
protected:
  RefrigWrapper() { Folder.AddStandardFluids(); }

  TAserepTestFolder Folder{TFakeLibrary::Complete};
  TRefrigWrapperList Service;
};

TEST_F(RefrigWrapper, ANewWrapperIsR134aUnderTheNextIdentity) {
  auto first = Service.CreateRefrigerantWrapper();
  auto second = Service.CreateRefrigerantWrapper();

  EXPECT_EQ(first->RNumber(), "R134a");
  EXPECT_TRUE(first->ValidRefrig());
  EXPECT_TRUE(first->ValidRNumber());
  EXPECT_EQ(first->EquationSet(), Set::resASEREP);
  EXPECT_EQ(first->DLLFIleName(), (Folder.Path() / "libfrostprops.so").string());
  EXPECT_EQ(first->RefID(), 0);
  EXPECT_EQ(second->RefID(), 1);
  EXPECT_EQ(Service.Count(), 2);
  EXPECT_EQ(&Service.Items(1), second.Get());
}

// A wrapper made and never asked (a catalogue's safety valve read at the start) costs no fluid
// data, nor does the list of what its set offers (the preferences' list made at the start); its
// refrigerant is there at its first query, whichever refrigerant another wrapper left selected.
TEST_F(RefrigWrapper, ANewWrapperAsksTheLibraryNothingBeforeItsFirstQuery) {
  auto other = Service.CreateRefrigerantWrapper();
  other->SetRNumber("R404A");
  const int calls = Folder.LibraryCalls();
  auto wrappers = std::vector<TRefrigWrapperHandle>();
  for (int i = 0; i < 3; ++i)
    wrappers.push_back(Service.CreateRefrigerantWrapper());
  std::string offered;
  wrappers[2]->GetRefrigerantList(offered);
  EXPECT_NE(offered.find("R134a"), std::string::npos) << offered;
  EXPECT_EQ(Folder.LibraryCalls(), calls);
  EXPECT_EQ(Service.AserepEquations().GetRNumber(), "R404A");

  EXPECT_DOUBLE_EQ(wrappers[0]->TCK(), 374.21);
  EXPECT_GT(Folder.LibraryCalls(), calls);
  EXPECT_EQ(Service.AserepEquations().GetRNumber(), "R134a");
  EXPECT_DOUBLE_EQ(wrappers[1]->PDewT(250.0), Folder.Call("ILK_p_D", "R134a", 250.0));
  EXPECT_DOUBLE_EQ(other->TCK(), 345.27);
}

TEST_F(RefrigWrapper, WrappersUsedInTurnEachGetTheirOwnRefrigerant) {
  auto blend = Service.CreateRefrigerantWrapper();
  auto pure = Service.CreateRefrigerantWrapper();
  blend->SetRNumber("R404A");
  TWrapperEventLog blendLog, pureLog;
  blendLog.Attach(*blend);
  pureLog.Attach(*pure);

  for (int round = 0; round < 3; ++round) {
    const double T = 240.0 + 10.0 * round;
    EXPECT_DOUBLE_EQ(blend->PDewT(T), Folder.Call("ILK_p_D", "R404A", T));
    EXPECT_DOUBLE_EQ(blend->TCK(), 345.27);
    EXPECT_DOUBLE_EQ(pure->PDewT(T), Folder.Call("ILK_p_D", "R134a", T));
    EXPECT_DOUBLE_EQ(pure->HBubT(T), Folder.Call("ILK_h_L", "R134a", T));
  }
  // Each switch tells the wrapper that switches: the calculator leaves the other wrapper's
  // refrigerant. A second query of the same wrapper tells nobody, and neither does the first
  // query of the blend, which was the calculator's refrigerant already.
  const std::vector<std::string> blendEvents{"before:R134a", "after:R404A", "before:R134a", "after:R404A"};
  const std::vector<std::string> pureEvents{"before:R404A", "after:R134a",  "before:R404A",
                                            "after:R134a",  "before:R404A", "after:R134a"};
  EXPECT_EQ(blendLog.Events, blendEvents);
  EXPECT_EQ(pureLog.Events, pureEvents);
  for (auto* sender : blendLog.Senders)
    EXPECT_EQ(sender, &Service.AserepEquations());
}

TEST_F(RefrigWrapper, TheSameNameInOtherLettersCostsNoLibraryCallAndNoEvent) {
  auto first = Service.CreateRefrigerantWrapper();
  auto second = Service.CreateRefrigerantWrapper();
  ASSERT_TRUE(IsDefined(first->PDewT(250.0)));
  TWrapperEventLog log;
  log.Attach(*second);
  const int calls = Folder.LibraryCalls();

  second->SetRNumber("r134a");
  EXPECT_TRUE(second->ValidRNumber());
  EXPECT_EQ(Folder.LibraryCalls(), calls);
  EXPECT_TRUE(log.Events.empty());
  EXPECT_EQ(second->RNumber(), "r134a");
  EXPECT_EQ(Service.AserepEquations().GetRNumber(), "R134a");
}

TEST_F(RefrigWrapper, ListenersMayAskTheirOwnWrapperDuringTheSelection) {
  auto first = Service.CreateRefrigerantWrapper();
  auto second = Service.CreateRefrigerantWrapper();
  second->SetRNumber("R404A");
  double seen = 0.0;
  first->SetOnAfterRefrigerantChanged([&](TRefrigerantEquations*, const std::string&) { seen = first->TCK(); });
  EXPECT_DOUBLE_EQ(first->TCK(), 374.21);
  EXPECT_DOUBLE_EQ(seen, 374.21);

  // A listener that raises leaves the wrapper usable: the next query selects again.
  bool raise = true;
  first->SetOnBeforeRefrigerantChanged([&](TRefrigerantEquations*, const std::string&) {
    if (raise)
      throw std::runtime_error("listener failed");
  });
  ASSERT_TRUE(IsDefined(second->TCK()));
  EXPECT_THROW(first->TCK(), std::runtime_error);
  raise = false;
  ASSERT_TRUE(IsDefined(second->TCK()));
  EXPECT_DOUBLE_EQ(first->TCK(), 374.21);
}

// ---- equation sets ----

struct TSetCase {
  const char* What;
  TFakeLibrary Library;
  const char* NewName; // the name of a wrapper created while the default set is unusable
};

void PrintTo(const TSetCase& c, std::ostream* os) { *os << c.What; }

class RefrigWrapperEquationSet : public ::testing::TestWithParam<TSetCase> {};

TEST_P(RefrigWrapperEquationSet, WithoutREFPROPTheServiceStaysOnTheDefaultSet) {
  const TSetCase& c = GetParam();
  TAserepTestFolder folder(c.Library);
  folder.AddStandardFluids();
  TRefrigWrapperList service;
  auto wrapper = service.CreateRefrigerantWrapper();
  const std::string name = wrapper->RNumber();
  TWrapperEventLog log;
  log.Attach(*wrapper);

  service.SetRefrigerantEquationSet(Set::resREFPROP);
  EXPECT_EQ(service.GetRefrigerantEquationSet(), Set::resASEREP) << c.What;
  EXPECT_EQ(wrapper->EquationSet(), Set::resASEREP);
  EXPECT_TRUE(wrapper->ValidRefrig());
  EXPECT_EQ(wrapper->RNumber(), name);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"before set:resASEREP", "after set:resASEREP"}));
  EXPECT_FALSE(service.RefpropEquations().Loaded());
}

TEST_P(RefrigWrapperEquationSet, WithoutWrappersTheDefaultChangesAndNewWrappersFallBack) {
  const TSetCase& c = GetParam();
  TAserepTestFolder folder(c.Library);
  folder.AddStandardFluids();
  TRefrigWrapperList service;

  service.SetRefrigerantEquationSet(Set::resREFPROP);
  EXPECT_EQ(service.GetRefrigerantEquationSet(), Set::resREFPROP);
  auto wrapper = service.CreateRefrigerantWrapper();
  EXPECT_EQ(wrapper->EquationSet(), Set::resASEREP) << c.What;
  EXPECT_EQ(wrapper->RNumber(), c.NewName) << c.What;
  EXPECT_TRUE(wrapper->ValidRefrig());
  EXPECT_TRUE(wrapper->ValidRNumber());
}

INSTANTIATE_TEST_SUITE_P(Libraries, RefrigWrapperEquationSet,
                         ::testing::Values(TSetCase{"with the default library", TFakeLibrary::Complete, "R134a"},
                                           TSetCase{"without any library", TFakeLibrary::None, "R744"}));

// A service with a loaded REFPROP set, one wrapper on R134a and one on R404A.
class RefrigWrapperREFPROP : public ::testing::Test {
protected:
  RefrigWrapperREFPROP() { Folder.AddStandardFluids(); }

  void Start(bool RejectOthers) {
    Service = std::make_unique<TRefrigWrapperList>(FakeRefprop(RejectOthers));
    Pure = Service->CreateRefrigerantWrapper();
    Blend = Service->CreateRefrigerantWrapper();
    Blend->SetRNumber("R404A");
  }

  TAserepTestFolder Folder{TFakeLibrary::Complete};
  std::unique_ptr<TRefrigWrapperList> Service;
  TRefrigWrapperHandle Pure;
  TRefrigWrapperHandle Blend;
};

TEST_F(RefrigWrapperREFPROP, WrappersMoveAndNamesTheSetDoesNotOfferBecomeR134a) {
  Start(false);
  Service->SetRefrigerantEquationSet(Set::resREFPROP);
  EXPECT_EQ(Service->GetRefrigerantEquationSet(), Set::resREFPROP);
  EXPECT_EQ(Pure->EquationSet(), Set::resREFPROP);
  EXPECT_DOUBLE_EQ(Pure->TCK(), 374.9);
  EXPECT_EQ(Blend->EquationSet(), Set::resREFPROP);
  EXPECT_EQ(Blend->RNumber(), "R134a");
  // New wrappers start on the new default.
  auto later = Service->CreateRefrigerantWrapper();
  EXPECT_EQ(later->EquationSet(), Set::resREFPROP);

  // And back: R134a is offered by the default set as well.
  Service->SetRefrigerantEquationSet(Set::resASEREP);
  EXPECT_EQ(Pure->EquationSet(), Set::resASEREP);
  EXPECT_DOUBLE_EQ(Pure->TCK(), 374.21);
}

TEST_F(RefrigWrapperREFPROP, ANameTheSetRefusesFallsBackWithTheNameKept) {
  Start(true);
  Service->SetRefrigerantEquationSet(Set::resREFPROP);
  // The first wrapper moved; the second fell back, so the default followed it and the switch
  // stopped there.
  EXPECT_EQ(Pure->EquationSet(), Set::resREFPROP);
  EXPECT_EQ(Blend->EquationSet(), Set::resASEREP);
  EXPECT_EQ(Blend->RNumber(), "R404A");
  EXPECT_DOUBLE_EQ(Blend->TCK(), 345.27);
  EXPECT_EQ(Service->GetRefrigerantEquationSet(), Set::resASEREP);
}

TEST_F(RefrigWrapperREFPROP, AnErrorAnotherConsumerLeftUnreadDoesNotTurnASwitchBack) {
  Start(false);
  Service->SetRefrigerantEquationSet(Set::resREFPROP);
  Pure->SetRNumber("R290");
  Blend->SetEquationSet(Set::resASEREP);
  Blend->SetRNumber("R290");
  // A failed query leaves the REFPROP calculator's error flag set, on R290.
  EXPECT_EQ(Pure->PDewT(250.0), UndefinedValue);

  Blend->SetEquationSet(Set::resREFPROP);
  EXPECT_EQ(Blend->EquationSet(), Set::resREFPROP);
  EXPECT_EQ(Blend->RNumber(), "R290");
  EXPECT_DOUBLE_EQ(Blend->TCK(), 369.9);
}

// ---- with the REFPROP library ----

// The service as the program makes it, with the stand-ins of both libraries.
class RefrigWrapperRefpropLibrary : public ::testing::Test {
protected:
  RefrigWrapperRefpropLibrary() { Aserep.AddStandardFluids(); }

  TAserepTestFolder Aserep{TFakeLibrary::Complete};
};

TEST_F(RefrigWrapperRefpropLibrary, ALibraryWithoutOneEntryPointLeavesTheWrappersOnTheDefaultSet) {
  test::TRefpropTestFolder refprop(test::TFakeRefprop::Incomplete);
  refprop.AddStandardFluids();
  TRefrigWrapperList service;
  auto wrapper = service.CreateRefrigerantWrapper();

  service.SetRefrigerantEquationSet(Set::resREFPROP);
  EXPECT_FALSE(service.RefpropEquations().Loaded());
  EXPECT_FALSE(refprop.LibraryLoaded());
  EXPECT_EQ(service.GetRefrigerantEquationSet(), Set::resASEREP);
  EXPECT_EQ(wrapper->EquationSet(), Set::resASEREP);
  EXPECT_EQ(wrapper->RNumber(), "R134a");
  EXPECT_DOUBLE_EQ(wrapper->PDewT(250.0), Aserep.Call("ILK_p_D", "R134a", 250.0));
}

TEST_F(RefrigWrapperRefpropLibrary, WrappersTakingTurnsEachGetTheirOwnRefrigerantsState) {
  test::TRefpropTestFolder refprop(test::TFakeRefprop::Complete);
  refprop.AddStandardFluids();
  // The constants of R134a with another molar mass: the same states in molar units.
  refprop.AddFluid("R12.fld", std::string(test::FakeRefpropR134a) + "M 120.91\n");
  TRefrigWrapperList service;
  service.SetRefrigerantEquationSet(Set::resREFPROP);
  auto first = service.CreateRefrigerantWrapper();
  auto second = service.CreateRefrigerantWrapper();
  second->SetRNumber("R12");
  ASSERT_EQ(first->EquationSet(), Set::resREFPROP);
  ASSERT_EQ(second->EquationSet(), Set::resREFPROP);
  EXPECT_EQ(first->RNumber(), "R134a");
  EXPECT_DOUBLE_EQ(first->TMax(), second->TMax());
  EXPECT_DOUBLE_EQ(first->PMin(), second->PMin());

  // The state at the upper end of the range is the one each selection computes itself.
  const double T = first->TMax(), P = first->PMin();
  for (int round = 0; round < 2; ++round) {
    const double v134a = first->VTP(T, P, 1);
    const double v12 = second->VTP(T, P, 1);
    const double D = refprop.Eval("TP.D", T, P / 1000.0);
    EXPECT_NEAR(v134a, 1.0 / (D * 102.03), 1e-12 * v134a) << round;
    EXPECT_NEAR(v12, 1.0 / (D * 120.91), 1e-12 * v12) << round;
    EXPECT_NEAR(first->VMax(), v134a, 1e-12 * v134a) << round;
  }
}

// ---- identities, handles and the process-wide service ----

TEST_F(RefrigWrapper, EndingAWrapperKeepsTheOthersAndTheirIdentities) {
  auto w0 = Service.CreateRefrigerantWrapper();
  auto w1 = Service.CreateRefrigerantWrapper();
  auto w2 = Service.CreateRefrigerantWrapper();
  w1.Reset();

  EXPECT_FALSE(w1);
  EXPECT_EQ(w1.RefID(), -1);
  EXPECT_EQ(Service.Count(), 2);
  EXPECT_EQ(Service.IndexOfRefrig(0), 0);
  EXPECT_EQ(Service.IndexOfRefrig(1), -1);
  EXPECT_EQ(Service.IndexOfRefrig(2), 1);
  auto w3 = Service.CreateRefrigerantWrapper();
  EXPECT_EQ(w3.RefID(), 3);

  EXPECT_THROW(Service.Delete(1), EListError);
  EXPECT_THROW(Service.Items(3), EListError);
  EXPECT_THROW(Service.Items(-1), EListError);

  // The service may end a wrapper itself; its handle then has nothing left to end.
  Service.Delete(0);
  EXPECT_EQ(Service.IndexOfRefrig(0), -1);
  w0.Reset();
  EXPECT_EQ(Service.Count(), 2);
}

TEST_F(RefrigWrapper, AMovedHandleEndsTheWrapperOnce) {
  auto first = Service.CreateRefrigerantWrapper();
  TRefrigWrapperHandle moved = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_EQ(moved.RefID(), 0);
  EXPECT_EQ(Service.Count(), 1);

  auto second = Service.CreateRefrigerantWrapper();
  moved = std::move(second); // ends wrapper 0, takes wrapper 1
  EXPECT_EQ(Service.Count(), 1);
  EXPECT_EQ(Service.IndexOfRefrig(1), 0);
  moved.Reset();
  EXPECT_EQ(Service.Count(), 0);
}

TEST(RefrigWrapperHandle, OutlivingItsServiceDoesNothingToTheNextService) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TRefrigWrapperHandle stale;
  {
    TRefrigWrapperList first;
    stale = first.CreateRefrigerantWrapper();
  }
  // A later service hands out the same identities.
  TRefrigWrapperList second;
  auto current = second.CreateRefrigerantWrapper();
  ASSERT_EQ(current.RefID(), stale.RefID());
  stale.Reset();
  EXPECT_EQ(second.Count(), 1);
  EXPECT_EQ(current->RNumber(), "R744");
}

TEST(RefrigWrapperService, OneServicePerProcessUntilItEnds) {
  TAserepTestFolder folder(TFakeLibrary::None);
  FreeRefrigWrapperList();
  TRefrigWrapperList& service = GetRefrigWrapperList();
  EXPECT_EQ(&GetRefrigWrapperList(), &service);
  auto wrapper = service.CreateRefrigerantWrapper();
  EXPECT_EQ(GetRefrigWrapperList().Count(), 1);

  FreeRefrigWrapperList();
  EXPECT_EQ(GetRefrigWrapperList().Count(), 0);
  EXPECT_EQ(GetRefrigWrapperList().CreateRefrigerantWrapper().RefID(), 0);
  wrapper.Reset();
  FreeRefrigWrapperList();
}

// ---- the wrapper's own operations ----

TEST(RefrigWrapperBlends, R4xxNamesAreTheBlendsWithGlide) {
  struct Case {
    const char* Name;
    bool Blend;
  };
  for (const Case& c : {Case{"R404A", true}, Case{"R407C", true}, Case{"R410A", true}, Case{"R448A", true},
                        Case{"R4", true}, Case{"R134a", false}, Case{"R744", false}, Case{"R", false}, Case{"", false}})
    EXPECT_EQ(IsR4Blend(c.Name), c.Blend) << c.Name;
}

TEST_F(RefrigWrapper, MeanEvaporatingTemperatureOfARefrigerantWithoutGlideIsTheDewTemperature) {
  auto wrapper = Service.CreateRefrigerantWrapper();
  ASSERT_TRUE(IsDefined(wrapper->TCK()));
  const int calls = Folder.LibraryCalls();
  double TDew = 0.0;
  EXPECT_TRUE(wrapper->EvapTDewTMeanHEvapIn(258.15, 250000.0, TDew));
  EXPECT_EQ(TDew, 258.15);
  EXPECT_EQ(Folder.LibraryCalls(), calls);
}

TEST_F(RefrigWrapper, MeanEvaporatingTemperatureOfABlendLiesBetweenInletAndDew) {
  auto wrapper = Service.CreateRefrigerantWrapper();
  wrapper->SetRNumber("R404A");
  const double hIn = wrapper->HBubT(310.0); // liquid from a condenser at about 37 degC
  struct Case {
    double TMean;
  };
  for (const Case& c : {Case{233.15}, Case{258.15}, Case{273.15}}) {
    double TDew = 0.0;
    ASSERT_TRUE(wrapper->EvapTDewTMeanHEvapIn(c.TMean, hIn, TDew)) << c.TMean;
    // The inlet is colder than the dew point by less than the glide of 0.7 K.
    EXPECT_GT(TDew, c.TMean);
    EXPECT_LT(TDew, c.TMean + 0.35);
    double TMean = 0.0;
    ASSERT_TRUE(wrapper->EvapTMeanTDewHEvapIn(TDew, hIn, TMean));
    EXPECT_NEAR(TMean, c.TMean, 1e-5);
  }
}

TEST_F(RefrigWrapper, MeanEvaporatingTemperatureOfAnUnknownBlendFails) {
  auto wrapper = Service.CreateRefrigerantWrapper();
  wrapper->SetRNumber("R499X");
  double TDew = 0.0;
  EXPECT_FALSE(wrapper->EvapTDewTMeanHEvapIn(258.15, 250000.0, TDew));
  EXPECT_EQ(TDew, UndefinedValue);
  double TMean = 0.0;
  EXPECT_FALSE(wrapper->EvapTMeanTDewHEvapIn(258.15, 250000.0, TMean));
  EXPECT_EQ(TMean, UndefinedValue);
}

TEST_F(RefrigWrapper, DewTemperatureOfAVapourVolumeAndInternalEnergy) {
  auto wrapper = Service.CreateRefrigerantWrapper();
  for (double T : {233.15, 263.15, 303.15, 333.15}) {
    const double V = wrapper->VDewT(T);
    // The search stops within 1e-5 m3/kg of the volume.
    const double slope = (wrapper->VDewT(T + 0.01) - wrapper->VDewT(T - 0.01)) / 0.02;
    EXPECT_NEAR(wrapper->TDewV(V), T, 1e-5 / std::fabs(slope)) << T;
    const double P = wrapper->PDewT(T);
    EXPECT_DOUBLE_EQ(wrapper->UDewP(P), wrapper->HDewP(P) - P * wrapper->VDewP(P)) << T;
  }
}

// ---- with the real property library ----

// The program folder of this build, with libfrostprops.so and its fluid files.
class RefrigWrapperWithPropertyLibrary : public ::testing::Test {
protected:
  void SetUp() override {
    test::BuiltFile(AserepLibraryFileName);
    SetProgramFolder(test::ProgramFolder().string());
    Service = std::make_unique<TRefrigWrapperList>();
  }
  void TearDown() override {
    Service.reset();
    SetProgramFolder("");
  }

  std::unique_ptr<TRefrigWrapperList> Service;
};

TEST_F(RefrigWrapperWithPropertyLibrary, AnswersThroughTheLibraryAndTheCarbonDioxideModel) {
  auto pure = Service->CreateRefrigerantWrapper();
  auto blend = Service->CreateRefrigerantWrapper();
  auto co2 = Service->CreateRefrigerantWrapper();
  ASSERT_TRUE(Service->AserepEquations().Loaded());
  blend->SetRNumber("R407C");
  co2->SetRNumber("R744");

  // R134a at 0 degC: the IIR reference state and the published saturation pressure (292.8 kPa).
  EXPECT_EQ(pure->RNumber(), "R134a");
  EXPECT_NEAR(pure->HBubT(273.15), 200000.0, 0.01);
  EXPECT_NEAR(pure->SBubT(273.15), 1000.0, 1e-4);
  EXPECT_NEAR(pure->PDewT(273.15), 292.8e3, 0.3e3);
  EXPECT_NEAR(pure->MolarMass(), 102.03, 0.01);
  EXPECT_DOUBLE_EQ(pure->TMax(), 773.15);
  EXPECT_NEAR(pure->PMax(), 5.0 * pure->PCK(), 1e-6);
  // R407C at 1 MPa has a glide of 5 to 7 K; its evaporator dew point lies above the mean.
  const double glide = blend->TDewP(1e6) - blend->TBubP(1e6);
  EXPECT_GT(glide, 5.0);
  EXPECT_LT(glide, 7.0);
  double TDew = 0.0, TMean = 0.0;
  ASSERT_TRUE(blend->EvapTDewTMeanHEvapIn(263.15, blend->HBubT(308.15), TDew));
  EXPECT_GT(TDew, 263.15);
  EXPECT_LT(TDew, 263.15 + glide / 2.0);
  ASSERT_TRUE(blend->EvapTMeanTDewHEvapIn(TDew, blend->HBubT(308.15), TMean));
  EXPECT_NEAR(TMean, 263.15, 1e-4);
  // R744 comes from the built-in model although the fluid folder has a file of it.
  const TRefrigR744 model;
  EXPECT_DOUBLE_EQ(co2->PDewT(260.0), model.PDewT(260.0));
  EXPECT_DOUBLE_EQ(co2->MolarMass(), 44.01);

  std::string list;
  pure->GetRefrigerantList(list);
  const auto names = SplitDelimited(list, ProgramFormatSettings().ListSeparator, true);
  for (const char* name : {"R134a", "R404A", "R407C", "R1234ze(E)", "R717", "R744"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

} // namespace
} // namespace fp
