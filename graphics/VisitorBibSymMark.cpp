#include "graphics/VisitorBibSymMark.h"

#include "store/MemMem.h"

namespace {

bool IsDefinition(const ObjRef& r) { return r.objClass == 4 && r.typeCode == 1; }

// Placed symbols (library cuboids), definitions and blocks lead to definitions.
bool MayHoldDefinitions(const ObjRef& r) {
  return (r.objClass == 2 && r.typeCode == 6) || r.objClass == 4 ||
         (r.objClass == 6 && (r.typeCode == 22 || r.typeCode == 23));
}

}  // namespace

int32_t VisitorBibSymMark::Run(int32_t list, int32_t extra) {
  if (RunDepth() == 0) {
    int32_t cursor = m_collected;
    int32_t definition = 0;
    while (MemListNext(cursor, definition)) MarkDefinition(definition);
  }
  return VisitorDump::Run(list, extra);
}

int32_t VisitorBibSymMark::Accept(ObjRef& reference) {
  if (VisitorDump::Accept(reference) == 0) return 0;
  return MayHoldDefinitions(reference) ? 1 : 0;
}

int32_t VisitorBibSymMark::EndObject(ObjRef& reference) {
  if (IsDefinition(reference)) m_collected = LISPUSH(m_collected, reference.objectNumber);
  return VisitorDump::EndObject(reference);
}
