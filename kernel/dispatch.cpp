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

struct KindRow {
  K kind;
  int8_t cls;
  int8_t typeFirst;
  int8_t typeLast;  // class 5: every type code
  const char* name;
};

constexpr KindRow kKinds[kElementKinds] = {
    {K::Line, 1, 1, 1, "Line"},          {K::Point, 1, 2, 2, "Point"},
    {K::Arc, 1, 3, 5, "Arc"},            {K::Bogen4P, 1, 10, 10, "Bogen4P"},
    {K::Text, 1, 11, 11, "Text"},        {K::Bat, 1, 12, 12, "Bat"},
    {K::Voll, 2, 1, 1, "Voll"},          {K::Dach, 2, 2, 2, "Dach"},
    {K::Wand3, 2, 3, 3, "Wand3"},        {K::Leer, 2, 4, 4, "Leer"},
    {K::Poly, 2, 5, 5, "Poly"},          {K::BibQuad, 2, 6, 6, "BibQuad"},
    {K::EFl, 2, 7, 7, "EFl"},            {K::EMau, 2, 8, 8, "EMau"},
    {K::ETxt, 2, 9, 9, "ETxt"},          {K::TxtB, 2, 10, 10, "TxtB"},
    {K::MK, 2, 11, 11, "MK"},            {K::HK, 2, 12, 12, "HK"},
    {K::WK, 2, 13, 13, "WK"},            {K::BK, 2, 14, 14, "BK"},
    {K::FK, 2, 15, 15, "FK"},            {K::FBVoll, 2, 16, 16, "FBVoll"},
    {K::FBLeer, 2, 17, 17, "FBLeer"},    {K::LQuSP, 2, 18, 18, "LQuSP"},
    {K::Netz, 2, 19, 19, "Netz"},        {K::Profil, 2, 20, 20, "Profil"},
    {K::Wand10, 2, 24, 24, "Wand10"},    {K::WandDB, 2, 25, 25, "WandDB"},
    {K::LquFlach, 2, 60, 60, "LquFlach"}, {K::Wand, 2, 61, 61, "Wand"},
    {K::FormText3D, 2, 64, 64, "FormText3D"}, {K::WandNische, 2, 68, 68, "WandNische"},
    {K::Marker, 2, 69, 69, "Marker"},    {K::MZug, 3, 3, 3, "MZug"},
    {K::BibSym, 4, 1, 1, "BibSym"},      {K::Flaeche, 5, -128, 127, "Flaeche"},
    {K::VBlock, 6, 22, 23, "VBlock"},    {K::VGrd, 6, 58, 58, "VGrd"},
    {K::FPfad, 6, 59, 59, "FPfad"},      {K::FilmSq, 6, 62, 62, "FilmSq"},
    {K::Kamera, 6, 63, 63, "Kamera"},
};

// Kind of (class 1..6, type code 0..127); class 5 is answered directly.
struct KindIndex {
  std::array<std::array<int8_t, 128>, 7> kind{};
  constexpr KindIndex() {
    for (auto& row : kind) row.fill(-1);
    for (const KindRow& r : kKinds) {
      if (r.cls == 5) continue;
      for (int t = r.typeFirst; t <= r.typeLast; ++t) kind[r.cls][t] = static_cast<int8_t>(r.kind);
    }
  }
};
constexpr KindIndex kIndex;

// Which kinds have a routine for which operation.
using OpMask = uint32_t;
constexpr OpMask Bit(KindOp op) { return OpMask{1} << static_cast<int>(op); }

