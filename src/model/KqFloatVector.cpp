/*
 * Holds a run of doubles addressed from 1, with its arithmetic, statistics, sorting, and text and
 * binary forms, on top of small helpers that read and write little-endian numbers on streams.
 * Storage is one std::vector, and the functions that size it go through CheckDimension or test for
 * at least one element themselves. GetFromString, LoadFromStrings and LoadFromStream parse into a
 * local vector and move it in only at the end, so a failed load leaves the old elements. Methods
 * that return a new vector copy this one and then run the in-place method on the copy.
 */
#include "model/KqFloatVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <istream>
#include <new>
#include <ostream>
#include <random>
#include <stdexcept>

#include "units/CUnitFamily.h"

namespace fp {

namespace {

void CheckDimension(int Dim) {
  if (Dim < 1)
    throw EKqFloatVector("Dimension < 1 not allowed");
  if (Dim > KqFloatMaxBound)
    throw EKqFloatVector("Dimension > TKqFloatVectorBounds not allowed");
}

// Tests the dimension before allocating, so a negative count never reaches the cast to size_t,
// where it would turn into a huge size. Running out of memory is reported as EKqFloatVector, like
// a bad dimension.
std::vector<double> ZeroElements(int Dim) {
  CheckDimension(Dim);
  try {
    return std::vector<double>(static_cast<std::size_t>(Dim), 0.0);
  } catch (const std::bad_alloc&) {
    throw EKqFloatVector("Not enough memory for a vector of dimension " + std::to_string(Dim));
  }
}

// The files are little-endian whatever the machine.
std::uint64_t FromLittleEndianBytes(const char* Bytes) {
  // Starts at byte 7 and shifts left each time, so byte 0 ends up lowest: bytes 01 02 00 00 00 00
  // 00 00 give 0x0201. The cast to unsigned char matters, because a negative char would be
  // sign-extended and its ones would overwrite the bytes already gathered.
  std::uint64_t bits = 0;
  for (int k = 7; k >= 0; --k)
    bits = bits << 8 | static_cast<unsigned char>(Bytes[k]);
  return bits;
}

void ToLittleEndianBytes(std::uint64_t Bits, char* Bytes) {
  for (int k = 0; k < 8; ++k, Bits >>= 8)
    Bytes[k] = static_cast<char>(Bits & 0xFF);
}

// Total order for doubles (NaN included), so that sorting never meets an inconsistent compare.
bool LessByValue(double A, double B) { return std::strong_order(A, B) < 0; }
// Equal magnitudes tie, so the stable sort keeps their order: -3, 2, -2 becomes 2, -2, -3.
bool LessByMagnitude(double A, double B) { return std::strong_order(std::fabs(A), std::fabs(B)) < 0; }

} // namespace

// ---- binary blocks ----

std::size_t ReadKqFloats(std::istream& Stream, std::span<double> Values) {
  // In chunks, so that a large block needs no second block of bytes beside it.
  constexpr std::size_t chunkElements = 8192;
  char bytes[chunkElements * sizeof(double)];
  std::size_t done = 0;
  while (done < Values.size()) {
    const std::size_t wanted = std::min(chunkElements, Values.size() - done);
    Stream.read(bytes, static_cast<std::streamsize>(wanted * sizeof(double)));
    // A stream that ends inside a number yields only the whole ones before it: with 3 wanted and
    // 20 bytes left, 2 elements are stored and the last 4 bytes are dropped.
    const std::size_t whole = static_cast<std::size_t>(Stream.gcount()) / sizeof(double);
    for (std::size_t i = 0; i < whole; ++i)
      Values[done + i] = std::bit_cast<double>(FromLittleEndianBytes(bytes + i * sizeof(double)));
    done += whole;
    // A short chunk means the stream has ended or failed. The returned count then lies below
    // Values.size(), which is how LoadFromStream notices it.
    if (whole < wanted)
      break;
  }
  return done;
}

void WriteKqFloats(std::ostream& Stream, std::span<const double> Values) {
  // Encodes the whole block before a single write, so it needs as many bytes again as the values.
  // A failed write shows only in the stream's state.
  std::vector<char> bytes(Values.size() * sizeof(double));
  for (std::size_t i = 0; i < Values.size(); ++i)
    ToLittleEndianBytes(std::bit_cast<std::uint64_t>(Values[i]), bytes.data() + i * sizeof(double));
  Stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ReadKqInt32(std::istream& Stream, std::int32_t& Value) {
  unsigned char bytes[4];
  // On a short read Value is left untouched and the stream is in its fail state.
  if (!Stream.read(reinterpret_cast<char*>(bytes), sizeof bytes))
    return false;
  // Each byte is widened to uint32 before the shift, so a top byte of 128 or more does not
  // overflow a signed int.
  const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                             std::uint32_t{bytes[3]} << 24;
  Value = static_cast<std::int32_t>(bits);
  return true;
}

void WriteKqInt32(std::ostream& Stream, std::int32_t Value) {
  const auto bits = static_cast<std::uint32_t>(Value);
  const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                         static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF)};
  Stream.write(bytes, sizeof bytes);
}

