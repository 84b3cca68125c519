#pragma once

// Included by path from the source root, so that fuzz targets (which have
// no tests/ include folder) can use it too.

#include "kernel/body_export.h"
#include "kernel/dimension_block.h"
#include "kernel/dispatch.h"
#include "kernel/edge_export.h"
#include "kernel/element_file.h"
#include "kernel/export2d_polygons.h"
#include "kernel/face_lists.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/light/sun.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/roof_areas.h"
#include "kernel/roof_solver.h"
#include "kernel/section_buffer.h"
#include "kernel/section_list.h"
#include "kernel/startup.h"
#include "kernel/texture_access.h"
#include "kernel/type_filter.h"
#include "kernel/undo_journal.h"
#include "kernel/wall_plan.h"

#include <cstring>
#include <type_traits>

namespace kerneltest {

// A record block back to the zeros the program starts with, without a
// temporary copy of the (large) block.
template <class Block>
void Zero(Block& block) {
  static_assert(std::is_trivially_copyable_v<Block>);
  std::memset(static_cast<void*>(&block), 0, sizeof block);
}

}  // namespace kerneltest

// Every state block of the kernel as a fresh program has it: the global
// records zeroed, the roof solver's tables emptied, no kind routines and no
// figure dump (the model's start-up installs one), then what the start-up and the drawing reset
// set in memory (tolerance, pi, unit view matrices, record-kind codes, type
// filter, undo journal). The stores are the caller's (StoreTest).
inline void ResetKernelState() {
  using kerneltest::Zero;
  Zero(CALLG);
  Zero(CKONST);
  Zero(CDATEI);
  Zero(CBEFEHL);
  Zero(CMAKRO);
  Zero(CUNDO);
  Zero(CLINE);
  Zero(CPOLYLIN);
  Zero(CELEM);
  Zero(CEXP2D);
  Zero(CEXPLIN);
  Zero(CEXPPOLY);
  Zero(CPICK);
  Zero(CBEMA);
  Zero(CDBUF);
  Zero(CKANT);
  Zero(CHDL);
  ROOFSTATE.Clear();
  DACHFELDER = RoofFaceArrays{};
  ResetGlobalBox();
  ClearKindRoutines();
  SetFigureDump(nullptr);
  CALLG.tolerance = kKernelTolerance;
  CKONST.pi = kKernelPi;
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  SATZARTINIT();
  RESTYPMOD();
  UNDOINIT();
  SCHNITTINIT();
  // The sun's direction lay in the stores of the test before, as a new
  // drawing's reset forgets it.
  SONNINIT();
}
