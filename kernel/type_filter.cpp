#include "kernel/type_filter.h"

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"

#include <initializer_list>

namespace {

void SetAll(int32_t value) {
  for (int i = 1; i <= kTypeCodes; ++i) CALLG.typeEnable[i] = value;
}

void Toggle(std::initializer_list<int> codes) {
  for (int c : codes) CALLG.typeEnable[c] = -CALLG.typeEnable[c];
}

// All disabled, then the codes enabled.
void Only(std::initializer_list<int> codes) {
  SetAll(-1);
  Toggle(codes);
}

// All enabled, then the codes disabled.
void AllBut(std::initializer_list<int> codes) {
  SetAll(1);
  Toggle(codes);
}

bool ParameterIs2(int n) { return Services().IGTPAR(n) == 2; }

}  // namespace

int32_t SETTYPFLT(const int32_t& typeCode) {
  if (typeCode == -1) {
    SetAll(-1);
    return -1;
  }
  if (typeCode == 0) {
    SetAll(1);
    return 1;
  }
  if (typeCode < 1 || typeCode > kTypeCodes) return 0;
  int32_t& e = CALLG.typeEnable[typeCode];
  // An entry never set counts as enabled, so its negation disables it.
  e = e == 0 ? -1 : -e;
  return e;
}

void SETTYPMOD(const int32_t& mode) {
  CALLG.typeFilterMode = mode;
  switch (mode) {
    case 0: case 1: case 2: case 3: SetAll(1); break;
    case 4: Only({1, 2, 3, 19, 20, 22, 23, 61}); break;
    case 5: Only({1, 2, 3, 4, 5, 7, 9, 10, 16, 19, 20, 22, 23, 61, 64}); break;
    case 6: AllBut({4, 17, 23, 65}); break;
    case 7: Only({5, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23, 64}); break;
    case 8: Only({6}); break;
    case 9: Only({9, 10, 22, 23}); break;
    case 10: Only({10}); break;
    case 11: Only({11, 22, 23}); break;
    case 12: Only({12, 22, 23}); break;
    case 13: Only({13, 22, 23}); break;
    case 14: Only({11, 14, 15, 22, 23}); break;
    case 15: Only({16, 22, 23}); break;
    case 16: Only({18, 60}); break;
    case 17: Only({19}); break;
    case 18: Only({5}); break;
    case 19: Only({20}); break;
    case 20: {
      int32_t& e = CALLG.typeEnable[23];
      e = e == 0 ? -1 : -e;
      break;
    }
    case 21: case 42: case 43: Only({22, 23}); break;
    case 22: Only({1, 2, 3, 4, 5, 7, 16, 19, 20, 22, 23, 61}); break;
    case 23: Only({14}); break;
    case 24: Only({15}); break;
    case 25: Only({5, 22, 23}); break;
    case 26: Only({20, 21}); break;
    case 27: Only({1, 2, 3, 4, 5, 7, 16, 17, 19, 20, 61}); break;
    case 28: Only({3, 24, 25, 61, 68}); break;
    case 29: Only({1, 2, 3, 4, 7, 24, 25, 61, 68}); break;
    case 30: Only({1, 2, 3, 4, 5, 7, 24, 25, 61, 68}); break;
    case 31: Only({1, 2, 3, 4, 5, 7, 20, 21, 22, 23, 61}); break;
    case 32: Only({11, 12, 14}); break;
    case 33: case 38: Only({11, 12, 13, 14, 15, 22, 23}); break;
    case 34: Only({11, 14}); break;
    case 35: Only({1, 2, 3, 4, 5, 7, 8, 19, 20, 22, 23, 61, 65}); break;
    case 36: Only({1, 2, 3, 61}); break;
    case 37: AllBut({11, 12, 13, 14, 15}); break;
    case 39: Only({11}); break;
    case 40: Only({16}); break;
    case 41: Only({9}); break;
    case 44:
      SetAll(-1);
      if (ParameterIs2(629)) Toggle({6});
      if (ParameterIs2(630) || ParameterIs2(631)) Toggle({22, 23});
      break;
    case 45:
      Only({1, 2, 3, 61});
      if (ParameterIs2(629)) Toggle({6});
      Toggle({19, 20});
      if (ParameterIs2(630) || ParameterIs2(631)) Toggle({22, 23});
      break;
    case 46: Only({1, 2, 3, 4, 7, 19, 20, 21, 22, 23, 61}); break;
    case 47: Only({58}); break;
    case 48: Only({5, 61}); break;
    case 49: Only({1, 2, 3, 4, 5, 7, 19, 20, 21, 22, 23, 61}); break;
    case 50: case 51: Only({18}); break;
    case 52: Only({60}); break;
    case 53: Only({61}); break;
    case 54: Only({59}); break;
    case 55: Only({59, 62, 63}); break;
    case 56: Only({9, 10, 22, 23, 64}); break;
    case 57: AllBut({4, 17, 23}); break;
    case 59: Only({65}); break;
    default: SetAll(-1); break;  // 58, above 59, below 0
  }
}

void RESTYPMOD() {
  CALLG.typeFilterMode = 0;
  SetAll(1);
  CDATEI.selectionValue = -1;
}

void SETTYPGRP(const int32_t& group) {
  CALLG.typeGroupMode = group;
  switch (group) {
    case 0: SetAll(1); break;
    case 1: Only({1, 2, 3, 4, 5, 7, 16, 18, 19, 20, 22, 23, 61, 65}); break;
    case 2: Only({1, 2, 3, 4, 5, 7, 9, 10, 16, 18, 19, 20, 22, 23, 61, 64, 65}); break;
    case 3: Only({1, 2, 3, 4, 5, 7, 20, 21, 22, 23, 61}); break;
    case 4: Only({19}); break;
    case 5: Only({20}); break;
    case 6: Only({58}); break;
    case 7: Only({59}); break;
    default: break;
  }
}

bool TypeEnabled(int32_t typeCode) {
  if (typeCode < 1 || typeCode > kTypeCodes) return true;
  return CALLG.typeEnable[typeCode] >= 0;
}