// Measures by seeking to the end and back. The result -1 means the length is unknown, not that
// nothing is left, so callers must treat it as "go on and read".
std::int64_t KqStreamBytesLeft(std::istream& Stream) {
  if (!Stream)
    return -1;
  const std::istream::pos_type here = Stream.tellg();
  if (here == std::istream::pos_type(-1))
    return -1;
  Stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = Stream.tellg();
  Stream.seekg(here);
  if (end == std::istream::pos_type(-1) || !Stream) {
    // A failed seek sets the fail state, which would make the next seek and all later reads fail,
    // so it is cleared before going back.
    Stream.clear();
    Stream.seekg(here);
    return -1;
  }
  return static_cast<std::int64_t>(end - here);
}

double KqRandomGaussian() {
  // Generator and distribution live across calls, so successive calls continue one random sequence
  // instead of reseeding each time.
  static std::mt19937_64 generator{std::random_device{}()};
  static std::normal_distribution<double> standard{0.0, 1.0};
  return standard(generator);
}

// ---- TKqFloatVector ----

TKqFloatVector::TKqFloatVector(int ADim) : FData(ZeroElements(ADim)) {}

std::size_t TKqFloatVector::Offset(int i) const {
  // Guards both GetElement and SetElement: in a vector of 3, indices 1 to 3 map to offsets 0 to 2,
  // while 0 and 4 raise.
  if (i < 1 || i > GetDim())
    throw EKqFloatVector("Element " + std::to_string(i) + " out of bounds");
  return static_cast<std::size_t>(i - 1);
}

void TKqFloatVector::SetDim(int n) {
  CheckDimension(n);
  try {
    // Leading elements survive and added ones are 0: 1, 2 resized to 3 gives 1, 2, 0.
    FData.resize(static_cast<std::size_t>(n), 0.0);
  } catch (const std::bad_alloc&) {
    throw EKqFloatVector("Not enough memory for a vector of dimension " + std::to_string(n));
  }
}

double TKqFloatVector::GetElement(int i) const { return FData[Offset(i)]; }

void TKqFloatVector::SetElement(int i, double x) { FData[Offset(i)] = x; }

std::string TKqFloatVector::AsString(const TFormatSettings& Format) const {
  std::string text = "{ ";
  for (std::size_t i = 0; i < FData.size(); ++i) {
    if (i > 0)
      text += ", ";
    text += FloatToStr(FData[i], Format);
  }
  return text + " }";
}

std::string TKqFloatVector::AsStringF(TFloatFormat FloatFormat, int Precision, int Digits,
                                      const TFormatSettings& Format) const {
  std::string text = "{ ";
  for (std::size_t i = 0; i < FData.size(); ++i) {
    if (i > 0)
      text += ", ";
    // The space takes the place of a minus sign, so positive and negative numbers line up.
    if (FData[i] > 0.0)
      text += ' ';
    text += KqFloatToStrF(FData[i], FloatFormat, Precision, Digits, Format);
  }
  return text + " }";
}

