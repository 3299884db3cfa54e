#pragma once
// Small helpers of the vector and matrix tests: vectors from lists of numbers and back, and the
// message of the exception an action raises.

#include <string>
#include <vector>

#include "model/KqFloatVector.h"

namespace fp::test {

inline IKqFloatVector Vector(const std::vector<double>& Values) {
  IKqFloatVector v = CreateKqFloatVector(static_cast<int>(Values.size()));
  for (std::size_t i = 0; i < Values.size(); ++i)
    v->SetElement(static_cast<int>(i) + 1, Values[i]);
  return v;
}

inline std::vector<double> Values(const TKqFloatVector& V) { return {V.Data(), V.Data() + V.GetDim()}; }

// The message of the TException that Action raises; "(nothing raised)" when it raises none.
template <class TException, class F>
std::string MessageOf(F&& Action) {
  try {
    Action();
  } catch (const TException& e) {
    return e.what();
  }
  return "(nothing raised)";
}

} // namespace fp::test
