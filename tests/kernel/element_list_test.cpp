#include "KernelTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <vector>

namespace {

using V = std::vector<int32_t>;

// Marks live in the sign of the record handle, so every object gets one.
int32_t NewObj(int32_t cls = 2, int32_t type = 1, int32_t act = 1, int32_t rec = 1) {
  int32_t obj = 0;
  NEWOBJ(obj, cls, type, act, rec);
  return obj;
}

void ExpectTails() {
  EXPECT_EQ(CALLG.lists.elementTail, LASTCELL(CALLG.lists.elementList));
  EXPECT_EQ(CALLG.lists.blockTail, CALLG.lists.recording == 1 ? LASTCELL(CALLG.lists.blockList) : 0);
}

TEST_F(KernelTest, EntriesKeepSignedBytes) {
  const int32_t obj = NewObj(6, 63, -3, 77);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  EXPECT_EQ(cls, 6);
  EXPECT_EQ(type, 63);
  EXPECT_EQ(act, -3);
  EXPECT_EQ(rec, 77);
  EXPECT_EQ(GETTYP(obj), 63);
  EXPECT_EQ(OBJAKTIV(obj), 0);
  PUTOBJ(obj, 2, 61, 1, 5);
  EXPECT_EQ(OBJAKTIV(obj), 1);
  int32_t data = 0, word = 0;
  IDXGET(obj, data, word);
  EXPECT_EQ(word, 2 | (61 << 8) | (1 << 16));
}

TEST_F(KernelTest, AppendingKeepsHeadAndTail) {
  ADDOBJ(0);
  ADDOBJ(-4);
  EXPECT_EQ(GETOBJLIS(), 0);
  const int32_t a = NewObj(), b = NewObj(), c = NewObj();
  ADDOBJ(a);
  EXPECT_EQ(CALLG.lists.elementTail, GETOBJLIS());
  ADDOBJ(b);
  BLOCKANF();
  ADDOBJ(c);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, b, c}));
  EXPECT_EQ(ListValues(GETBLOCKLIS()), (V{c}));
  ExpectTails();
  // Removing the last object moves the tail; the only block member empties the block.
  OBJLISLOES(c);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, b}));
  EXPECT_EQ(GETBLOCKLIS(), 0);
  ExpectTails();
  OBJLISLOES(a);
  OBJLISLOES(b);
  EXPECT_EQ(GETOBJLIS(), 0);
  EXPECT_EQ(CALLG.lists.elementTail, 0);
  ADDOBJ(a);
  EXPECT_EQ(ListValues(BLOCKENDE()), (V{a}));
  EXPECT_EQ(CALLG.lists.recording, 0);
}

TEST_F(KernelTest, BlockTailFollowsWhenItsLastObjectGoes) {
  const int32_t a = NewObj(), b = NewObj(), c = NewObj();
  BLOCKANF();
  ADDOBJ(a);
  ADDOBJ(b);
  int32_t two = LISPUSH(0, c);
  OBJLISEINF(a, two);  // element list a, c, b; block list a, b
  OBJLISLOES(b);       // last of the block, not of the element list
  ADDOBJ(b);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, c, b}));
  EXPECT_EQ(ListValues(GETBLOCKLIS()), (V{a, b}));
  ExpectTails();
}

TEST_F(KernelTest, InsertingBehindAnObjectCopiesTheList) {
  const int32_t a = NewObj(), b = NewObj(), x = NewObj(), y = NewObj(), z = NewObj();
  ADDOBJ(a);
  ADDOBJ(b);
  int32_t given = LISPUSH(LISPUSH(0, y), x);
  OBJLISEINF(a, given);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, x, y, b}));
  EXPECT_EQ(ListValues(given), (V{x, y}));
  OBJLISEINF(z, given);  // not listed: nothing inserted
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, x, y, b}));
  OBJLISEINF(b, given);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a, x, y, b, x, y}));
  ExpectTails();
}

