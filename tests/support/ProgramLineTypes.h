#pragma once

#include "kernel/line_types.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

// The program's line-type table installed with its built-in types, as for
// a drawing that brings line types of its own. Answers the line-type
// services in force before, for the test to put back once the drawing is
// read (or drawn).
inline LineTypeServices* InstallProgramLineTypes() {
  LineTypeServices* const before = SetLineTypeServices(nullptr);
  SetLineTypeServices(before);
  InstallLineTypeTable();
  GetLTypTable().InitBuiltins();
  return before;
}
