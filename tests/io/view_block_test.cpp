#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "io/DrawingTestEnv.h"
#include "kernel/kernel_state.h"
#include "kernel/view_block.h"
#include "kernel/view_store.h"
#include "model/LayerSectionBytes.h"

namespace {

// View records built by hand as the drawing-file layout gives them.
struct Rec {
  explicit Rec(int32_t kind, const char* name = "", int32_t projection = 0, int32_t slot = 0, double mark = 0,
               double eyeZ = 3, double refHeight = 0, double window1 = 50, std::u16string background = {})
      : kind(kind), name(name), projection(projection), slot(slot), mark(mark), eyeZ(eyeZ), refHeight(refHeight),
        window1(window1), background(std::move(background)) {}
  int32_t kind;
  const char* name;  // files before version 2000
  int32_t projection;
  int32_t slot;
  double mark;  // the matrices hold mark, mark + 1, ...
  double eyeZ;
  double refHeight;
  double window1;  // xmax of window 1
  std::u16string background;
  double window0 = 100;  // xmax of window 0
};

void Put(Bytes& b, int version, const Rec& r) {
  if (version >= 2000) {
    b.I32(r.kind);
  } else {
    std::string name(r.name);
    name.resize(12, ' ');
    b.Chars(name);
  }
  b.I32(r.projection).I32(r.slot);
  for (int i = 0; i < 32; ++i) b.F64(r.kind == 0 ? (i % 16 % 5 == 0 ? 1 : 0) : r.mark + i);
  b.F64(1).F64(2).F64(r.eyeZ).F64(r.refHeight);
  b.F64(-4).F64(4).I32(0);
  const double w[10][4] = {{0, 0, r.window0, 100}, {10, 10, r.window1, 50}};
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 4; ++k) b.F64(i < 2 ? w[i][k] : (k < 2 ? 0 : -1));
  b.I32(2);
  if (version >= 2203) b.I32(0);
  if (version >= 1800) {
    b.I32(7).I32(r.background.empty() ? 1 : 3).I32(static_cast<int32_t>(r.background.size()));
    if (!r.background.empty()) b.Units(r.background).I32(0).F64(1).F64(2).F64(3).F64(4);
  }
}

std::string Block(int version, int32_t current, std::initializer_list<Rec> records, int32_t end = 0) {
  Bytes b;
  b.I32(static_cast<int32_t>(records.size())).I32(current);
  for (const Rec& r : records) Put(b, version, r);
  b.I32(end).I32(4711);
  return b.Data();
}

class ViewBlock : public DrawingFileTest {
 protected:
  // Reads the block (after its tag) of the version; the error, and whether
  // the reader stopped right before the sentinel.
  int32_t Read(const std::string& bytes, int version, int32_t mode, bool* atEnd = nullptr) {
    TempFile file("view_block");
    file.Put(bytes);
    auto f = Open3d(file, "rb", version);
    const int32_t handle = CadFileAttach(f.get());
    int32_t error = -1;
    LESANSBL(handle, mode, error);
    if (atEnd) *atEnd = error == 0 && f->ReadInt() == 4711;
    CadFileDetach(handle);
    return error;
  }
  int32_t Skip(const std::string& bytes, int version, bool* atEnd) {
    TempFile file("view_block_skip");
    file.Put(bytes);
    auto f = Open3d(file, "rb", version);
    const int32_t handle = CadFileAttach(f.get());
    int32_t error = -1;
    UEBANSBL(handle, error);
    *atEnd = error == 0 && f->ReadInt() == 4711;
    CadFileDetach(handle);
    return error;
  }
  std::string Write() {
    TempFile file("view_block_out");
    {
      auto f = Open3d(file, "wb", kDrawingFileVersion);
      const int32_t handle = CadFileAttach(f.get());
      int32_t error = -1;
      SICHANSBL(handle, error);
      EXPECT_EQ(error, 0);
      f->WriteInt(4711);
      CadFileDetach(handle);
    }
    return file.Get();
  }
  static int32_t KindOfSlot(int32_t slot) {
    int32_t kind = -1;
    std::memcpy(&kind, ViewStoreRecord(slot).data(), 4);
    return kind;
  }
};

