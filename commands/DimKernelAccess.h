#pragma once

#include <cstdint>

#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_input.h"
#include "kernel/element_kinds.h"

// The dimension inputs' short ways into the kernel: the dimension work
// block, and the kernel's parameters and messages by their kernel numbers.
namespace dimkernel {

inline KernelDimensionBlock& B() { return CBEMA; }
inline double Par(int32_t n) { return Services().GETPAR(n); }
inline int32_t IPar(int32_t n) { return Services().IGTPAR(n); }
inline void Message(int32_t n) { Services().MELDUNG(n); }

// The kernel numbers every dimension input and edit uses.
// A pick of a point to measure: no element point near it, or one the input
// holds already.
inline constexpr int32_t kMsgNoElementPoint = 106;
inline constexpr int32_t kMsgPointTaken = 107;
inline constexpr int32_t kMsgTooManyInputs = 52;
// The figures of an angle or arc dimension: nothing under the pick, two
// lines without a crossing, a pick the input cannot take.
inline constexpr int32_t kMsgNoFigure = 20;
inline constexpr int32_t kMsgNoIntersection = 16;
inline constexpr int32_t kMsgNotLineOrArc = 108;
inline constexpr int32_t kMsgSecondNotLine = 109;
inline constexpr int32_t kMsgLineTaken = 110;
inline constexpr int32_t kMsgPickAtVertex = 111;
inline constexpr int32_t kMsgZeroRadius = 112;
inline constexpr int32_t kMsgNoArc = 113;
inline constexpr int32_t kMsgNoArcCentre = 114;
// The edits: no dimension of the kind under the pick, a pick off its
// segments, a chain picked or let go twice, no dimension text.
inline constexpr int32_t kMsgNoPointDimension = 115;
inline constexpr int32_t kMsgNoChainOrArc = 116;
inline constexpr int32_t kMsgNoSegment = 117;
inline constexpr int32_t kMsgNoChain = 118;
inline constexpr int32_t kMsgChainTaken = 119;
inline constexpr int32_t kMsgChainNotTaken = 120;
inline constexpr int32_t kMsgJoinTwoChains = 124;
inline constexpr int32_t kMsgNoDimensionText = 121;
inline constexpr int32_t kMsgNoHeightMark = 123;
inline constexpr int32_t kParLayer = 7;
inline constexpr int32_t kParDimensionZ = 332;  // the height of the picked points
inline constexpr int32_t kParViewAssignment = 333;
inline constexpr int32_t kParScale = 339;        // a chain's style scale
inline constexpr int32_t kParHeightScale = 394;  // a height mark's style scale
// How a chain or a height mark is laid out: its direction (4 through two
// points), its placement (1 free, 2 at the set distance), its angle, and
// the set distances of the first chain and of each further one.
inline constexpr int32_t kParChainDirection = 322;
inline constexpr int32_t kParPlacement = 326;
inline constexpr int32_t kParChainAngle = 327;
inline constexpr int32_t kParFirstDistance = 329;
inline constexpr int32_t kParChainDistance = 330;
inline constexpr int32_t kSelectionSlot = 4;  // the marker list of the picked figures
// Whether the height of the picked points lies in the view's depth range;
// the kernel says why not.
inline bool PickHeightValid() {
  int32_t error = 0;
  ZKOORDTEST(kParDimensionZ, error);
  return error == 0;
}
// Points and lengths closer than this are the same.
inline constexpr double kSame = 1e-6;

// The type codes of the dimension kinds.
inline constexpr int32_t kChainType = DescriptorOf(ElementKind::MK).typeFirst;
inline constexpr int32_t kHeightType = DescriptorOf(ElementKind::HK).typeFirst;
inline constexpr int32_t kAngleType = DescriptorOf(ElementKind::WK).typeFirst;
inline constexpr int32_t kArcType = DescriptorOf(ElementKind::BK).typeFirst;
inline constexpr int32_t kWindowType = DescriptorOf(ElementKind::FK).typeFirst;

}  // namespace dimkernel