constexpr std::array<OpMask, kElementKinds> BuildMasks() {
  std::array<OpMask, kElementKinds> m{};
  auto add = [&m](KindOp op, std::initializer_list<K> kinds) {
    for (K k : kinds) m[static_cast<int>(k)] |= Bit(op);
  };
  // Every kind deletes its record, but library symbols, areas and niches.
  for (int k = 0; k < kElementKinds; ++k)
    if (k != static_cast<int>(K::BibSym) && k != static_cast<int>(K::Flaeche) &&
        k != static_cast<int>(K::WandNische))
      m[k] |= Bit(KindOp::DelRec);
  add(KindOp::RefFig, {K::Line, K::Point, K::Arc, K::Bogen4P});
  const std::initializer_list<K> attr = {
      K::Line, K::Arc, K::Bogen4P, K::Text, K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly, K::BibQuad,
      K::EFl, K::ETxt, K::TxtB, K::MK, K::HK, K::WK, K::BK, K::FK, K::FBVoll, K::FBLeer, K::LQuSP,
      K::Netz, K::Profil, K::LquFlach, K::Wand, K::FormText3D, K::Marker, K::MZug, K::Flaeche,
      K::VBlock, K::VGrd, K::FPfad};
  add(KindOp::GetAtt, attr);
  add(KindOp::GetAtt, {K::BibSym});
  add(KindOp::PutAtt, attr);
  add(KindOp::PutAtt, {K::EMau});
  add(KindOp::Sich, {K::Line, K::Text, K::Bat, K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly, K::BibQuad,
                     K::EFl, K::ETxt, K::TxtB, K::MK, K::HK, K::WK, K::BK, K::FK, K::FBVoll, K::LQuSP,
                     K::Netz, K::Profil, K::LquFlach, K::Wand, K::FormText3D, K::Marker, K::VBlock,
                     K::VGrd, K::FPfad, K::FilmSq, K::Kamera, K::MZug});
  add(KindOp::Les, {K::Poly, K::BibQuad, K::Voll, K::Leer, K::Dach, K::Wand3, K::MZug, K::EFl, K::ETxt,
                    K::TxtB, K::MK, K::HK, K::WK, K::BK, K::FK, K::FBVoll, K::LQuSP, K::Netz, K::Profil,
                    K::VBlock, K::Bat, K::VGrd, K::FPfad, K::LquFlach, K::Wand, K::FilmSq, K::Kamera,
                    K::FormText3D, K::Marker});
  const std::initializer_list<K> class2Copy = {
      K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly, K::BibQuad, K::EFl, K::ETxt, K::TxtB, K::MK, K::HK,
      K::WK, K::BK, K::FK, K::FBVoll, K::LQuSP, K::Netz, K::Profil, K::LquFlach, K::Wand,
      K::FormText3D, K::Marker};
  add(KindOp::Kop, {K::Line, K::Point, K::Arc, K::Bogen4P, K::Text, K::Bat, K::FBLeer, K::MZug, K::VBlock,
                    K::FPfad, K::FilmSq, K::Kamera});
  add(KindOp::Kop, class2Copy);
  for (KindOp op : {KindOp::Traf, KindOp::Ers, KindOp::Ers2, KindOp::TestErs}) {
    add(op, {K::Line, K::Point, K::Bogen4P, K::Text, K::MZug, K::VBlock, K::VGrd, K::FPfad});
    add(op, class2Copy);
    if (op != KindOp::TestErs) add(op, {K::FilmSq, K::Kamera});
  }
  add(KindOp::DupRec, {K::Text, K::Voll, K::Dach, K::Wand3, K::Leer, K::EFl, K::FBLeer, K::Netz, K::Profil});
  add(KindOp::RevFig, {K::Line, K::Arc, K::Bogen4P});
  add(KindOp::NeuNr, {K::Wand3, K::Wand, K::MZug});
  add(KindOp::SubObjLis, {K::Voll, K::Dach, K::Wand3, K::EFl, K::Wand, K::MZug});
  add(KindOp::RefPkt, {K::Voll, K::Dach, K::Wand3, K::BibQuad, K::Wand, K::MZug});
  add(KindOp::EinAus, {K::Line, K::Point, K::Arc, K::Bogen4P, K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly,
                       K::EFl, K::Netz, K::Profil, K::Wand, K::Marker, K::MZug, K::VBlock, K::VGrd, K::FPfad});
  add(KindOp::BemaExp, {K::MK, K::HK, K::WK, K::BK, K::FK, K::VBlock});
  add(KindOp::FindFl, {K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly, K::EFl, K::Wand});
  add(KindOp::FbOp, {K::FBVoll});
  add(KindOp::WahlTst, {K::Voll, K::Dach, K::Wand3, K::Leer, K::Poly, K::EFl, K::Wand, K::MZug, K::VBlock});
  add(KindOp::ErsTestPrf, {K::Profil, K::VBlock});
  add(KindOp::FlLisOp, {K::Voll, K::Dach, K::Wand3, K::Leer, K::EFl, K::Netz, K::Profil, K::Wand, K::MZug,
                        K::VBlock});
  return m;
}
constexpr std::array<OpMask, kElementKinds> kMasks = BuildMasks();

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
Fn Route(KindOp op, int32_t cls, int32_t type, Fn KindRoutines::*member) {
  const ElementKind kind = KindOf(cls, type);
  if (kind == K::None || !KindHasRoutine(op, kind, type)) return nullptr;
  Fn fn = g_routines[static_cast<int>(kind)].*member;
  if (!fn) Services().KindRoutineMissing(kOpNames[static_cast<int>(op)], KindName(kind));
  return fn;
}

}  // namespace

