/*
 * Checks the float matrix from creation to its binary, text, file and grid forms. Most tests build
 * a small matrix with Matrix, change it or derive another from it, and read the result back as
 * nested rows through RowsOf, so that whole matrices are compared at once. Exact equality is used
 * where the numbers permit it, and ExpectNearRows or a tolerance where rounding enters. Refused
 * calls are judged by the text of the exception, often followed by a second read that shows the
 * target unchanged. The tests share no state, but the steps inside one test build on each other,
 * so an inserted step shifts the later expectations.
 */
#include "model/KqFloatMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KqTestSupport.h"

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "units/CUnitFamily.h"

namespace fp {
namespace {

using TRows = std::vector<std::vector<double>>;

// The column count comes from the first row, so Rows must hold at least one row. All rows should
// have that length: a shorter one leaves zeros at its end, a longer one runs into the bounds check
// of SetValue.
IKqFloatMatrix Matrix(const TRows& Rows) {
  IKqFloatMatrix m = CreateKqFloatMatrix(static_cast<int>(Rows.size()), static_cast<int>(Rows[0].size()));
  // The nested vectors count from 0 and the matrix from 1, so Rows[1][2] becomes element (2, 3).
  for (std::size_t r = 0; r < Rows.size(); ++r)
    for (std::size_t c = 0; c < Rows[r].size(); ++c)
      m->SetValue(static_cast<int>(r) + 1, static_cast<int>(c) + 1, Rows[r][c]);
  return m;
}

// Reads through the checked GetValue rather than the raw block, which keeps the comparison
// independent of the storage order. Columns are visited in ascending order because push_back fixes
// each element's place.
TRows RowsOf(const TMatrix& M) {
  TRows rows(static_cast<std::size_t>(M.RowCount()));
  for (int r = 1; r <= M.RowCount(); ++r)
    for (int c = 1; c <= M.ColCount(); ++c)
      rows[static_cast<std::size_t>(r - 1)].push_back(M.GetValue(r, c));
  return rows;
}

// Fixes the exception type to EKqFloatMatrix, so a test has to state only the text it expects.
template <class F>
std::string MatrixMessageOf(F&& Action) {
  return test::MessageOf<EKqFloatMatrix>(std::forward<F>(Action));
}

using test::Values;
using test::Vector;

// A matrix of fixed pseudo-random elements in [-0.5, 0.5) with no special structure.
IKqFloatMatrix Filled(int Rows, int Cols, unsigned Seed) {
  IKqFloatMatrix m = CreateKqFloatMatrix(Rows, Cols);
  std::mt19937 generator(Seed);
  // The generator yields 32-bit integers, and dividing by 2^32 maps them to [0, 1) before the
  // shift by 0.5; a raw value of 2^31 gives 0. The standard fixes the sequence of mt19937 for a
  // seed, so the raw numbers repeat on every platform. The capture by reference lets the state
  // advance from element to element.
  m->SetElements([&generator](int, int) { return static_cast<double>(generator()) / 4294967296.0 - 0.5; });
  return m;
}

// Returns void because the ASSERT macros leave the function with a plain return. They end only
// this helper, so the calling test goes on after a size mismatch.
void ExpectNearRows(const TRows& Actual, const TRows& Expected, double Tolerance, const char* Why) {
  ASSERT_EQ(Actual.size(), Expected.size()) << Why;
  for (std::size_t r = 0; r < Actual.size(); ++r) {
    // The lengths must agree before the inner loop indexes Expected with the columns of Actual.
    ASSERT_EQ(Actual[r].size(), Expected[r].size()) << Why;
    for (std::size_t c = 0; c < Actual[r].size(); ++c)
      EXPECT_NEAR(Actual[r][c], Expected[r][c], Tolerance) << Why << " at (" << r + 1 << ", " << c + 1 << ")";
  }
}

TEST(KqFloatMatrix, SizesAreCheckedInOrder) {
  struct Case {
    int Rows, Cols;
    const char* Message;
  } cases[] = {
      {1, 0, "ColCount < 1 not allowed"},
      {0, 0, "RowCount < 1 not allowed"},
      {-2, 5, "RowCount < 1 not allowed"},
      {KqFloatMaxBound + 1, 0, "RowCount > TKqFloatMatrixBounds not allowed"},
      {3, KqFloatMaxBound + 1, "ColCount > TKqFloatMatrixBounds not allowed"},
  };
  // Some cases break two rules at once to pin the order. With too many rows and 0 columns, the row
  // limit is reported, so both row checks come before the column checks.
  for (const auto& c : cases)
    EXPECT_EQ(MatrixMessageOf([&] { CreateKqFloatMatrix(c.Rows, c.Cols); }), c.Message) << c.Rows << " x " << c.Cols;

  const IKqFloatMatrix m = CreateKqFloatMatrix(2, 3);
  EXPECT_EQ(m->RowCount(), 2);
  EXPECT_EQ(m->ColCount(), 3);
  // A new matrix starts with zeros, which the later resizing and identity checks also build on.
  EXPECT_EQ(RowsOf(*m), (TRows{{0, 0, 0}, {0, 0, 0}}));
}

TEST(KqFloatMatrix, ElementAccessIsRowMajorAndChecked) {
  const IKqFloatMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}});
  // Element (2, 3) of a matrix with 3 columns lies at 1 * 3 + 2 = 5, the last of the six places.
  EXPECT_EQ(m->Data()[1 * 3 + 2], 6.0) << "element (r, c) at (r - 1) * ColCount + c - 1";
  EXPECT_EQ(m->GetRowPtr(2)[0], 4.0);
  // The row pointer is checked too: row 3 of a matrix with 2 rows is refused instead of pointing
  // past the block.
  EXPECT_EQ(MatrixMessageOf([&] { m->GetRowPtr(3); }), "Row 3 out of bounds");

  struct Case {
    int r, c;
    const char* Message;
  } cases[] = {
      {0, 1, "Row 0 out of bounds"},
      {3, 9, "Row 3 out of bounds"},  // rows are tested first
      {1, 9, "Column 9 out of bounds"},
      {0, 9, "Column 9 out of bounds"},  // too large before too small
      {1, 0, "Column 0 out of bounds"},
      {-1, -1, "Row -1 out of bounds"},
  };
  // Together the cases fix one order: row too large, column too large, row too small, column too
  // small. That is why (0, 9) names the column although row 0 is wrong as well, while (-1, -1)
  // names the row. Reading, writing and adding must all report alike.
  for (const auto& c : cases) {
    EXPECT_EQ(MatrixMessageOf([&] { m->GetValue(c.r, c.c); }), c.Message) << c.r << ", " << c.c;
    EXPECT_EQ(MatrixMessageOf([&] { m->SetValue(c.r, c.c, 1.0); }), c.Message) << c.r << ", " << c.c;
    EXPECT_EQ(MatrixMessageOf([&] { m->AddToElement(c.r, c.c, 1.0); }), c.Message) << c.r << ", " << c.c;
  }

  // Element (1, 1) becomes 1 + 10 = 11 and (1, 2) becomes 2 * 3 = 6. The swap then exchanges the 3
  // at (1, 3) with the 4 at (2, 1).
  m->AddToElement(1, 1, 10.0);
  m->MultWithElement(1, 2, 3.0);
  m->SwapElements(1, 3, 2, 1);
  EXPECT_EQ(RowsOf(*m), (TRows{{11, 6, 4}, {3, 5, 6}}));
}

