#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MessageRecorder.h"
#include "app/MessageService.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerNameIndex.h"
#include "model/LayerSavedState.h"
#include "model/LayerSectionBytes.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"

namespace {

constexpr int32_t kAfterSection = 4711;  // what follows the section in the fixtures

struct Rec {
  int32_t number;
  int32_t flags;  // the flags word, or the state of old files
  std::u16string name;
  double factor, zMin, zMax;
  std::u16string description;
  std::string oldDescription;  // the 30 bytes of files before 2000 (code page of the version)
  int colour, defaultColour, lineType, defaultLineType;
};

// The section as a file of the version holds it.
std::string Section(int version, const std::vector<Rec>& records) {
  Bytes b;
  b.I32(7);
  for (const Rec& r : records) {
    b.I32(r.number);
    if (version > 2159) {
      b.I32(r.flags).I16(static_cast<int>(r.name.size())).Units(r.name);
      b.F64(r.factor).F64(r.zMin).F64(r.zMax);
    } else {
      b.I32(r.flags);
    }
    if (version >= 2000) {
      b.I16(static_cast<int>(r.description.size())).Units(r.description);
    } else {
      std::string padded = r.oldDescription;
      padded.resize(30, ' ');
      b.Chars(padded);
    }
    if (version >= 1006) b.I16(r.colour).I16(r.defaultColour).I16(r.lineType).I16(r.defaultLineType);
  }
  b.I32(-1).I32(kAfterSection);
  return b.Data();
}

// "Wände" in the code page of the version: OEM (850) up to 1699, ANSI (1252) after.
std::string OldWaende(int version) { return version <= 1699 ? std::string("W\x84nde") : std::string("W\xE4nde"); }

std::vector<Rec> Fixture(int version) {
  const bool old = version <= 2159;
  const int32_t a = old ? 3 : 1;
  const int32_t b = old ? 7 : 2;
  return {
      {0, 0, u"0", 1.5, 0, 0, u"Erdgeschoss", "Erdgeschoss", 4, 0, 2, 0},
      {a, old ? 0 : ALayer::kFrozen, old ? u"" : u"1", 2.5, -1, 3, u"Wände", OldWaende(version), 5, 6, 7, 8},
      {b, old ? -1 : 0x30, old ? u"" : u"2", 1.0, 0, 0, u"Decke", "Decke", 1, 0, 1, 0},
  };
}

// The document's read: prepare, read with overwrite and mode 0, finish.
void ReadAsDocument(ALayerTabelle& t, const TempFile& file, int version) {
  auto f = Open3d(file, "rb", version);
  t.PrepareOldFile(*f);
  ASSERT_EQ(f->ReadInt(), 7);
  t.Read(*f, 1, 0);
  EXPECT_EQ(f->ReadInt(), kAfterSection);
  t.FinishRead(*f);
}

std::string Written(ALayerTabelle& t, int usedOnly = 0) {
  TempFile out("layers_out");
  {
    auto f = Open3d(out, "wb", 2203);
    t.Write(*f, usedOnly);
  }
  return out.Get();
}

class LayerSection : public StoreTest {
 protected:
  void TearDown() override {
    SetMessageService(nullptr);
    StoreTest::TearDown();
  }
};

const int kVersions[] = {1000, 1005, 1006, 1699, 1700, 1999, 2000, 2159, 2160, 2203};

TEST_F(LayerSection, EveryVersionGateReadsItsFields) {
  for (int version : kVersions) {
    SCOPED_TRACE(version);
    TempFile file("layers_in");
    file.Put(Section(version, Fixture(version)));
    ALayerTabelle t;
    ReadAsDocument(t, file, version);
    const bool old = version <= 2159;
    const int32_t a = old ? 3 : 1;
    const int32_t b = old ? 7 : 2;
    // Old files number their layers: only 0 and the described layers stay.
    EXPECT_EQ(t.GetLayerCount(), old ? 1000 : 3);
    EXPECT_EQ(t.GetIndexCount(), 3);
    EXPECT_EQ(t.GetSortedIndex(1, 0), a);
    EXPECT_EQ(t.GetSortedIndex(2, 0), b);
    EXPECT_EQ(t.IsDeleted(old ? 4 : 0), old ? 1 : 0);

    const ALayer& zero = *t.GetLayer(0);
    EXPECT_EQ(zero.name, u"0");
    EXPECT_EQ(zero.description, u"0");
    EXPECT_EQ(zero.factor, old ? 1.0 : 1.5);
    EXPECT_EQ(zero.colour, version >= 1006 ? 4 : 1);
    EXPECT_EQ(zero.lineType, version >= 1006 ? 2 : 1);

    const ALayer& la = *t.GetLayer(a);
    EXPECT_EQ(la.name, old ? u"3" : u"1");
    EXPECT_EQ(la.description, u"Wände");
    EXPECT_EQ(la.flags, old ? 0 : ALayer::kFrozen | ALayer::kOff);
    EXPECT_EQ(la.factor, old ? 1.0 : 2.5);
    EXPECT_EQ(la.zMin, old ? 0.0 : -1.0);
    EXPECT_EQ(la.zMax, old ? 0.0 : 3.0);
    const int expect[4] = {5, 6, 7, 8};
    const int deflt[4] = {1, 0, 1, 0};
    const int* want = version >= 1006 ? expect : deflt;
    EXPECT_EQ(la.colour, want[0]);
    EXPECT_EQ(la.defaultColour, want[1]);
    EXPECT_EQ(la.lineType, want[2]);
    EXPECT_EQ(la.defaultLineType, want[3]);

    const ALayer& lb = *t.GetLayer(b);
    EXPECT_EQ(lb.description, u"Decke");
    EXPECT_EQ(lb.flags, old ? ALayer::kOff : ALayer::kUsed);

    // File numbers map to the table's layers.
    EXPECT_EQ(t.GetMapping(0), 0);
    EXPECT_EQ(t.GetMapping(a), a);
    EXPECT_EQ(t.GetMapping(b), b);
  }
}

TEST_F(LayerSection, EveryVersionRoundTripsByteExactly) {
  for (int version : kVersions) {
    SCOPED_TRACE(version);
    TempFile file("layers_in");
    const std::string fixture = Section(version, Fixture(version));
    file.Put(fixture);
    ALayerTabelle first;
    ReadAsDocument(first, file, version);
    const std::string written = Written(first);

    TempFile again("layers_again");
    again.Put(written + std::string("\x67\x12\x00\x00", 4));
    ALayerTabelle second;
    ReadAsDocument(second, again, 2203);
    EXPECT_EQ(Written(second), written);
    if (version >= 2160) {
      // A section in the writer's own form comes back exactly as the file
      // held it: layer 0 named "0", frozen written with off, no used bit.
      std::vector<Rec> canonical = Fixture(version);
      canonical[0].description = u"0";
      canonical[1].flags = ALayer::kFrozen | ALayer::kOff;
      canonical[2].flags = 0;
      const std::string exact = Section(version, canonical);
      TempFile exactFile("layers_exact");
      exactFile.Put(exact);
      ALayerTabelle plain;
      ReadAsDocument(plain, exactFile, version);
      EXPECT_EQ(Written(plain), exact.substr(0, exact.size() - 4));
    }
  }
}

TEST_F(LayerSection, SkipStopsWhereReadStops) {
  for (int version : kVersions) {
    SCOPED_TRACE(version);
    TempFile file("layers_skip");
    file.Put(Section(version, Fixture(version)));
    auto f = Open3d(file, "rb", version);
    ASSERT_EQ(f->ReadInt(), 7);
    ALayerTabelle::Skip(*f);
    EXPECT_EQ(f->ReadInt(), kAfterSection);
  }
}

TEST_F(LayerSection, WriterRenumbersAndSkipsDeletedAndUnusedLayers) {
  ALayerTabelle t;
  for (int i = 1; i <= 4; ++i) {
    ALayer l;
    l.name = std::u16string(1, static_cast<char16_t>(u'0' + i));
    l.flags = i == 2 ? ALayer::kDeleted : (i == 3 ? ALayer::kUsedIndirectly : 0);
    t.Add(l);
  }
  const std::string all = Written(t);
  EXPECT_EQ(t.GetLayer(1)->mapping, 1);
  EXPECT_EQ(t.GetLayer(2)->mapping, 0);
  EXPECT_EQ(t.GetLayer(3)->mapping, 2);
  EXPECT_EQ(t.GetLayer(4)->mapping, 3);
  Written(t, 1);
  EXPECT_EQ(t.GetLayer(3)->mapping, 1);
  EXPECT_EQ(t.GetLayer(4)->mapping, 0);
  EXPECT_LT(Written(t, 1).size(), all.size());
}

TEST_F(LayerSection, LayerZeroIsNeverRenamed) {
  TempFile file("layers_zero");
  std::vector<Rec> recs = {{0, 0x2, u"Haus", 3.0, 0, 0, u"Dach", "", 9, 0, 1, 0}};
  file.Put(Section(2203, recs));
  ALayerTabelle t;
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  t.Read(*f, 0, 1);
  EXPECT_EQ(t.GetLayer(0)->name, u"0");
  EXPECT_EQ(t.GetLayer(0)->description, u"0");
  EXPECT_EQ(t.GetLayer(0)->colour, 9);
  EXPECT_EQ(t.GetLayer(0)->factor, 3.0);
  EXPECT_EQ(t.IsLocked(0), 1);
}

TEST_F(LayerSection, ImportModesMatchExistingLayers) {
  struct Case {
    const char* what;
    int mode;
    int overwrite;
    std::u16string name, description;
    int32_t mapsTo;            // the table's layer that file layer 1 maps to
    std::u16string nameThere;  // name of that layer afterwards
    int colourThere;
  };
  // The table: layer 1 "12"/"Wand" colour 5, layer 2 "13"/"Decke".
  const Case cases[] = {
      {"by number, kept", 1, 0, u"12", u"Neu", 1, u"12", 5},
      {"by number, overwritten", 1, 1, u"12", u"Neu", 1, u"12", 3},
      {"by number, new", 1, 1, u"14", u"Neu", 3, u"14", 3},
      {"by description, kept", 2, 0, u"99", u"WAND", 1, u"12", 5},
      {"by description, new with taken number", 2, 1, u"12", u"Neu", 3, u"14", 3},
      {"no matching", 0, 1, u"12", u"Wand", 3, u"12", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ALayerTabelle t;
    ALayer wall;
    wall.name = u"12";
    wall.description = u"Wand";
    wall.colour = 5;
    t.Add(wall);
    ALayer slab;
    slab.name = u"13";
    slab.description = u"Decke";
    t.Add(slab);
    TempFile file("layers_mode");
    file.Put(Section(2203, {{1, 0, c.name, 1.0, 0, 0, c.description, "", 3, 0, 1, 0}}));
    auto f = Open3d(file, "rb", 2203);
    f->ReadInt();
    t.Read(*f, c.overwrite, c.mode);
    EXPECT_EQ(t.GetMapping(1), c.mapsTo);
    ASSERT_NE(t.GetLayer(c.mapsTo), nullptr);
    EXPECT_EQ(t.GetLayer(c.mapsTo)->name, c.nameThere);
    EXPECT_EQ(t.GetLayer(c.mapsTo)->colour, c.colourThere);
  }
}

TEST_F(LayerSection, NewNumberSearchWrapsPastTheHighestNumber) {
  ALayerTabelle t;
  ALayer l;
  l.name = u"99999";
  l.description = u"a";
  t.Add(l);
  TempFile file("layers_wrap");
  file.Put(Section(2203, {{1, 0, u"99999", 1.0, 0, 0, u"b", "", 1, 0, 1, 0}}));
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  t.Read(*f, 1, 2);
  // 99999 is taken, 100000 wraps to 0, which layer 0 holds: 1 is free.
  EXPECT_EQ(t.GetLayer(2)->name, u"1");
}

TEST_F(LayerSection, LayersBeyondAFullTableAreReportedNotSilentlyMerged) {
  MessageRecorder boxes;
  ALayerTabelle t;
  while (t.GetLayerCount() < ALayerTabelle::kMaxLayers) t.Add(ALayer());
  TempFile file("layers_full");
  file.Put(Section(2203, {{1, 0, u"1", 1, 0, 0, u"a", "", 1, 0, 1, 0},
                          {2, 0, u"2", 1, 0, 0, u"b", "", 1, 0, 1, 0},
                          {3, 0, u"3", 1, 0, 0, u"c", "", 1, 0, 1, 0}}));
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  t.Read(*f, 1, 2);
  EXPECT_EQ(t.GetLayerCount(), ALayerTabelle::kMaxLayers);
  EXPECT_EQ(t.GetMapping(2), 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("3 Ebenen"), std::string::npos) << boxes.boxes[0].text;
}

TEST_F(LayerSection, DamagedSectionsRaiseTheStreamError) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t layersAfter;  // layers the table holds after the error
  };
  const std::string good = Section(2203, {{1, 0, u"1", 1, 0, 0, u"a", "", 1, 0, 1, 0}});
  const std::string goodRecords = good.substr(4, good.size() - 12);  // without tag, end and trailer
  const Case cases[] = {
      {"name longer than the file", Bytes().I32(1).I32(0).I16(30000).Units(u"ab").Data(), 1},
      {"description longer than the file",
       Bytes().I32(1).I32(0).I16(1).Units(u"1").F64(1).F64(0).F64(0).I16(32767).Data(), 1},
      {"no end marker", goodRecords, 2},
      {"cut in a double", goodRecords + Bytes().I32(2).I32(0).I16(0).Data() + "\x01\x02", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile file("layers_bad");
    file.Put(c.bytes);
    ALayerTabelle t;
    auto f = Open3d(file, "rb", 2203);
    EXPECT_THROW(t.Read(*f, 1, 0), BinFile::Error);
    EXPECT_EQ(t.GetLayerCount(), c.layersAfter);
    auto g = Open3d(file, "rb", 2203);
    EXPECT_THROW(ALayerTabelle::Skip(*g), BinFile::Error);
  }
}

TEST_F(LayerSection, ValuesBeyondTheStreamFormAreCutAndClamped) {
  ALayerTabelle t;
  ALayer l;
  l.name = std::u16string(40000, u'x');
  l.description = u"Wand";
  l.colour = 70000;
  l.lineType = -40000;
  t.Add(l);
  TempFile file("layers_long");
  file.Put(Written(t) + std::string("\x67\x12\x00\x00", 4));
  ALayerTabelle back;
  ReadAsDocument(back, file, 2203);
  ASSERT_EQ(back.GetLayerCount(), 2);
  EXPECT_EQ(back.GetLayer(1)->name, std::u16string(32767, u'x'));
  EXPECT_EQ(back.GetLayer(1)->description, u"Wand");
  EXPECT_EQ(back.GetLayer(1)->colour, 32767);
  EXPECT_EQ(back.GetLayer(1)->lineType, -32768);
}

TEST_F(LayerSection, NegativeTextLengthsReadNothing) {
  TempFile file("layers_neg");
  file.Put(Bytes().I32(1).I32(0).I16(-5).F64(2).F64(0).F64(0).I16(-1).I16(3).I16(0).I16(1).I16(0).I32(-1).Data());
  ALayerTabelle t;
  auto f = Open3d(file, "rb", 2203);
  t.Read(*f, 1, 0);
  ASSERT_EQ(t.GetLayerCount(), 2);
  EXPECT_TRUE(t.GetLayer(1)->name.empty());
  EXPECT_EQ(t.GetLayer(1)->factor, 2.0);
  EXPECT_EQ(t.GetLayer(1)->colour, 3);
}

}  // namespace

