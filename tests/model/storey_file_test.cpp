#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/LayerHost.h"
#include "model/LayerSectionBytes.h"
#include "model/LayerText.h"
#include "model/StoreyFile.h"
#include "model/StoreyTables.h"
#include "WorkGrowth.h"

namespace {

constexpr int32_t kTrailer = 4711;

struct StoreyRec {
  std::u16string name;  // storey name, NUL, table name (as the record holds it)
  double section;
  int32_t valueCount;  // written from 2203 on
  double number, flags;
};

// The storey part of a file of the version, built field by field.
std::string Part(int version, int32_t current, const std::vector<StoreyRec>& records) {
  Bytes b;
  b.I32(current);
  if (version >= 1005) b.F64(0.5).F64(2.5);
  for (const StoreyRec& r : records) {
    b.I32(static_cast<int32_t>(r.name.size()));
    if (version >= 2000) {
      b.Units(r.name);
    } else {
      b.Chars(std::string(r.name.begin(), r.name.end()));
    }
    b.I32(3);
    for (int i = 0; i < 40; ++i) b.F64(i);
    b.F64(r.section - 1).F64(r.section + 1).F64(r.section);
    if (version >= 1004) b.F64(r.section - 2).F64(r.section + 2);
    if (version >= 2203) {
      b.I32(r.valueCount);
      for (int i = 0; i < r.valueCount; ++i) b.F64(i == 0 ? r.number : i == 1 ? r.flags : 10.0 * i);
    }
  }
  b.I32(0).I32(kTrailer);
  return b.Data();
}

AGeschoss Storey(const std::u16string& name, double floor) {
  AGeschoss s;
  s.name = name;
  s.floorLevel = floor;
  s.wallHeight = 2.8;
  s.slabThickness = 0.2;
  s.sectionHeight = floor + 1;
  return s;
}

class StoreyFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetStoreyTables(); }
  void TearDown() override {
    ResetStoreyTables();
    SetLayerHost(nullptr);
  }
  void ReadPart(const std::string& bytes, int version) {
    TempFile file("storeys");
    file.Put(bytes);
    auto f = Open3d(file, "rb", version);
    ReadStoreyTables(*f);
    EXPECT_EQ(f->ReadInt(), kTrailer);
  }
};

TEST_F(StoreyFile, EmptyListGivesOneTableWithAllesOnly) {
  ReadPart(Part(2203, 0, {}), 2203);
  EXPECT_EQ(g_StoreyTableCount, 1);
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 1);
  EXPECT_EQ(g_StoreyTables[0].Name(), u"-");
  EXPECT_EQ(g_CurStoreyTable->GetCurrent(), 0);
  EXPECT_EQ(g_StoreySectionRange[0], 0.5);
}

TEST_F(StoreyFile, WrittenTablesReadBackWithCurrentStorey) {
  g_StoreyTables[0].SetName(u"Haus");
  for (int i = 0; i < 3; ++i) {
    AGeschoss s = Storey(u"A" + tirk::model::NumberText(i), 3.0 * i);
    s.number = i;
    g_StoreyTables[0].Add(&s, true);
  }
  g_StoreyTables[1].Reset();  // a table holding only entry 0 is not written
  g_StoreyTables[2].Reset();
  g_StoreyTables[2].SetName(u"Variante");
  for (int i = 0; i < 2; ++i) {
    AGeschoss s = Storey(u"B" + tirk::model::NumberText(i), 3.5 * i);
    g_StoreyTables[2].Add(&s, true);
  }
  g_StoreyTableCount = 3;
  SelectStoreyTable(2);
  g_CurStoreyTable->SetCurrent(1);
  g_StoreySectionRange[0] = 1.0;
  g_StoreySectionRange[1] = 2.0;

  TempFile file("storeys_out");
  {
    auto f = Open3d(file, "wb", 2203);
    WriteStoreyTables(*f);
    f->WriteInt(kTrailer);
  }
  const std::string written = file.Get();
  int32_t current = 0;
  std::memcpy(&current, written.data(), 4);
  EXPECT_EQ(current, 4 + 1);

  ResetStoreyTables();
  ReadPart(written, 2203);
  ASSERT_EQ(g_StoreyTableCount, 2);
  EXPECT_EQ(g_CurStoreyTableIndex, 1);
  EXPECT_EQ(g_CurStoreyTable->Name(), u"Variante");
  EXPECT_EQ(g_CurStoreyTable->GetCurrent(), 1);
  EXPECT_EQ(g_StoreyTables[0].Name(), u"Haus");
  ASSERT_EQ(g_StoreyTables[0].GetCount(), 4);
  for (int i = 0; i < 3; ++i) {
    const AGeschoss& s = *g_StoreyTables[0].GetGeschoss(i + 1);
    EXPECT_EQ(s.name, u"A" + tirk::model::NumberText(i));
    EXPECT_EQ(s.number, i);
    EXPECT_EQ(s.floorLevel, 3.0 * i);
    EXPECT_EQ(s.wallHeight, 2.8);
  }
  EXPECT_EQ(g_StoreySectionRange[1], 2.0);

  // Written again, the part is the same byte for byte.
  TempFile again("storeys_again");
  {
    auto f = Open3d(again, "wb", 2203);
    WriteStoreyTables(*f);
    f->WriteInt(kTrailer);
  }
  EXPECT_EQ(again.Get(), written);
}

