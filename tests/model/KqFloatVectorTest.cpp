/*
 * Checks the float vector: its size rules, arithmetic, statistics and sorting, random filling, and
 * the binary and text forms. Vectors are built from literal lists, changed or saved, and compared
 * as plain lists of doubles. Refused input is tested by exception text or type, mostly with a look
 * at the target afterwards, which has to keep its old content. Loading comes in two kinds that
 * behave differently on short data: the one that reads a dimension throws, the one that keeps the
 * size fills what it can.
 */
#include "model/KqFloatVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KqTestSupport.h"

#include "units/CUnitFamily.h"

namespace fp {
namespace {

// Fixes the exception type to EKqFloatVector for all the message checks below.
template <class F>
std::string VectorMessageOf(F&& Action) {
  return test::MessageOf<EKqFloatVector>(std::forward<F>(Action));
}

using test::Values;
using test::Vector;

TEST(KqFloatVector, DimensionsAndElementBounds) {
  struct Case {
    int Dim;
    const char* Message;
  } bad[] = {
      {0, "Dimension < 1 not allowed"},
      {-3, "Dimension < 1 not allowed"},
      {KqFloatMaxBound + 1, "Dimension > TKqFloatVectorBounds not allowed"},
  };
  // Creating and resizing share the same texts. A fresh two-element vector for each case shows
  // that SetDim tests the size before it touches the elements.
  for (const auto& c : bad) {
    EXPECT_EQ(VectorMessageOf([&] { CreateKqFloatVector(c.Dim); }), c.Message) << c.Dim;
    IKqFloatVector v = Vector({1.0, 2.0});
    EXPECT_EQ(VectorMessageOf([&] { v->SetDim(c.Dim); }), c.Message) << c.Dim;
    EXPECT_EQ(Values(*v), (std::vector<double>{1.0, 2.0})) << "a refused size changes nothing";
  }

  IKqFloatVector v = CreateKqFloatVector(3);
  EXPECT_EQ(Values(*v), (std::vector<double>{0.0, 0.0, 0.0})) << "a new vector is zero";
  v->SetElement(3, 7.5);
  EXPECT_EQ(v->GetElement(3), 7.5);
  EXPECT_EQ(v->Data()[2], 7.5) << "element i lies at offset i - 1";
  // Indices run from 1 to the dimension. The text contains the refused index, so 0, 4 and -1 each
  // need their own expected string.
  for (int i : {0, 4, -1})
    EXPECT_EQ(VectorMessageOf([&] { v->GetElement(i); }), "Element " + std::to_string(i) + " out of bounds");
  EXPECT_EQ(VectorMessageOf([&] { v->SetElement(4, 1.0); }), "Element 4 out of bounds");

  v->SetElement(1, 1.0);
  // Growing appends zeros, and the following cut to two elements drops the 7.5 at position 3
  // together with them.
  v->SetDim(5);
  EXPECT_EQ(Values(*v), (std::vector<double>{1.0, 0.0, 7.5, 0.0, 0.0})) << "growing keeps the elements";
  v->SetDim(2);
  EXPECT_EQ(Values(*v), (std::vector<double>{1.0, 0.0})) << "shrinking keeps the first ones";
}

TEST(KqFloatVector, ArithmeticAndStatistics) {
  // The sum is 40 over 8 elements, hence the mean 5. The squared deviations 9 + 1 + 1 + 1 + 0 + 0
  // + 4 + 16 add up to 32, which is divided by 7.
  const IKqFloatVector v = Vector({2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0});
  EXPECT_DOUBLE_EQ(v->Mean(), 5.0);
  EXPECT_DOUBLE_EQ(v->Variance(), 32.0 / 7.0) << "divisor Dim - 1";
  EXPECT_DOUBLE_EQ(v->StdDev(), std::sqrt(32.0 / 7.0));
  EXPECT_DOUBLE_EQ(v->Norm(), 4 + 16 + 16 + 16 + 25 + 25 + 49 + 81) << "sum of squares, no root";
  // With one element the divisor Dim - 1 would be 0, so the call throws instead of returning NaN
  // or infinity.
  EXPECT_THROW(Vector({3.0})->Variance(), EKqFloatVector) << "one element has no spread";

  const IKqFloatVector poly = Vector({1.0, 2.0, 3.0});
  EXPECT_DOUBLE_EQ(poly->AsPolynomeAt(2.0), 1.0 + 2.0 * 2.0 + 3.0 * 4.0) << "lowest power first";
  EXPECT_DOUBLE_EQ(poly->AsPolynomeAt(0.0), 1.0);

  const IKqFloatVector sum = poly->SumWithFloat(1.5);
  const IKqFloatVector prod = poly->ProdWithFloat(-2.0);
  EXPECT_EQ(Values(*sum), (std::vector<double>{2.5, 3.5, 4.5}));
  EXPECT_EQ(Values(*prod), (std::vector<double>{-2.0, -4.0, -6.0}));
  EXPECT_EQ(Values(*poly), (std::vector<double>{1.0, 2.0, 3.0})) << "new vectors leave the original";
  // The order matters: 1 is added before the factor 10 applies, so the first element is (1 + 1) *
  // 10 = 20 and not 11.
  poly->AddWithFloat(1.0);
  poly->MultWithFloat(10.0);
  EXPECT_EQ(Values(*poly), (std::vector<double>{20.0, 30.0, 40.0}));

  poly->SetElements([](int i) { return i * i; });
  EXPECT_EQ(Values(*poly), (std::vector<double>{1.0, 4.0, 9.0})) << "indices from 1";
  poly->SetToUniform(0.25);
  EXPECT_EQ(Values(*poly), (std::vector<double>{0.25, 0.25, 0.25}));
  poly->SetToNull();
  EXPECT_EQ(Values(*poly), (std::vector<double>{0.0, 0.0, 0.0}));

  poly->Copy(*v);
  EXPECT_EQ(poly->GetDim(), 8) << "Copy takes the source's dimension";
  EXPECT_EQ(Values(*CopyKqFloatVector(*v)), Values(*v));
}

TEST(KqFloatVector, Sorting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const IKqFloatVector v = Vector({3.0, -1.0, 2.0, -4.0, -2.0});
  // Both sorted copies are taken before the sort in place, since the tie between 2 and -2 can only
  // be judged against the original order.
  EXPECT_EQ(Values(*v->Sorted()), (std::vector<double>{-4.0, -2.0, -1.0, 2.0, 3.0}));
  EXPECT_EQ(Values(*v->SortedByMag()), (std::vector<double>{-1.0, 2.0, -2.0, 3.0, -4.0}))
      << "by magnitude; 2 and -2 keep their order";
  EXPECT_EQ(Values(*v), (std::vector<double>{3.0, -1.0, 2.0, -4.0, -2.0})) << "sorted copies";
  v->Sort();
  EXPECT_EQ(Values(*v), (std::vector<double>{-4.0, -2.0, -1.0, 2.0, 3.0}));

  // Each comparison with NaN using < is false, which breaks the ordering that std::sort requires.
  // The sort therefore has to treat NaN separately, and it is expected at the end.
  const IKqFloatVector withNan = Vector({1.0, nan, -1.0});
  withNan->Sort();
  EXPECT_EQ(withNan->GetElement(1), -1.0) << "a value that is no number does not upset the sort";
  EXPECT_EQ(withNan->GetElement(2), 1.0);
  EXPECT_TRUE(std::isnan(withNan->GetElement(3)));
}

TEST(KqFloatVector, GaussianElements) {
  const IKqFloatVector v = CreateKqFloatVector(20000);
  v->SetToGaussian(3.0, 2.0);
  // Five standard errors: a correct generator fails this about once in a million runs.
  EXPECT_NEAR(v->Mean(), 3.0, 5.0 * 2.0 / std::sqrt(20000.0));
  EXPECT_NEAR(v->StdDev(), 2.0, 5.0 * 2.0 / std::sqrt(2.0 * 20000.0));
}

TEST(KqFloatVector, StreamForms) {
  const IKqFloatVector v = Vector({1.0, -2.5});
  std::stringstream stream;
  v->SaveToStream(stream);
  const std::string bytes = stream.str();
  // The length 20 has to be given explicitly, because a string built from the literal alone would
  // end at the first zero byte.
  const std::string expected("\x02\x00\x00\x00"                   // int32 dimension
                             "\x00\x00\x00\x00\x00\x00\xF0\x3F"   // 1.0
                             "\x00\x00\x00\x00\x00\x00\x04\xC0",  // -2.5
                             20);
  EXPECT_EQ(bytes, expected) << "little-endian int32 and IEEE doubles";

  const IKqFloatVector loaded = CreateKqFloatVector(5);
  loaded->LoadFromStream(stream);
  EXPECT_EQ(Values(*loaded), Values(*v));

  struct Case {
    std::string Bytes;
    const char* Why;
  } damaged[] = {
      {bytes.substr(0, 3), "no whole dimension"},
      {bytes.substr(0, 19), "an element short"},
      {std::string("\x00\x00\x00\x00", 4), "dimension 0"},
      {std::string("\xFF\xFF\xFF\x0F", 4) + bytes.substr(4), "a dimension the stream cannot hold"},
  };
  // The last case declares 268435455 elements, which the size limit still permits, so the refusal
  // must come from the missing data. The case with 19 bytes lacks just one byte of its second
  // element.
  for (const auto& c : damaged) {
    std::istringstream in(c.Bytes);
    const IKqFloatVector target = Vector({9.0});
    EXPECT_THROW(target->LoadFromStream(in), EKqFloatVector) << c.Why;
    EXPECT_EQ(Values(*target), (std::vector<double>{9.0})) << c.Why << ": the vector stays as it was";
  }

  // Without the size: exactly Dim doubles are read.
  std::istringstream keep(bytes.substr(4) + "rest");
  const IKqFloatVector target = CreateKqFloatVector(2);
  // Two doubles take 16 bytes, and the text behind them stays unread for whoever uses the stream
  // next.
  target->LoadFromStreamKeepSize(keep);
  EXPECT_EQ(Values(*target), Values(*v));
  EXPECT_EQ(keep.tellg(), 16);

  std::istringstream shortStream(bytes.substr(4, 12));
  const IKqFloatVector partly = Vector({7.0, 8.0});
  // Twelve bytes hold one double and half of another. There is no exception; the stream's fail
  // flag is what tells the caller that data ran short.
  partly->LoadFromStreamKeepSize(shortStream);
  EXPECT_EQ(Values(*partly), (std::vector<double>{1.0, 8.0})) << "an element not held whole stays";
  EXPECT_TRUE(shortStream.fail());

  // Blocks larger than the reader's chunk of 8192 elements.
  const IKqFloatVector large = CreateKqFloatVector(20000);
  // Multiples of 0.5 are exact in a double, so the copy can be compared without a tolerance.
  large->SetElements([](int i) { return i * 0.5; });
  std::stringstream largeStream;
  large->SaveToStream(largeStream);
  const IKqFloatVector largeCopy = CreateKqFloatVector(1);
  largeCopy->LoadFromStream(largeStream);
  EXPECT_EQ(Values(*largeCopy), Values(*large));
  // Skips the 4-byte dimension and keeps 9000 whole elements and 3 bytes of the next. The first
  // chunk takes 8192 of them, which leaves 808 for the second.
  std::istringstream cut(largeStream.str().substr(4, 9000 * 8 + 3));
  // Zeroing keeps the dimension of 20000 and removes the values loaded before, so element 9001
  // shows whether anything was written past the cut. Element 9000 is 9000 * 0.5 = 4500.
  largeCopy->SetToNull();
  largeCopy->LoadFromStreamKeepSize(cut);
  EXPECT_EQ(largeCopy->GetElement(9000), 4500.0);
  EXPECT_EQ(largeCopy->GetElement(9001), 0.0) << "the block ends inside the second chunk";
}

TEST(KqFloatVector, TextForms) {
  const IKqFloatVector v = Vector({1.0, 2.5, -3e-5});
  EXPECT_EQ(v->AsString(), "{ 1, 2.5, -3E-5 }");
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  EXPECT_EQ(v->AsString(comma), "{ 1, 2,5, -3E-5 }") << "the user's decimal separator";

  const IKqFloatVector parsed = CreateKqFloatVector(1);
  // Blanks around the separators are optional, and the vector takes its dimension from the number
  // of values found.
  parsed->GetFromString("{ 4, -0.5,1e3 }");
  EXPECT_EQ(Values(*parsed), (std::vector<double>{4.0, -0.5, 1000.0}));
  for (const char* bad : {"{ 1, x }", "", "{ 1,, 2 }", "1;2"}) {
    EXPECT_EQ(VectorMessageOf([&] { parsed->GetFromString(bad); }), "False string format") << bad;
    // The 3 comes from the successful parse above, so a refused text must not have resized the
    // vector.
    EXPECT_EQ(parsed->GetDim(), 3) << bad << ": the vector stays as it was";
  }

  TStringList lines{"header"};
  v->SaveToStrings(lines);
  EXPECT_EQ(lines.Items(), (std::vector<std::string>{"header", "3", "1", "2.5", "-3E-5"}));
  const IKqFloatVector read = CreateKqFloatVector(1);
  read->LoadFromStrings(lines, 1);
  EXPECT_EQ(Values(*read), Values(*v));

  struct Case {
    TStringList Lines;
    int Position;
    const char* Why;
  } bad[] = {
      {{"3", "1", "2"}, 0, "fewer elements than the dimension"},
      {{"2", "1", "two"}, 0, "an element that is no number"},
      {{"x", "1"}, 0, "a dimension that is no number"},
      {{"0"}, 0, "dimension 0"},
      {{"1", "1"}, 2, "a position beyond the list"},
      {{"1", "1"}, -1, "a negative position"},
  };
  // Position 2 equals the length of its list, the first index past the end. In the case with "two"
  // a valid element comes first, so the target may change only after the whole list has been read.
  for (const auto& c : bad) {
    const IKqFloatVector target = Vector({5.0, 6.0});
    EXPECT_EQ(VectorMessageOf([&] { target->LoadFromStrings(c.Lines, c.Position); }), "Can't get vector from strings.")
        << c.Why;
    EXPECT_EQ(Values(*target), (std::vector<double>{5.0, 6.0})) << c.Why;
  }
}

TEST(KqFloatVector, FormattedTextForms) {
  using enum TFloatFormat;
  const IKqFloatVector v = Vector({1.5, -2.25, 0.0, 1234.56});
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  struct Case {
    TFloatFormat Form;
    int Precision;
    int Digits;
    // A pointer lets the table mix the shared invariant settings with the local ones. The local
    // object is declared before the table and so outlives it.
    const TFormatSettings* Format;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {ffFixed, 15, 2, &TFormatSettings::Invariant(), "{  1.50, -2.25, 0.00,  1234.56 }",
       "two decimals; a blank in front of the positive numbers only (0 is not positive)"},
      {ffFixed, 15, 2, &comma, "{  1,50, -2,25, 0,00,  1234,56 }", "the user's decimal separator"},
      {ffExponent, 4, 2, &TFormatSettings::Invariant(), "{  1.500E+00, -2.250E+00, 0.000E+00,  1.235E+03 }",
       "four significant digits, at least two exponent digits"},
      {ffGeneral, 15, 0, &TFormatSettings::Invariant(), "{  1.5, -2.25, 0,  1234.56 }", "the shortest general form"},
      {ffGeneral, 3, 0, &TFormatSettings::Invariant(), "{  1.5, -2.25, 0,  1.23E3 }",
       "more digits before the point than the precision: the exponent form"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(v->AsStringF(c.Form, c.Precision, c.Digits, *c.Format), c.Expected) << c.Why;

  // The arguments are the significant digits and the least number of exponent digits. With four
  // digits, 1234.56 rounds to 1.235 times 10^3.
  EXPECT_EQ(v->AsStringMathematica(4, 2), "{ 1.500*10^+00, -2.250*10^+00, 0.000*10^+00, 1.235*10^+03 }")
      << "the exponent form without the blanks, E written as a power of ten";
  EXPECT_EQ(Vector({-3e-5})->AsStringMathematica(2, 1), "{ -3.0*10^-5 }");

  TStringList lines{"header"};
  // Here 3 is the number of decimals and 15 the precision, the opposite order to AsStringF.
  v->SaveToStringsF(lines, ffFixed, 3, 15);
  EXPECT_EQ(lines.Items(), (std::vector<std::string>{"header", "4", "1.500", "-2.250", "0.000", "1234.560"}))
      << "the dimension, then one element a line with three decimals (digits before precision)";
  const IKqFloatVector read = CreateKqFloatVector(1);
  read->LoadFromStrings(lines, 1);
  // The comparison can be exact because three decimals hold each of these values in full; 1234.560
  // reads back as 1234.56.
  EXPECT_EQ(Values(*read), Values(*v)) << "the plain reader reads the formatted lines back";
}

// A straight line through the parameter block's two coefficients.
struct TLineCoefficients {
  double Offset;
  double Slope;
  int Calls = 0;
};

// Counts its calls in the caller's block, so the test can see both how often it ran and that no
// copy was passed.
double LineAt(int i, TLineCoefficients& P) {
  ++P.Calls;
  return P.Offset + P.Slope * i;
}

TEST(KqFloatVector, SetElementsPPassesItsParameter) {
  // The braces set only Offset and Slope; Calls keeps its default of 0. Element 3 is then 0.5 + 2
  // * 3 = 6.5.
  TLineCoefficients line{0.5, 2.0};
  const IKqFloatVector v = CreateKqFloatVector(3);
  v->SetElementsP(LineAt, line);
  EXPECT_EQ(Values(*v), (std::vector<double>{2.5, 4.5, 6.5})) << "element i := F(i, P), i from 1";
  EXPECT_EQ(line.Calls, 3) << "once for each element, on the caller's own block";
}

} // namespace
} // namespace fp
