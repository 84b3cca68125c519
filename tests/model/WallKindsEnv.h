#pragma once

#include "kernel/dispatch.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoWand.h"

// The wall and area kinds for tests that build walls; the kernel's line
// module turns lines round, here a plain exchange of the points serves.
inline void RegisterWallKindsWithPlainLineTurn() {
  RegisterWandKindRoutines();
  RegisterFlaecheKindRoutines();
  KindRoutines line = RegisteredKindRoutines(ElementKind::Line);
  line.revFig = [](int32_t& record) {
    int32_t pen, lt, p[2];
    GETLIN(record, pen, lt, p);
    const int32_t turned[2] = {p[1], p[0]};
    SETLIN(record, pen, lt, turned);
  };
  RegisterKindRoutines(ElementKind::Line, line);
}
