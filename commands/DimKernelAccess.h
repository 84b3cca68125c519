#pragma once

#include <cstdint>

#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"

// The dimension inputs' short ways into the kernel: the dimension work
// block, and the kernel's parameters and messages by their kernel numbers.
namespace dimkernel {

inline KernelDimensionBlock& B() { return CBEMA; }
inline double Par(int32_t n) { return Services().GETPAR(n); }
inline int32_t IPar(int32_t n) { return Services().IGTPAR(n); }
inline void Message(int32_t n) { Services().MELDUNG(n); }

}  // namespace dimkernel