TEST_F(KernelTest, RemovingASelectionUsesMarksAndLeavesNone) {
  V objs;
  for (int i = 0; i < 6; ++i) {
    objs.push_back(NewObj());
    ADDOBJ(objs.back());
  }
  int32_t sel = LISPUSH(LISPUSH(LISPUSH(0, objs[5]), objs[2]), objs[0]);
  OBJLISLOESLIS(sel);
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{objs[1], objs[3], objs[4]}));
  for (int32_t o : objs) EXPECT_EQ(IDXISMARK(o), -1);
  EXPECT_TRUE(services.messages.empty());
  ExpectTails();
}

TEST_F(KernelTest, RemovingASelectionWithAMarkedObjectWarnsAndStillRemoves) {
  V objs;
  for (int i = 0; i < 4; ++i) {
    objs.push_back(NewObj());
    ADDOBJ(objs.back());
  }
  IDXMARK(objs[1]);
  int32_t sel = LISPUSH(LISPUSH(0, objs[3]), objs[2]);
  OBJLISLOESLIS(sel);
  EXPECT_EQ(services.messages, (V{332}));
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{objs[0], objs[1]}));
  EXPECT_EQ(IDXISMARK(objs[1]), 1);
  EXPECT_EQ(IDXISMARK(objs[2]), -1);
  ExpectTails();
}

// Records the activity steps of the element routines.
std::vector<int32_t> g_steps;
void EinAus(int32_t&, int32_t& step) { g_steps.push_back(step); }

TEST_F(KernelTest, HidingCountsDepthAndSwitchesOncePerTransition) {
  g_steps.clear();
  KindRoutines r;
  r.einAus = EinAus;
  RegisterKindRoutines(ElementKind::Voll, r);
  const int32_t obj = NewObj();
  auto act = [&] {
    int32_t c, t, a, rec;
    GETOBJ(obj, c, t, a, rec);
    return a;
  };
  AUSOBJ(obj);
  AUSOBJ(obj);
  EXPECT_EQ(act(), -2);
  EINOBJ(obj);
  EXPECT_EQ(act(), -1);
  EINOBJ(obj);
  EXPECT_EQ(act(), 1);
  EXPECT_EQ(g_steps, (V{-1, 1}));
  EINOBJ(obj);  // already present: no second switch
  EXPECT_EQ(g_steps, (V{-1, 1}));
  PUTOBJ(obj, 2, 1, 0, 0);
  AUSOBJ(obj);
  EXPECT_EQ(g_steps, (V{-1, 1, -1}));
}

int32_t g_dupBase = 500;
void Dup(int32_t& rec) { rec += g_dupBase; }

TEST_F(KernelTest, DuplicateCopiesTheRecordAndTheActivity) {
  KindRoutines r;
  r.dupRec = Dup;
  RegisterKindRoutines(ElementKind::Voll, r);
  const int32_t obj = NewObj(2, 1, -1, 3);
  int32_t copy = 0;
  DUPOBJ(obj, copy);
  int32_t c, t, a, rec;
  GETOBJ(copy, c, t, a, rec);
  EXPECT_EQ(rec, 503);
  EXPECT_EQ(a, -1);
  const int32_t poly = NewObj(2, 5, 1, 9);
  DUPOBJ(poly, copy);
  GETOBJ(copy, c, t, a, rec);
  EXPECT_EQ(rec, 9);  // no duplicate operation: the record is shared
  EXPECT_EQ(GETOBJLIS(), 0);
}

// Attribute records: record handle -> (code -> value).
std::map<std::pair<int32_t, int32_t>, int32_t> g_att;
int32_t GetAtt(int32_t& rec, int32_t& code) {
  auto it = g_att.find({rec, code});
  return it == g_att.end() ? -1 : it->second;
}
void PutAtt(int32_t& rec, int32_t& code, int32_t& value) { g_att[{rec, code}] = value; }