TEST(KqFloatMatrix, ResizingKeepsTheLeadingElements) {
  const IKqFloatMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}});
  // Dropping a column has to move the second row forward in the row-major block. Merely cutting
  // the block after four elements would give {1, 2}, {3, 4}.
  m->SetColCount(2);
  EXPECT_EQ(RowsOf(*m), (TRows{{1, 2}, {4, 5}})) << "the leading columns of every row";
  // Growing again must deliver zeros, not the 3 and 6 that stood in the third column before.
  m->SetColCount(3);
  EXPECT_EQ(RowsOf(*m), (TRows{{1, 2, 0}, {4, 5, 0}}));
  m->SetRowCount(3);
  EXPECT_EQ(RowsOf(*m), (TRows{{1, 2, 0}, {4, 5, 0}, {0, 0, 0}}));
  // Both counts change in one call, one shrinking and the other growing: row 1 keeps its three
  // elements and gains a zero.
  m->Redim(1, 4);
  EXPECT_EQ(RowsOf(*m), (TRows{{1, 2, 0, 0}}));

  struct Case {
    int Rows, Cols;
    const char* Message;
  } bad[] = {
      {0, 4, "Cannot create matrix with 0 rows"},
      {KqFloatMaxBound + 1, 4, "Cannot create matrix with 268435456 rows"},
      {1, -1, "Cannot create matrix with -1 columns"},
  };
  // Resizing has its own wording, which names the refused count, unlike the texts of
  // CreateKqFloatMatrix. The size must be tested before the elements are touched, since the same
  // matrix serves all the cases.
  for (const auto& c : bad) {
    EXPECT_EQ(MatrixMessageOf([&] { m->Redim(c.Rows, c.Cols); }), c.Message);
    EXPECT_EQ(RowsOf(*m), (TRows{{1, 2, 0, 0}})) << "a refused size changes nothing";
  }
  EXPECT_EQ(MatrixMessageOf([&] { m->SetRowCount(0); }), "Cannot create matrix with 0 rows");
  EXPECT_EQ(MatrixMessageOf([&] { m->SetColCount(0); }), "Cannot create matrix with 0 columns");

  // The target starts larger than the 1 x 4 source, so elements left over from the 5 x 5 size
  // would show up in the comparison.
  const IKqFloatMatrix copy = CreateKqFloatMatrix(5, 5);
  copy->Copy(*m);
  EXPECT_EQ(RowsOf(*copy), RowsOf(*m)) << "Copy takes the source's size";
  EXPECT_EQ(RowsOf(*CopyKqFloatMatrix(*m)), RowsOf(*m));
}

