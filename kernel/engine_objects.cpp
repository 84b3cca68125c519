#include "kernel/engine_objects.h"

#include "kernel/attributes.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "store/MemMem.h"

namespace {

EngineObjectRemover g_remover = nullptr;
EngineElementAdder g_adder = nullptr;

constexpr int32_t kElements = 2;
constexpr int32_t kGroups = 3;
constexpr int32_t kBlocks = 6;
constexpr int32_t kAttBodyLists = 21;
// Nested groups deeper than this are a damaged drawing.
constexpr int32_t kMaxDepth = 64;

void RemoveAreas(int32_t faceList) {
  for (int32_t cursor = faceList, area = 0; LISNEXT(cursor, area) != 0;) {
    if (area < 1) continue;
    AreaFields a;
    Records().getArea(area, a);
    g_remover(a.number);
  }
}

void Switch(int32_t obj, int32_t off, int32_t depth) {
  if (obj < 1 || depth > kMaxDepth) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  const auto members = [&](int32_t list) {
    for (int32_t cursor = list, member = 0; LISNEXT(cursor, member) != 0;) Switch(member, off, depth + 1);
  };
  if (cls == kGroups || cls == kBlocks) {
    members(GETATT(obj, att::kMembers));
  } else if (cls == kElements && KindOf(cls, type) == ElementKind::Profil) {
    for (int32_t cursor = GETATT(obj, kAttBodyLists), list = 0; LISNEXT(cursor, list) != 0;) members(list);
  } else if (cls == kElements) {
    if (off != 0)
      DELENGOBJ(obj);
    else if (g_adder)
      g_adder(obj);
  }
}

}  // namespace

void SetEngineObjectHandlers(EngineObjectRemover remover, EngineElementAdder adder) {
  g_remover = remover;
  g_adder = adder;
}

void DELENGOBJ(const int32_t& obj) {
  if (!g_remover || obj < 1) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (cls != kElements) return;
  const ElementKind kind = KindOf(cls, type);
  switch (kind) {
    case ElementKind::Voll:
    case ElementKind::Dach:
    case ElementKind::Wand3:
    case ElementKind::Leer:
    case ElementKind::EFl:
    case ElementKind::Netz: {
      BodyFields f;
      Records().getBody(kind, rec, f);
      RemoveAreas(f.faces);
      break;
    }
    case ElementKind::Wand: {
      WallFields w;
      Records().getWall(rec, w);
      for (int32_t list : w.faces) RemoveAreas(list);
      break;
    }
    default:
      break;
  }
}

void SwitchEngineObjects(int32_t obj, int32_t off) {
  if (!g_remover && !g_adder) return;
  Switch(obj, off, 0);
}
