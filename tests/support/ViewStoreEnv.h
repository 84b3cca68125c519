#pragma once

#include "io/NamedViews.h"
#include "kernel/view_reset.h"
#include "kernel/view_store.h"
#include "store/StoreTestEnv.h"

// Fresh stores and the view store of a new drawing, for tests that switch
// views; ended again in reverse order.
inline void StartViewStores() {
  storetest::StartHookedStores();
  int32_t result = 0;
  ANSICHTRESET(0, result);
  EMNAMENINIT();
}

inline void EndViewStores() {
  ENDEANSDAT();
  storetest::EndHookedStores();
}