TEST(KqFloatMatrix, RowsAndColumns) {
  const IKqFloatMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(Values(*m->GetRow(2)), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(Values(*m->GetCol(3)), (std::vector<double>{3, 6}));
  // Whole rows and columns are refused with "Col", whereas element access says "Column"; the two
  // texts are not interchangeable.
  EXPECT_EQ(MatrixMessageOf([&] { m->GetRow(0); }), "Row 0 out of bounds");
  EXPECT_EQ(MatrixMessageOf([&] { m->GetCol(4); }), "Col 4 out of bounds");

  // The column is written after the row, so the 8 just stored at (1, 2) is replaced by -1.
  m->SetRow(1, *Vector({7, 8, 9}));
  m->SetCol(2, *Vector({-1, -2}));
  EXPECT_EQ(RowsOf(*m), (TRows{{7, -1, 9}, {4, -2, 6}}));
  // A vector of the wrong length is refused rather than cut or padded, and the text names the
  // length that was needed.
  EXPECT_EQ(MatrixMessageOf([&] { m->SetRow(1, *Vector({1, 2})); }), "SetRow failed: Dimension of v must be 3");
  EXPECT_EQ(MatrixMessageOf([&] { m->SetCol(1, *Vector({1, 2, 3})); }), "SetCol failed: Dimension of v must be 2");
  EXPECT_EQ(MatrixMessageOf([&] { m->SetRow(3, *Vector({1, 2, 3})); }), "Row 3 out of bounds");
  EXPECT_EQ(MatrixMessageOf([&] { m->SetCol(0, *Vector({1, 2})); }), "Col 0 out of bounds");

  const IKqFloatVector three = Vector({1, 1, 2});
  const IKqFloatVector two = Vector({10, 100});
  // The Sum and Prod calls return new values and leave the matrix alone, so each of them still
  // works on {7, -1, 9}, {4, -2, 6}. Column 1 times {10, 100} is 7 * 10 + 4 * 100 = 470.
  EXPECT_EQ(Values(*m->SumWithRow(1, *three)), (std::vector<double>{8, 0, 11}));
  EXPECT_EQ(m->ProdWithRow(2, *three), 4.0 - 2.0 + 12.0);
  EXPECT_EQ(Values(*m->SumWithCol(3, *two)), (std::vector<double>{19, 106}));
  EXPECT_EQ(m->ProdWithCol(1, *two), 70.0 + 400.0);
  // The Add calls change the matrix in place. Element (2, 1) receives both additions: 4 + 1 + 100
  // = 105.
  m->AddToRow(2, *three);
  m->AddToCol(1, *two);
  EXPECT_EQ(RowsOf(*m), (TRows{{17, -1, 9}, {105, -1, 8}}));
  // Vector two has one element per row and three one per column, so passing them the wrong way
  // round breaks the length rule while the row or column index stays valid.
  for (auto action : std::vector<std::function<void()>>{[&] { m->SumWithRow(1, *two); }, [&] { m->AddToRow(1, *two); },
                                                        [&] { m->ProdWithRow(1, *two); }})
    EXPECT_EQ(MatrixMessageOf(action), "Dimension of v does not match ColCount");
  for (auto action : std::vector<std::function<void()>>{[&] { m->SumWithCol(1, *three); }, [&] { m->AddToCol(1, *three); },
                                                        [&] { m->ProdWithCol(1, *three); }})
    EXPECT_EQ(MatrixMessageOf(action), "Dimension of v does not match RowCount");

  const IKqFloatMatrix s = Matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  s->SwapRows(1, 3);
  s->SwapCols(1, 2);
  EXPECT_EQ(RowsOf(*s), (TRows{{8, 7, 9}, {5, 4, 6}, {2, 1, 3}}));
  // The first index is the source and the second the target. Row 1 becomes {8, 7, 9} - 4 * {2, 1,
  // 3} = {0, 3, -3}. Adding column 3 to column 2 then turns that 3 into 0.
  s->AddProdOfRow1ToRow2(3, 1, -4.0);
  s->AddProdOfCol1ToCol2(3, 2, 1.0);
  EXPECT_EQ(RowsOf(*s), (TRows{{0, 0, -3}, {5, 10, 6}, {2, 4, 3}}));
  // These texts name the offending parameter instead of its value, so each case has exactly one
  // index out of range.
  struct Case {
    std::function<void()> Action;
    const char* Message;
  } bad[] = {
      {[&] { s->SwapRows(0, 1); }, "r1 is out of bounds"},
      {[&] { s->SwapRows(1, 4); }, "r2 is out of bounds"},
      {[&] { s->SwapCols(4, 1); }, "c1 is out of bounds"},
      {[&] { s->SwapCols(1, 0); }, "c2 is out of bounds"},
      {[&] { s->AddProdOfRow1ToRow2(1, 9, 1.0); }, "r2 is out of bounds"},
      {[&] { s->AddProdOfCol1ToCol2(-1, 1, 1.0); }, "c1 is out of bounds"},
  };
  for (const auto& c : bad)
    EXPECT_EQ(MatrixMessageOf(c.Action), c.Message);
}

TEST(KqFloatMatrix, TransposeAndMultiply) {
  const IKqFloatMatrix row = Matrix({{1, 2, 3}});
  const IKqFloatMatrix column = row->Transposed();
  EXPECT_EQ(RowsOf(*column), (TRows{{1}, {2}, {3}})) << "1 x M becomes M x 1";

  const IKqFloatMatrix k = Matrix({{1, 0, 2}, {0, 1, 0}, {-1, 1, 1}, {2, 2, 2}});
  // The first row of k gives 1 * 1 + 0 * 2 + 2 * 3 = 7. The differing counts 4, 3 and 1 would
  // expose exchanged dimensions.
  const IKqFloatMatrix product = MultiplyKqFloatMatrices(*k, *column);
  EXPECT_EQ(RowsOf(*product), (TRows{{7}, {2}, {4}, {12}})) << "K x M times M x 1 gives K x 1";
  // A 4 x 3 matrix cannot be multiplied by a 1 x 3 one. The free function and the method refuse
  // this with different texts.
  EXPECT_EQ(MatrixMessageOf([&] { MultiplyKqFloatMatrices(*k, *row); }), "ColCount of M1 must be equal to RowCount of M2");
  EXPECT_EQ(MatrixMessageOf([&] { k->ProdWithMatrix(*row); }), "Dimension of matrices does not match for multiplication");

  // Against the plain triple loop, summing k in ascending order: the same numbers to the bit.
  const IKqFloatMatrix a = Filled(7, 13, 7);
  const IKqFloatMatrix b = Filled(13, 5, 13);
  const IKqFloatMatrix ab = MultiplyKqFloatMatrices(*a, *b);
  // Exact comparison of rounded sums holds only while the product adds its terms in this order
  // from zero. Regrouping them, for instance by summing in blocks, may change the last bits and
  // fail here although the result is equally good.
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) {
      double sum = 0.0;
      for (int kk = 1; kk <= 13; ++kk)
        sum += a->GetValue(i, kk) * b->GetValue(kk, j);
      EXPECT_EQ(ab->GetValue(i, j), sum) << i << ", " << j;
    }
  EXPECT_EQ(RowsOf(*a->ProdWithMatrix(*b)), RowsOf(*ab));
  // (A B)^T = B^T A^T
  ExpectNearRows(RowsOf(*ab->Transposed()), RowsOf(*MultiplyKqFloatMatrices(*b->Transposed(), *a->Transposed())), 1e-13,
                 "transpose of a product");

  const IKqFloatMatrix square = Matrix({{1, 2}, {3, 4}});
  // The target is also the factor, so the old elements must survive until the whole product is
  // formed. If (1, 1) were overwritten with 7 first, (1, 2) would come out as 7 * 2 + 2 * 4 = 22
  // instead of 10.
  square->MultWithMatrix(*square);
  EXPECT_EQ(RowsOf(*square), (TRows{{7, 10}, {15, 22}})) << "M := M M with itself as the factor";
  square->Transpose();
  EXPECT_EQ(RowsOf(*square), (TRows{{7, 15}, {10, 22}}));
}