TEST_F(StoreyFile, VersionGatesOfTheRecord) {
  struct Case {
    int version;
    double from3D;
    int32_t number;
  };
  const Case cases[] = {{1003, 5.0, 0}, {1004, 3.0, 0}, {2202, 3.0, 0}, {2203, 3.0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ResetStoreyTables();
    std::u16string name = u"EG  ";  // trailing blanks are dropped on reading
    name.push_back(u'\0');
    name += u"T";
    ReadPart(Part(c.version, 0, {{name, 5.0, 8, 7, 2}}), c.version);
    const AGeschoss& s = *g_StoreyTables[0].GetGeschoss(1);
    EXPECT_EQ(s.name, u"EG");
    EXPECT_EQ(s.from3D, c.from3D);
    EXPECT_EQ(s.number, c.number);
    EXPECT_EQ(s.flags & AGeschoss::kShown, c.version >= 2203 ? AGeschoss::kShown : 0);
    EXPECT_EQ(g_StoreySectionRange[0], c.version >= 1005 ? 0.5 : 0.0);
  }
}

TEST_F(StoreyFile, TableNamesGroupTheRecords) {
  auto rec = [](const std::u16string& storey, const std::u16string& table) {
    std::u16string n = storey;
    n.push_back(u'\0');
    n += table;
    return StoreyRec{n, 1.0, 6, 0, 0};
  };
  ReadPart(Part(2203, 0, {rec(u"1", u"A"), rec(u"2", u"A"), rec(u"3", u"B"), rec(u"4", u"A")}), 2203);
  ASSERT_EQ(g_StoreyTableCount, 3);
  EXPECT_EQ(g_StoreyTables[0].Name(), u"A");
  EXPECT_EQ(g_StoreyTables[1].Name(), u"B");
  EXPECT_EQ(g_StoreyTables[2].Name(), u"A");
  // Written from the last entry down: read back in the written order reversed.
  EXPECT_EQ(g_StoreyTables[0].GetGeschoss(1)->name, u"2");
  EXPECT_EQ(g_StoreyTables[0].GetGeschoss(2)->name, u"1");
}

TEST_F(StoreyFile, OldUnnamedTableIsRebuiltFromSectionHeights) {
  for (int version : {1999, 2203}) {
    SCOPED_TRACE(version);
    ResetStoreyTables();
    ReadPart(Part(version, 0, {{u"A", 4.0, 0, 0, 0}, {u"B", 1.0, 0, 0, 0}, {u"C", 7.0, 0, 0, 0}}), version);
    ASSERT_EQ(g_StoreyTableCount, 1);
    const AGeschossTabelle& t = g_StoreyTables[0];
    EXPECT_EQ(t.Name(), u"-");
    ASSERT_EQ(t.GetCount(), 4);
    const double sections[] = {1, 4, 7}, floors[] = {0, 3, 6}, walls[] = {3, 3, 2};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t.GetGeschoss(i + 1)->sectionHeight, sections[i]);
      EXPECT_EQ(t.GetGeschoss(i + 1)->floorLevel, floors[i]);
      EXPECT_EQ(t.GetGeschoss(i + 1)->wallHeight, walls[i]);
      EXPECT_EQ(t.GetGeschoss(i + 1)->number, i);
    }
  }
}

