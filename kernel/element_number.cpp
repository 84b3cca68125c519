#include "kernel/element_file.h"
#include "kernel/kernel_state.h"

#include <cstdint>

// Alone in its file: the model layer's interim copy of this allocator may
// still be linked ahead of the kernel, and the linker then keeps that one.
int32_t NEUELEMNR(const int32_t& number) {
  // A number read from a damaged file may be the largest there is; the
  // counter then stays there rather than overflow.
  if (number == 0) return CALLG.runningElement < INT32_MAX ? ++CALLG.runningElement : INT32_MAX;
  if (number > CALLG.runningElement) CALLG.runningElement = number;
  return number;
}