TEST_F(KernelTest, ExchangeRepointsDependentsAndSwapsRecords) {
  g_att.clear();
  KindRoutines r;
  r.getAtt = GetAtt;
  r.putAtt = PutAtt;
  RegisterKindRoutines(ElementKind::Voll, r);
  RegisterKindRoutines(ElementKind::Leer, r);
  const int32_t a = NewObj(2, 1, 1, 1), b = NewObj(2, 1, 1, 2);
  const int32_t da = NewObj(2, 4, 1, 11), db = NewObj(2, 4, 1, 12);
  SETSUBLIS(a, LISPUSH(0, da));
  SETSUBLIS(b, LISPUSH(0, db));
  EXPECT_EQ(GETATT(da, 8), a);
  TAUSCHOBJ(a, b);
  int32_t c, t, act, rec;
  GETOBJ(a, c, t, act, rec);
  EXPECT_EQ(rec, 2);
  EXPECT_EQ(GETATT(da, 8), b);
  EXPECT_EQ(GETATT(db, 8), a);
  // The dependent lists travel with the records.
  EXPECT_EQ(ListValues(GETATT(a, 6)), (V{db}));
  REMSUBOBJ(a, 12);
  EXPECT_EQ(GETATT(a, 6), 0);
}

TEST_F(KernelTest, FaceListsOfAnElementAndTheirLastIndex) {
  g_att.clear();
  KindRoutines r;
  r.getAtt = GetAtt;
  RegisterKindRoutines(ElementKind::Voll, r);
  const int32_t obj = NewObj(2, 1, 1, 4);
  g_att[{4, 12}] = 55;
  g_att[{4, 11}] = 66;
  int32_t lists[3] = {9, 9, 9};
  int32_t last = -1;
  GETFLLIS(obj, lists, 0, last);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(lists[0], 9);
  GETFLLIS(obj, lists, 3, last);
  EXPECT_EQ(V(lists, lists + 3), (V{55, 0, 0}));
  EXPECT_EQ(last, 1);
  GETFGLISA(obj, lists, 2);
  EXPECT_EQ(lists[0], 66);
}

int32_t g_written = 0;
int32_t Write(int32_t&, int32_t&, int32_t&) {
  ++g_written;
  return 0;
}

TEST_F(KernelTest, WritingAHiddenObjectWritesNothing) {
  g_written = 0;
  KindRoutines r;
  r.sich = Write;
  RegisterKindRoutines(ElementKind::Voll, r);
  EXPECT_EQ(SICHOBJ(NewObj(2, 1, -1)), 0);
  EXPECT_EQ(g_written, 0);
  EXPECT_EQ(SICHOBJ(NewObj(2, 1, 1)), 0);
  EXPECT_EQ(g_written, 1);
  EXPECT_EQ(SICHOBJ(NewObj(5, 1, 1)), -1);  // areas are written by their owners
}

}  // namespace

namespace {

TEST_F(KernelTest, SelectionWithAnObjectWithoutRecordIsStillRemoved) {
  const int32_t a = NewObj(), b = NewObj(2, 1, 1, 0), c = NewObj();
  ADDOBJ(a);
  ADDOBJ(b);
  ADDOBJ(c);
  OBJLISLOESLIS(LISPUSH(LISPUSH(0, c), b));
  EXPECT_EQ(ListValues(GETOBJLIS()), (V{a}));
  EXPECT_EQ(IDXISMARK(c), -1);
  ExpectTails();
}

}  // namespace

#include "kernel/debug_file.h"

#include <fstream>
#include <iterator>

namespace {

TEST_F(KernelTest, FigureListDumpNamesEveryFigure) {
  const std::string path = (storetest::SwapFolder() / "w10.aus").string();
  ASSERT_TRUE(W10Open(path));
  const int32_t a = NewObj(1, 1, 1, 5), b = NewObj(1, 3, 1, 6);
  W10FGLIS(LISPUSH(LISPUSH(0, b), a));
  W10Close(false);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("W10FGLIS:"), std::string::npos);
  EXPECT_NE(text.find("OBJEKT:  " + std::to_string(a) + " 1 1 1 5"), std::string::npos);
  EXPECT_NE(text.find("OBJEKT:  " + std::to_string(b) + " 1 3 1 6"), std::string::npos);
  std::remove(path.c_str());
}


// The kept places order the list's objects as the list does, and only them,
// after every kind of change to the list.
void ExpectPlacesFollowTheList(const V& all) {
  const std::vector<int64_t>* rank = ElementListRanks();
  ASSERT_NE(rank, nullptr);
  auto place = [&](int32_t o) { return static_cast<size_t>(o) < rank->size() ? (*rank)[static_cast<size_t>(o)] : 0; };
  const V list = ListValues(GETOBJLIS());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_GT(place(list[i]), 0) << list[i];
    if (i > 0) {
      EXPECT_LT(place(list[i - 1]), place(list[i])) << i;
    }
  }
  for (int32_t o : all) {
    if (std::find(list.begin(), list.end(), o) == list.end()) {
      EXPECT_EQ(place(o), 0) << o;
    }
  }
}

