#include <gtest/gtest.h>

#include <string>

#include "model/ALayerTabelle.h"
#include "model/LayerBundleFile.h"
#include "model/LayerSectionBytes.h"
#include "store/StoreTestEnv.h"

// The layer-bundle section of drawing files, against bytes laid out by hand.

namespace {

constexpr int32_t kAfterSection = 4711;

// A UTF-16 string record: the negative byte count, then the units.
Bytes& Name(Bytes& b, const std::u16string& text) { return b.I16(-2 * static_cast<int>(text.size())).Units(text); }

std::string Section() {
  Bytes b;
  b.I32(65);
  b.I32(1);
  Name(b, u" Alle Eingeblendeten").I16(0);
  b.I32(1);
  Name(b, u"Rohbau").I16(3).I16(4).I16(2).I16(17);
  b.I32(1);
  Name(b, u"Räume").I16(1).I16(9);
  b.I32(0).I32(kAfterSection);
  return b.Data();
}

std::string Write(const LayerBuendelTabelle& table, const ALayerTabelle* layers) {
  TempFile out("bundles_out");
  {
    auto f = Open3d(out, "wb", 2203);
    WriteLayerBundleSection(*f, table, layers);
    f->WriteInt(kAfterSection);
  }
  return out.Get();
}

bool Read(const std::string& bytes, LayerBuendelTabelle& table, const ALayerTabelle* layers = nullptr) {
  TempFile in("bundles_in");
  in.Put(bytes);
  auto f = Open3d(in, "rb", 2203);
  EXPECT_EQ(f->ReadInt(), 65);
  const bool ok = ReadLayerBundleSection(*f, table, layers);
  if (ok) {
    EXPECT_EQ(f->ReadInt(), kAfterSection);
  }
  return ok;
}

// Layers 0 to 20; file number n stands for layer n.
class LayerBundleFile : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    layers.Reset();
    for (int i = 1; i <= 20; ++i) {
      ALayer l;
      const std::u16string name(1, static_cast<char16_t>(u'A' + i));
      l.SetName(name.c_str());
      layers.Add(l);
    }
    layers.SetMappingMode(0);
    for (int i = 0; i <= 20; ++i) layers.SetMapping(i, i);
  }
  ALayerTabelle layers;
};

}  // namespace

TEST_F(LayerBundleFile, ReadsTheBundlesAndWritesThemBackByteForByte) {
  const std::string bytes = Section();
  LayerBuendelTabelle table;
  table.AddNew()->name = u"alt";  // replaced by the file's bundles
  ASSERT_TRUE(Read(bytes, table, &layers));
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_TRUE(table.GetBundle(0)->IsShownBundle());
  EXPECT_EQ(table.GetBundle(1)->name, u"Rohbau");
  ASSERT_EQ(table.GetBundle(1)->GetCount(), 3);
  EXPECT_EQ(table.GetBundle(1)->GetLayer(2), 17);
  EXPECT_EQ(table.GetBundle(2)->name, u"Räume");
  EXPECT_EQ(Write(table, &layers), bytes);

  // Without a layer table the section is empty.
  EXPECT_EQ(Write(table, nullptr), Bytes().I32(65).I32(0).I32(kAfterSection).Data());
}

// Layers go out by the numbers the layer section gave them, deleted ones
// not at all, and come in as the layers the file's numbers landed on.
TEST_F(LayerBundleFile, LayerNumbersFollowTheLayerSection) {
  LayerBuendelTabelle table;
  LayerBuendel* b = table.AddNew();
  b->name = u"Rohbau";
  b->Resize(3);
  b->SetLayer(0, 4);
  b->SetLayer(1, 9);
  b->SetLayer(2, 12);
  layers.DeleteLayer(9);
  layers.SetMapping(12, 10);  // written as the tenth layer
  Bytes expected;
  expected.I32(65).I32(1);
  Name(expected, u"Rohbau").I16(2).I16(4).I16(10);
  expected.I32(0).I32(kAfterSection);
  EXPECT_EQ(Write(table, &layers), expected.Data());

  layers.SetMapping(4, 7);    // file layer 4 landed on layer 7
  layers.SetMapping(10, -1);  // file layer 10 landed nowhere
  ASSERT_TRUE(Read(expected.Data(), table, &layers));
  ASSERT_EQ(table.GetBundle(0)->GetCount(), 1);
  EXPECT_EQ(table.GetBundle(0)->GetLayer(0), 7);
}

// Later bundle kinds carry records that are read over; a negative count is
// damage; bundles beyond the table's room are read over too.
TEST_F(LayerBundleFile, LaterKindsAreReadOverAndDamageIsReported) {
  Bytes b;
  b.I32(2);
  Name(b, u"Dach").I16(1).I16(5);
  Name(b, u"Zustand").I32(2).I32(7).I32(8);
  Name(b, u"");
  b.I32(1);
  Name(b, u"Keller").I16(0);
  b.I32(0).I32(kAfterSection);
  LayerBuendelTabelle table;
  ASSERT_TRUE(Read(Bytes().I32(65).Data() + b.Data(), table));
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetBundle(0)->name, u"Dach");
  EXPECT_EQ(table.GetBundle(0)->GetLayer(0), 5);
  EXPECT_EQ(table.GetBundle(1)->name, u"Keller");

  Bytes bad;
  bad.I32(65).I32(1);
  Name(bad, u"X").I16(-1);
  EXPECT_FALSE(Read(bad.Data(), table));

  Bytes many;
  many.I32(65);
  for (int i = 0; i < LayerBuendelTabelle::kMaxBundles + 2; ++i) {
    many.I32(1);
    Name(many, u"B").I16(1).I16(i);
  }
  many.I32(0).I32(kAfterSection);
  ASSERT_TRUE(Read(many.Data(), table));
  EXPECT_EQ(table.GetCount(), LayerBuendelTabelle::kMaxBundles);
}
