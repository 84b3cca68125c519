#include "KernelTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <stdexcept>
#include <vector>

namespace {

// Every routine records its operation; answers are fixed per operation.
std::vector<KindOp> g_calls;
void Rec(KindOp op) { g_calls.push_back(op); }

KindRoutines Recording() {
  KindRoutines r;
  r.delRec = [](int32_t&, int32_t&) { Rec(KindOp::DelRec); };
  r.refFig = [](int32_t&) { Rec(KindOp::RefFig); };
  r.getAtt = [](int32_t&, int32_t&) { Rec(KindOp::GetAtt); return 5; };
  r.putAtt = [](int32_t&, int32_t&, int32_t&) { Rec(KindOp::PutAtt); };
  r.sich = [](int32_t&, int32_t&, int32_t&) { Rec(KindOp::Sich); return 0; };
  r.les = [](int32_t&, int32_t& obj) { Rec(KindOp::Les); obj = 77; };
  r.kop = [](int32_t&, int32_t&, int32_t&) { Rec(KindOp::Kop); return 88; };
  r.traf = [](int32_t&) { Rec(KindOp::Traf); };
  r.ers = [](int32_t&, int32_t&) { Rec(KindOp::Ers); };
  r.testErs = [](int32_t&) { Rec(KindOp::TestErs); return 1; };
  r.ers2 = [](int32_t&, int32_t&) { Rec(KindOp::Ers2); };
  r.dupRec = [](int32_t& rec) { Rec(KindOp::DupRec); rec = 99; };
  r.revFig = [](int32_t&) { Rec(KindOp::RevFig); };
  r.neuNr = [](int32_t&) { Rec(KindOp::NeuNr); };
  r.subObjLis = [](int32_t&, int32_t&) { Rec(KindOp::SubObjLis); };
  r.refPkt = [](int32_t&, int32_t&) { Rec(KindOp::RefPkt); };
  r.einAus = [](int32_t&, int32_t&) { Rec(KindOp::EinAus); };
  r.bemaExp = [](int32_t&, int32_t& newRecord) { Rec(KindOp::BemaExp); newRecord = 0; };
  r.bemaExpBlock = [](int32_t&, int32_t&, int32_t&, int32_t&) { Rec(KindOp::BemaExp); };
  r.findFl = [](int32_t&, int32_t&) { Rec(KindOp::FindFl); return 3; };
  r.fbOp = [](int32_t&) { Rec(KindOp::FbOp); };
  r.wahlTst = [](int32_t&, int32_t&) { Rec(KindOp::WahlTst); };
  r.ersTestPrf = [](int32_t&, int32_t&) { Rec(KindOp::ErsTestPrf); };
  r.flLisOp = [](int32_t&) { Rec(KindOp::FlLisOp); };
  return r;
}

// Runs one dispatcher on (class, type) of object obj.
void Dispatch(KindOp op, int32_t obj, int32_t cls, int32_t type) {
  int32_t rec = 1, list = 0, list2 = 0, flag = 0, result = 0, err = 0;
  switch (op) {
    case KindOp::DelRec: DELREC(cls, type, rec); break;
    case KindOp::RefFig: REFFIG(cls, type, rec); break;
    case KindOp::GetAtt: GETATTK(cls, type, rec, 1); break;
    case KindOp::PutAtt: PUTATTK(cls, type, rec, 1, 2); break;
    case KindOp::Sich: SICHELE(obj, cls, type, rec); break;
    case KindOp::Les: break;
    case KindOp::Kop: KOPELE(obj, cls, type, rec); break;
    case KindOp::Traf: TRAFELE(cls, type, rec); break;
    case KindOp::Ers: ERSELE(obj, cls, type, rec); break;
    case KindOp::TestErs: TESTERSELE(cls, type, rec); break;
    case KindOp::Ers2: ERSELE2(obj, cls, type, rec); break;
    case KindOp::DupRec: DUPREC(cls, type, rec); break;
    case KindOp::RevFig: REVFIGK(cls, type, rec); break;
    case KindOp::NeuNr: NEUNRELE(cls, type, rec); break;
    case KindOp::SubObjLis: SUBOBJLIS(cls, type, rec, list); break;
    case KindOp::RefPkt: REFPKTELE(cls, type, rec, 1); break;
    case KindOp::EinAus: EINAUSELE(cls, type, rec, 1); break;
    case KindOp::BemaExp: BEMAEXPELE(obj, cls, type, rec, list, list2); break;
    case KindOp::FindFl: FINDFLELE(cls, type, rec, 1); break;
    case KindOp::FbOp: FBOPELE(cls, type, rec); break;
    case KindOp::WahlTst: WAHLTSTELE(cls, type, rec, result); break;
    case KindOp::ErsTestPrf: ERSTESTPRF(cls, type, rec, flag); break;
    case KindOp::FlLisOp: FLLISOPELE(cls, type, rec); break;
    default: break;
  }
  (void)err;
}

struct KindCase {
  ElementKind kind;
  int32_t cls, type;
};

std::vector<KindCase> AllKinds() {
  std::vector<KindCase> out;
  for (int cls = 1; cls <= 6; ++cls)
    for (int t = 1; t <= 127; ++t) {
      const ElementKind k = KindOf(cls, t);
      if (k != ElementKind::None && (out.empty() || out.back().kind != k || (cls == 1 && t >= 3 && t <= 5)))
        out.push_back({k, cls, t});
      if (cls == 5) break;
    }
  return out;
}

TEST_F(KernelTest, EveryOperationReachesTheRoutineOfItsKindOrNothing) {
  for (const KindCase& k : AllKinds()) RegisterKindRoutines(k.kind, Recording());
  for (int o = 0; o < static_cast<int>(KindOp::Count); ++o) {
    const auto op = static_cast<KindOp>(o);
    if (op == KindOp::Les) continue;  // by record-kind code, below
    for (const KindCase& k : AllKinds()) {
      const int32_t obj = IDXNEU(1, 0);  // a fresh object: no copy tag yet
      g_calls.clear();
      Dispatch(op, obj, k.cls, k.type);
      const bool has = KindHasRoutine(op, k.kind, k.type);
      EXPECT_EQ(g_calls.size(), has ? 1u : 0u) << o << " " << KindName(k.kind) << " " << k.type;
      if (has && !g_calls.empty()) {
        EXPECT_EQ(g_calls[0], op);
      }
    }
  }
  EXPECT_TRUE(services.missingRoutines.empty());
}

TEST_F(KernelTest, KindsWithoutTheirModuleAreReportedAndAnswerTheDefault) {
  int32_t rec = 4;
  EXPECT_EQ(GETATTK(2, 61, rec, 1), -1);
  EXPECT_EQ(SICHELE(1, 2, 61, rec), -1);
  DUPREC(2, 1, rec);
  EXPECT_EQ(rec, 4);
  EXPECT_EQ(services.missingRoutines, (std::vector<std::string>{"GETATTK Wand", "SICHELE Wand", "DUPREC Voll"}));
  // A kind that has no such operation is not a missing routine.
  DUPREC(2, 5, rec);
  EXPECT_EQ(GETATTK(1, 2, rec, 1), -1);
  EXPECT_EQ(services.missingRoutines.size(), 3u);
}

TEST_F(KernelTest, DefaultsOfKindsWithoutRoutine) {
  for (const KindCase& k : AllKinds()) RegisterKindRoutines(k.kind, Recording());
  int32_t rec = 4;
  EXPECT_EQ(GETATTK(1, 2, rec, 1), -1);   // point figure
  EXPECT_EQ(GETATTK(1, 12, rec, 1), -1);  // Bat
  EXPECT_EQ(GETATTK(9, 1, rec, 1), -1);   // outside the table
  EXPECT_EQ(SICHELE(1, 5, 3, rec), -1);   // area
  EXPECT_EQ(SICHELE(1, 4, 1, rec), -1);   // library symbol
  DUPREC(2, 5, rec);
  EXPECT_EQ(rec, 4);
  int32_t flag = 7;
  ERSTESTPRF(2, 1, rec, flag);
  EXPECT_EQ(flag, 0);
  g_calls.clear();
  REVFIGK(1, 5, rec);
  REVFIGK(1, 4, rec);
  EXPECT_EQ(g_calls, std::vector<KindOp>{KindOp::RevFig});
  EXPECT_EQ(TESTERSELE(6, 62, rec), 0);  // film sequences do not take part
}

TEST_F(KernelTest, WritingSkipsDisabledTypesSilently) {
  for (const KindCase& k : AllKinds()) RegisterKindRoutines(k.kind, Recording());
  int32_t rec = 4;
  SETTYPMOD(6);  // all but 4, 17, 23, 65
  g_calls.clear();
  EXPECT_EQ(SICHELE(1, 2, 4, rec), 0);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(SICHELE(1, 2, 1, rec), 0);
  EXPECT_EQ(g_calls.size(), 1u);
  SETTYPFLT(3);  // entry 3 off: wall chains and old wall bodies
  g_calls.clear();
  EXPECT_EQ(SICHELE(1, 3, 3, rec), 0);
  EXPECT_EQ(SICHELE(1, 2, 3, rec), 0);
  EXPECT_TRUE(g_calls.empty());
  int32_t result = 42;
  SETTYPMOD(58);
  WAHLTSTELE(2, 1, rec, result);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(FINDFLELE(2, 1, rec, 1), 0);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(KernelTest, ReadingByRecordKindCode) {
  for (const KindCase& k : AllKinds()) RegisterKindRoutines(k.kind, Recording());
  int32_t obj = 0, err = 0;
  EXPECT_EQ(LESELE(61, obj, err), 77);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(LESELE(54, obj, err), 77);
  EXPECT_EQ(LESELE(21, obj, err), -1);  // lines are read as parts of others
  EXPECT_EQ(err, 92);
  EXPECT_EQ(LESELE(999, obj, err), -1);
  EXPECT_EQ(err, 92);
}

int32_t g_copies = 0;
int32_t g_refs = 0;
int32_t CopyFigure(int32_t& obj, int32_t&, int32_t&) {
  int32_t copy = 0;
  NEWOBJ(copy, 1, 1, 1, 9);
  IDXSETTAG(obj, copy);
  ++g_copies;
  return copy;
}

TEST_F(KernelTest, SharedFigureIsCopiedOncePerOperation) {
  g_copies = g_refs = 0;
  KindRoutines r;
  r.kop = CopyFigure;
  r.refFig = [](int32_t&) { ++g_refs; };
  RegisterKindRoutines(ElementKind::Line, r);
  int32_t fig = 0;
  NEWOBJ(fig, 1, 1, 1, 5);
  IDXSETTAG(0, 0);
  const int32_t first = KOPELE(fig, 1, 1, 5);
  const int32_t second = KOPELE(fig, 1, 1, 5);
  EXPECT_EQ(first, second);
  EXPECT_EQ(g_copies, 1);
  EXPECT_EQ(g_refs, 1);
  IDXSETTAG(0, 0);  // the next operation copies again
  EXPECT_NE(KOPELE(fig, 1, 1, 5), first);
}

TEST_F(KernelTest, DimensionExportSwapsRecordsAndRecordsPairs) {
  KindRoutines r;
  r.bemaExp = [](int32_t& rec, int32_t& newRecord) { newRecord = rec + 100; };
  RegisterKindRoutines(ElementKind::MK, r);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 11, 1, 6);
  int32_t a = 0, b = 0;
  BEMAEXPELE(obj, 2, 11, 6, a, b);
  int32_t arr[2], n = 0;
  LIS2ARR(arr, 2, a, n);
  EXPECT_EQ(std::vector<int32_t>(arr, arr + 2), (std::vector<int32_t>{6, obj}));
  LIS2ARR(arr, 2, b, n);
  EXPECT_EQ(std::vector<int32_t>(arr, arr + 2), (std::vector<int32_t>{106, obj}));
  int32_t c, t, act, rec;
  GETOBJ(obj, c, t, act, rec);
  EXPECT_EQ(rec, 106);
  EXPECT_EQ(services.drawn, (std::vector<std::pair<int32_t, int32_t>>{{obj, 0}, {obj, 1}}));
}

int32_t g_arcType = 0;
TEST_F(KernelTest, ChangingTheTypeCodeTellsOnlyArcRecords) {
  g_arcType = 0;
  KindRoutines r;
  r.putAtt = [](int32_t&, int32_t& code, int32_t& value) {
    if (code == 0) g_arcType = value;
  };
  r.getAtt = [](int32_t&, int32_t&) { return 0; };
  RegisterKindRoutines(ElementKind::Arc, r);
  RegisterKindRoutines(ElementKind::Line, r);
  RegisterKindRoutines(ElementKind::Voll, r);
  int32_t arc = 0, line = 0, body = 0;
  NEWOBJ(arc, 1, 3, 1, 1);
  NEWOBJ(line, 1, 1, 1, 2);
  NEWOBJ(body, 2, 1, 1, 3);
  PUTATT(arc, 0, 4);
  EXPECT_EQ(GETTYP(arc), 4);
  EXPECT_EQ(g_arcType, 4);
  g_arcType = 0;
  PUTATT(line, 0, 10);
  PUTATT(body, 0, 2);
  EXPECT_EQ(GETTYP(line), 10);
  EXPECT_EQ(GETTYP(body), 2);
  EXPECT_EQ(g_arcType, 0);
  EXPECT_EQ(GETATT(body, 18), body);
  // Reversing an arc turns it the other way round.
  REVFIG(arc);
  EXPECT_EQ(GETTYP(arc), 3);
}

TEST_F(KernelTest, TypeFilterModes) {
  SETTYPMOD(20);
  EXPECT_EQ(CALLG.typeEnable[23], -1);
  SETTYPMOD(20);
  EXPECT_EQ(CALLG.typeEnable[23], 1);
  for (int t = 1; t <= 100; ++t)
    if (t != 23) {
      EXPECT_EQ(CALLG.typeEnable[t], 1);
    }
  SETTYPMOD(44);  // parameters 629 to 631 not 2
  for (int t = 1; t <= 100; ++t) EXPECT_EQ(CALLG.typeEnable[t], -1) << t;
  services.intParams = {{629, 2}, {631, 2}};
  SETTYPMOD(45);
  for (int t = 1; t <= 100; ++t) {
    const bool on = t == 1 || t == 2 || t == 3 || t == 61 || t == 6 || t == 19 || t == 20 || t == 22 || t == 23;
    EXPECT_EQ(CALLG.typeEnable[t], on ? 1 : -1) << t;
  }
  for (int mode : {60, -1, 58}) {
    SETTYPMOD(mode);
    for (int t = 1; t <= 100; ++t) EXPECT_EQ(CALLG.typeEnable[t], -1);
  }
  SETTYPMOD(37);
  EXPECT_EQ(CALLG.typeEnable[11], -1);
  EXPECT_EQ(CALLG.typeEnable[16], 1);
  EXPECT_EQ(SETTYPFLT(16), -1);
  EXPECT_EQ(SETTYPFLT(0), 1);
  EXPECT_EQ(CALLG.typeEnable[11], 1);
  SETTYPGRP(5);
  EXPECT_EQ(CALLG.typeEnable[20], 1);
  EXPECT_EQ(CALLG.typeEnable[19], -1);
}

}  // namespace

namespace {

TEST_F(KernelTest, FileErrorsOfKindRoutinesStayInsideTheDispatcher) {
  KindRoutines r;
  r.les = [](int32_t&, int32_t& obj) {
    obj = 5;
    throw std::runtime_error("short read");
  };
  r.sich = [](int32_t&, int32_t&, int32_t&) -> int32_t { throw std::runtime_error("disk full"); };
  RegisterKindRoutines(ElementKind::Wand, r);
  int32_t obj = 0, err = 0;
  EXPECT_EQ(LESELE(61, obj, err), -1);
  EXPECT_EQ(err, 92);
  EXPECT_EQ(SICHELE(1, 2, 61, 3), -1);
}

}  // namespace