std::string TKqFloatVector::AsStringMathematica(int Precision, int Digits, const TFormatSettings& Format) const {
  std::string text = "{ ";
  for (std::size_t i = 0; i < FData.size(); ++i) {
    if (i > 0)
      text += ", ";
    text += KqFloatToStrF(FData[i], TFloatFormat::ffExponent, Precision, Digits, Format);
  }
  // Rewrites the exponent mark over the finished text, so 1.5E3 becomes 1.5*10^3.
  return ReplaceAll(text + " }", "E", "*10^");
}

void TKqFloatVector::GetFromString(std::string_view S, const TFormatSettings& Format) {
  std::string text(S);
  // Braces are removed wherever they stand, so "{ 1, 2 }" and "1, 2" give the same vector.
  std::erase(text, '{');
  std::erase(text, '}');
  std::vector<double> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::optional<double> value = TryStrToFloat(part, Format);
    if (!value)
      throw EKqFloatVector("False string format");
    values.push_back(*value);
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  // The count is capped at one above the bound before the cast to int, so a huge list cannot wrap
  // round to a valid dimension and is still refused.
  CheckDimension(static_cast<int>(std::min<std::size_t>(values.size(), KqFloatMaxBound + std::size_t{1})));
  FData = std::move(values);
}

void TKqFloatVector::SaveToStrings(TStringList& L, const TFormatSettings& Format) const {
  L.Add(std::to_string(GetDim()));
  for (double x : FData)
    L.Add(FloatToStr(x, Format));
}

// Digits comes before Precision here, the reverse of AsStringF and KqFloatToStrF. Both are int, so
// swapped arguments compile without complaint.
void TKqFloatVector::SaveToStringsF(TStringList& L, TFloatFormat FloatFormat, int Digits, int Precision,
                                    const TFormatSettings& Format) const {
  L.Add(std::to_string(GetDim()));
  for (double x : FData)
    L.Add(KqFloatToStrF(x, FloatFormat, Precision, Digits, Format));
}

void TKqFloatVector::LoadFromStrings(const TStringList& L, int Position, const TFormatSettings& Format) {
  const auto fail = [] { return EKqFloatVector("Can't get vector from strings."); };
  if (Position < 0 || Position >= L.Count())
    throw fail();
  const std::optional<int> dim = TryStrToInt(L[Position]);
  // The dimension may not exceed the lines after Position, which keeps the loop's indices inside
  // L: with 5 lines and Position 1, at most 3 elements are accepted.
  if (!dim || *dim < 1 || *dim > L.Count() - Position - 1)
    throw fail();
  std::vector<double> values(static_cast<std::size_t>(*dim));
  for (int i = 0; i < *dim; ++i) {
    const std::optional<double> value = TryStrToFloat(L[Position + 1 + i], Format);
    if (!value)
      throw fail();
    values[static_cast<std::size_t>(i)] = *value;
  }
  FData = std::move(values);
}

void TKqFloatVector::SaveToStream(std::ostream& Stream) const {
  WriteKqInt32(Stream, GetDim());
  WriteKqFloats(Stream, FData);
}

void TKqFloatVector::LoadFromStream(std::istream& Stream) {
  std::int32_t dim = 0;
  if (!ReadKqInt32(Stream, dim))
    throw EKqFloatVector("The stream ends before the vector's dimension");
  CheckDimension(dim);
  // Compares the claimed size with what the stream still holds before allocating, so a damaged
  // count does not claim a large block for nothing. When the length is unknown, the count returned
  // by ReadKqFloats decides instead.
  const std::int64_t left = KqStreamBytesLeft(Stream);
  if (left >= 0 && left < std::int64_t{dim} * 8)
    throw EKqFloatVector("The stream ends before the vector's " + std::to_string(dim) + " elements");
  std::vector<double> values = ZeroElements(dim);
  if (ReadKqFloats(Stream, values) != values.size())
    throw EKqFloatVector("The stream ends before the vector's " + std::to_string(dim) + " elements");
  FData = std::move(values);
}

// Ignores the count read: on a short stream the leading elements are already overwritten and the
// rest keep their old values.
void TKqFloatVector::LoadFromStreamKeepSize(std::istream& Stream) { ReadKqFloats(Stream, FData); }