TEST_F(StoreyFile, LongStoreyNamesRoundTrip) {
  AGeschoss s;
  s.name = std::u16string(100000, u'G');
  g_StoreyTables[0].SetName(std::u16string(70000, u'T').c_str());
  g_StoreyTables[0].Add(&s, true);
  TempFile file("storeys_long");
  {
    auto f = Open3d(file, "wb", 2203);
    WriteStoreyTables(*f);
    f->WriteInt(kTrailer);
  }
  ResetStoreyTables();
  ReadPart(file.Get(), 2203);
  EXPECT_EQ(g_StoreyTables[0].GetGeschoss(1)->name, s.name);
  EXPECT_EQ(g_StoreyTables[0].Name().size(), 70000u);
}

TEST_F(StoreyFile, SkipAndPeekLeaveTheStreamWhereReadWould) {
  std::u16string name = u"EG";
  name.push_back(u'\0');
  name += u"Haus";
  TempFile file("storeys_skip");
  file.Put(Part(2203, 0, {{name, 2.0, 6, 0, 0}}));
  auto f = Open3d(file, "rb", 2203);
  f->ReadInt();
  f->ReadDouble();
  f->ReadDouble();
  const int64_t before = f->Tell();
  std::u16string table;
  EXPECT_EQ(PeekStoreyTableName(*f, table), 1);
  EXPECT_EQ(table, u"Haus");
  EXPECT_EQ(f->Tell(), before);
  auto g = Open3d(file, "rb", 2203);
  SkipStoreyTables(*g);
  EXPECT_EQ(g->ReadInt(), kTrailer);
}

TEST_F(StoreyFile, ImportFillsTheCallersTablesOnly) {
  std::u16string name = u"EG";
  name.push_back(u'\0');
  name += u"Haus";
  TempFile file("storeys_import");
  file.Put(Part(2203, 1, {{name, 2.0, 6, 0, 0}}));
  auto f = Open3d(file, "rb", 2203);
  AGeschossTabelle tables[2];
  EXPECT_EQ(ImportStoreyTables(*f, tables, 2), 1);
  EXPECT_EQ(tables[0].Name(), u"Haus");
  EXPECT_EQ(tables[0].GetCount(), 2);
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 1);
}

TEST_F(StoreyFile, InterruptedReadLeavesOneTableInUse) {
  g_StoreyTableCount = 3;
  SelectStoreyTable(2);
  std::string bytes = Part(2203, 0, {{u"EG", 2.0, 6, 0, 0}});
  bytes.resize(bytes.size() - 60);  // cut inside the record
  TempFile file("storeys_cut");
  file.Put(bytes);
  auto f = Open3d(file, "rb", 2203);
  EXPECT_THROW(ReadStoreyTables(*f), BinFile::Error);
  EXPECT_EQ(g_StoreyTableCount, 1);
  EXPECT_EQ(g_CurStoreyTable, &g_StoreyTables[0]);

  int32_t error = 0;
  auto g = Open3d(file, "rb", 2203);
  const int32_t handle = CadFileAttach(g.get());
  GESCHLESEN(handle, error);
  EXPECT_EQ(error, 10092);
  CadFileDetach(handle);
}