TEST(KqFloatMatrix, VectorProductsAndMatrixSums) {
  const IKqFloatMatrix m = Matrix({{1, 2}, {3, 4}, {5, 6}});
  EXPECT_EQ(Values(*m->ProdWithVector(*Vector({1, -1}))), (std::vector<double>{-1, -1, -1}));
  const IKqFloatVector result = CreateKqFloatVector(3);
  // This overload writes into a vector supplied by the caller, whose dimension must already equal
  // the row count. The factor {2, 0} picks out twice the first column.
  m->ProdWithVector(*Vector({2, 0}), *result);
  EXPECT_EQ(Values(*result), (std::vector<double>{2, 6, 10}));
  EXPECT_EQ(MatrixMessageOf([&] { m->ProdWithVector(*Vector({1, 2, 3})); }), "Dimension of v does not match ColCount");
  // The factor has the right length here, so only the result vector can be the cause of the
  // refusal.
  EXPECT_EQ(MatrixMessageOf([&] { m->ProdWithVector(*Vector({1, 2}), *Vector({0, 0})); }),
            "Dimension of result does not match RowCount");

  const IKqFloatMatrix rotation = Matrix({{0, -1}, {1, 0}});
  const IKqFloatVector v = Vector({1, 2});
  // Source and result are one vector. Storing the first component, -2, too early would make the
  // second one -2 as well, because it is computed from the old 1.
  rotation->ProdWithVector(*v, *v);
  EXPECT_EQ(Values(*v), (std::vector<double>{-2, 1})) << "the result may be the vector itself";

  // The column count drops from 2 to 1, so the matrix changes its shape along with its elements.
  m->MultWithVector(*Vector({1, 1}));
  EXPECT_EQ(RowsOf(*m), (TRows{{3}, {7}, {11}})) << "the matrix becomes the column M v";

  const IKqFloatMatrix a = Matrix({{1, 2}, {3, 4}});
  const IKqFloatMatrix b = Matrix({{10, 20}, {30, 40}});
  EXPECT_EQ(RowsOf(*a->SumWithMatrix(*b)), (TRows{{11, 22}, {33, 44}}));
  // One addition and two subtractions leave a - b, for example 4 - 40 = -36. This also shows that
  // b is not altered by being an operand.
  a->AddMatrix(*b);
  a->SubMatrix(*b);
  a->SubMatrix(*b);
  EXPECT_EQ(RowsOf(*a), (TRows{{-9, -18}, {-27, -36}}));
  const IKqFloatMatrix other = CreateKqFloatMatrix(2, 3);
  EXPECT_EQ(MatrixMessageOf([&] { a->SumWithMatrix(*other); }), "Cannot add matrices of different sizes");
  // Subtraction shares the text of addition, including the word "add".
  EXPECT_EQ(MatrixMessageOf([&] { a->SubMatrix(*other); }), "Cannot add matrices of different sizes");

  EXPECT_EQ(b->Norm(), 100.0 + 400.0 + 900.0 + 1600.0) << "sum of squares, no root";
  EXPECT_EQ(RowsOf(*b->ProdWithFloat(0.5)), (TRows{{5, 10}, {15, 20}}));
  b->MultWithFloat(-1.0);
  EXPECT_EQ(RowsOf(*b), (TRows{{-10, -20}, {-30, -40}}));
  const IKqFloatMatrix wide = CreateKqFloatMatrix(2, 3);
  // Filling with 4 first proves that SetToOne also clears the elements off the diagonal. In a 2 x
  // 3 matrix the diagonal ends at (2, 2) and the third column stays zero.
  wide->SetToUniformMatrix(4.0);
  wide->SetToOne();
  EXPECT_EQ(RowsOf(*wide), (TRows{{1, 0, 0}, {0, 1, 0}}));
  wide->SetToZero();
  EXPECT_EQ(wide->Norm(), 0.0);
}

