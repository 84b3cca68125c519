#include "kernel/macro_renewal.h"

#include "kernel/KernelServices.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <cstring>

namespace {

int32_t g_queue = 0;
constexpr int32_t kRenewalState = 608;  // parameter 5608

// The macro word of a block's record (byte 16, after the member and the
// attribute list), 0 for any other element.
int32_t MacroWord(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.act <= 0 || (e.type != 22 && e.type != 23) || e.rec <= 0) return 0;
  unsigned char bytes[20] = {};
  if (MemGetBytes(e.rec, bytes, 20) < 20) return 0;
  int32_t word = 0;
  std::memcpy(&word, bytes + 16, sizeof word);
  return word;
}

}  // namespace

void MAKRONEU(int32_t& list) {
  ReleaseMarkedList(4, list);
  DELLIS(g_queue);
  g_queue = list;
  REVLIS(g_queue);
  list = 0;
  Services().PUTPAR(kRenewalState, 0.0);
}

int32_t MAKRONAECHST(int32_t& macro) {
  macro = 0;
  while (g_queue > 0) {
    int32_t obj = 0;
    g_queue = LISPOP(g_queue, obj);
    macro = MacroWord(obj);
    if (macro > 0) return obj;
  }
  macro = 0;
  return 0;
}

int32_t MacroRenewalQueue() { return g_queue; }
