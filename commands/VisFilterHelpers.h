#pragma once

#include <cstdint>
#include <initializer_list>

#include "commands/VisFilter.h"
#include "commands/VisitorSnap.h"

// What the filters of the editing and attribute commands read of objects,
// of the owner's object stack and of a picked path.
namespace visfilter {

inline bool In(int32_t value, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (v == value) return true;
  return false;
}

inline int32_t ClassOf(const ObjRef* r) { return r ? r->objClass : 0; }
inline int32_t TypeOf(const ObjRef* r) { return r ? r->typeCode : 0; }
inline bool IsGroup(const ObjRef* r) { return ClassOf(r) == 3 && TypeOf(r) == 3; }
inline bool IsBlock(const ObjRef* r) { return ClassOf(r) == 6 && In(TypeOf(r), {22, 23}); }

// The filter a row's routine answers for, as the class that holds its state.
template <class F>
F& As(VisFilter& f) {
  return static_cast<F&>(f);
}

// The constructor settings: lines and texts snapped, locked layers
// editable, and the current-layer restriction.
inline void FilterSettings(VisFilter& f, int32_t lines, int32_t texts, int32_t lock) {
  f.snapLines = lines;
  f.snapTexts = texts;
  f.ignoreLock = lock;
  f.InitLayerRestriction();
}

// The owner's object stack entry d (1 the top-level object); null when
// there is no such entry.
inline const ObjRef* Entry(const VisitorSnap* owner, int d) {
  if (owner == nullptr || d < 1 || d > VisitorSnap::kMaxDepth) return nullptr;
  const ObjRef& r = owner->StackEntry(d);
  return r.objectNumber > 0 ? &r : nullptr;
}
inline int32_t BlockDepth(const VisitorSnap* owner) { return owner ? owner->blockDepth : 0; }

// A picked path entry with its kind; number 0 or less when empty.
struct PathEntry {
  int32_t number = 0, cls = 0, type = 0;
  bool present() const { return number > 0; }
};

inline PathEntry PathAt(const VSnapInfo& info, int i) {
  PathEntry e;
  if (i < 0 || i >= VSnapInfo::kPathSize) return e;
  e.number = info.GetPathElem(i);
  if (e.number > 0) ObjectKind(e.number, e.cls, e.type);
  return e;
}

}  // namespace visfilter
