// The two-phase region of the blends of the multi-fluid model in series, and the other things a
// blend works out once and keeps (series of its temperature factors, of its liquid's transport
// properties, the last states of a thread): a state inside the glide agrees with itself from every
// pair of properties across the temperatures of a plant, and no answer depends on which questions
// came before it or on the thread that asks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

class BlendTwoPhaseTest : public testing::Test {
protected:
  TFluidFolderScope FFolder;
};

// The (p, h) flash of a state inside the glide, at dew temperatures from -50 to +65 degC and
// vapour qualities from nearly liquid to nearly vapour: its (T, v) gives back the pressure and
// enthalpy, its entropy the same temperature and volume, and its temperature lies between the
// bubble and the dew point.
TEST_F(BlendTwoPhaseTest, AStateInsideTheGlideIsTheSameFromEveryPairOfProperties) {
  for (const char* n : {"R448A", "R449A", "R452A", "R455A", "R407F"}) {
    for (double tDew = 223.15; tDew < 340.0; tDew += 11.5) {
      const double p = Sat(ILK_p_D, n, tDew);
      const double tb = Sat(ILK_t_B, n, p);
      const double hl = Sat(ILK_h_L, n, tb), hv = TP(ILK_h_V, n, tDew, p);
      for (double x : {0.02, 0.3, 0.7, 0.98}) {
        const double h = hl + x * (hv - hl);
        double t = 0.0, v = 0.0;
        ASSERT_EQ(ILK_Tvph(n, p, h, &t, &v), 0) << n << " " << tDew << " " << x;
        EXPECT_GT(t, tb) << n << " " << tDew << " " << x;
        EXPECT_LT(t, tDew) << n << " " << tDew << " " << x;
        EXPECT_NEAR(TP(ILK_p_V_v, n, t, v) / p, 1.0, 1e-9) << n << " " << tDew << " " << x;
        EXPECT_NEAR(TP(ILK_h_V_v, n, t, v), h, 1e-4) << n << " " << tDew << " " << x;
        EXPECT_NEAR(TP(ILK_T_V_v, n, p, v), t, 1e-8) << n << " " << tDew << " " << x;
        double t2 = 0.0, v2 = 0.0;
        ASSERT_EQ(ILK_Tvps(n, p, TP(ILK_s_V_v, n, t, v), &t2, &v2), 0) << n << " " << tDew << " " << x;
        EXPECT_NEAR(t2, t, 1e-8) << n << " " << tDew << " " << x;
        EXPECT_NEAR(v2 / v, 1.0, 1e-9) << n << " " << tDew << " " << x;
      }
    }
  }
}

// One question to the library and its answer.
struct TQuestion {
  enum TKind { kOne, kTwo, kFlash } Kind;
  int16_t (*One)(const char*, double, double*);
  int16_t (*Two)(const char*, double, double, double*);
  std::string Fluid;
  double A, B;
};

struct TAnswer {
  int16_t Rc = 0;
  double Value = 0.0, Second = 0.0;
};

TAnswer Ask(const TQuestion& q) {
  TAnswer a;
  switch (q.Kind) {
  case TQuestion::kOne:
    a.Rc = q.One(q.Fluid.c_str(), q.A, &a.Value);
    break;
  case TQuestion::kTwo:
    a.Rc = q.Two(q.Fluid.c_str(), q.A, q.B, &a.Value);
    break;
  case TQuestion::kFlash:
    a.Rc = ILK_Tvph(q.Fluid.c_str(), q.A, q.B, &a.Value, &a.Second);
    break;
  }
  return a;
}

// The questions a plant's lines ask of a blend: two-phase states at the evaporating and
// condensing pressures of several plants, superheated vapour and subcooled liquid with their
// transport properties, the saturated liquid's.
std::vector<TQuestion> PlantQuestions() {
  std::vector<TQuestion> questions;
  for (const char* n : {"R448A", "R449A"}) {
    for (double tDew : {233.15, 258.15, 283.15, 303.15, 323.15}) {
      const double p = Sat(ILK_p_D, n, tDew);
      const double tb = Sat(ILK_t_B, n, p);
      const double hl = Sat(ILK_h_L, n, tb), hv = TP(ILK_h_V, n, tDew, p);
      for (double x : {0.1, 0.5, 0.9})
        questions.push_back({TQuestion::kFlash, nullptr, nullptr, n, p, hl + x * (hv - hl)});
      for (auto f : {ILK_V_V, ILK_h_V, ILK_cp, ILK_VS, ILK_Visc_V, ILK_lambda_V}) {
        questions.push_back({TQuestion::kTwo, nullptr, f, n, tDew + 8.0, p});
        questions.push_back({TQuestion::kTwo, nullptr, f, n, tb - 3.0, 1.5 * p});
      }
      for (auto f : {ILK_Visc_L, ILK_lambda_L, ILK_h_L, ILK_V_L})
        questions.push_back({TQuestion::kOne, f, nullptr, n, tb - 2.0, 0.0});
      questions.push_back({TQuestion::kTwo, nullptr, ILK_F_Entha, n, p, TP(ILK_h_V, n, tDew + 20.0, p)});
    }
  }
  return questions;
}

void ExpectSame(const std::vector<TAnswer>& expected, const std::vector<TAnswer>& got, const std::string& how) {
  ASSERT_EQ(expected.size(), got.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(got[i].Rc, expected[i].Rc) << how << ", question " << i;
    EXPECT_NEAR(got[i].Value, expected[i].Value, 1e-12 * std::abs(expected[i].Value)) << how << ", question " << i;
    EXPECT_NEAR(got[i].Second, expected[i].Second, 1e-12 * std::abs(expected[i].Second)) << how << ", question " << i;
  }
}

// Each run starts from blends just read (the library holds the fluids of each spelling of the
// folder apart): the questions in order, in reverse order, and from four threads at once, each
// starting somewhere else in the list, give the same answers.
TEST_F(BlendTwoPhaseTest, NoAnswerDependsOnTheQuestionsBeforeItOrOnTheThread) {
  const std::vector<TQuestion> questions = PlantQuestions();
  const std::size_t n = questions.size();
  const std::string folder = FluidFolder().string();

  std::vector<TAnswer> inOrder(n);
  ASSERT_EQ(ILK_Set_Fluids((folder + "/.").c_str()), 0);
  for (std::size_t i = 0; i < n; ++i)
    inOrder[i] = Ask(questions[i]);
  for (const TAnswer& a : inOrder)
    ASSERT_EQ(a.Rc, 0);

  std::vector<TAnswer> reversed(n);
  ASSERT_EQ(ILK_Set_Fluids((folder + "/./.").c_str()), 0);
  for (std::size_t i = n; i-- > 0;)
    reversed[i] = Ask(questions[i]);
  ExpectSame(inOrder, reversed, "in reverse order");

  constexpr int kThreads = 4;
  std::vector<std::vector<TAnswer>> byThread(kThreads, std::vector<TAnswer>(n));
  ASSERT_EQ(ILK_Set_Fluids((folder + "/././.").c_str()), 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (k + t * n / kThreads) % n;
        byThread[t][i] = Ask(questions[i]);
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < kThreads; ++t)
    ExpectSame(inOrder, byThread[t], "thread " + std::to_string(t));
}

} // namespace
} // namespace fp::test