TEST_F(StoreyFile, DamagedRecordsRaiseTheStreamError) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  Bytes hugeName;
  hugeName.I32(0).F64(0).F64(0).I32(0x7FFFFFFF).Units(u"EG");
  Bytes negative;
  negative.I32(0).F64(0).F64(0).I32(-3);
  std::string nanNumber = Part(2203, 0, {{u"EG", 2.0, 6, std::nan(""), 0}});
  std::string hugeCount = Part(2203, 0, {{u"EG", 2.0, 6, 0, 0}});
  // The value count sits after name, view, five heights.
  const std::size_t countAt = 4 + 16 + 4 + 4 + 4 + 320 + 40;
  const int32_t big = 0x10000000;
  std::memcpy(hugeCount.data() + countAt, &big, 4);
  // Only old files carry records without a table name, and then all of them.
  const StoreyRec named{std::u16string(u"EG\0-", 4), 2.0, 6, 0, 1}, unnamed{u"OG", 5.0, 6, 0, 1};
  const Case cases[] = {
      {"unnamed records after a named table", Part(2203, 0, {named, unnamed})},
      {"named records after unnamed ones", Part(2203, 0, {unnamed, named})},
      {"name longer than the file", hugeName.Data()},
      {"negative character count", negative.Data()},
      {"number not a number", nanNumber},
      {"value count beyond the file", hugeCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetStoreyTables();
    TempFile file("storeys_bad");
    file.Put(c.bytes);
    auto f = Open3d(file, "rb", 2203);
    EXPECT_THROW(ReadStoreyTables(*f), BinFile::Error);
    EXPECT_GE(g_StoreyTableCount, 1);
  }
}

TEST_F(StoreyFile, ReadingWorkGrowsLinearlyWithTheRecords) {
  // One large table, named (kept in file order reversed, the storey flagged
  // current staying current) and unnamed (rebuilt by section height).
  for (bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    auto records = [named](int n) {
      std::vector<StoreyRec> recs;
      recs.reserve(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        std::u16string name = u"Geschoss " + tirk::model::NumberText(i);
        if (named) {
          name.push_back(u'\0');
          name += u"Haus";
        }
        recs.push_back({name, 3.0 * (n - i), 6, static_cast<double>(i), i == n / 3 ? 1.0 : 0.0});
      }
      return recs;
    };
    auto prepare = [&](int n) {
      auto file = std::make_shared<TempFile>("storeys_many");
      file->Put(Part(2203, 0, records(n)));
      return std::function<void()>([file] {
        ResetStoreyTables();
        auto f = Open3d(*file, "rb", 2203);
        ReadStoreyTables(*f);
      });
    };
    EXPECT_LT(WorkGrowth(prepare, 2000, 8), LinearLimit(8));

    const int n = 16000;
    ASSERT_EQ(g_StoreyTableCount, 1);
    const AGeschossTabelle& t = g_StoreyTables[0];
    ASSERT_EQ(t.GetCount(), n + 1);
    // Either way the last record read lies lowest: named by the order, unnamed by its section height.
    EXPECT_EQ(t.GetGeschoss(1)->name, u"Geschoss " + tirk::model::NumberText(n - 1));
    EXPECT_EQ(t.GetGeschoss(n)->name, u"Geschoss 0");
    if (named) {
      EXPECT_EQ(t.GetGeschoss(t.GetCurrent())->name, u"Geschoss " + tirk::model::NumberText(n / 3));
    }
  }
}

struct FloorPlanHost : LayerHost {
  int32_t GetParameterInt(int32_t id) override { return id == 5031 ? 9 : 0; }
  void SetParameterInt(int32_t id, int32_t value) override { set.emplace_back(id, value); }
  void SetZParamMode(int32_t flag) override { zMode = flag; }
  std::vector<std::pair<int32_t, int32_t>> set;
  int32_t zMode = -1;
};

TEST_F(StoreyFile, OldFileInFloorPlanTakesCurrentStoreyFromTheIndex) {
  FloorPlanHost host;
  SetLayerHost(&host);
  ReadPart(Part(1999, 2, {{u"A", 1.0, 0, 0, 0}, {u"B", 4.0, 0, 0, 0}}), 1999);
  EXPECT_EQ(g_CurStoreyTable->GetCurrent(), 2);
  ASSERT_EQ(host.set.size(), 1u);
  EXPECT_EQ(host.set[0], std::make_pair(5307, 2));
  EXPECT_EQ(host.zMode, 0);
}

}  // namespace
