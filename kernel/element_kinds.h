#pragma once

#include <array>
#include <cstdint>
#include <span>

// The element kinds of the drawing, one descriptor each: the single source
// of the tables that route an element by its kind. The kernel's dispatchers
// take from it the (object class, type code) pairs and which generic
// operations a kind has; the element reader (LESELE) the record codes it
// reads at list level; the model's kind table (model/ModelKinds) and the
// visitors' walk (graphics/Visitor3D) are indexed by the same kinds and keep
// one row per kind each, in this order, for the routines that live above
// the kernel (the class's record routines and skip, its typed visit).

// The kinds, in the order of the descriptor table.
enum class ElementKind : int8_t {
  Line, Point, Arc, Bogen4P, Text, Bat,
  Voll, Dach, Wand3, Leer, Poly, BibQuad, EFl, EMau, ETxt, TxtB, MK, HK, WK, BK, FK, FBVoll, FBLeer,
  LQuSP, Netz, Profil, Wand10, WandDB, LquFlach, Wand, FormText3D, WandNische, Marker,
  MZug, BibSym, Flaeche, VBlock, VGrd, FPfad, FilmSq, Kamera,
  Count,
  None = -1
};
inline constexpr int kElementKinds = static_cast<int>(ElementKind::Count);

// The generic element operations, in the order of their dispatchers.
enum class KindOp : int8_t {
  DelRec, RefFig, GetAtt, PutAtt, Sich, Les, Kop, Traf, Ers, TestErs, Ers2, DupRec, RevFig, NeuNr,
  SubObjLis, RefPkt, EinAus, BemaExp, FindFl, FbOp, WahlTst, ErsTestPrf, FlLisOp, Count
};

using KindOps = uint32_t;
constexpr KindOps OpBit(KindOp op) { return KindOps{1} << static_cast<int>(op); }
template <class... Op>
constexpr KindOps Ops(Op... ops) {
  return (KindOps{0} | ... | OpBit(ops));
}

// What the model walks test before a kind's typed visit: the layer, the
// view code (the view first); kVisitViewFirst: the record keeps the view
// code ahead of the layer.
enum KindVisitTests : uint8_t { kVisitNoTest = 0, kVisitLayer = 1, kVisitView = 2, kVisitViewFirst = 4 };

struct KindDescriptor {
  ElementKind kind;
  const char* name;  // the model class without "Ao::"
  int8_t objClass;
  int8_t typeFirst;  // class 5: every type code
  int8_t typeLast;
  int8_t fileCode;      // record code in drawing files; 0: the kind has none
  int8_t fileCodeLast;  // the code of typeLast (a block: 54, its dimension record)
  bool listLevel;       // read at list level by the element reader
  int16_t recordSize;   // bytes of the record image, its two header words included
  KindOps ops;          // the generic operations the kind has
  uint8_t visitTests;
};

namespace kindops {
// Copied, transformed and replaced under a manipulation.
inline constexpr KindOps kEdit = Ops(KindOp::Kop, KindOp::Traf, KindOp::Ers, KindOp::TestErs, KindOp::Ers2);
inline constexpr KindOps kAttributes = Ops(KindOp::GetAtt, KindOp::PutAtt);
inline constexpr KindOps kFile = Ops(KindOp::Sich, KindOp::Les);
// Deleted, attributes, file, edit: what the elements of the drawing have.
inline constexpr KindOps kBody = OpBit(KindOp::DelRec) | kAttributes | kFile | kEdit;
}  // namespace kindops

