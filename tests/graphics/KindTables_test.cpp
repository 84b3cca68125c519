// Every table that routes an element by its kind agrees with the kind and
// record-code tables of the drawing model: the kernel's (class, type code)
// index, record codes and sizes, the element reader's list-level codes, the
// model's kind rows (routines and skips) and the walk's typed visits.
#include "graphics/Visitor3D.h"

#include <gtest/gtest.h>

#include "kernel/KernelTestEnv.h"
#include "kernel/dispatch.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/AoBemassung.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoEMau.h"
#include "model/AoFBVoll.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/ModelKinds.h"
#include "model/ModelStartup.h"
#include "store/MemMem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The kinds of the drawing model: class name, object class, type codes,
// record bytes and record codes (0: none) as the model's kind table gives
// them; class 5 takes every type code.
struct SpecKind {
  const char* name;
  int objClass, typeFirst, typeLast, bytes, code, codeLast;
};
const SpecKind kSpecKinds[] = {
    {"Line", 1, 1, 1, 24, 21, 21},          {"Point", 1, 2, 2, 20, 27, 27},
    {"Arc", 1, 3, 5, 40, 0, 0},             {"Bogen4P", 1, 10, 10, 48, 25, 25},
    {"Text", 1, 11, 11, 72, 34, 34},        {"Bat", 1, 12, 12, 28, 55, 55},
    {"Voll", 2, 1, 1, 32, 23, 23},          {"Dach", 2, 2, 2, 32, 29, 29},
    {"Wand3", 2, 3, 3, 32, 30, 30},         {"Leer", 2, 4, 4, 32, 28, 28},
    {"Poly", 2, 5, 5, 20, 20, 20},          {"BibQuad", 2, 6, 6, 64, 22, 22},
    {"EFl", 2, 7, 7, 28, 32, 32},           {"EMau", 2, 8, 8, 48, 0, 0},
    {"ETxt", 2, 9, 9, 28, 35, 35},          {"TxtB", 2, 10, 10, 16, 36, 36},
    {"MK", 2, 11, 11, 40, 40, 40},          {"HK", 2, 12, 12, 44, 41, 41},
    {"WK", 2, 13, 13, 32, 42, 42},          {"BK", 2, 14, 14, 40, 43, 43},
    {"FK", 2, 15, 15, 32, 44, 44},          {"FBVoll", 2, 16, 16, 32, 45, 45},
    {"FBLeer", 2, 17, 17, 16, 46, 46},      {"LQuSP", 2, 18, 18, 40, 47, 47},
    {"Netz", 2, 19, 19, 28, 48, 48},        {"Profil", 2, 20, 20, 44, 51, 51},
    {"Wand10", 2, 24, 24, 24, 0, 0},        {"WandDB", 2, 25, 25, 20, 0, 0},
    {"LquFlach", 2, 60, 60, 36, 60, 60},    {"Wand", 2, 61, 61, 100, 61, 61},
    {"FormText3D", 2, 64, 64, 100, 64, 64}, {"WandNische", 2, 68, 68, 20, 0, 0},
    {"Marker", 2, 69, 69, 32, 69, 69},      {"MZug", 3, 3, 3, 12, 31, 31},
    {"BibSym", 4, 1, 1, 64, 0, 0},          {"Flaeche", 5, -128, 127, 24, 24, 24},
    {"VBlock", 6, 22, 23, 28, 53, 54},      {"VGrd", 6, 58, 58, 16, 58, 58},
    {"FPfad", 6, 59, 59, 28, 59, 59},       {"FilmSq", 6, 62, 62, 24, 62, 62},
    {"Kamera", 6, 63, 63, 48, 63, 63},
};

// The record codes the element reader reads at list level, with the class
// and type code of what it makes.
const std::map<int, std::pair<int, int>> kListLevel = {
    {20, {2, 5}},   {22, {2, 6}},   {23, {2, 1}},   {28, {2, 4}},   {29, {2, 2}},   {30, {2, 3}},
    {31, {3, 3}},   {32, {2, 7}},   {35, {2, 9}},   {36, {2, 10}},  {40, {2, 11}},  {41, {2, 12}},
    {42, {2, 13}},  {43, {2, 14}},  {44, {2, 15}},  {45, {2, 16}},  {47, {2, 18}},  {48, {2, 19}},
    {51, {2, 20}},  {53, {6, 22}},  {54, {6, 23}},  {55, {1, 12}},  {58, {6, 58}},  {59, {6, 59}},
    {60, {2, 60}},  {61, {2, 61}},  {62, {6, 62}},  {63, {6, 63}},  {64, {2, 64}},  {69, {2, 69}},
};

std::vector<int> TypesOf(const SpecKind& k) {
  if (k.objClass == 5) return {-128, -1, 0, 7, 127};
  std::vector<int> types;
  for (int t = k.typeFirst; t <= k.typeLast; ++t) types.push_back(t);
  return types;
}

