#include "kernel/dispatch.h"

#include "kernel/KernelServices.h"
#include "kernel/element_modules.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <array>

namespace {

using K = ElementKind;

std::array<KindRoutines, kElementKinds> g_routines{};

// The kernel's own element modules are in place from the start; the model
// layer adds its routines of the same kinds beside them.
[[maybe_unused]] const bool g_kernelModules = (RegisterElementModules(), true);

constexpr const char* kOpNames[] = {
    "DELREC", "REFFIG", "GETATTK", "PUTATTK", "SICHELE", "LESELE", "KOPELE", "TRAFELE",
    "ERSELE", "TESTERSELE", "ERSELE2", "DUPREC", "REVFIGK", "NEUNRELE", "SUBOBJLIS", "REFPKTELE",
    "EINAUSELE", "BEMAEXPELE", "FINDFLELE", "FBOPELE", "WAHLTSTELE", "ERSTESTPRF", "FLLISOPELE"};
static_assert(std::size(kOpNames) == static_cast<size_t>(KindOp::Count));

// The routines of the kind when it has the operation; null for a kind
// without it, and for one whose routine is missing (reported).
template <class Fn>
[[gnu::always_inline]] inline Fn Route(KindOp op, int32_t cls, int32_t type, Fn KindRoutines::*member) {
  const ElementKind kind = KindOf(cls, type);
  if (kind == K::None || !KindHasRoutine(op, kind, type)) return nullptr;
  Fn fn = g_routines[static_cast<int>(kind)].*member;
  if (!fn) Services().KindRoutineMissing(kOpNames[static_cast<int>(op)], KindName(kind));
  return fn;
}

}  // namespace

void RegisterKindRoutines(ElementKind kind, const KindRoutines& routines) {
  const int k = static_cast<int>(kind);
  if (k >= 0 && k < kElementKinds) g_routines[k] = routines;
}

const KindRoutines& RegisteredKindRoutines(ElementKind kind) {
  static const KindRoutines kNone{};
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kElementKinds ? g_routines[k] : kNone;
}

void ClearKindRoutines() { g_routines.fill(KindRoutines{}); }

void DELREC(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::DelRec, objClass, typeCode, &KindRoutines::delRec)) {
    int32_t rec = record;
    int32_t scratch = 0;
    fn(rec, scratch);
  }
}

void REFFIG(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::RefFig, objClass, typeCode, &KindRoutines::refFig)) {
    int32_t rec = record;
    fn(rec);
  }
}

int32_t GETATTK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& code) {
  if (auto fn = Route(KindOp::GetAtt, objClass, typeCode, &KindRoutines::getAtt)) {
    int32_t rec = record;
    int32_t c = code;
    return fn(rec, c);
  }
  return -1;
}

void PUTATTK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& code,
             const int32_t& value) {
  if (auto fn = Route(KindOp::PutAtt, objClass, typeCode, &KindRoutines::putAtt)) {
    int32_t rec = record;
    int32_t c = code;
    int32_t v = value;
    fn(rec, c, v);
  }
}

int32_t SICHELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  // Disabled types are left out of the file silently.
  if ((objClass == 2 || objClass == 6) && !TypeEnabled(typeCode)) return 0;
  if (objClass == 3 && !TypeEnabled(3)) return 0;
  if (auto fn = Route(KindOp::Sich, objClass, typeCode, &KindRoutines::sich)) {
    int32_t o = obj;
    int32_t rec = record;
    int32_t file = CDATEI.file;
    // A writer's file error ends here as the write's failure.
    try {
      return fn(o, rec, file);
    } catch (...) {
      return -1;
    }
  }
  return -1;
}

int32_t LESELE(const int32_t& code, int32_t& obj, int32_t& error) {
  obj = -1;
  error = 92;
  ElementKind kind = K::None;
  int32_t typeCode = 0;
  if (!ListLevelKindOf(code, kind, typeCode)) return obj;
  const int32_t cls = DescriptorOf(kind).objClass;
  auto fn = Route(KindOp::Les, cls, typeCode, &KindRoutines::les);
  const KindDescriptor& d = DescriptorOf(kind);
  // Without a reader of its own the last record code is read as the first.
  const auto last = RegisteredKindRoutines(kind).lesLast;
  if (fn && last && code == d.fileCodeLast && code != d.fileCode) fn = last;
  if (fn) {
    int32_t file = CDATEI.file;
    // A reader's file error is a failed read, not an exception past the kernel.
    try {
      fn(file, obj);
    } catch (...) {
      obj = -1;
    }
    if (obj >= 0) error = 0;
  }
  return obj;
}