TEST_F(KernelTest, KeptPlacesFollowEveryChangeOfTheElementList) {
  V all;
  for (int i = 0; i < 8; ++i) all.push_back(NewObj());
  for (int i = 0; i < 5; ++i) ADDOBJ(all[static_cast<size_t>(i)]);
  ExpectPlacesFollowTheList(all);
  ADDOBJ(all[5]);  // appended while kept
  OBJLISLOES(all[1]);  // removed from the middle
  ExpectPlacesFollowTheList(all);
  OBJLISEINF(all[0], LISPUSH(0, all[6]));  // inserted behind the first
  ExpectPlacesFollowTheList(all);
  OBJLISLOESLIS(LISPUSH(LISPUSH(0, all[2]), all[4]));
  ExpectPlacesFollowTheList(all);
  ADDOBJ(all[7]);
  ExpectPlacesFollowTheList(all);
  SETOBJLIS(LISPUSH(LISPUSH(0, all[1]), all[3]));  // another list: 3, 1
  ExpectPlacesFollowTheList(all);
  // An object twice in the list has no single place.
  ADDOBJ(all[3]);
  EXPECT_EQ(ElementListRanks(), nullptr);
  OBJLISLOES(all[3]);
  ExpectPlacesFollowTheList(all);
  // A reset of the kernel state leaves no place of the old list behind.
  ResetKernelState();
  ADDOBJ(all[0]);
  ExpectPlacesFollowTheList(all);
}

// Adding a run of objects at once ends as adding them one after another:
// onto an empty list, behind a kept tail, behind a tail dropped, while a
// block is recorded, with values that are no objects, and an empty run.
TEST_F(KernelTest, AddingARunIsAddingEachInTurn) {
  struct Case {
    const char* name;
    int before;  // objects added singly first
    bool dropTail, recording;
    std::vector<int> run;  // indexes into the objects; -1 a 0 value
  };
  const std::vector<Case> cases = {
      {"empty", 0, false, false, {0, 1, 2}},      {"kept tail", 2, false, false, {2, 3, 4}},
      {"tail dropped", 2, true, false, {2, 3}},   {"recording", 1, false, true, {1, 2, 3}},
      {"zero values", 1, false, false, {1, -1, 2}}, {"no objects", 2, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<V> lists[2];
    for (bool atOnce : {false, true}) {
      ResetKernelState();
      V all;
      for (int i = 0; i < 6; ++i) all.push_back(NewObj());
      for (int i = 0; i < c.before; ++i) ADDOBJ(all[static_cast<size_t>(i)]);
      ASSERT_NE(ElementListRanks(), nullptr);
      if (c.dropTail) CALLG.lists.elementTail = 0;
      if (c.recording) BLOCKANF();
      V run;
      for (int i : c.run) run.push_back(i < 0 ? 0 : all[static_cast<size_t>(i)]);
      if (atOnce) {
        AddObjects(run);
      } else {
        for (int32_t obj : run) ADDOBJ(obj);
      }
      ExpectTails();
      ExpectPlacesFollowTheList(all);
      V expected(all.begin(), all.begin() + c.before);
      for (int32_t obj : run)
        if (obj > 0) expected.push_back(obj);
      EXPECT_EQ(ListValues(GETOBJLIS()), expected);
      // The places in the run of this turn's objects.
      const auto indexes = [&all](const V& values) {
        V v;
        for (int32_t o : values) v.push_back(static_cast<int32_t>(std::find(all.begin(), all.end(), o) - all.begin()));
        return v;
      };
      lists[atOnce] = {indexes(ListValues(GETOBJLIS())), indexes(ListValues(GETBLOCKLIS()))};
      if (c.recording) BLOCKENDE();
    }
    EXPECT_EQ(lists[0], lists[1]);
  }
}

}  // namespace