TEST(KqFloatMatrix, InvertAndDeterminant) {
  struct Case {
    TRows M;
    double Det;
    const char* Why;
  } cases[] = {
      {{{4}}, 4.0, "one element"},
      {{{4, 7}, {2, 6}}, 10.0, "2 x 2"},
      {{{0, 1}, {1, 0}}, -1.0, "needs a row exchange"},
      {{{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, 4.0, "3 x 3"},
      {{{0, 0, 1}, {0, 2, 0}, {3, 0, 0}}, -6.0, "anti-diagonal"},
      {{{1e-3, 1}, {1, 1}}, 1e-3 - 1.0, "a small first pivot"},
  };
  // Several cases start with a zero or tiny first pivot, where elimination without row exchanges
  // would divide by zero or lose digits. Each exchange flips the sign of the determinant: the
  // anti-diagonal case needs one, hence -(1 * 2 * 3) = -6.
  for (const auto& c : cases) {
    const IKqFloatMatrix m = Matrix(c.M);
    EXPECT_NEAR(m->Det(), c.Det, 1e-12) << c.Why;
    const IKqFloatMatrix inverse = m->Inverted();
    EXPECT_EQ(RowsOf(*m), c.M) << c.Why << ": Inverted leaves the original";
    const int n = m->RowCount();
    const IKqFloatMatrix identity = CreateKqFloatMatrix(n, n);
    identity->SetToOne();
    // The product with the original is compared within a tolerance because elimination rounds, so
    // the identity need not come out exactly.
    ExpectNearRows(RowsOf(*MultiplyKqFloatMatrices(*m, *inverse)), RowsOf(*identity), 1e-12, c.Why);
    // Inverting in place comes last, since the checks above still need the original. Its result
    // must equal that of Inverted to the bit, not merely be close.
    m->Invert();
    EXPECT_EQ(RowsOf(*m), RowsOf(*inverse)) << c.Why;
  }
  // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is {6, -7}, {-2, 4} divided by 10.
  ExpectNearRows(RowsOf(*Matrix({{4, 7}, {2, 6}})->Inverted()), TRows{{0.6, -0.7}, {-0.2, 0.4}}, 1e-15, "2 x 2 inverse");

  struct Bad {
    TRows M;
    const char* Message;
  } bad[] = {
      {{{1, 2}, {2, 4}}, "Invert: Singular matrix"},
      {{{1, 2, 3}, {0, 0, 5}, {0, 0, 6}}, "Invert: Singular matrix"},  // only zeros below in column 2
      {{{1e-17, 0}, {0, 1}}, "Invert: Singular matrix"},               // a pivot below the tolerance
      {{{1, 2, 3}, {4, 5, 6}}, "Invert called on non square matrix"},
  };
  // The 1e-17 case has an inverse mathematically, yet it is refused because its pivot counts as
  // zero. In the 3 x 3 case the failure appears only at the second column, after elimination has
  // begun, so the original must not be overwritten before success is certain.
  for (const auto& c : bad) {
    const IKqFloatMatrix m = Matrix(c.M);
    EXPECT_EQ(MatrixMessageOf([&] { m->Invert(); }), c.Message);
    EXPECT_EQ(RowsOf(*m), c.M) << c.Message << ": the matrix stays as it was";
  }
  // A singular matrix is an ordinary input for Det, which returns 0, while Invert throws for the
  // same matrix. Only a non-square shape makes Det throw.
  EXPECT_EQ(Matrix({{1, 2}, {2, 4}})->Det(), 0.0);
  EXPECT_EQ(MatrixMessageOf([&] { Matrix({{1, 2, 3}, {4, 5, 6}})->Det(); }), "Det called on non square matrix");

  // A larger case against the expansion by minors along the first row.
  const std::function<double(const TMatrix&)> byMinors = [&](const TMatrix& M) {
    // The recursion runs through the std::function captured by reference and ends at a single
    // element. A 6 x 6 matrix already takes 6! = 720 products, so this reference suits small sizes
    // only.
    const int n = M.RowCount();
    if (n == 1)
      return M.GetValue(1, 1);
    double det = 0.0;
    for (int p = 1; p <= n; ++p) {
      // Here n is at least 2, so the minor has at least one row and column. The counter mc
      // advances only for columns that are kept: with n = 3 and p = 2, columns 1 and 3 move to 1
      // and 2.
      TMatrix minor(n - 1, n - 1);
      for (int r = 2; r <= n; ++r)
        for (int c = 1, mc = 1; c <= n; ++c)
          if (c != p)
            minor.SetValue(r - 1, mc++, M.GetValue(r, c));
      // The signs along the first row alternate, starting with plus at p = 1.
      det += (p % 2 == 1 ? 1.0 : -1.0) * M.GetValue(1, p) * byMinors(minor);
    }
    return det;
  };
  const IKqFloatMatrix big = Filled(6, 6, 6);
  // The tolerance scales with the determinant, and the small absolute part keeps it usable should
  // the determinant be close to zero.
  EXPECT_NEAR(big->Det(), byMinors(*big), 1e-12 * std::fabs(byMinors(*big)) + 1e-14);
  const IKqFloatMatrix a = Filled(12, 12, 17);
  const IKqFloatMatrix b = Filled(12, 12, 4);
  const double detAB = MultiplyKqFloatMatrices(*a, *b)->Det();
  EXPECT_NEAR(detAB, a->Det() * b->Det(), 1e-9 * std::fabs(detAB)) << "det(A B) = det A det B";
}

TEST(KqFloatMatrix, StreamForms) {
  const IKqFloatMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}});
  std::stringstream stream;
  m->SaveToStream(stream);
  // Taking a copy of the bytes does not move the read position, so the LoadFromStream call below
  // still starts at the size.
  const std::string bytes = stream.str();
  // Two 4-byte counts and six 8-byte doubles make 56 bytes. The check is fatal because the pieces
  // cut out below rely on this length.
  ASSERT_EQ(bytes.size(), 8u + 48u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x00\x00\x00\x03\x00\x00\x00", 8)) << "int32 rows, then columns";

  const IKqFloatMatrix loaded = CreateKqFloatMatrix(1, 1);
  // The 1 x 1 target takes its new size from the stream.
  loaded->LoadFromStream(stream);
  EXPECT_EQ(RowsOf(*loaded), RowsOf(*m));

  // The model files hold element blocks without sizes.
  std::istringstream block(bytes.substr(8) + "next block");
  const IKqFloatMatrix target = CreateKqFloatMatrix(2, 3);
  // The caller must give the matrix its size beforehand, since the block carries none. Reading
  // must stop right after the elements so that the next block can be read from the same stream.
  target->LoadFromStreamKeepSize(block);
  EXPECT_EQ(RowsOf(*target), RowsOf(*m));
  EXPECT_EQ(block.tellg(), 48) << "a 2 x 3 matrix consumes exactly 48 bytes";

  std::istringstream shortBlock(bytes.substr(8, 20));
  const IKqFloatMatrix partly = Matrix({{9, 9, 9}, {9, 9, 9}});
  // Twenty bytes hold two whole doubles and half of a third. The half is dropped, and the call
  // returns without an exception, unlike LoadFromStream.
  partly->LoadFromStreamKeepSize(shortBlock);
  EXPECT_EQ(RowsOf(*partly), (TRows{{1, 2, 9}, {9, 9, 9}})) << "the rest stays as it was";

  struct Case {
    std::string Bytes;
    const char* Message;
  } damaged[] = {
      {bytes.substr(0, 6), "The stream ends before the matrix's size"},
      {bytes.substr(0, 50), "The stream ends before the elements of a 2 x 3 matrix"},
      {std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8), "RowCount < 1 not allowed"},
      {std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 8), "ColCount < 1 not allowed"},
      {std::string("\xFF\xFF\xFF\x0F\xFF\xFF\xFF\x0F", 8), "The stream ends before the elements of a 268435455 x 268435455 matrix"},
  };
  // The four bytes FF read as -1. The last case declares the largest permitted counts, so the size
  // check passes; the shortage of data has to be noticed without first obtaining memory for some
  // 2^56 elements.
  for (const auto& c : damaged) {
    std::istringstream in(c.Bytes);
    const IKqFloatMatrix victim = Matrix({{7}});
    EXPECT_EQ(MatrixMessageOf([&] { victim->LoadFromStream(in); }), c.Message);
    EXPECT_EQ(RowsOf(*victim), (TRows{{7}})) << c.Message << ": the matrix stays as it was";
  }
}