ElementKind KindOf(int32_t objClass, int32_t typeCode) {
  if (objClass == 5) return K::Flaeche;
  if (objClass < 1 || objClass > 6 || typeCode < 0 || typeCode > 127) return K::None;
  return static_cast<K>(kIndex.kind[objClass][typeCode]);
}

const char* KindName(ElementKind kind) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kElementKinds ? kKinds[k].name : "?";
}

bool KindHasRoutine(KindOp op, ElementKind kind, int32_t typeCode) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kElementKinds) return false;
  // Full circles are not reversed.
  if (op == KindOp::RevFig && kind == K::Arc && typeCode == 5) return false;
  return (kMasks[k] & Bit(op)) != 0;
}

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
  static constexpr struct {
    RecordKind record;
    int8_t cls, type;
  } kReaders[] = {
      {RecordKind::Poly, 2, 5},      {RecordKind::BibQuad, 2, 6},   {RecordKind::Voll, 2, 1},
      {RecordKind::Leer, 2, 4},      {RecordKind::Dach, 2, 2},      {RecordKind::Wand3, 2, 3},
      {RecordKind::MZug, 3, 3},      {RecordKind::EFl, 2, 7},       {RecordKind::ETxt, 2, 9},
      {RecordKind::TxtB, 2, 10},     {RecordKind::MK, 2, 11},       {RecordKind::HK, 2, 12},
      {RecordKind::WK, 2, 13},       {RecordKind::BK, 2, 14},       {RecordKind::FK, 2, 15},
      {RecordKind::FBVoll, 2, 16},   {RecordKind::LQuSP, 2, 18},    {RecordKind::Netz, 2, 19},
      {RecordKind::Profil, 2, 20},   {RecordKind::VBlock22, 6, 22}, {RecordKind::VBlock23, 6, 23},
      {RecordKind::Bat, 1, 12},      {RecordKind::VGrd, 6, 58},     {RecordKind::FPfad, 6, 59},
      {RecordKind::LquFlach, 2, 60}, {RecordKind::Wand, 2, 61},     {RecordKind::FilmSq, 6, 62},
      {RecordKind::Kamera, 6, 63},   {RecordKind::FormText3D, 2, 64}, {RecordKind::Marker, 2, 69},
  };
  for (const auto& r : kReaders) {
    if (CDATEI.recordKindCode[static_cast<int>(r.record)] != code) continue;
    if (auto fn = Route(KindOp::Les, r.cls, r.type, &KindRoutines::les)) {
      int32_t file = CDATEI.file;
      // A reader's file error is a failed read, not an exception past the kernel.
      try {
        fn(file, obj);
      } catch (...) {
        obj = -1;
      }
      if (obj >= 0) error = 0;
    }
    break;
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
