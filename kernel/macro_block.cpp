#include "kernel/macro_block.h"

#include "kernel/KernelServices.h"
#include "kernel/macro_variables.h"
#include "store/PktMem.h"

#include <cmath>
#include <limits>

namespace {

MakroBlockArrays g_blocks;

// A point that a macro variable or a block entry names and that is still in
// the store; anything else would end the process in PKTREF.
bool LivePoint(int32_t n) { return n >= 1 && n <= PktMemCount() && PKTGETREF(n) > 0; }

bool SecondSet() {
  return MakroBlock().state == kMakroBlockStateSecondSet && Services().IGTPAR(kParSecondBlockSet) == 1;
}

int32_t TruncatedInt(double v) {
  if (!(v > std::numeric_limits<int32_t>::min() - 1.0)) return std::numeric_limits<int32_t>::min();
  if (!(v < std::numeric_limits<int32_t>::max() + 1.0)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(v));
}

void DropPoints(std::array<int32_t, kMakroBlockPoints + 1>& points, int32_t& count) {
  for (int32_t i = 1; i <= count; ++i) {
    int32_t& p = points[static_cast<size_t>(i)];
    if (p > 0 && LivePoint(p)) PKTLOES(p);
    p = 0;
  }
  count = 0;
}

}  // namespace

MakroBlockArrays& MakroBlocks() { return g_blocks; }

void MAKLOADINIT(const int32_t& nameVar, const int32_t& var) { MakroVariables::SetInt(var, MAKPROFLADEN(nameVar)); }

void MAKGETINIT(const int32_t& nameVar, const int32_t& var, const int32_t& kind) {
  switch (kind) {
    case kMakroKindInt:
      MAKPROFGETI(nameVar, var);
      break;
    case kMakroKindReal:
      MAKPROFGETD(nameVar, var);
      break;
    case kMakroKindParameter:
      if (!MakroProfilePath().empty()) {
        const int32_t parameter = MakroVariables::GetInt(var);
        SM2PAR(parameter, MakroProfileReal(nameVar, MAKPARWERT(parameter)));
      }
      break;
    case kMakroKindString:
      MAKPROFGETS(nameVar, var);
      break;
    default:
      break;
  }
}

void MAKPUTINIT(const int32_t& nameVar, const int32_t& var, const int32_t& kind) {
  switch (kind) {
    case kMakroKindInt:
      MAKPROFPUTI(nameVar, MakroVariables::GetInt(var));
      break;
    case kMakroKindReal:
      MAKPROFPUTD(nameVar, MakroVariables::GetReal(var));
      break;
    case kMakroKindParameter:
      MAKPROFPUTD(nameVar, MAKPARWERT(MakroVariables::GetInt(var)));
      break;
    case kMakroKindString:
      MAKPROFPUTS(nameVar, var);
      break;
    default:
      break;
  }
}

void MAKPUTBLOC(const int32_t& kind, const int32_t& index, const int32_t& var, int32_t& error) {
  error = kMakroTooManyBlockVars;
  switch (kind) {
    case kMakroKindInt:
    case kMakroKindReal:
      if (index < 1 || index > kMakroBlockReals) return;
      g_blocks.reals[static_cast<size_t>(index)] =
          kind == kMakroKindInt ? static_cast<double>(MakroVariables::GetInt(var)) : MakroVariables::GetReal(var);
      if (index > g_blocks.realCount) g_blocks.realCount = index;
      error = 0;
      return;
    case kMakroKindString:
      error = kMakroTooManyBlockStrings;
      if (index < 1 || index > kMakroBlockStrings) return;
      MAKBLOCSTRPUT(var, index);
      error = 0;
      return;
    case kMakroKindPoint: {
      error = kMakroTooManyBlockPoints;
      if (index < 1 || index > kMakroBlockPoints) return;
      const int32_t point = MakroVariables::GetInt(var);
      if (!LivePoint(point)) return;
      int32_t& held = g_blocks.pointsA[static_cast<size_t>(index)];
      // The new reference first: the same point stored again must not be freed in between.
      PKTREF(point);
      if (held > 0 && LivePoint(held)) PKTLOES(held);
      held = point;
      MAKPKTFANG(held);
      if (index > g_blocks.pointCountA) g_blocks.pointCountA = index;
      error = 0;
      return;
    }
    default:
      return;
  }
}

void MAKGETBLOC(const int32_t& kind, const int32_t& index, const int32_t& var, int32_t& error) {
  error = kMakroTooManyBlockVars;
  switch (kind) {
    case kMakroKindInt:
    case kMakroKindReal: {
      if (index < 1 || index > kMakroBlockReals) return;
      error = 0;
      if (index > g_blocks.realCount) return;
      const double v = (SecondSet() ? g_blocks.reals2 : g_blocks.reals)[static_cast<size_t>(index)];
      if (kind == kMakroKindInt)
        MakroVariables::SetInt(var, TruncatedInt(v));
      else
        MakroVariables::SetReal(var, v);
      return;
    }
    case kMakroKindString:
      error = kMakroTooManyBlockStrings;
      if (index < 1 || index > kMakroBlockStrings) return;
      error = 0;
      if (SecondSet())
        MAKBLOCSTRGET2(var, index);
      else
        MAKBLOCSTRGET(var, index);
      return;
    case kMakroKindPoint: {
      error = kMakroTooManyBlockPoints;
      if (index < 1 || index > kMakroBlockPoints) return;
      error = 0;
      if (index > g_blocks.pointCountB) return;
      const int32_t point = g_blocks.pointsB[static_cast<size_t>(index)];
      if (!LivePoint(point)) return;
      PKTREF(point);
      MakroVariables::SetInt(var, point);
      return;
    }
    default:
      return;
  }
}

void MAKBLOCLEER() {
  g_blocks.realCount = 0;
  DropPoints(g_blocks.pointsA, g_blocks.pointCountA);
  DropPoints(g_blocks.pointsB, g_blocks.pointCountB);
  MAKBLOCSTRLEER();
}
