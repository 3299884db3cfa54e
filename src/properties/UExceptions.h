#pragma once
// Exceptions for faults of programming or data: a damaged file, a text that is not a number, a
// missing table column. Failures of the user's case are warning and error codes, not these.

#include <stdexcept>
#include <string>

namespace fp {

class EFrostplannerError : public std::runtime_error {
public:
  explicit EFrostplannerError(const std::string& Message) : std::runtime_error(Message) {}
};

// A text that should hold a number does not.
class EConvertError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// An index outside a list.
class EListError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

} // namespace fp

namespace fp {

// A file could not be written; the message names the file and the reason.
class EFileWriteError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

} // namespace fp

namespace fp {

// A calculation met a division by zero, an invalid operation or an overflow: its inputs describe
// no case it can work with. Floating-point faults do not raise by themselves; the catch point of
// the calculation tests the fault flags and raises this.
class EMathError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

} // namespace fp
