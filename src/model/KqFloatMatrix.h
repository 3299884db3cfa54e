#pragma once
// Dense matrices of doubles for the numeric models of the plant: the multi-ejector's radial-
// basis-function model is three matrices read from a binary model file and multiplied with the
// kernel values of an operating point. Indices are 1-based; the elements lie in one block, a row
// after row. Matrices are handed around as shared handles (IKqFloatMatrix).

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/KqFloatVector.h"

namespace fp {

// A matrix operation was asked for something the matrix cannot do (a bad size or index,
// mismatched dimensions, a singular matrix to invert); the message says what.
class EKqFloatMatrix : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// A grid of texts a matrix can be shown in, with a header row and a header column: the screen's
// grid model fills its cells from it and measures texts in its own font. Cells are addressed
// (column, row), both from 0; row 0 and column 0 are the headers.
class IKqStringGrid {
public:
  virtual ~IKqStringGrid() = default;
  virtual void SetSize(int ColCount, int RowCount) = 0;
  virtual void SetCellText(int Col, int Row, const std::string& Text) = 0;
  // The width of Text in the grid's font, pixels.
  virtual int TextWidth(const std::string& Text) const = 0;
  virtual void SetColumnWidth(int Col, int Width) = 0;
};

// The most rows or columns a matrix may have to be shown in a grid.
inline constexpr int KqStringGridMaxCount = 100;
// The room a grid column leaves beside its widest text, pixels.
inline constexpr int KqStringGridColumnPadding = 30;

class TMatrix;
using IKqFloatMatrix = std::shared_ptr<TMatrix>;

class TMatrix {
public:
  // A zero matrix. Counts outside 1..KqFloatMaxBound raise EKqFloatMatrix, tested in this
  // order: "RowCount < 1 not allowed", "RowCount > TKqFloatMatrixBounds not allowed",
  // "ColCount < 1 not allowed", "ColCount > TKqFloatMatrixBounds not allowed".
  TMatrix(int ARowCount, int AColCount);

  // Resize keeping the leading rows / the leading columns of every row; new elements 0. A count
  // outside 1..KqFloatMaxBound raises "Cannot create matrix with <r> rows" / "... <c> columns".
  void SetRowCount(int r);
  int GetRowCount() const { return FRows; }
  int RowCount() const { return FRows; }
  void SetColCount(int c);
  int GetColCount() const { return FCols; }
  int ColCount() const { return FCols; }
  // SetRowCount and SetColCount when the size differs.
  void Redim(int r, int c);
  // The element block, RowCount * ColCount doubles row after row.
  double* Data() { return FData.data(); }
  const double* Data() const { return FData.data(); }
  // Row r's first element; a bad r raises "Row <r> out of bounds".
  double* GetRowPtr(int r);

  // Element (r, c). An index outside the matrix raises EKqFloatMatrix, tested in this order:
  // r above RowCount "Row <r> out of bounds", c above ColCount "Column <c> out of bounds", then
  // r below 1 and c below 1 with the same texts.
  double GetValue(int r, int c) const;
  void SetValue(int r, int c, double x);
  // New vectors holding row r / column c; a bad index raises "Row <r> out of bounds" /
  // "Col <c> out of bounds".
  IKqFloatVector GetRow(int r) const;
  IKqFloatVector GetCol(int c) const;
  // Copy V into row r / column c. A V of the wrong dimension raises "SetRow failed: Dimension of
  // v must be <ColCount>" / "SetCol failed: Dimension of v must be <RowCount>".
  void SetRow(int r, const TKqFloatVector& V);
  void SetCol(int c, const TKqFloatVector& V);

