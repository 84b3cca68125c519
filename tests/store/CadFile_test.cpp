#include "store/CadFile.h"

#include "StreamFiles.h"
#include "app/MessageRecorder.h"
#include "app/TextConv.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>

namespace {

class CadFileTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The drawing loader's start: a new stamp, the number check off.
    PktMemNewStamp(0);
    PktMemSetCheck(0);
  }
  StreamFiles files{"cadfile_test"};
  MessageRecorder rec;
};

void PutPoint(std::vector<uint8_t>& v, double x, double y, int32_t n) {
  PutU64(v, std::bit_cast<uint64_t>(x));
  PutU64(v, std::bit_cast<uint64_t>(y));
  PutI32(v, n);
}

struct Xyz {
  double x, y, z;
};

Xyz Coords(int32_t p) {
  Xyz c{};
  PktMemGet(p, c.x, c.y, c.z);
  return c;
}

TEST_F(CadFileTest, FixedTextEncodingFollowsTypeAndVersion) {
  // "Gä" + 3 padding NULs, in each encoding; a trailing int32 checks the position.
  struct Case {
    int type, version;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {1, 1699, {'G', 0x84, 0, 0, 0}},                 // OEM
      {1, 1950, {'G', 0xE4, 0, 0, 0}},                 // ANSI
      {1, 2000, {'G', 0, 0xE4, 0, 0, 0, 0, 0, 0, 0}},  // UTF-16
      {0, 16, {'G', 0x84, 0, 0, 0}},
      {2, 17, {'G', 0xE4, 0, 0, 0}},
      {0, 19, {'G', 0xE4, 0, 0, 0}},
      {0, 20, {'G', 0, 0xE4, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = c.bytes;
    PutI32(v, 99);
    CadFile f(files.Write("fix.bin", v), "rb");
    EXPECT_EQ(f.SetFormat(c.type, c.version), c.type);
    std::u16string text;
    EXPECT_EQ(f.ReadFixString(text, 5), 2) << c.version;
    EXPECT_EQ(text, u"Gä") << c.version;
    EXPECT_EQ(f.ReadInt(), 99) << c.version;
  }
}

TEST_F(CadFileTest, ThresholdsOfTheFormatGenerations) {
  CadFile f(files.Write("t.bin", {}), "rb");
  EXPECT_EQ(f.OemUpTo(), 0);  // before SetFormat every text is OEM
  f.SetFormat(1, 2100);
  EXPECT_EQ(f.OemUpTo(), 1699);
  EXPECT_EQ(f.Utf16Above(), 1999);
  EXPECT_EQ(f.ThirdThreshold(), 2159);
  f.SetFormat(7, 3);  // unknown type: thresholds stay
  EXPECT_EQ(f.Utf16Above(), 1999);
  EXPECT_EQ(f.Version(), 3);
  f.SetFormat(2, 20);
  EXPECT_EQ(f.OemUpTo(), 16);
  EXPECT_EQ(f.Utf16Above(), 19);
  EXPECT_EQ(f.ThirdThreshold(), 20);
}

TEST_F(CadFileTest, FixedTextsLongerThanTheBufferAreCutAndConsumed) {
  for (int version : {1950, 2000}) {
    std::vector<uint8_t> v;
    for (int i = 0; i < 10; ++i) {
      v.push_back(static_cast<uint8_t>('a' + i));
      if (version == 2000) v.push_back(0);
    }
    PutI32(v, 7);
    CadFile f(files.Write("cut.bin", v), "rb");
    f.SetFormat(1, version);
    char16_t buf[4];
    EXPECT_EQ(f.ReadFixStringW(buf, 4, 10), 0);
    EXPECT_EQ(std::u16string(buf), u"abc") << version;
    EXPECT_EQ(f.ReadInt(), 7) << version;
    f.Rewind();
    f.SkipFixString(10);
    EXPECT_EQ(f.ReadInt(), 7) << version;
    f.Rewind();
    std::u16string empty = u"x";
    EXPECT_EQ(f.ReadFixString(empty, 0), 0);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(f.Offset(), 0);
  }
}

TEST_F(CadFileTest, FixedTextLongerThanTheBytesLeftIsADamagedFile) {
  CadFile f(files.Write("short.bin", {'a', 'b'}), "rb");
  f.SetFormat(1, 2000);
  std::u16string text;
  try {
    f.ReadFixString(text, 1 << 30);
    FAIL();
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, BinFile::kDamaged);
  }
}

TEST_F(CadFileTest, ConvertedFixedTextUsesTheTextCodePage) {
  std::vector<uint8_t> v = {0xDD, 0x84};
  CadFile f(files.Write("conv.bin", v), "rb");
  char16_t buf[8];
  SetTextCodePage(1250);
  f.SetFormat(1, 1950);  // ANSI: 0xDD is turned into U+00F8 under 1250, 0x84 a low quote
  f.ReadFixStringConv(buf, 8, 2);
  EXPECT_EQ(std::u16string(buf), u"\u00F8\u201E");
  f.Rewind();
  f.SetFormat(1, 1600);  // OEM: 0xDD is a broken bar in 850, 0x84 is ä
  f.ReadFixStringConv(buf, 8, 2);
  EXPECT_EQ(std::u16string(buf), u"\u00A6ä");
  SetTextCodePage(0);
}

TEST_F(CadFileTest, OptionalShortsAndNumbersByLevel) {
  const auto path = files.Path("opt.bin");
  {
    CadFile f(path, "wb");
    f.WriteShortOpt(-1);
    f.WriteShortOpt(5);
    f.WriteInt(3);
    f.WriteDouble(2.5);
  }
  EXPECT_EQ(StreamFiles::Bytes(path).size(), 2u + 2 + 4 + 8);
  CadFile f(path, "rb");
  EXPECT_EQ(f.ReadShortOpt(), -1);
  EXPECT_EQ(f.ReadShortOpt(), 5);
  EXPECT_EQ(f.ReadNumber(1), 3.0);
  EXPECT_EQ(f.ReadNumber(2), 2.5);
}

TEST_F(CadFileTest, KnownPointNumbersReferBackToTheFirstPoint) {
  std::vector<uint8_t> v;
  PutPoint(v, 1, 1, 1);
  PutPoint(v, 2, 2, 2);
  PutPoint(v, 9, 9, 2);
  PutPoint(v, 3, 3, 3);
  CadFile f(files.Write("pts.bin", v), "rb");
  f.ResetPunktNr();
  const int32_t p1 = f.ReadPunkt(1);
  const int32_t p2 = f.ReadPunkt(1);
  EXPECT_EQ(f.ReadPunkt(1), p2);
  const int32_t p3 = f.ReadPunkt(1);
  EXPECT_EQ(PktMemCount(), 3);
  EXPECT_NE(p1, p3);
  EXPECT_EQ(PKTGETREF(p2), 2);
  EXPECT_EQ(Coords(p2).x, 2.0);  // the repeated record's coordinates are not used
  EXPECT_EQ(f.HighestPointNumber(), 3);
}

TEST_F(CadFileTest, UnmappedNumberMakesANewPointEachTime) {
  std::vector<uint8_t> v;
  PutPoint(v, 1, 1, 1);
  PutPoint(v, 1, 1, 1);
  CadFile f(files.Write("nomap.bin", v), "rb");
  const int32_t a = f.ReadPunkt(0);
  const int32_t b = f.ReadPunkt(0);
  EXPECT_NE(a, b);
  EXPECT_EQ(PKTGETREF(a), 1);
  EXPECT_EQ(PKTGETREF(b), 1);
}

TEST_F(CadFileTest, PointNumberBeyondTheNextOneIsRefused) {
  for (int32_t bad : {5, 0, -1, INT32_MAX}) {
    rec.boxes.clear();
    std::vector<uint8_t> v;
    PutPoint(v, 1, 1, 1);
    PutPoint(v, 2, 2, 2);
    PutPoint(v, 3, 3, 3);
    PutPoint(v, 4, 4, bad);
    CadFile f(files.Write("bad.bin", v), "rb");
    for (int i = 0; i < 3; ++i) f.ReadPunkt(1);
    try {
      f.ReadPunkt(1);
      FAIL() << bad;
    } catch (const BinFile::Error& e) {
      EXPECT_EQ(e.code, -10092);
      EXPECT_EQ(e.value, 1);
      EXPECT_EQ(e.offset, 80);  // behind the record
    }
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(rec.boxes[0].text.find("Falscher Punktindex: " + std::to_string(bad)), std::string::npos);
  }
}

TEST_F(CadFileTest, PointNumberOutsideTheStoreIsRefusedWhileCheckIsOn) {
  PktMemSetCheck(1);
  std::vector<uint8_t> v;
  PutPoint(v, 1, 1, 1);
  CadFile f(files.Write("check.bin", v), "rb");
  double x, y, z;
  // Number 1 is the next one, but the store holds no point 1 to tag.
  EXPECT_THROW(f.ReadPunktXYZ(x, y, z), BinFile::Error);
}

TEST_F(CadFileTest, PointsThatAreNoNumbersAreDamage) {
  const double nan = std::nan("");
  const struct {
    double x, y;
  } bad[] = {{nan, 0}, {0, nan}, {HUGE_VAL, 0}, {0, -HUGE_VAL}};
  for (const auto& b : bad)
    for (int read = 0; read < 3; ++read) {
      std::vector<uint8_t> v;
      PutPoint(v, b.x, b.y, 1);
      CadFile f(files.Write("nan.bin", v), "rb");
      double x, y, z;
      try {
        if (read == 0) f.ReadPunkt(1);
        if (read == 1) f.ReadPunktXYZ(x, y, z);
        if (read == 2) f.SkipPunkt(x, y);
        ADD_FAILURE() << "no error for read " << read;
      } catch (const BinFile::Error& e) {
        EXPECT_EQ(e.code, -10092);
      }
      EXPECT_EQ(PktMemCount(), 0);
      EXPECT_EQ(f.HighestPointNumber(), 0);
    }
}

TEST_F(CadFileTest, PlacementOffsetAndDefaultHeight) {
  std::vector<uint8_t> v;
  PutPoint(v, 1, 1, 1);
  PutPoint(v, 1, 1, 2);
  PutPoint(v, 1, 1, 3);
  CadFile f(files.Write("place.bin", v), "rb");
  EXPECT_EQ(f.SetPlacementOn(1), 0);  // no offset set: stays off
  f.SetDefaultZ(3);
  f.SetOffset(10, 20, 0);
  EXPECT_EQ(f.SetPlacementOn(1), 1);
  const Xyz on = Coords(f.ReadPunkt(1));
  EXPECT_EQ(on.x, 11);
  EXPECT_EQ(on.y, 21);
  EXPECT_EQ(on.z, 3);
  EXPECT_EQ(f.SetPlacementOn(0), -1);
  const Xyz off = Coords(f.ReadPunkt(1));
  EXPECT_EQ(off.x, 1);
  EXPECT_EQ(off.y, 1);
  EXPECT_EQ(off.z, 3);
  f.SetPlacementOn(1);
  double x, y, z;
  EXPECT_EQ(f.ReadPunktXYZ(x, y, z), 3);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(z, 3);
}

TEST_F(CadFileTest, PointsReadWithoutAPointAreMadeWhenReferredToAgain) {
  std::vector<uint8_t> v;
  PutPoint(v, 5, 6, 1);
  PutPoint(v, 7, 8, 1);
  PutPoint(v, 9, 9, 2);
  CadFile f(files.Write("skip.bin", v), "rb");
  double x, y;
  f.SkipPunkt(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(PktMemCount(), 0);
  const int32_t p = f.ReadPunkt(1);  // number 1 again: no point yet, one is made
  EXPECT_EQ(Coords(p).x, 7);
  EXPECT_EQ(f.HighestPointNumber(), 1);
  f.SkipPunkt(x, y);
  EXPECT_EQ(f.HighestPointNumber(), 2);
}

TEST_F(CadFileTest, KernelWrappersRoundTripAndReportErrors) {
  const auto path = files.Path("kernel.bin");
  const std::u16string wide = path.u16string();
  int32_t h = 0, err = -1;
  CADOPEN(h, wide.c_str(), 1);
  ASSERT_NE(h, 0);
  CADWRITEI(h, 42, err);
  EXPECT_EQ(err, 0);
  CADWRITES(h, static_cast<int16_t>(-3), err);
  CADWRITED(h, 0.5, err);
  const int32_t ia[] = {7, 8};
  const double da[] = {1.5, -1.5};
  CADWRITEIA(h, ia, 2, err);
  CADWRITEDA(h, da, 2, err);
  const char text[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  CADWRITEC(h, text, 8, 3, err);
  EXPECT_EQ(err, 0);
  CADWRITEC(h, text, 8, 9, err);  // more than the argument holds
  EXPECT_EQ(err, 1);
  EXPECT_EQ(CADTELL(h), 4 + 2 + 8 + 8 + 16 + 3);
  CADCLOSE(h);
  EXPECT_EQ(h, 0);

  CADOPEN(h, wide.c_str(), 0);
  ASSERT_NE(h, 0);
  int32_t i = 0;
  double d = 0;
  CADREADI(h, i, err);
  EXPECT_EQ(i, 42);
  CADSEEK(h, 6, err);
  CADREADD(h, d, err);
  EXPECT_EQ(d, 0.5);
  int32_t ib[2];
  double db[2];
  CADREADIA(h, ib, 2, err);
  CADREADDA(h, db, 2, err);
  EXPECT_EQ(ib[1], 8);
  EXPECT_EQ(db[1], -1.5);
  char chars[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  CADREADC(h, chars, 5, 3, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::string(chars, 6), "abc  x");
  i = 77;
  CADREADI(h, i, err);  // at the end
  EXPECT_EQ(err, 1);
  EXPECT_EQ(i, 77);
  CADKILL(h);
  CADCLOSE(h);
  EXPECT_FALSE(std::filesystem::exists(path));

  int32_t none = 0;
  CADREADI(none, i, err);
  EXPECT_EQ(err, 1);
  CADCLOSE(none);
  EXPECT_EQ(CADTELL(none), -1);
}

TEST_F(CadFileTest, CharacterReadNeverPassesTheDeclaredLength) {
  int32_t h = 0, err = -1;
  const auto path = files.Write("chars.bin", {'1', '2', '3', '4', '5', '6', '7', '8', 9, 0, 0, 0});
  CADOPEN(h, path.u16string().c_str(), 0);
  char chars[5] = {0, 0, 0, 0, 'z'};
  CADREADC(h, chars, 4, 8, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::string(chars, 5), "1234z");
  int32_t i = 0;
  CADREADI(h, i, err);
  EXPECT_EQ(i, 9);
  CADCLOSE(h);
}

TEST_F(CadFileTest, OpenForUpdateMakesOnlyAMissingFile) {
  const auto missing = files.Path("new.bin");
  auto made = CadFileOpen(missing, 2);
  ASSERT_TRUE(made);
  made.reset();
  EXPECT_TRUE(std::filesystem::exists(missing));

  // A file that exists but is held elsewhere is neither opened nor emptied.
  const auto held = files.Write("held.bin", {1, 2, 3, 4});
  CadFile holder(held, "rb");
  ASSERT_TRUE(holder.IsOpen());
  EXPECT_FALSE(CadFileOpen(held, 2));
  EXPECT_EQ(std::filesystem::file_size(held), 4u);
  EXPECT_FALSE(CadFileOpen(held, 5));
  int32_t h = 7;
  CADOPEN(h, held.u16string().c_str(), 2);
  EXPECT_EQ(h, 0);
}

TEST_F(CadFileTest, AttachedStreamsKeepTheirOwner) {
  CadFile f(files.Write("att.bin", {5, 0, 0, 0}), "rb");
  int32_t h = CadFileAttach(&f);
  ASSERT_NE(h, 0);
  EXPECT_EQ(CadFileFromHandle(h), &f);
  int32_t v = 0, err = 1;
  CADREADI(h, v, err);
  EXPECT_EQ(v, 5);
  CADCLOSE(h);
  EXPECT_EQ(CadFileFromHandle(1), nullptr);
  EXPECT_TRUE(f.IsOpen());
}

}  // namespace