int32_t KOPELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (objClass == 1 && obj >= 1) {
    // A figure shared by several outlines is copied once per operation.
    const int32_t copy = IDXGETTAG(obj);
    if (copy > 0) {
      REFOBJ(copy);
      return copy;
    }
  }
  if (auto fn = Route(KindOp::Kop, objClass, typeCode, &KindRoutines::kop)) {
    int32_t o = obj;
    int32_t rec = record;
    int32_t type = typeCode;
    return fn(o, rec, type);
  }
  return -1;
}

void TRAFELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::Traf, objClass, typeCode, &KindRoutines::traf)) {
    int32_t rec = record;
    fn(rec);
  }
}

void ERSELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::Ers, objClass, typeCode, &KindRoutines::ers)) {
    int32_t o = obj;
    int32_t rec = record;
    fn(o, rec);
  }
}

int32_t TESTERSELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::TestErs, objClass, typeCode, &KindRoutines::testErs)) {
    int32_t rec = record;
    return fn(rec);
  }
  return 0;
}

void ERSELE2(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::Ers2, objClass, typeCode, &KindRoutines::ers2)) {
    int32_t o = obj;
    int32_t rec = record;
    fn(o, rec);
  }
}

void DUPREC(const int32_t& objClass, const int32_t& typeCode, int32_t& record) {
  if (auto fn = Route(KindOp::DupRec, objClass, typeCode, &KindRoutines::dupRec)) fn(record);
}

void REVFIGK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::RevFig, objClass, typeCode, &KindRoutines::revFig)) {
    int32_t rec = record;
    fn(rec);
  }
}

void NEUNRELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::NeuNr, objClass, typeCode, &KindRoutines::neuNr)) {
    int32_t rec = record;
    fn(rec);
  }
}

void SUBOBJLIS(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& list) {
  if (auto fn = Route(KindOp::SubObjLis, objClass, typeCode, &KindRoutines::subObjLis)) {
    int32_t rec = record;
    fn(rec, list);
  }
}

void REFPKTELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& mode) {
  if (auto fn = Route(KindOp::RefPkt, objClass, typeCode, &KindRoutines::refPkt)) {
    int32_t rec = record;
    int32_t m = mode;
    fn(rec, m);
  }
}

void EINAUSELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& step) {
  if (auto fn = Route(KindOp::EinAus, objClass, typeCode, &KindRoutines::einAus)) {
    int32_t rec = record;
    int32_t s = step;
    fn(rec, s);
  }
}

void BEMAEXPELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record,
                int32_t& listA, int32_t& listB) {
  const ElementKind kind = KindOf(objClass, typeCode);
  if (kind == K::VBlock) {
    if (auto fn = Route(KindOp::BemaExp, objClass, typeCode, &KindRoutines::bemaExpBlock)) {
      int32_t o = obj;
      int32_t rec = record;
      fn(o, rec, listA, listB);
    }
    return;
  }
  if (auto fn = Route(KindOp::BemaExp, objClass, typeCode, &KindRoutines::bemaExp)) {
    int32_t rec = record;
    int32_t newRecord = 0;
    fn(rec, newRecord);
    if (newRecord <= 0) return;
    listA = LISPUSH(listA, record);
    listA = LISPUSH(listA, obj);
    listB = LISPUSH(listB, newRecord);
    listB = LISPUSH(listB, obj);
    Services().ZEIGELEM(obj, 0);
    IDXPUTDAT(obj, newRecord);
    Services().ZEIGELEM(obj, 1);
  }
}

int32_t FINDFLELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& value) {
  if (objClass == 2 && !TypeEnabled(typeCode)) return 0;
  if (auto fn = Route(KindOp::FindFl, objClass, typeCode, &KindRoutines::findFl)) {
    int32_t rec = record;
    int32_t v = value;
    return fn(rec, v);
  }
  return 0;
}

void FBOPELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::FbOp, objClass, typeCode, &KindRoutines::fbOp)) {
    int32_t rec = record;
    fn(rec);
  }
}

bool HasFbOp(int32_t objClass, int32_t typeCode) {
  return KindHasRoutine(KindOp::FbOp, KindOf(objClass, typeCode), typeCode);
}

void WAHLTSTELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& result) {
  if (objClass == 2 && !TypeEnabled(typeCode)) return;
  if (auto fn = Route(KindOp::WahlTst, objClass, typeCode, &KindRoutines::wahlTst)) {
    int32_t rec = record;
    fn(rec, result);
  }
}

void ERSTESTPRF(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& flag) {
  flag = 0;
  if (auto fn = Route(KindOp::ErsTestPrf, objClass, typeCode, &KindRoutines::ersTestPrf)) {
    int32_t rec = record;
    fn(rec, flag);
  }
}

void FLLISOPELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record) {
  if (auto fn = Route(KindOp::FlLisOp, objClass, typeCode, &KindRoutines::flLisOp)) {
    int32_t rec = record;
    fn(rec);
  }
}
