#include "model/ElementNumbering.h"

#include "kernel/kernel_state.h"

int32_t NEUELEMNR(const int32_t& number) {
  if (number == 0) return ++CALLG.runningElement;
  if (number > CALLG.runningElement) CALLG.runningElement = number;
  return number;
}
