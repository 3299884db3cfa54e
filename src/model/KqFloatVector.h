#pragma once
// Vectors of doubles for the numeric models of the plant (the multi-ejector's radial-basis-
// function model reads its scaling vectors from binary model files). Indices are 1-based, as the
// models' formulas write them; the elements lie in one contiguous block. Vectors are handed
// around as shared handles (IKqFloatVector) so that a model can keep what a reader created.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFunctionRef.h"
#include "properties/UText.h"

namespace fp {

// The number forms of the unit system's formatter (general, exponent, fixed).
enum class TFloatFormat;

// Largest dimension of a vector and largest row or column count of a matrix.
inline constexpr int KqFloatMaxBound = 268435455;

// The smallest power of two e with 1 + e != 1 in double precision (2^-52).
inline constexpr double MachineEpsilon = std::numeric_limits<double>::epsilon();
// A pivot below this magnitude makes a matrix singular for inversion.
inline constexpr double InvertTolerance = 3.0 * MachineEpsilon;

// A vector operation was asked for something the vector cannot do (a bad dimension or index, a
// text or stream that holds no vector); the message says what.
class EKqFloatVector : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

class TKqFloatVector;
using IKqFloatVector = std::shared_ptr<TKqFloatVector>;

class TKqFloatVector {
public:
  // A zero vector of ADim elements; a dimension outside 1..KqFloatMaxBound raises
  // EKqFloatVector ("Dimension < 1 not allowed", "Dimension > TKqFloatVectorBounds not allowed").
  explicit TKqFloatVector(int ADim);

  // Resizes, keeping the first min(n, Dim) elements; new elements are 0. Bounds as above.
  void SetDim(int n);
  int GetDim() const { return static_cast<int>(FData.size()); }
  int Dim() const { return GetDim(); }
  // Element i, 1 <= i <= Dim; another index raises EKqFloatVector "Element <i> out of bounds".
  double GetElement(int i) const;
  void SetElement(int i, double x);
  // The element block (Dim doubles).
  double* Data() { return FData.data(); }
  const double* Data() const { return FData.data(); }
  std::span<const double> Elements() const { return FData; }

  // "{ 1, 2.5, -3 }" with the general number format of Format.
  std::string AsString(const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The same with the number form FloatFormat of Precision significant digits and Digits
  // (decimals in the fixed form, least exponent digits otherwise), and one blank in front of
  // every positive number so that the columns of a printed matrix line up with the signs:
  // "{  1.50, -2.25 }".
  std::string AsStringF(TFloatFormat FloatFormat, int Precision, int Digits,
                        const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The exponent form with every "E" written "*10^", as a computer-algebra program reads a
  // number: "{ 1.50*10^+00, -2.25*10^-03 }".
  std::string AsStringMathematica(int Precision, int Digits,
                                  const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // Reads a text like AsString's: the braces are dropped and the comma-separated parts read as
  // numbers; the dimension becomes their count. A part that is no number raises EKqFloatVector
  // "False string format" and leaves the vector as it was.
  void GetFromString(std::string_view S, const TFormatSettings& Format = TFormatSettings::Invariant());
  // Appends Dim to L, then one element a line.
  void SaveToStrings(TStringList& L, const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // The same with the number form FloatFormat, Digits and Precision as for AsStringF (note the
  // order: the digits come first here, as in every file form of the matrices).
  void SaveToStringsF(TStringList& L, TFloatFormat FloatFormat, int Digits, int Precision,
                      const TFormatSettings& Format = TFormatSettings::Invariant()) const;
  // Reads the form of SaveToStrings starting at line Position (0-based). Lines that are missing
  // or hold no number raise EKqFloatVector "Can't get vector from strings." and leave the vector
  // as it was.
  void LoadFromStrings(const TStringList& L, int Position,
                       const TFormatSettings& Format = TFormatSettings::Invariant());

  // int32 Dim, then the elements, little-endian IEEE 754.
  void SaveToStream(std::ostream& Stream) const;
  // Reads the form of SaveToStream and resizes. A bad dimension or a stream that ends early
  // raises EKqFloatVector and leaves the vector as it was.
  void LoadFromStream(std::istream& Stream);
  // Reads Dim doubles straight into the elements, without a size. A stream that ends early
  // leaves the remaining elements unchanged and sets the stream's fail state.
  void LoadFromStreamKeepSize(std::istream& Stream);

  IKqFloatVector SumWithFloat(double x) const;   // a new vector, x added to every element
  IKqFloatVector ProdWithFloat(double x) const;  // a new vector, every element times x
  // Sum of element_i * x^(i-1): the elements as polynomial coefficients, lowest power first.
  double AsPolynomeAt(double x) const;
  double Mean() const;
  // Sample standard deviation and variance (divisor Dim - 1); a single element raises
  // EKqFloatVector.
  double StdDev() const;
  double Variance() const;
  IKqFloatVector Sorted() const;       // a copy sorted ascending
  IKqFloatVector SortedByMag() const;  // a copy sorted by ascending magnitude
  // The sum of the squares of the elements (no square root).
  double Norm() const;
  void AddWithFloat(double x);
  void MultWithFloat(double x);
  // Takes V's dimension and elements.
  void Copy(const TKqFloatVector& V);
  // In place, ascending; equal values keep their order. SortByMag by magnitude.
  void Sort();
  void SortByMag();
  // Every element a normally distributed random number of that mean and standard deviation.
  void SetToGaussian(double AMean, double AStdDev);
  // Element i := F(i), i from 1.
  void SetElements(TFunctionRef<double(int)> F);
  // Element i := F(i, P): the same with a parameter that F receives, for element functions that
  // are plain functions of a parameter block (a polynomial's coefficients, a table).
  template <class TParam>
  void SetElementsP(double (*F)(int, TParam&), TParam& P) {
    SetElements([F, &P](int i) { return F(i, P); });
  }
  void SetToUniform(double x);
  void SetToNull();

private:
  std::size_t Offset(int i) const;

  std::vector<double> FData;
};

// A new zero vector (bounds as for the constructor).
IKqFloatVector CreateKqFloatVector(int Dim);
// A new vector with V's elements.
IKqFloatVector CopyKqFloatVector(const TKqFloatVector& V);

// ---- binary blocks shared by the vector and matrix readers ----
// Reads up to Values.size() little-endian doubles into Values; elements the stream does not
// hold whole stay unchanged (and the stream's fail state is set). Returns how many were read.
std::size_t ReadKqFloats(std::istream& Stream, std::span<double> Values);
void WriteKqFloats(std::ostream& Stream, std::span<const double> Values);
// One little-endian int32; false when the stream ends first.
bool ReadKqInt32(std::istream& Stream, std::int32_t& Value);
void WriteKqInt32(std::ostream& Stream, std::int32_t Value);
// Bytes left in a seekable stream; -1 when the stream cannot tell.
std::int64_t KqStreamBytesLeft(std::istream& Stream);

// X in the number form FloatFormat with Precision significant digits and Digits (decimals in
// the fixed form, least exponent digits in the others), as the text forms write an element.
std::string KqFloatToStrF(double X, TFloatFormat FloatFormat, int Precision, int Digits, const TFormatSettings& Format);

// A normally distributed random number with mean 0 and standard deviation 1, from the process's
// own generator.
double KqRandomGaussian();

} // namespace fp