IKqFloatVector TKqFloatVector::SumWithFloat(double x) const {
  IKqFloatVector result = CopyKqFloatVector(*this);
  result->AddWithFloat(x);
  return result;
}

IKqFloatVector TKqFloatVector::ProdWithFloat(double x) const {
  IKqFloatVector result = CopyKqFloatVector(*this);
  result->MultWithFloat(x);
  return result;
}

// Element 1 is the constant term and element i belongs to x to the power i - 1: the vector 1, 2, 3
// at x = 2 gives 1 + 4 + 12 = 17.
double TKqFloatVector::AsPolynomeAt(double x) const {
  double sum = 0.0;
  double power = 1.0;
  for (double coefficient : FData) {
    sum += coefficient * power;
    power *= x;
  }
  return sum;
}

double TKqFloatVector::Mean() const {
  double sum = 0.0;
  for (double x : FData)
    sum += x;
  return sum / static_cast<double>(FData.size());
}

double TKqFloatVector::Variance() const {
  if (FData.size() < 2)
    throw EKqFloatVector("Variance needs at least 2 elements");
  const double mean = Mean();
  double sum = 0.0;
  for (double x : FData)
    sum += (x - mean) * (x - mean);
  // Divides by n - 1, the sample variance, hence the minimum of 2 elements: 1, 2, 3, 4 has mean
  // 2.5 and squares summing to 5, giving 5 / 3.
  return sum / static_cast<double>(FData.size() - 1);
}

double TKqFloatVector::StdDev() const { return std::sqrt(Variance()); }

IKqFloatVector TKqFloatVector::Sorted() const {
  IKqFloatVector result = CopyKqFloatVector(*this);
  result->Sort();
  return result;
}

IKqFloatVector TKqFloatVector::SortedByMag() const {
  IKqFloatVector result = CopyKqFloatVector(*this);
  result->SortByMag();
  return result;
}

// The sum of squares without a square root: 3, 4 gives 25, not 5.
double TKqFloatVector::Norm() const {
  double sum = 0.0;
  for (double x : FData)
    sum += x * x;
  return sum;
}

void TKqFloatVector::AddWithFloat(double x) {
  for (double& element : FData)
    element += x;
}

void TKqFloatVector::MultWithFloat(double x) {
  for (double& element : FData)
    element *= x;
}

void TKqFloatVector::Copy(const TKqFloatVector& V) {
  if (&V != this)
    FData = V.FData;
}

void TKqFloatVector::Sort() { std::stable_sort(FData.begin(), FData.end(), LessByValue); }

void TKqFloatVector::SortByMag() { std::stable_sort(FData.begin(), FData.end(), LessByMagnitude); }

void TKqFloatVector::SetToGaussian(double AMean, double AStdDev) {
  for (double& element : FData)
    element = AMean + AStdDev * KqRandomGaussian();
}

void TKqFloatVector::SetElements(TFunctionRef<double(int)> F) {
  // F is called in ascending order and each result is stored at once, so an F that throws leaves
  // the elements before that index changed.
  for (int i = 1; i <= GetDim(); ++i)
    FData[static_cast<std::size_t>(i - 1)] = F(i);
}

void TKqFloatVector::SetToUniform(double x) { std::fill(FData.begin(), FData.end(), x); }

void TKqFloatVector::SetToNull() { SetToUniform(0.0); }

IKqFloatVector CreateKqFloatVector(int Dim) { return std::make_shared<TKqFloatVector>(Dim); }

IKqFloatVector CopyKqFloatVector(const TKqFloatVector& V) {
  // The zero vector made first only supplies the object; Copy then replaces its elements, so the
  // result shares no storage with V.
  IKqFloatVector result = CreateKqFloatVector(V.GetDim());
  result->Copy(V);
  return result;
}

std::string KqFloatToStrF(double X, TFloatFormat FloatFormat, int Precision, int Digits, const TFormatSettings& Format) {
  // Without a count of significant digits the formatter writes X in the plain number form.
  return FormatSignificant(0, Digits, Precision, FloatFormat, X, Format);
}

} // namespace fp