namespace {

// Every file layer is named "1" with a description of its own: each one is
// new by description and needs the next free number.
int64_t WorkOfImportByDescription(int32_t count, int overwrite) {
  std::vector<Rec> records;
  for (int32_t i = 1; i <= count; ++i)
    records.push_back({i, 0, u"1", 1, 0, 0, u"D" + tirk::model::NumberText(i), "", 1, 0, 1, 0});
  TempFile file("layers_linear");
  file.Put(Section(2203, records));
  ALayerTabelle t;
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  const int64_t before = LayerNameIndex::Work();
  t.Read(*f, overwrite, 2);
  EXPECT_EQ(t.GetLayerCount(), count + 1);
  EXPECT_EQ(t.GetLayer(count)->name, tirk::model::NumberText(count));
  return LayerNameIndex::Work() - before;
}

TEST_F(LayerSection, ImportByDescriptionWorkGrowsLinearly) {
  for (int overwrite : {0, 1}) {
    SCOPED_TRACE(overwrite);
    const int64_t small = WorkOfImportByDescription(500, overwrite);
    const int64_t large = WorkOfImportByDescription(4000, overwrite);
    // Eight times the records: eight times the work (quadratic would be 64).
    EXPECT_LE(large, small * 8 * 3 / 2) << small << " " << large;
  }
}

TEST_F(LayerSection, OverwrittenLayerFreesItsNumberForTheNextNewOne) {
  // The table: "1"/"Wand" and "2"/"Decke". The file's "Wand" is renamed to
  // "7", which frees 1 for the file's new layer "1" ("Dach").
  ALayerTabelle t;
  ALayer wall;
  wall.name = u"1";
  wall.description = u"Wand";
  t.Add(wall);
  ALayer slab;
  slab.name = u"2";
  slab.description = u"Decke";
  t.Add(slab);
  TempFile file("layers_freed");
  file.Put(Section(2203, {{1, 0, u"7", 1, 0, 0, u"Wand", "", 1, 0, 1, 0}, {2, 0, u"1", 1, 0, 0, u"Dach", "", 1, 0, 1, 0}}));
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  t.Read(*f, 1, 2);
  EXPECT_EQ(t.GetLayer(1)->name, u"7");
  EXPECT_EQ(t.GetLayer(3)->name, u"1");
}

}  // namespace
