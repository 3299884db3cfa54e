/*
 * Maps a position to a line number by comparing it with fixed boundaries, one set of rules per
 * diagram layout. The Position functions and SystemDiagramLineAt call the same rules, so they
 * agree on every point. Each rule ends in a plain fallback, so a point outside the picture gets a
 * number too.
 */
#include "ui/foundation/UDiagramHitTest.h"

namespace fp {

namespace {

int DryLine(int X, int Y) {
  if (Y > 85)
    return 2;
  return X >= 123 ? 1 : 3;
}

// The order of the tests matters, as later ones rely on earlier ones having failed: (120, 70) is
// 2, while (100, 70) falls through to 5.
int PumpLine(int X, int Y) {
  if (X >= 151)
    return Y <= 55 ? 1 : 2;
  if (Y > 55 && X >= 117)
    return 2;
  if (X >= 85 && Y <= 55)
    return 3;
  return Y <= 80 ? 5 : 4;
}

int PumpDefrostLine(int X, int Y) {
  if (Y > 50)
    return 3;
  return X > 81 ? 1 : 2;
}

int TransLine(int X, int Y) {
  if (X <= 88)
    return Y <= 67 ? 8 : 7;
  if (Y <= 88) {
    if (X <= 129)
      return 6;
    return X <= 170 ? 3 : 1;
  }
  if (X <= 121)
    return 5;
  return X <= 158 ? 4 : 2;
}

// Lines count from 1, so a caller that starts LIdx at 0 gets true for the first position.
bool Store(int Line, int& LIdx) {
  if (Line == LIdx)
    return false;
  LIdx = Line;
  return true;
}

} // namespace

bool PositionDry(int X, int Y, int& LIdx) { return Store(DryLine(X, Y), LIdx); }
bool PositionPump(int X, int Y, int& LIdx) { return Store(PumpLine(X, Y), LIdx); }
bool PositionPumpDefrost(int X, int Y, int& LIdx) { return Store(PumpDefrostLine(X, Y), LIdx); }
bool PositionTrans(int X, int Y, int& LIdx) { return Store(TransLine(X, Y), LIdx); }

int SystemDiagramLineAt(TSystemType SystemType, int X, int Y) {
  switch (SystemType) {
    case TSystemType::stPump:
    case TSystemType::stGravity:
      return PumpLine(X, Y);
    case TSystemType::stPumpDefrost:
    case TSystemType::stGravityDefrost:
      return PumpDefrostLine(X, Y);
    case TSystemType::stTranscritical:
      return TransLine(X, Y);
    default:
      return DryLine(X, Y);
  }
}

// The counts have to match the highest number each rule returns; the defrost layouts have three
// lines and fall under the default.
int SystemDiagramLineCount(TSystemType SystemType) {
  switch (SystemType) {
    case TSystemType::stPump:
    case TSystemType::stGravity:
      return 5;
    case TSystemType::stTranscritical:
      return 8;
    default:
      return 3;
  }
}

} // namespace fp
