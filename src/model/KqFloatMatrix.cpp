/*
 * Keeps a matrix of doubles as one block, row after row, and does arithmetic, elimination, text
 * and stream work on it. Callers count rows and columns from 1, and the code turns them into
 * offsets from 0. FData must hold FRows times FCols elements, so methods that change the shape get
 * the new block ready first and set the counts last. Methods such as Transposed and Inverted
 * return a new matrix, while Transpose and Invert replace the contents of this one.
 */
#include "model/KqFloatMatrix.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "properties/UAtomicFile.h"
#include "units/CUnitFamily.h"

namespace fp {

namespace {

// Guards the constructor and the stream loader. It must run before ElementCount, which turns the
// counts into an unsigned type where a negative one would become huge.
void CheckSize(int Rows, int Cols) {
  if (Rows < 1)
    throw EKqFloatMatrix("RowCount < 1 not allowed");
  if (Rows > KqFloatMaxBound)
    throw EKqFloatMatrix("RowCount > TKqFloatMatrixBounds not allowed");
  if (Cols < 1)
    throw EKqFloatMatrix("ColCount < 1 not allowed");
  if (Cols > KqFloatMaxBound)
    throw EKqFloatMatrix("ColCount > TKqFloatMatrixBounds not allowed");
}

// The same limits as CheckSize, but for Redim, with the refused count in the message.
void CheckResize(int Rows, int Cols) {
  if (Rows < 1 || Rows > KqFloatMaxBound)
    throw EKqFloatMatrix("Cannot create matrix with " + std::to_string(Rows) + " rows");
  if (Cols < 1 || Cols > KqFloatMaxBound)
    throw EKqFloatMatrix("Cannot create matrix with " + std::to_string(Cols) + " columns");
}

// Both factors are widened before the product, so it is not formed in int. With a row index from 0
// in place of Rows, the result is the offset at which that row starts.
std::size_t ElementCount(int Rows, int Cols) { return static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols); }

// A zero block for a matrix whose counts were checked.
std::vector<double> ZeroBlock(int Rows, int Cols) {
  // Both ways a vector can refuse the size, no memory or more elements than it can ever hold, end
  // in the one exception below.
  try {
    return std::vector<double>(ElementCount(Rows, Cols), 0.0);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  throw EKqFloatMatrix("Not enough memory for a " + std::to_string(Rows) + " x " + std::to_string(Cols) + " matrix");
}

void AddElements(double* Target, const double* Source, int Count) {
  for (int i = 0; i < Count; ++i)
    Target[i] += Source[i];
}

} // namespace

TMatrix::TMatrix(int ARowCount, int AColCount) {
  CheckSize(ARowCount, AColCount);
  FData = ZeroBlock(ARowCount, AColCount);
  FRows = ARowCount;
  FCols = AColCount;
}

// Offset of element (r, c) in the block, with r and c from 1: in a matrix of 3 columns, (2, 3)
// gives 1 * 3 + 2 = 5. A wrong index would otherwise reach another row's element without notice,
// so both are checked first.
std::size_t TMatrix::Offset(int r, int c) const {
  if (r > FRows)
    throw EKqFloatMatrix("Row " + std::to_string(r) + " out of bounds");
  if (c > FCols)
    throw EKqFloatMatrix("Column " + std::to_string(c) + " out of bounds");
  if (r < 1)
    throw EKqFloatMatrix("Row " + std::to_string(r) + " out of bounds");
  if (c < 1)
    throw EKqFloatMatrix("Column " + std::to_string(c) + " out of bounds");
  return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(FCols) + static_cast<std::size_t>(c - 1);
}

// For methods that take two indices: Name tells the caller which of them was wrong.
void TMatrix::CheckRowIndex(int r, const char* Name) const {
  if (r < 1 || r > FRows)
    throw EKqFloatMatrix(std::string(Name) + " is out of bounds");
}

void TMatrix::CheckColIndex(int c, const char* Name) const {
  if (c < 1 || c > FCols)
    throw EKqFloatMatrix(std::string(Name) + " is out of bounds");
}

void TMatrix::SetRowCount(int r) { Redim(r, FCols); }

void TMatrix::SetColCount(int c) { Redim(FRows, c); }

// Keeps the elements that lie in both the old and the new shape at their row and column, and fills
// the rest with zeros. Pointers from GetRowPtr or Data must be fetched again afterwards, as the
// block may have moved.
void TMatrix::Redim(int r, int c) {
  CheckResize(r, c);
  if (r == FRows && c == FCols)
    return;
  if (c == FCols) {
    // Rows lie one after the other: only the block's end moves.
    try {
      FData.resize(ElementCount(r, c), 0.0);
    } catch (const std::bad_alloc&) {
      throw EKqFloatMatrix("Not enough memory for a " + std::to_string(r) + " x " + std::to_string(c) + " matrix");
    }
  } else {
    // A new column count moves the start of every row but the first. From 2 x 3 to 2 x 2, row 2
    // starts at offset 2 instead of 3, so the rows are copied one by one into a new block.
    std::vector<double> block = ZeroBlock(r, c);
    const int keepRows = std::min(r, FRows);
    const int keepCols = std::min(c, FCols);
    for (int i = 0; i < keepRows; ++i)
      std::copy_n(FData.begin() + static_cast<std::ptrdiff_t>(ElementCount(i, FCols)), keepCols,
                  block.begin() + static_cast<std::ptrdiff_t>(ElementCount(i, c)));
    FData = std::move(block);
  }
  // Set only after the memory was obtained: if that fails, the old counts still fit the old block.
  FRows = r;
  FCols = c;
}

// The pointer covers FCols elements counted from 0, so column c is at index c - 1.
double* TMatrix::GetRowPtr(int r) {
  CheckRow(r);
  return FData.data() + ElementCount(r - 1, FCols);
}

double TMatrix::GetValue(int r, int c) const { return FData[Offset(r, c)]; }

void TMatrix::SetValue(int r, int c, double x) { FData[Offset(r, c)] = x; }

// The row is a copy, so changing the returned vector leaves the matrix as it is. Use SetRow to
// write it back.
IKqFloatVector TMatrix::GetRow(int r) const {
  CheckRow(r);
  IKqFloatVector row = CreateKqFloatVector(FCols);
  std::copy_n(FData.begin() + static_cast<std::ptrdiff_t>(ElementCount(r - 1, FCols)), FCols, row->Data());
  return row;
}

IKqFloatVector TMatrix::GetCol(int c) const {
  CheckCol(c);
  IKqFloatVector col = CreateKqFloatVector(FRows);
  for (int r = 1; r <= FRows; ++r)
    col->Data()[r - 1] = FData[Offset(r, c)];
  return col;
}

// The vector must fill the row exactly. Both checks come before the copy, so a refused call
// changes nothing.
void TMatrix::SetRow(int r, const TKqFloatVector& V) {
  if (V.GetDim() != FCols)
    throw EKqFloatMatrix("SetRow failed: Dimension of v must be " + std::to_string(FCols));
  CheckRow(r);
  std::copy_n(V.Data(), FCols, FData.begin() + static_cast<std::ptrdiff_t>(ElementCount(r - 1, FCols)));
}

void TMatrix::SetCol(int c, const TKqFloatVector& V) {
  if (V.GetDim() != FRows)
    throw EKqFloatMatrix("SetCol failed: Dimension of v must be " + std::to_string(FRows));
  CheckCol(c);
  for (int r = 1; r <= FRows; ++r)
    FData[Offset(r, c)] = V.Data()[r - 1];
}

std::string TMatrix::AsString(const TFormatSettings& Format) const {
  std::string text = "{ ";
  for (int r = 1; r <= FRows; ++r) {
    if (r > 1)
      text += ", ";
    text += GetRow(r)->AsString(Format);
  }
  return text + " }";
}

std::string TMatrix::AsStringF(TFloatFormat FloatFormat, int Precision, int Digits, const TFormatSettings& Format) const {
  std::string text = "{ ";
  for (int r = 1; r <= FRows; ++r) {
    if (r > 1)
      text += ", ";
    text += GetRow(r)->AsStringF(FloatFormat, Precision, Digits, Format);
  }
  return text + " }";
}

// One string for each number: the row count, the column count, then the elements row by row.
// LoadFromStrings reads this layout.
void TMatrix::SaveToStrings(TStringList& L, const TFormatSettings& Format) const {
  L.Add(std::to_string(FRows));
  L.Add(std::to_string(FCols));
  for (double x : FData)
    L.Add(FloatToStr(x, Format));
}

// Unlike SaveToStrings, this writes a whole row as one vector text after the two counts. The text
// is complete before the file is touched.
void TMatrix::SaveToFile(const std::string& FileName, const TFormatSettings& Format) const {
  std::string text = std::to_string(FRows) + "\n" + std::to_string(FCols) + "\n";
  for (int r = 1; r <= FRows; ++r)
    text += GetRow(r)->AsString(Format) + "\n";
  WriteFileAtomically(FileName, text);
}

// Digits comes before Precision in this parameter list and in SaveToFileF, but the two are passed
// on with Precision first. Both are int, so the compiler does not notice a mix-up.
void TMatrix::SaveToStringsF(TStringList& L, TFloatFormat FloatFormat, int Digits, int Precision,
                             const TFormatSettings& Format) const {
  L.Add(std::to_string(FRows));
  L.Add(std::to_string(FCols));
  for (double x : FData)
    L.Add(KqFloatToStrF(x, FloatFormat, Precision, Digits, Format));
}

void TMatrix::SaveToFileF(const std::string& FileName, TFloatFormat FloatFormat, int Digits, int Precision,
                          const TFormatSettings& Format) const {
  std::string text = std::to_string(FRows) + "\n" + std::to_string(FCols) + "\n";
  for (int r = 1; r <= FRows; ++r)
    text += GetRow(r)->AsStringF(FloatFormat, Precision, Digits, Format) + "\n";
  WriteFileAtomically(FileName, text);
}

void TMatrix::SaveToFileMathematica(const std::string& FileName, int Precision, int Digits, const std::string& Name,
                                    const TFormatSettings& Format) const {
  std::string text = Name + "=\n{\n";
  // Rows are separated by commas, with none after the last one.
  for (int r = 1; r <= FRows; ++r)
    text += GetRow(r)->AsStringMathematica(Precision, Digits, Format) + (r < FRows ? ",\n" : "\n");
  WriteFileAtomically(FileName, text + "}\n");
}

// Grid column 0 and grid row 0 carry the row and column numbers, so a 2 x 3 matrix needs 4 columns
// and 3 rows. The size limit is tested before the grid is changed.
void TMatrix::ShowInStringGrid(IKqStringGrid& Grid, const TFormatSettings& Format) const {
  if (FRows > KqStringGridMaxCount || FCols > KqStringGridMaxCount)
    throw EFrostplannerError("Matrix too large to display in Stringgrid");
  Grid.SetSize(FCols + 1, FRows + 1);
  // Widest text of each grid column so far, the column of row numbers included. The widths are
  // applied at the end, when every cell has been measured.
  std::vector<int> widths(static_cast<std::size_t>(FCols) + 1, 0);
  const auto put = [&](int Col, int Row, const std::string& Text) {
    Grid.SetCellText(Col, Row, Text);
    int& widest = widths[static_cast<std::size_t>(Col)];
    widest = std::max(widest, Grid.TextWidth(Text));
  };
  put(0, 0, "");
  for (int c = 1; c <= FCols; ++c)
    put(c, 0, std::to_string(c));
  for (int r = 1; r <= FRows; ++r) {
    put(0, r, std::to_string(r));
    for (int c = 1; c <= FCols; ++c)
      put(c, r, FloatToStr(GetValue(r, c), Format));
  }
  for (int c = 0; c <= FCols; ++c)
    Grid.SetColumnWidth(c, widths[static_cast<std::size_t>(c)] + KqStringGridColumnPadding);
}

// Position is the index, from 0, of the string with the row count. The column count follows, and
// the elements start at Position + 2. Strings after the last element are ignored.
void TMatrix::LoadFromStrings(const TStringList& L, int Position, const TFormatSettings& Format) {
  const auto fail = [] { return EKqFloatMatrix("Can't get matrix from strings."); };
  if (Position < 0 || Position + 1 >= L.Count())
    throw fail();
  const std::optional<int> rows = TryStrToInt(L[Position]);
  const std::optional<int> cols = TryStrToInt(L[Position + 1]);
  if (!rows || !cols || *rows < 1 || *cols < 1)
    throw fail();
  const std::int64_t available = L.Count() - Position - 2;
  // The product is taken in 64 bits: 70000 x 70000 is 4.9e9, more than an int holds. Testing it
  // against the strings present also keeps the block below from being larger than the list can
  // fill.
  if (std::int64_t{*rows} * *cols > available)
    throw fail();
  // The numbers are collected apart from the matrix, so a string that is no number leaves the old
  // contents in place.
  std::vector<double> block(ElementCount(*rows, *cols));
  for (std::size_t i = 0; i < block.size(); ++i) {
    const std::optional<double> value = TryStrToFloat(L[Position + 2 + static_cast<int>(i)], Format);
    if (!value)
      throw fail();
    block[i] = *value;
  }
  FData = std::move(block);
  FRows = *rows;
  FCols = *cols;
}

// The two counts come first, since LoadFromStream needs them to know how many elements to read.
void TMatrix::SaveToStream(std::ostream& Stream) const {
  WriteKqInt32(Stream, FRows);
  WriteKqInt32(Stream, FCols);
  WriteKqFloats(Stream, FData);
}

void TMatrix::LoadFromStream(std::istream& Stream) {
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  if (!ReadKqInt32(Stream, rows) || !ReadKqInt32(Stream, cols))
    throw EKqFloatMatrix("The stream ends before the matrix's size");
  CheckSize(rows, cols);
  const std::string shortStream = "The stream ends before the elements of a " + std::to_string(rows) + " x " +
                                  std::to_string(cols) + " matrix";
  // A header can announce far more than the stream holds: 1000 x 1000 elements need 8,000,000
  // bytes. Comparing first avoids taking that memory for nothing. A negative result skips this
  // test and leaves the decision to the count of elements read.
  const std::int64_t left = KqStreamBytesLeft(Stream);
  if (left >= 0 && static_cast<std::uint64_t>(left) < ElementCount(rows, cols) * sizeof(double))
    throw EKqFloatMatrix(shortStream);
  std::vector<double> block = ZeroBlock(rows, cols);
  if (ReadKqFloats(Stream, block) != block.size())
    throw EKqFloatMatrix(shortStream);
  // Reached only with a full block, so a short stream leaves the old matrix unchanged.
  FData = std::move(block);
  FRows = rows;
  FCols = cols;
}

// Reads elements only, with no counts before them. The matrix must already have the shape of the
// data, because its present size decides how many elements are asked for.
void TMatrix::LoadFromStreamKeepSize(std::istream& Stream) { ReadKqFloats(Stream, FData); }

void TMatrix::AddToElement(int r, int c, double x) { FData[Offset(r, c)] += x; }

void TMatrix::MultWithElement(int r, int c, double x) { FData[Offset(r, c)] *= x; }

void TMatrix::SwapElements(int r1, int c1, int r2, int c2) { std::swap(FData[Offset(r1, c1)], FData[Offset(r2, c2)]); }

void TMatrix::CheckRow(int r) const {
  if (r < 1 || r > FRows)
    throw EKqFloatMatrix("Row " + std::to_string(r) + " out of bounds");
}

void TMatrix::CheckCol(int c) const {
  if (c < 1 || c > FCols)
    throw EKqFloatMatrix("Col " + std::to_string(c) + " out of bounds");
}

void TMatrix::CheckRowVector(const TKqFloatVector& V) const {
  if (V.GetDim() != FCols)
    throw EKqFloatMatrix("Dimension of v does not match ColCount");
}

void TMatrix::CheckColVector(const TKqFloatVector& V) const {
  if (V.GetDim() != FRows)
    throw EKqFloatMatrix("Dimension of v does not match RowCount");
}

// Adds to the copy made by GetRow, which also checks r. The matrix keeps its row, whereas AddToRow
// changes it.
IKqFloatVector TMatrix::SumWithRow(int r, const TKqFloatVector& V) const {
  CheckRowVector(V);
  IKqFloatVector sum = GetRow(r);
  AddElements(sum->Data(), V.Data(), V.GetDim());
  return sum;
}

void TMatrix::AddToRow(int r, const TKqFloatVector& V) {
  CheckRowVector(V);
  AddElements(GetRowPtr(r), V.Data(), FCols);
}

// Scalar product of row r and V: the row (1, 2) with V = (3, 4) gives 1 * 3 + 2 * 4 = 11.
double TMatrix::ProdWithRow(int r, const TKqFloatVector& V) const {
  CheckRowVector(V);
  CheckRow(r);
  double sum = 0.0;
  for (int c = 1; c <= FCols; ++c)
    sum += FData[Offset(r, c)] * V.Data()[c - 1];
  return sum;
}

IKqFloatVector TMatrix::SumWithCol(int c, const TKqFloatVector& V) const {
  CheckColVector(V);
  IKqFloatVector sum = GetCol(c);
  AddElements(sum->Data(), V.Data(), V.GetDim());
  return sum;
}

void TMatrix::AddToCol(int c, const TKqFloatVector& V) {
  CheckColVector(V);
  CheckCol(c);
  for (int r = 1; r <= FRows; ++r)
    FData[Offset(r, c)] += V.Data()[r - 1];
}

double TMatrix::ProdWithCol(int c, const TKqFloatVector& V) const {
  CheckColVector(V);
  CheckCol(c);
  double sum = 0.0;
  for (int r = 1; r <= FRows; ++r)
    sum += FData[Offset(r, c)] * V.Data()[r - 1];
  return sum;
}

void TMatrix::SwapRows(int r1, int r2) {
  CheckRowIndex(r1, "r1");
  CheckRowIndex(r2, "r2");
  // swap_ranges requires ranges that do not overlap, so a row is not exchanged with itself. Invert
  // relies on this when the pivot already lies in its row.
  if (r1 != r2)
    std::swap_ranges(GetRowPtr(r1), GetRowPtr(r1) + FCols, GetRowPtr(r2));
}

void TMatrix::SwapCols(int c1, int c2) {
  CheckColIndex(c1, "c1");
  CheckColIndex(c2, "c2");
  for (int r = 0; r < FRows; ++r) {
    double* row = FData.data() + ElementCount(r, FCols);
    std::swap(row[c1 - 1], row[c2 - 1]);
  }
}

// Row r2 becomes row r2 + Factor * row r1, the elimination step of Invert and Det. With r1 equal
// to r2 the row is scaled by 1 + Factor.
void TMatrix::AddProdOfRow1ToRow2(int r1, int r2, double Factor) {
  CheckRowIndex(r1, "r1");
  CheckRowIndex(r2, "r2");
  const double* source = GetRowPtr(r1);
  double* target = GetRowPtr(r2);
  for (int c = 0; c < FCols; ++c)
    target[c] += Factor * source[c];
}

void TMatrix::AddProdOfCol1ToCol2(int c1, int c2, double Factor) {
  CheckColIndex(c1, "c1");
  CheckColIndex(c2, "c2");
  for (int r = 0; r < FRows; ++r) {
    double* row = FData.data() + ElementCount(r, FCols);
    row[c2 - 1] += Factor * row[c1 - 1];
  }
}

// The sum of the squared elements, with no root taken: the elements 3 and 4 give 25.
double TMatrix::Norm() const {
  double sum = 0.0;
  for (double x : FData)
    sum += x * x;
  return sum;
}

IKqFloatMatrix TMatrix::ProdWithFloat(double x) const {
  IKqFloatMatrix result = CopyKqFloatMatrix(*this);
  result->MultWithFloat(x);
  return result;
}

void TMatrix::MultWithFloat(double x) {
  for (double& element : FData)
    element *= x;
}

IKqFloatVector TMatrix::ProdWithVector(const TKqFloatVector& V) const {
  IKqFloatVector result = CreateKqFloatVector(FRows);
  ProdWithVector(V, *result);
  return result;
}

void TMatrix::ProdWithVector(const TKqFloatVector& V, TKqFloatVector& Result) const {
  CheckRowVector(V);
  if (Result.GetDim() != FRows)
    throw EKqFloatMatrix("Dimension of result does not match RowCount");
  // Result may be V itself: every product is taken before anything is written.
  std::vector<double> product(static_cast<std::size_t>(FRows), 0.0);
  for (int r = 0; r < FRows; ++r) {
    const double* row = FData.data() + ElementCount(r, FCols);
    double sum = 0.0;
    for (int c = 0; c < FCols; ++c)
      sum += row[c] * V.Data()[c];
    product[static_cast<std::size_t>(r)] = sum;
  }
  std::copy(product.begin(), product.end(), Result.Data());
}

// The matrix becomes the product, a single column of FRows elements.
void TMatrix::MultWithVector(const TKqFloatVector& V) {
  IKqFloatVector product = ProdWithVector(V);
  FData.assign(product->Data(), product->Data() + FRows);
  // Changed last, because ProdWithVector still needs the old column count to check V and to step
  // through the rows.
  FCols = 1;
}

void TMatrix::Copy(const TMatrix& M) {
  if (&M == this)
    return;
  // The block is copied before the counts: if memory runs out here, the old counts still fit the
  // old block.
  FData = M.FData;
  FRows = M.FRows;
  FCols = M.FCols;
}

IKqFloatMatrix TMatrix::SumWithMatrix(const TMatrix& A) const {
  IKqFloatMatrix result = CopyKqFloatMatrix(*this);
  result->AddMatrix(A);
  return result;
}

void TMatrix::AddMatrix(const TMatrix& A) { AddScaledMatrix(A, 1.0); }

void TMatrix::SubMatrix(const TMatrix& A) { AddScaledMatrix(A, -1.0); }

// Sign is 1 for a sum and -1 for a difference. A may be this matrix, since each element depends
// only on its own position: the sum doubles it.
void TMatrix::AddScaledMatrix(const TMatrix& A, double Sign) {
  if (A.FRows != FRows || A.FCols != FCols)
    throw EKqFloatMatrix("Cannot add matrices of different sizes");
  for (std::size_t i = 0; i < FData.size(); ++i)
    FData[i] += Sign * A.FData[i];
}

IKqFloatMatrix TMatrix::ProdWithMatrix(const TMatrix& A) const {
  if (FCols != A.FRows)
    throw EKqFloatMatrix("Dimension of matrices does not match for multiplication");
  return MultiplyKqFloatMatrices(*this, A);
}

void TMatrix::MultWithMatrix(const TMatrix& A) {
  // The product is a matrix of its own, so A may be this matrix. The result has FRows rows and the
  // column count of A, so the shape can change.
  IKqFloatMatrix product = ProdWithMatrix(A);
  *this = std::move(*product);
}

// Element (r, c), counted from 0, moves from offset r * FCols + c to c * FRows + r. In a 2 x 3
// matrix the last element of the first row goes from offset 2 to 2 * 2 + 0 = 4.
IKqFloatMatrix TMatrix::Transposed() const {
  IKqFloatMatrix result = CreateKqFloatMatrix(FCols, FRows);
  double* target = result->Data();
  for (int r = 0; r < FRows; ++r)
    for (int c = 0; c < FCols; ++c)
      target[ElementCount(c, FRows) + static_cast<std::size_t>(r)] = FData[ElementCount(r, FCols) + static_cast<std::size_t>(c)];
  return result;
}

void TMatrix::Transpose() {
  IKqFloatMatrix transposed = Transposed();
  *this = std::move(*transposed);
}

void TMatrix::SetToGaussian(double AMean, double AStdDev) {
  for (double& element : FData)
    element = AMean + AStdDev * KqRandomGaussian();
}

// F is called row by row with indices from 1. An F that reads this matrix finds the elements
// before (r, c) already replaced.
void TMatrix::SetElements(TFunctionRef<double(int, int)> F) {
  for (int r = 1; r <= FRows; ++r)
    for (int c = 1; c <= FCols; ++c)
      FData[ElementCount(r - 1, FCols) + static_cast<std::size_t>(c - 1)] = F(r, c);
}

void TMatrix::SetToUniformMatrix(double x) { std::fill(FData.begin(), FData.end(), x); }

void TMatrix::SetToZero() { SetToUniformMatrix(0.0); }

// Ones on the main diagonal, zeros elsewhere. A matrix that is not square gets ones up to its
// shorter side: 2 x 3 has them at offsets 0 and 4.
void TMatrix::SetToOne() {
  SetToZero();
  for (int i = 0; i < std::min(FRows, FCols); ++i)
    FData[ElementCount(i, FCols) + static_cast<std::size_t>(i)] = 1.0;
}

IKqFloatMatrix TMatrix::Inverted() const {
  IKqFloatMatrix result = CopyKqFloatMatrix(*this);
  result->Invert();
  return result;
}

// Gauss-Jordan elimination: the row steps that turn work into the unit matrix turn the unit matrix
// into the inverse. Both are local, so a singular matrix raises the exception with this one
// unchanged.
void TMatrix::Invert() {
  if (FRows != FCols)
    throw EKqFloatMatrix("Invert called on non square matrix");
  const int n = FRows;
  TMatrix work(*this);
  TMatrix inverse(n, n);
  inverse.SetToOne();
  for (int p = 1; p <= n; ++p) {
    // The element of largest magnitude in column p, from row p down, becomes the pivot. This
    // avoids dividing by a zero or needlessly small value, which would magnify rounding errors.
    int pivotRow = p;
    for (int i = p + 1; i <= n; ++i)
      if (std::fabs(work.GetValue(i, p)) > std::fabs(work.GetValue(pivotRow, p)))
        pivotRow = i;
    const double pivot = work.GetValue(pivotRow, p);
    // Written as a negated comparison so that a NaN pivot is refused too: every ordered comparison
    // with NaN is false.
    if (!(std::fabs(pivot) >= InvertTolerance))
      throw EKqFloatMatrix("Invert: Singular matrix");
    // Each row step must be done on both matrices, or inverse no longer matches the state of work.
    work.SwapRows(p, pivotRow);
    inverse.SwapRows(p, pivotRow);
    double* workRowP = work.GetRowPtr(p);
    double* inverseRowP = inverse.GetRowPtr(p);
    // The division uses the saved pivot, because its own element in the row becomes 1 during this
    // loop.
    for (int c = 0; c < n; ++c) {
      workRowP[c] /= pivot;
      inverseRowP[c] /= pivot;
    }
    // Column p is cleared above the pivot as well as below, so no back substitution is needed.
    for (int i = 1; i <= n; ++i) {
      if (i == p)
        continue;
      // Read before the rows are combined: the next step turns this very element to zero, and the
      // inverse needs the same factor.
      const double factor = work.GetValue(i, p);
      work.AddProdOfRow1ToRow2(p, i, -factor);
      inverse.AddProdOfRow1ToRow2(p, i, -factor);
    }
  }
  *this = std::move(inverse);
}

// Works on a copy. For the rows (0, 2) and (3, 4), the exchange turns the sign to -1, and the
// pivots 3 and 2 then give -6.
double TMatrix::Det() const {
  if (FRows != FCols)
    throw EKqFloatMatrix("Det called on non square matrix");
  const int n = FRows;
  if (n == 1)
    return FData[0];
  // Elimination with partial pivoting: the product of the pivots, its sign turned by every row
  // exchange. It equals the expansion by minors but takes n^3 steps instead of n!.
  TMatrix work(*this);
  double det = 1.0;
  for (int p = 1; p <= n; ++p) {
    int pivotRow = p;
    for (int i = p + 1; i <= n; ++i)
      if (std::fabs(work.GetValue(i, p)) > std::fabs(work.GetValue(pivotRow, p)))
        pivotRow = i;
    const double pivot = work.GetValue(pivotRow, p);
    // The largest candidate is zero, so the whole rest of the column is zero and so is the
    // determinant. Only an exact zero counts here, whereas Invert refuses pivots below its
    // tolerance.
    if (pivot == 0.0)
      return 0.0;
    if (pivotRow != p) {
      work.SwapRows(p, pivotRow);
      det = -det;
    }
    det *= pivot;
    // Only the rows below are cleared, as the product of the pivots needs no more than a
    // triangular form.
    for (int i = p + 1; i <= n; ++i)
      work.AddProdOfRow1ToRow2(p, i, -work.GetValue(i, p) / pivot);
  }
  return det;
}

IKqFloatMatrix CreateKqFloatMatrix(int RowCount, int ColCount) { return std::make_shared<TMatrix>(RowCount, ColCount); }

IKqFloatMatrix CopyKqFloatMatrix(const TMatrix& M) { return std::make_shared<TMatrix>(M); }

// Multiplies an n x m by an m x k matrix into a new n x k one. The factors are only read, so M1
// and M2 may be the same square matrix.
IKqFloatMatrix MultiplyKqFloatMatrices(const TMatrix& M1, const TMatrix& M2) {
  if (M1.ColCount() != M2.RowCount())
    throw EKqFloatMatrix("ColCount of M1 must be equal to RowCount of M2");
  const int rows = M1.RowCount();
  const int inner = M1.ColCount();
  const int cols = M2.ColCount();
  // The new matrix starts at zero, which the summing below depends on.
  IKqFloatMatrix product = CreateKqFloatMatrix(rows, cols);
  const double* a = M1.Data();
  const double* b = M2.Data();
  double* p = product->Data();
  // Row by row, adding k = 1, 2, ... in turn to every element of the row: each element is summed
  // in ascending k, as the plain triple loop would, while both factors are read in memory order.
  for (int i = 0; i < rows; ++i) {
    double* pRow = p + static_cast<std::size_t>(i) * static_cast<std::size_t>(cols);
    for (int k = 0; k < inner; ++k) {
      const double aik = a[static_cast<std::size_t>(i) * static_cast<std::size_t>(inner) + static_cast<std::size_t>(k)];
      const double* bRow = b + static_cast<std::size_t>(k) * static_cast<std::size_t>(cols);
      for (int j = 0; j < cols; ++j)
        pRow[j] += aik * bRow[j];
    }
  }
  return product;
}

} // namespace fp
