#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/ALayerTabelle.h"
#include "model/LayerSectionBytes.h"
#include "model/StoreyFile.h"
#include "model/StoreyTables.h"

namespace {

// A valid layer section and storey part of the current version, made by the writers.
std::string ValidSections() {
  TempFile file("damage_src");
  {
    ALayerTabelle t;
    for (int i = 1; i < 6; ++i) {
      ALayer l;
      l.name = std::u16string(1, static_cast<char16_t>(u'0' + i));
      l.description = u"Ebene";
      l.flags = i == 3 ? ALayer::kFrozen : 0;
      t.Add(l);
    }
    ResetStoreyTables();
    AGeschoss s;
    s.name = u"EG";
    g_StoreyTables[0].SetName(u"Haus");
    g_StoreyTables[0].Add(&s, true);
    auto f = Open3d(file, "wb", 2203);
    t.Write(*f, 0);
    WriteStoreyTables(*f);
  }
  ResetStoreyTables();
  return file.Get();
}

// Damaged copies (bytes changed, cut short) are read to their end or
// refused with the stream's error; nothing else may happen.
TEST(DamagedSections, AreReadOrRefusedNeverMisread) {
  const std::string valid = ValidSections();
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = valid;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
    if (round % 3 == 0) bytes.resize(random() % bytes.size());
    TempFile file("damage");
    file.Put(bytes);
    for (int version : {1005, 1999, 2159, 2203}) {
      auto f = Open3d(file, "rb", version);
      try {
        if (f->ReadInt() != 7) continue;
        ALayerTabelle t;
        t.PrepareOldFile(*f);
        t.Read(*f, 1, round % 3);
        t.FinishRead(*f);
        EXPECT_LE(t.GetLayerCount(), ALayerTabelle::kMaxLayers);
        ReadStoreyTables(*f);
      } catch (const BinFile::Error&) {
      }
      EXPECT_GE(g_StoreyTableCount, 1);
      EXPECT_EQ(g_CurStoreyTable, &g_StoreyTables[g_CurStoreyTableIndex]);
      auto g = Open3d(file, "rb", version);
      try {
        if (g->ReadInt() != 7) continue;
        ALayerTabelle::Skip(*g);
        SkipStoreyTables(*g);
      } catch (const BinFile::Error&) {
      }
    }
  }
  ResetStoreyTables();
}

}  // namespace
