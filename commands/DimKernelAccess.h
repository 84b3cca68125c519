#pragma once

#include <cstdint>

#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/element_kinds.h"

// The dimension inputs' short ways into the kernel: the dimension work
// block, and the kernel's parameters and messages by their kernel numbers.
namespace dimkernel {

inline KernelDimensionBlock& B() { return CBEMA; }
inline double Par(int32_t n) { return Services().GETPAR(n); }
inline int32_t IPar(int32_t n) { return Services().IGTPAR(n); }
inline void Message(int32_t n) { Services().MELDUNG(n); }

// The kernel numbers every dimension input and edit uses.
inline constexpr int32_t kMsgEmpty = 1;  // nothing found at the pick
inline constexpr int32_t kParLayer = 7;
inline constexpr int32_t kParDimensionZ = 332;  // the height of the picked points
inline constexpr int32_t kParViewAssignment = 333;
inline constexpr int32_t kParScale = 339;     // a chain's style scale
inline constexpr int32_t kSelectionSlot = 4;  // the marker list of the picked figures
// Points and lengths closer than this are the same.
inline constexpr double kSame = 1e-6;

// The type codes of the dimension kinds.
inline constexpr int32_t kChainType = DescriptorOf(ElementKind::MK).typeFirst;
inline constexpr int32_t kHeightType = DescriptorOf(ElementKind::HK).typeFirst;
inline constexpr int32_t kAngleType = DescriptorOf(ElementKind::WK).typeFirst;
inline constexpr int32_t kArcType = DescriptorOf(ElementKind::BK).typeFirst;
inline constexpr int32_t kWindowType = DescriptorOf(ElementKind::FK).typeFirst;

}  // namespace dimkernel