inline constexpr KindDescriptor kKindDescriptors[] = {
    // clang-format off
    // kind                  name          cls type      code     list   size ops
    {ElementKind::Line,       "Line",       1, 1, 1,     21, 21, false,  24,
     kindops::kEdit | Ops(KindOp::DelRec, KindOp::RefFig, KindOp::GetAtt, KindOp::PutAtt, KindOp::Sich, KindOp::RevFig, KindOp::EinAus),
     kVisitNoTest},
    {ElementKind::Point,      "Point",      1, 2, 2,     27, 27, false,  20,
     kindops::kEdit | Ops(KindOp::DelRec, KindOp::RefFig, KindOp::EinAus), kVisitNoTest},
    {ElementKind::Arc,        "Arc",        1, 3, 5,      0,  0, false,  40,
     Ops(KindOp::DelRec, KindOp::RefFig, KindOp::GetAtt, KindOp::PutAtt, KindOp::Kop, KindOp::RevFig, KindOp::EinAus),
     kVisitNoTest},
    {ElementKind::Bogen4P,    "Bogen4P",    1, 10, 10,   25, 25, false,  48,
     kindops::kEdit | kindops::kAttributes | Ops(KindOp::DelRec, KindOp::RefFig, KindOp::RevFig, KindOp::EinAus),
     kVisitNoTest},
    {ElementKind::Text,       "Text",       1, 11, 11,   34, 34, false,  72,
     kindops::kEdit | kindops::kAttributes | Ops(KindOp::DelRec, KindOp::Sich, KindOp::DupRec), kVisitNoTest},
    {ElementKind::Bat,        "Bat",        1, 12, 12,   55, 55, true,   28,
     kindops::kFile | Ops(KindOp::DelRec, KindOp::Kop), kVisitNoTest},
    {ElementKind::Voll,       "Voll",       2, 1, 1,     23, 23, true,   32,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::SubObjLis, KindOp::RefPkt, KindOp::EinAus, KindOp::FindFl,
                          KindOp::WahlTst, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::Dach,       "Dach",       2, 2, 2,     29, 29, true,   32,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::SubObjLis, KindOp::RefPkt, KindOp::EinAus, KindOp::FindFl,
                          KindOp::WahlTst, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::Wand3,      "Wand3",      2, 3, 3,     30, 30, true,   32,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::NeuNr, KindOp::SubObjLis, KindOp::RefPkt, KindOp::EinAus,
                          KindOp::FindFl, KindOp::WahlTst, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::Leer,       "Leer",       2, 4, 4,     28, 28, true,   32,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::EinAus, KindOp::FindFl, KindOp::WahlTst, KindOp::FlLisOp),
     kVisitLayer},
    {ElementKind::Poly,       "Poly",       2, 5, 5,     20, 20, true,   20,
     kindops::kBody | Ops(KindOp::EinAus, KindOp::FindFl, KindOp::WahlTst), kVisitView | kVisitLayer},
    {ElementKind::BibQuad,    "BibQuad",    2, 6, 6,     22, 22, true,   64,
     kindops::kBody | OpBit(KindOp::RefPkt), kVisitLayer},
    {ElementKind::EFl,        "EFl",        2, 7, 7,     32, 32, true,   28,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::SubObjLis, KindOp::EinAus, KindOp::FindFl, KindOp::WahlTst,
                          KindOp::FlLisOp), kVisitLayer},
    {ElementKind::EMau,       "EMau",       2, 8, 8,      0,  0, false,  48,
     Ops(KindOp::DelRec, KindOp::PutAtt), kVisitLayer},
    {ElementKind::ETxt,       "ETxt",       2, 9, 9,     35, 35, true,   28, kindops::kBody, kVisitView | kVisitLayer},
    {ElementKind::TxtB,       "TxtB",       2, 10, 10,   36, 36, true,   16, kindops::kBody, kVisitView | kVisitLayer},
    {ElementKind::MK,         "MK",         2, 11, 11,   40, 40, true,   40,
     kindops::kBody | OpBit(KindOp::BemaExp), kVisitView | kVisitLayer},
    {ElementKind::HK,         "HK",         2, 12, 12,   41, 41, true,   44,
     kindops::kBody | OpBit(KindOp::BemaExp), kVisitView | kVisitLayer},
    {ElementKind::WK,         "WK",         2, 13, 13,   42, 42, true,   32,
     kindops::kBody | OpBit(KindOp::BemaExp), kVisitView | kVisitLayer},
    {ElementKind::BK,         "BK",         2, 14, 14,   43, 43, true,   40,
     kindops::kBody | OpBit(KindOp::BemaExp), kVisitView | kVisitLayer},
    {ElementKind::FK,         "FK",         2, 15, 15,   44, 44, true,   32,
     kindops::kBody | OpBit(KindOp::BemaExp), kVisitView | kVisitLayer},
    {ElementKind::FBVoll,     "FBVoll",     2, 16, 16,   45, 45, true,   32,
     kindops::kBody | OpBit(KindOp::FbOp), kVisitView | kVisitLayer},
    {ElementKind::FBLeer,     "FBLeer",     2, 17, 17,   46, 46, false,  16,
     kindops::kAttributes | Ops(KindOp::DelRec, KindOp::Kop, KindOp::DupRec), kVisitNoTest},
    {ElementKind::LQuSP,      "LQuSP",      2, 18, 18,   47, 47, true,   40, kindops::kBody, kVisitLayer},
    {ElementKind::Netz,       "Netz",       2, 19, 19,   48, 48, true,   28,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::EinAus, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::Profil,     "Profil",     2, 20, 20,   51, 51, true,   44,
     kindops::kBody | Ops(KindOp::DupRec, KindOp::EinAus, KindOp::ErsTestPrf, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::Wand10,     "Wand10",     2, 24, 24,    0,  0, false,  24, OpBit(KindOp::DelRec), kVisitLayer},
    {ElementKind::WandDB,     "WandDB",     2, 25, 25,    0,  0, false,  20, OpBit(KindOp::DelRec), kVisitNoTest},
    {ElementKind::LquFlach,   "LquFlach",   2, 60, 60,   60, 60, true,   36, kindops::kBody, kVisitLayer},
    {ElementKind::Wand,       "Wand",       2, 61, 61,   61, 61, true,  100,
     kindops::kBody | Ops(KindOp::NeuNr, KindOp::SubObjLis, KindOp::RefPkt, KindOp::EinAus, KindOp::FindFl,
                          KindOp::WahlTst, KindOp::FlLisOp), kVisitLayer},
    {ElementKind::FormText3D, "FormText3D", 2, 64, 64,   64, 64, true,  100,
     kindops::kBody, kVisitView | kVisitLayer | kVisitViewFirst},
    {ElementKind::WandNische, "WandNische", 2, 68, 68,    0,  0, false,  20, 0, kVisitNoTest},
    {ElementKind::Marker,     "Marker",     2, 69, 69,   69, 69, true,   32,
     kindops::kBody | OpBit(KindOp::EinAus), kVisitView | kVisitLayer},
    {ElementKind::MZug,       "MZug",       3, 3, 3,     31, 31, true,   12,
     kindops::kBody | Ops(KindOp::NeuNr, KindOp::SubObjLis, KindOp::RefPkt, KindOp::EinAus, KindOp::WahlTst,
                          KindOp::FlLisOp), kVisitNoTest},
    {ElementKind::BibSym,     "BibSym",     4, 1, 1,      0,  0, false,  64, OpBit(KindOp::GetAtt), kVisitNoTest},
    {ElementKind::Flaeche,    "Flaeche",    5, -128, 127, 24, 24, false, 24, kindops::kAttributes, kVisitNoTest},
    {ElementKind::VBlock,     "VBlock",     6, 22, 23,   53, 54, true,   28,
     kindops::kBody | Ops(KindOp::EinAus, KindOp::BemaExp, KindOp::WahlTst, KindOp::ErsTestPrf, KindOp::FlLisOp),
     kVisitNoTest},
    {ElementKind::VGrd,       "VGrd",       6, 58, 58,   58, 58, true,   16,
     (kindops::kBody & ~OpBit(KindOp::Kop)) | OpBit(KindOp::EinAus), kVisitNoTest},
    {ElementKind::FPfad,      "FPfad",      6, 59, 59,   59, 59, true,   28,
     kindops::kBody | OpBit(KindOp::EinAus), kVisitLayer},
    {ElementKind::FilmSq,     "FilmSq",     6, 62, 62,   62, 62, true,   24,
     (kindops::kFile | kindops::kEdit | OpBit(KindOp::DelRec)) & ~OpBit(KindOp::TestErs), kVisitNoTest},
    {ElementKind::Kamera,     "Kamera",     6, 63, 63,   63, 63, true,   48,
     (kindops::kFile | kindops::kEdit | OpBit(KindOp::DelRec)) & ~OpBit(KindOp::TestErs), kVisitNoTest},
    // clang-format on
};

