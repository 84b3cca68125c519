#pragma once
// The element record codes of what a read left in the object table: each
// active element's code (a face's is 24); a block holding dimensions counts for the block's
// dimension record (54), which adds them to the block read before it. And the
// section tags a read met.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/DebugLog.h"
#include "io/DrawingFileIO.h"

#include "kernel/element_file.h"
#include "kernel/element_kinds.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoVBlock.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

inline std::set<int32_t> CodesInObjectTable() {
  std::set<int32_t> codes;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    // Foreground objects are read back deactivated.
    const bool foreground = cls == 6 && type == 58;
    if (rec <= 0 || (act <= 0 && !foreground)) continue;
    // Faces (class 5) have no kind of their own: their records (24) stand
    // inside the bodies' records.
    codes.insert(cls == 5 ? kCodeArea : FileCodeOf(cls, type));
    if (cls != 6 || type != 22) continue;
    int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
    GETVBLK(rec, members, attributes, macro, owner, value);
    for (int32_t cursor = members, m = 0; LISNEXT(cursor, m) != 0;) {
      int32_t c = 0, t = 0, a = 0, r = 0;
      if (m > 0) GETOBJ(m, c, t, a, r);
      if (c == 2 && t >= 11 && t <= 15) codes.insert(54);
    }
  }
  return codes;
}

// Opens the drawing file, noting the tag of every section the reader met
// (its debug log lines "isect: n").
inline DrawingFileResult OpenNotingSections(const std::filesystem::path& path, std::set<int>& sections) {
  std::FILE* log = std::tmpfile();
  SetDebugLogStream(log);
  const DrawingFileResult read = OpenDrawingFile(path);
  SetDebugLogStream(nullptr);
  if (log == nullptr) return read;
  std::rewind(log);
  char line[256];
  for (int tag = 0; std::fgets(line, sizeof line, log);)
    if (std::sscanf(line, "isect: %d", &tag) == 1) sections.insert(tag);
  std::fclose(log);
  return read;
}
