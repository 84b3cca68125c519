#pragma once

#include "graphics/LineTypeServices.h"
#include "kernel/line_types.h"
#include "kernel/undo_journal.h"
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

// The line-type services, their screen side and the undo services as they
// stand, put back when it goes: installing the program's table replaces all
// three, and a test leaves them to the next as it found them.
class KeptLineTypeServices {
 public:
  KeptLineTypeServices()
      : lineTypes_(Swap(SetLineTypeServices)), screen_(Swap(SetLineTypeScreenServices)), undo_(Swap(SetUndoServices)) {}
  ~KeptLineTypeServices() {
    SetLineTypeServices(lineTypes_);
    SetLineTypeScreenServices(screen_);
    SetUndoServices(undo_);
  }
  KeptLineTypeServices(const KeptLineTypeServices&) = delete;
  KeptLineTypeServices& operator=(const KeptLineTypeServices&) = delete;

 private:
  // The services in force, left in force.
  template <class Services>
  static Services* Swap(Services* (*set)(Services*)) {
    Services* const before = set(nullptr);
    set(before);
    return before;
  }
  LineTypeServices* lineTypes_;
  LineTypeScreenServices* screen_;
  UndoServices* undo_;
};