// The table is in the order of the kinds.
constexpr bool KindDescriptorsInOrder() {
  int k = 0;
  for (const KindDescriptor& d : kKindDescriptors)
    if (static_cast<int>(d.kind) != k++) return false;
  return k == kElementKinds;
}
static_assert(KindDescriptorsInOrder(), "one descriptor per kind, in the order of ElementKind");

constexpr const KindDescriptor& DescriptorOf(ElementKind kind) { return kKindDescriptors[static_cast<int>(kind)]; }

// The type codes the kernel's routines test by name (a figure's of class 1,
// an element's of class 2).
namespace type_code {
inline constexpr int32_t kLine = DescriptorOf(ElementKind::Line).typeFirst;
inline constexpr int32_t kFourPointArc = DescriptorOf(ElementKind::Bogen4P).typeFirst;
inline constexpr int32_t kPolygon = DescriptorOf(ElementKind::Poly).typeFirst;
inline constexpr int32_t kFilledArea = DescriptorOf(ElementKind::FBVoll).typeFirst;
inline constexpr int32_t kFilledVoid = DescriptorOf(ElementKind::FBLeer).typeFirst;
inline constexpr int32_t kProfile = DescriptorOf(ElementKind::Profil).typeFirst;
inline constexpr int32_t kWall = DescriptorOf(ElementKind::Wand).typeFirst;
}  // namespace type_code
std::span<const KindDescriptor> KindDescriptors();