TEST_F(ViewBlock, CurrentBlockRoundTripsByteForByteAndKeepsTheState) {
  // Top view, front, and a perspective whose eye height stands in the
  // reference height's place; the front view is current.
  const std::string in =
      Block(kDrawingFileVersion, 1,
            {Rec{0, "", 0, 0, 0, 3, 0, 50, u"himmel.jpg"}, Rec{4, "", 2, 1, 10, 3, 0, 60, u""},
             Rec{5, "", 1, 2, 20, 1.7, 1.7, 70, u""}});
  bool atEnd = false;
  ASSERT_EQ(Read(in, kDrawingFileVersion, 0, &atEnd), 0);
  EXPECT_TRUE(atEnd);
  const KernelView& v = CALLG.view;
  EXPECT_EQ(v.kind, 4);
  EXPECT_EQ(v.projection, 2);
  EXPECT_EQ(v.windows[1][2], 60);
  EXPECT_EQ(v.worldToView[3], 13);
  EXPECT_EQ(ViewStoreCount(), 3);
  EXPECT_EQ(v.perspectiveEyeHeight, 1.7);

  const std::string out = Write();
  EXPECT_TRUE(out == std::string("\x02\0\0\0", 4) + in) << "the block is written as it was read";
  EXPECT_EQ(v.kind, 4) << "writing leaves the current view";
  EXPECT_EQ(v.windows[1][2], 60);

  // The perspective's record as it is read: reference height 0, central.
  int32_t error = 0;
  LESANSDAT(2, error);
  EXPECT_EQ(v.kind, 5);
  EXPECT_EQ(v.storedPlane, 0);
  EXPECT_EQ(v.storedProjection, 1);
}

TEST_F(ViewBlock, OlderAndOddRecordsFollowTheirRules) {
  // Version 1999: the kinds by name; "P-P" is the perspective. A back view
  // with a central projection reads as parallel; a top view's matrices are
  // the identity whatever was stored; a second record of a kind replaces
  // the first.
  Rec top{0, "DRAUF", 0, 0, 5};
  Rec pp{5, "P-P", 0, 1, 30, 2.5, 9};
  Rec back{3, "HINTEN", 1, 2, 40, 3, 0, 60};
  Rec back2{3, "HINTEN", 0, 3, 50, 3, 0, 80};
  std::string in = Block(1999, 0, {top, pp, back, back2});
  // The top view's matrices disturbed on purpose.
  std::memcpy(in.data() + 8 + 12 + 8, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  bool atEnd = false;
  ASSERT_EQ(Read(in, 1999, 0, &atEnd), 0);
  EXPECT_TRUE(atEnd);
  ASSERT_EQ(ViewStoreCount(), 3);
  EXPECT_EQ(KindOfSlot(1), 5);
  int32_t error = 0;
  LESANSDAT(1, error);
  EXPECT_EQ(CALLG.view.perspectiveEyeHeight, 2.5) << "before 2000 the eye's z";
  EXPECT_EQ(CALLG.view.storedProjection, 1);
  LESANSDAT(2, error);
  EXPECT_EQ(CALLG.view.kind, 3);
  EXPECT_EQ(CALLG.view.storedProjection, 0);
  EXPECT_EQ(CALLG.view.windows[1][2], 80) << "the later record of the kind wins";
  LESANSDAT(0, error);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CALLG.view.worldToView[i], i % 5 == 0 ? 1 : 0) << i;

  // Inserting: window 0 only, the top view's slot current.
  ASSERT_EQ(Read(Block(kDrawingFileVersion, 1, {Rec{0}, Rec{4, "", 0, 1, 10}}), kDrawingFileVersion, 1), 0);
  EXPECT_EQ(GetViewStoreState().recordNumber, 0);
  EXPECT_EQ(CALLG.view.windowNumber, 1);
  EXPECT_EQ(CALLG.view.windows[1][2], -1);  // (x0, x0, x0 - 1, x0) with x0 = 0
  EXPECT_EQ(CALLG.view.windows[0][2], 100);

  // Up to version 1230 window 0 of later records comes from the first.
  Rec first{0, "DRAUF"};
  Rec front{4, "VORNE", 0, 1, 10};
  front.window0 = 300;
  std::string old = Block(1230, 0, {first, front});
  ASSERT_EQ(Read(old, 1230, 0), 0);
  LESANSDAT(1, error);
  EXPECT_EQ(CALLG.view.windows[0][2], 100);
  EXPECT_EQ(CALLG.view.windows[1][2], 50);
}

TEST_F(ViewBlock, DamagedBlocksAreRefused) {
  const Rec front{4, "", 0, 0, 10};
  struct Case {
    const char* what;
    std::string bytes;
    bool skipFails;
  };
  const std::string good = Block(kDrawingFileVersion, 0, {front});
  std::string badKind = good;
  const int32_t kind = 42;
  std::memcpy(badKind.data() + 8, &kind, 4);
  const Case cases[] = {
      {"no end mark", Block(kDrawingFileVersion, 0, {front}, 5), true},
      {"cut short", good.substr(0, 300), true},
      {"current view past the records", Block(kDrawingFileVersion, 3, {front}), false},
      {"count beyond the file", Bytes().I32(1000000).I32(0).Data(), true},
      {"unknown kind", badKind, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes, kDrawingFileVersion, 0), 92);
    bool atEnd = false;
    if (c.skipFails) {
      EXPECT_NE(Skip(c.bytes, kDrawingFileVersion, &atEnd), 0);
    }
  }
  bool atEnd = false;
  EXPECT_EQ(Skip(good, kDrawingFileVersion, &atEnd), 0);
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(Skip(Block(1999, 0, {Rec{5, "P-P"}}), 1999, &atEnd), 0);
  EXPECT_TRUE(atEnd);
}

}  // namespace