TEST(KqFloatMatrix, TextForms) {
  const IKqFloatMatrix m = Matrix({{1, 2.5}, {-3, 4e-7}});
  EXPECT_EQ(m->AsString(), "{ { 1, 2.5 }, { -3, 4E-7 } }");

  TStringList lines{"first"};
  // Saving appends to the list: the row count, the column count, then one element per line, row
  // after row.
  m->SaveToStrings(lines);
  EXPECT_EQ(lines.Items(), (std::vector<std::string>{"first", "2", "2", "1", "2.5", "-3", "4E-7"}));
  const IKqFloatMatrix read = CreateKqFloatMatrix(1, 1);
  // The start position counts from 0, so 1 skips the line "first".
  read->LoadFromStrings(lines, 1);
  EXPECT_EQ(RowsOf(*read), RowsOf(*m));
  struct Case {
    TStringList Lines;
    const char* Why;
  } bad[] = {
      {{"2", "2", "1", "2", "3"}, "an element missing"},
      {{"1", "2", "1", "x"}, "an element that is no number"},
      {{"0", "2"}, "no rows"},
      {{"1"}, "no column count"},
  };
  // One text covers all the causes. In the second case a valid element precedes the bad one, so
  // nothing may be stored in the target until every line has been read.
  for (const auto& c : bad) {
    const IKqFloatMatrix target = Matrix({{5}});
    EXPECT_EQ(MatrixMessageOf([&] { target->LoadFromStrings(c.Lines, 0); }), "Can't get matrix from strings.") << c.Why;
    EXPECT_EQ(RowsOf(*target), (TRows{{5}})) << c.Why;
  }

  test::TempDir dir;
  const std::string file = (dir / "m.txt").string();
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  // The file keeps each row in braces on a line of its own, unlike the list form. With a decimal
  // comma, "{ 1, 2,5 }" still means two elements: the separator is a comma followed by a blank.
  m->SaveToFile(file, comma);
  EXPECT_EQ(test::ReadFileBytes(file), "2\n2\n{ 1, 2,5 }\n{ -3, 4E-7 }\n");
  // A file that cannot be written raises EFileWriteError, not the matrix's own exception type.
  EXPECT_THROW(m->SaveToFile((dir / "missing" / "m.txt").string()), EFileWriteError);
}