// Which typed visit an object reached, with its record size.
class KindVisitRecorder : public Visitor3D {
 public:
  std::string visit;
  int32_t size = -1;
  void VisitUnknown(ObjRef&) override { visit = "unknown"; }
#define TIRK_RECORD(Name, Type)                \
  void Visit##Name(Type& object) override {    \
    visit = #Name;                             \
    size = object.RecordSize();                \
  }
  TIRK_RECORD(Line, Ao::Line)
  TIRK_RECORD(Point, Ao::Point)
  TIRK_RECORD(Arc, Ao::Arc)
  TIRK_RECORD(Bogen4P, Ao::Bogen4P)
  TIRK_RECORD(Text, Ao::Text)
  TIRK_RECORD(Bat, Ao::Bat)
  TIRK_RECORD(Voll, Ao::Voll)
  TIRK_RECORD(Dach, Ao::Dach)
  TIRK_RECORD(Wand3, Ao::Wand3)
  TIRK_RECORD(Wand, Ao::Wand)
  TIRK_RECORD(Leer, Ao::Leer)
  TIRK_RECORD(Poly, Ao::Poly)
  TIRK_RECORD(BibQuad, Ao::OTyp)
  TIRK_RECORD(EFl, Ao::EFl)
  TIRK_RECORD(EMau, Ao::EMau)
  TIRK_RECORD(ETxt, Ao::ETxt)
  TIRK_RECORD(TxtB, Ao::TxtB)
  TIRK_RECORD(MK, Ao::MK)
  TIRK_RECORD(HK, Ao::HK)
  TIRK_RECORD(WK, Ao::WK)
  TIRK_RECORD(BK, Ao::BK)
  TIRK_RECORD(FK, Ao::FK)
  TIRK_RECORD(FBVoll, Ao::FBVoll)
  TIRK_RECORD(FBLeer, Ao::FBLeer)
  TIRK_RECORD(LQuSP, Ao::OTyp)
  TIRK_RECORD(Netz, Ao::Netz)
  TIRK_RECORD(Profil, Ao::Profil)
  TIRK_RECORD(LquFlach, Ao::OTyp)
  TIRK_RECORD(MZug, Ao::OTyp)
  TIRK_RECORD(BibSym, Ao::OTyp)
  TIRK_RECORD(Flaeche, Ao::Flaeche)
  TIRK_RECORD(VBlock, Ao::OTyp)
  TIRK_RECORD(VGrd, Ao::OTyp)
  TIRK_RECORD(FPfad, Ao::OTyp)
  TIRK_RECORD(FilmSq, Ao::OTyp)
  TIRK_RECORD(Kamera, Ao::OTyp)
  TIRK_RECORD(FormText3D, Ao::OTyp)
  TIRK_RECORD(Wand10, Ao::Wand10)
  TIRK_RECORD(WandDB, Ao::WandDB)
  TIRK_RECORD(WandNische, Ao::WandNische)
  TIRK_RECORD(Marker, Ao::OTyp)
#undef TIRK_RECORD
};

class KindTables : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    previousRecords_ = SetElementRecords(nullptr);
    InitModelKinds();
  }
  void TearDown() override {
    SetElementRecords(previousRecords_);
    KernelTest::TearDown();
  }
  const ElementRecords* previousRecords_ = nullptr;
};

TEST_F(KindTables, EveryKindIsFoundByItsClassTypeAndRecordCode) {
  ASSERT_EQ(std::size(kSpecKinds), static_cast<size_t>(kElementKinds));
  for (const SpecKind& k : kSpecKinds) {
    SCOPED_TRACE(k.name);
    for (int t : TypesOf(k)) {
      const ElementKind kind = KindOf(k.objClass, t);
      ASSERT_NE(kind, ElementKind::None) << t;
      EXPECT_STREQ(KindName(kind), k.name);
      EXPECT_EQ(RecordSizeOf(k.objClass, t), k.bytes);
      EXPECT_EQ(FileCodeOf(k.objClass, t), t == k.typeLast ? k.codeLast : k.code) << t;
    }
    for (int code : {k.code, k.codeLast}) {
      if (code > 0) {
        EXPECT_STREQ(KindName(KindOfFileCode(code)), k.name) << code;
      }
    }
  }
  // Neighbours of the kinds' codes and types are no kind.
  for (auto [cls, type] : std::vector<std::pair<int, int>>{{1, 0}, {1, 6}, {1, 13}, {2, 21}, {2, 65}, {3, 1},
                                                           {4, 2}, {6, 24}, {6, 60}, {0, 1}, {7, 1}})
    EXPECT_EQ(KindOf(cls, type), ElementKind::None) << cls << "/" << type;
}

TEST_F(KindTables, TheElementReaderReadsExactlyTheListLevelCodes) {
  for (int code = -1; code < 128; ++code) {
    ElementKind kind = ElementKind::None;
    int32_t type = -1;
    const bool read = ListLevelKindOf(code, kind, type);
    const auto it = kListLevel.find(code);
    ASSERT_EQ(read, it != kListLevel.end()) << code;
    if (!read) continue;
    EXPECT_EQ(DescriptorOf(kind).objClass, it->second.first) << code;
    EXPECT_EQ(type, it->second.second) << code;
  }
}