namespace kinds_detail {
// Kind of (class 1..6, type code 0..127); class 5 is answered directly.
struct KindIndex {
  std::array<std::array<int8_t, 128>, 7> kind{};
  constexpr KindIndex() {
    for (auto& row : kind) row.fill(-1);
    for (const KindDescriptor& d : kKindDescriptors) {
      if (d.objClass == 5) continue;
      for (int t = d.typeFirst; t <= d.typeLast; ++t) kind[d.objClass][t] = static_cast<int8_t>(d.kind);
    }
  }
};
inline constexpr KindIndex kIndex;
}  // namespace kinds_detail

// The kind of a class and type code; None outside the table. Class 5 takes
// every type code. Inline, as every dispatch of an element asks it.
inline ElementKind KindOf(int32_t objClass, int32_t typeCode) {
  if (objClass == 5) return ElementKind::Flaeche;
  if (objClass < 1 || objClass > 6 || typeCode < 0 || typeCode > 127) return ElementKind::None;
  return static_cast<ElementKind>(kinds_detail::kIndex.kind[objClass][typeCode]);
}
const char* KindName(ElementKind kind);
// Whether the kind has a routine for the operation.
inline bool KindHasRoutine(KindOp op, ElementKind kind, int32_t typeCode) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kElementKinds) return false;
  // Full circles are not reversed.
  if (op == KindOp::RevFig && kind == ElementKind::Arc && typeCode == 5) return false;
  return (kKindDescriptors[k].ops & OpBit(op)) != 0;
}
// The record code of a class and type code in drawing files; 0 for none.
int32_t FileCodeOf(int32_t objClass, int32_t typeCode);
// The record size of a class and type code; 0 outside the table.
int32_t RecordSizeOf(int32_t objClass, int32_t typeCode);
// The kind and type code the element reader makes of a record code read at
// list level; false for a code it does not read there.
bool ListLevelKindOf(int32_t code, ElementKind& kind, int32_t& typeCode);
// The kind of any record code (also those read only inside other records);
// None for a code no kind has.
ElementKind KindOfFileCode(int32_t code);