  // "{ { 1, 2 }, { 3, 4 } }": the rows' vector texts.
  std::string AsString(const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The same with each row in its vector's AsStringF form.
  std::string AsStringF(TFloatFormat FloatFormat, int Precision, int Digits,
                        const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // Appends RowCount, ColCount, then one element a line, row after row.
  void SaveToStrings(TStringList& L, const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The same with the number form FloatFormat, Digits and Precision (as for AsStringF).
  void SaveToStringsF(TStringList& L, TFloatFormat FloatFormat, int Digits, int Precision,
                      const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // Writes a text file: RowCount, ColCount, then one line per row in its AsString form. Raises
  // EFileWriteError when the file cannot be written (an earlier file stays as it was).
  void SaveToFile(const std::string& FileName, const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The same with each row in its AsStringF form.
  void SaveToFileF(const std::string& FileName, TFloatFormat FloatFormat, int Digits, int Precision,
                   const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // A file a computer-algebra program reads as an assignment: the lines Name + "=", "{", each
  // row's AsStringMathematica followed by "," but the last, "}". Raises EFileWriteError as
  // SaveToFile does.
  void SaveToFileMathematica(const std::string& FileName, int Precision, int Digits, const std::string& Name,
                             const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // Reads the form of SaveToStrings from line Position (0-based). Lines that are missing or hold
  // no number raise "Can't get matrix from strings." and leave the matrix as it was.
  void LoadFromStrings(const TStringList& L, int Position,
                       const TFormatSettings& Format = TFormatSettings::Invariant());

  // Shows the matrix in Grid: one more row and column than the matrix, the row and column
  // numbers from 1 in the headers, the elements in their general number form, and every column
  // as wide as its widest text plus KqStringGridColumnPadding. More than KqStringGridMaxCount
  // rows or columns raise EFrostplannerError "Matrix too large to display in Stringgrid" and
  // leave the grid as it was.
  void ShowInStringGrid(IKqStringGrid& Grid, const TFormatSettings& Format = TFormatSettings::Invariant()) const;

  // int32 RowCount, int32 ColCount, then the elements row after row, little-endian.
  void SaveToStream(std::ostream& Stream) const;
  // Reads the form of SaveToStream and resizes. Bad counts or a stream that ends early raise
  // EKqFloatMatrix and leave the matrix as it was.
  void LoadFromStream(std::istream& Stream);
  // Reads RowCount * ColCount doubles straight into the elements, without sizes; a stream that
  // ends early leaves the remaining elements unchanged and sets the stream's fail state.
  void LoadFromStreamKeepSize(std::istream& Stream);

  void AddToElement(int r, int c, double x);
  void MultWithElement(int r, int c, double x);
  void SwapElements(int r1, int c1, int r2, int c2);
  // Row r with V: a new vector row + V / row += V / the dot product. A V whose dimension is not
  // ColCount raises "Dimension of v does not match ColCount".
  IKqFloatVector SumWithRow(int r, const TKqFloatVector& V) const;
  void AddToRow(int r, const TKqFloatVector& V);
  double ProdWithRow(int r, const TKqFloatVector& V) const;
  // The same for column c ("Dimension of v does not match RowCount").
  IKqFloatVector SumWithCol(int c, const TKqFloatVector& V) const;
  void AddToCol(int c, const TKqFloatVector& V);
  double ProdWithCol(int c, const TKqFloatVector& V) const;
  // Exchange two rows / columns; a bad index raises "r1 is out of bounds", "r2 ...", "c1 ...",
  // "c2 is out of bounds".
  void SwapRows(int r1, int r2);
  void SwapCols(int c1, int c2);
  // Row r2 += Factor * row r1; column c2 += Factor * column c1 (index checks as for the swaps).
  void AddProdOfRow1ToRow2(int r1, int r2, double Factor);
  void AddProdOfCol1ToCol2(int c1, int c2, double Factor);
  // The sum of the squares of all elements (no square root).
  double Norm() const;
  IKqFloatMatrix ProdWithFloat(double x) const;
  void MultWithFloat(double x);
  // M * V as a new vector; a V whose dimension is not ColCount raises "Dimension of v does not
  // match ColCount".
  IKqFloatVector ProdWithVector(const TKqFloatVector& V) const;
  // M * V into Result, which must have RowCount elements ("Dimension of result does not match
  // RowCount"); Result may be V itself.
  void ProdWithVector(const TKqFloatVector& V, TKqFloatVector& Result) const;
  // The matrix becomes the RowCount x 1 column M * V.
  void MultWithVector(const TKqFloatVector& V);
  // Takes M's size and elements.
  void Copy(const TMatrix& M);
  // A new sum / the sum in place / the difference in place; different sizes raise "Cannot add
  // matrices of different sizes".
  IKqFloatMatrix SumWithMatrix(const TMatrix& A) const;
  void AddMatrix(const TMatrix& A);
  void SubMatrix(const TMatrix& A);
  // A new product M * A / M := M * A; ColCount != RowCount(A) raises "Dimension of matrices does
  // not match for multiplication".
  IKqFloatMatrix ProdWithMatrix(const TMatrix& A) const;
  void MultWithMatrix(const TMatrix& A);
  // A new ColCount x RowCount matrix with (c, r) = (r, c) / the same in place.
  IKqFloatMatrix Transposed() const;
  void Transpose();
  void SetToGaussian(double AMean, double AStdDev);
  // Element (r, c) := F(r, c), indices from 1.
  void SetElements(TFunctionRef<double(int, int)> F);
  // Element (r, c) := F(r, c, P), with a parameter that F receives.
  template <class TParam>
  void SetElementsP(double (*F)(int, int, TParam&), TParam& P) {
    SetElements([F, &P](int r, int c) { return F(r, c, P); });
  }
  void SetToUniformMatrix(double x);
  void SetToZero();
  // Zero, then 1 on the main diagonal (up to the smaller count).
  void SetToOne();
  // Gauss-Jordan with partial pivoting. A matrix that is not square raises "Invert called on non
  // square matrix"; a pivot below InvertTolerance "Invert: Singular matrix". On failure the
  // matrix stays as it was.
  IKqFloatMatrix Inverted() const;
  void Invert();
  // The determinant; a matrix that is not square raises "Det called on non square matrix".
  double Det() const;

private:
  std::size_t Offset(int r, int c) const;
  void CheckRowIndex(int r, const char* Name) const;
  void CheckColIndex(int c, const char* Name) const;
  // "Row <r> out of bounds" / "Col <c> out of bounds".
  void CheckRow(int r) const;
  void CheckCol(int c) const;
  // V must have ColCount / RowCount elements.
  void CheckRowVector(const TKqFloatVector& V) const;
  void CheckColVector(const TKqFloatVector& V) const;
  // Adds Sign (+1 or -1) times A, element by element.
  void AddScaledMatrix(const TMatrix& A, double Sign);

  int FCols = 0;
  int FRows = 0;
  std::vector<double> FData;
};

// A new zero matrix (bounds as for the constructor).
IKqFloatMatrix CreateKqFloatMatrix(int RowCount, int ColCount);
// A new matrix with M's size and elements.
IKqFloatMatrix CopyKqFloatMatrix(const TMatrix& M);
// M1 * M2 as a new matrix; each element sums M1(i, k) * M2(k, j) over ascending k.
// ColCount(M1) != RowCount(M2) raises "ColCount of M1 must be equal to RowCount of M2".
IKqFloatMatrix MultiplyKqFloatMatrices(const TMatrix& M1, const TMatrix& M2);

} // namespace fp