// The kinds of which only the routines of reading, writing, deleting,
// the attributes and switching with their layer are checked here.
const std::set<std::string> kKeptKinds = {"BibQuad"};

// Each kind reaches the typed visit of its name; where the model has the
// kind's class, as an object of that class with the kind's record size.
TEST_F(KindTables, TheWalkVisitsEveryKindAsItsOwnClass) {
  for (const SpecKind& k : kSpecKinds) {
    SCOPED_TRACE(k.name);
    for (int t : TypesOf(k)) {
      const std::vector<char> zeros(static_cast<size_t>(k.bytes), 0);
      int32_t obj = 0;
      NEWOBJ(obj, k.objClass, t, 1, MemPutBytes(zeros.data(), k.bytes));
      KindVisitRecorder v;
      v.VisitObject(obj, 0);
      EXPECT_EQ(v.visit, k.name) << t;
      if (FindModelKind(KindOf(k.objClass, t)) && kKeptKinds.count(k.name) == 0 && std::string(k.name) != "VGrd") {
        EXPECT_EQ(v.size, k.bytes) << t;
      }
    }
  }
  KindVisitRecorder v;
  int32_t stranger = 0;
  NEWOBJ(stranger, 2, 21, 1, MemPutBytes("            ", 12));
  v.VisitObject(stranger, 0);
  EXPECT_EQ(v.visit, "unknown");
}

// The model's rows: a skip for every kind of its with a record code of its
// own and none for the others; every operation a kind has is registered for
// the kinds the model has classes of.
TEST_F(KindTables, TheModelsKindsHaveTheirRoutinesAndSkips) {
  std::set<std::string> modelKinds;
  for (const ModelKind& m : ModelKinds()) {
    const KindDescriptor& d = DescriptorOf(m.kind);
    SCOPED_TRACE(d.name);
    modelKinds.insert(d.name);
    EXPECT_EQ(m.skip != nullptr, d.fileCode > 0);
    // Foreground objects have only their skip here: their routines are the
    // kernel's module.
    if (!m.registerRoutines) continue;
    const bool kept = kKeptKinds.count(d.name) != 0;
    for (int op = 0; op < static_cast<int>(KindOp::Count); ++op) {
      if (!KindHasRoutine(static_cast<KindOp>(op), m.kind, d.typeFirst)) continue;
      if (kept && op != static_cast<int>(KindOp::DelRec) && op != static_cast<int>(KindOp::GetAtt) &&
          op != static_cast<int>(KindOp::PutAtt) && op != static_cast<int>(KindOp::Sich) &&
          op != static_cast<int>(KindOp::Les) && op != static_cast<int>(KindOp::EinAus))
        continue;
      const KindRoutines& r = RegisteredKindRoutines(m.kind);
      const void* routines[] = {
          reinterpret_cast<const void*>(r.delRec),     reinterpret_cast<const void*>(r.refFig),
          reinterpret_cast<const void*>(r.getAtt),     reinterpret_cast<const void*>(r.putAtt),
          reinterpret_cast<const void*>(r.sich),       reinterpret_cast<const void*>(r.les),
          reinterpret_cast<const void*>(r.kop),        reinterpret_cast<const void*>(r.traf),
          reinterpret_cast<const void*>(r.ers),        reinterpret_cast<const void*>(r.testErs),
          reinterpret_cast<const void*>(r.ers2),       reinterpret_cast<const void*>(r.dupRec),
          reinterpret_cast<const void*>(r.revFig),     reinterpret_cast<const void*>(r.neuNr),
          reinterpret_cast<const void*>(r.subObjLis),  reinterpret_cast<const void*>(r.refPkt),
          reinterpret_cast<const void*>(r.einAus),     reinterpret_cast<const void*>(r.bemaExp),
          reinterpret_cast<const void*>(r.findFl),     reinterpret_cast<const void*>(r.fbOp),
          reinterpret_cast<const void*>(r.wahlTst),    reinterpret_cast<const void*>(r.ersTestPrf),
          reinterpret_cast<const void*>(r.flLisOp)};
      static_assert(std::size(routines) == static_cast<size_t>(KindOp::Count));
      EXPECT_NE(routines[op], nullptr) << "operation " << op;
    }
  }
  // The model's classes are those of the walk's own classes.
  for (const char* name : {"Line", "Point", "Arc", "Bogen4P", "Text", "Bat", "Voll", "Dach", "Wand3", "Leer", "Poly", "EFl", "EMau",
                           "ETxt", "TxtB", "MK", "HK", "WK", "BK", "FK", "Netz", "Wand10", "WandDB", "Wand", "WandNische",
                           "Marker", "MZug", "Flaeche", "VBlock", "FormText3D", "FPfad", "FilmSq", "Kamera"})
    EXPECT_EQ(modelKinds.count(name), 1u) << name;
}

}  // namespace
