#include "store/kernel_lists.h"

#include "store/MemMem.h"

void DELLIS(int32_t& list) {
  int32_t value = 0;
  while (list >= 1) list = LISPOP(list, value);
  list = 0;
}

