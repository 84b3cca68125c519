#include "kernel/element_file.h"
#include "kernel/kernel_state.h"

// Alone in its file: the model layer's interim copy of this allocator may
// still be linked ahead of the kernel, and the linker then keeps that one.
int32_t NEUELEMNR(const int32_t& number) {
  if (number == 0) return ++CALLG.runningElement;
  if (number > CALLG.runningElement) CALLG.runningElement = number;
  return number;
}