TEST(KqFloatMatrix, FormattedTextAndFileForms) {
  using enum TFloatFormat;
  const IKqFloatMatrix m = Matrix({{1, -2.5}, {0.25, 300}});
  EXPECT_EQ(m->AsStringF(ffFixed, 15, 2), "{ {  1.00, -2.50 }, {  0.25,  300.00 } }")
      << "the rows' vector forms, a blank in front of the positive numbers";

  TStringList lines{"first"};
  // The digits come before the precision here, the reverse of AsStringF above, which takes 15 as
  // precision and 2 as digits. Exchanging two ints compiles without complaint.
  m->SaveToStringsF(lines, ffExponent, 2, 3);
  EXPECT_EQ(lines.Items(),
            (std::vector<std::string>{"first", "2", "2", "1.00E+00", "-2.50E+00", "2.50E-01", "3.00E+02"}))
      << "the counts, then the elements row after row; two exponent digits, three significant digits";
  const IKqFloatMatrix read = CreateKqFloatMatrix(1, 1);
  read->LoadFromStrings(lines, 1);
  // Equality is exact because three significant digits are enough for every element of this
  // matrix; others would lose digits on the way.
  EXPECT_EQ(RowsOf(*read), RowsOf(*m)) << "the plain reader reads the formatted lines back";

  test::TempDir dir;
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  struct Case {
    const char* File;
    std::function<void(const std::string&)> Save;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {"fixed.txt", [&](const std::string& F) { m->SaveToFileF(F, ffFixed, 2, 15, comma); },
       "2\n2\n{  1,00, -2,50 }\n{  0,25,  300,00 }\n", "the counts, then each row's formatted vector form"},
      {"phiK.m", [&](const std::string& F) { m->SaveToFileMathematica(F, 3, 2, "phiK"); },
       "phiK=\n{\n{ 1.00*10^+00, -2.50*10^+00 },\n{ 2.50*10^-01, 3.00*10^+02 }\n}\n",
       "an assignment: the name, the rows separated by commas, in braces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::string file = (dir / c.File).string();
    test::WriteFileBytes(file, "earlier");
    const std::filesystem::path link = dir / (std::string(c.File) + ".link");
    // The link is a second name for the old data and has to be made before the save. Writing in
    // place would change what both names show, whereas a rename leaves the link with the old
    // content.
    std::filesystem::create_hard_link(file, link);
    c.Save(file);
    EXPECT_EQ(test::ReadFileBytes(file), c.Expected);
    EXPECT_EQ(test::ReadFileBytes(link), "earlier")
        << "a new file is renamed over the old one; the old one is never cut and written in place";
    EXPECT_THROW(c.Save((dir / "missing" / c.File).string()), EFileWriteError);
  }
  // The scan runs after the successful and the failed saves, so it covers leftovers in this
  // directory from either.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_FALSE(IsSaveTemporaryName(entry.path().filename().string())) << entry.path() << " left behind";
}

// A grid that records what a matrix puts into it; a text is 7 pixels a character wide.
class TRecordingGrid : public IKqStringGrid {
public:
  // Clears the texts but keeps the widths, so text stored before the size is set would be lost
  // from the record.
  void SetSize(int ColCount, int RowCount) override {
    Cols = ColCount;
    Rows = RowCount;
    Texts.clear();
  }
  void SetCellText(int Col, int Row, const std::string& Text) override { Texts[{Col, Row}] = Text; }
  int TextWidth(const std::string& Text) const override { return 7 * static_cast<int>(Text.size()); }
  void SetColumnWidth(int Col, int Width) override { Widths[Col] = Width; }

  // The counts start at -1, which no matrix can produce, so a test can tell that SetSize was never
  // called.
  int Cols = -1;
  int Rows = -1;
  std::map<std::pair<int, int>, std::string> Texts;
  std::map<int, int> Widths;
};

TEST(KqFloatMatrix, ShowInStringGrid) {
  TRecordingGrid grid;
  Matrix({{1, -2.5, 1e-7}, {0.25, 300, 0}})->ShowInStringGrid(grid);
  EXPECT_EQ(grid.Cols, 4) << "one more column than the matrix: the row numbers";
  EXPECT_EQ(grid.Rows, 3) << "one more row than the matrix: the column numbers";
  // The keys are (column, row), the reverse of the matrix's own order: {3, 1} is element (1, 3),
  // shown as "1E-7".
  const std::map<std::pair<int, int>, std::string> expected{
      {{0, 0}, ""},      {{1, 0}, "1"},       {{2, 0}, "2"},    {{3, 0}, "3"},    {{0, 1}, "1"},
      {{1, 1}, "1"},     {{2, 1}, "-2.5"},    {{3, 1}, "1E-7"}, {{0, 2}, "2"},    {{1, 2}, "0.25"},
      {{2, 2}, "300"},   {{3, 2}, "0"}};
  EXPECT_EQ(grid.Texts, expected);
  // Column 0 holds single digits, 7 pixels wide. The widest texts of the others, "0.25", "-2.5"
  // and "1E-7", have four characters, which makes 28.
  EXPECT_EQ(grid.Widths, (std::map<int, int>{{0, 7 + 30}, {1, 28 + 30}, {2, 28 + 30}, {3, 28 + 30}}))
      << "each column as wide as its widest text plus 30 pixels";

  struct Case {
    int Rows;
    int Cols;
    bool Shown;
  } sizes[] = {{100, 1, true}, {1, 100, true}, {101, 1, false}, {1, 101, false}};
  // The limit of 100 applies to rows and columns separately and is itself still allowed. It must
  // be tested before the grid is resized.
  for (const Case& c : sizes) {
    TRecordingGrid sized;
    const IKqFloatMatrix big = CreateKqFloatMatrix(c.Rows, c.Cols);
    if (c.Shown) {
      big->ShowInStringGrid(sized);
      EXPECT_EQ(sized.Rows, c.Rows + 1) << c.Rows << " x " << c.Cols;
      EXPECT_EQ(sized.Cols, c.Cols + 1) << c.Rows << " x " << c.Cols;
    } else {
      EXPECT_EQ(test::MessageOf<EFrostplannerError>([&] { big->ShowInStringGrid(sized); }),
                "Matrix too large to display in Stringgrid")
          << c.Rows << " x " << c.Cols;
      EXPECT_EQ(sized.Cols, -1) << "the grid is left as it was";
    }
  }
}

// A parameter block for element functions: element (r, c) := Scale * (10 r + c).
double Scaled(int r, int c, double& Scale) { return Scale * (10 * r + c); }

TEST(KqFloatMatrix, SetElementsPPassesItsParameter) {
  double scale = 0.5;
  const IKqFloatMatrix m = CreateKqFloatMatrix(2, 3);
  // The factor 10 on the row makes exchanged arguments visible: element (1, 2) is 0.5 * 12 = 6,
  // while (2, 1) is 0.5 * 21 = 10.5.
  m->SetElementsP(Scaled, scale);
  EXPECT_EQ(RowsOf(*m), (TRows{{5.5, 6, 6.5}, {10.5, 11, 11.5}})) << "F(row, column, P), both from 1";
}

} // namespace
} // namespace fp
