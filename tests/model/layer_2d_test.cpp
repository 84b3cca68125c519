#include <gtest/gtest.h>

#include "model/ALayerTabelle.h"
#include "model/LayerSectionBytes.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"

namespace {

// A 2D drawing stream of the version over the bytes.
struct Section2D {
  Section2D(const Bytes& bytes, int version) : file("layers2d") {
    file.Put(bytes.Data());
    stream = std::make_unique<CadFile>(file.Path(), "rb");
    stream->SetFormat(2, version);
  }
  TempFile file;
  std::unique_ptr<CadFile> stream;
};

// A new-layout record (version 21 and above).
Bytes& NewRecord(Bytes& b, int32_t n, int32_t flags, const std::u16string& name, const std::u16string& description,
                 int colour = 1) {
  b.I32(n).I32(flags).I16(static_cast<int>(name.size())).Units(name).F64(2.5).F64(0.5).F64(3.0);
  b.I16(static_cast<int>(description.size())).Units(description);
  return b.I16(colour).I16(0).I16(1).I16(0);
}

ALayer Named(const char16_t* name, const char16_t* description = u"") {
  ALayer l;
  l.name = name;
  l.description = description;
  return l;
}

TEST(Layer2D, NewLayoutRecordsAppendAndMap) {
  ALayerTabelle t;
  Bytes b;
  NewRecord(b, 0, 0, u"x", u"ignored");
  NewRecord(b, 1, 0x1, u"12", u"Wände  ", 5);  // frozen only: frozen and off
  NewRecord(b, 2, 0x8 | 0x20 | 0x4, u"13", u"Decken");
  b.I32(-1);
  Section2D s(b, 21);
  t.Read2D(s.stream.get(), 1, 0);
  ASSERT_EQ(t.GetLayerCount(), 3);
  EXPECT_EQ(t.GetLayer(0)->name, u"0");
  EXPECT_EQ(t.GetLayer(0)->description, u"0");
  const ALayer& walls = *t.GetLayer(1);
  EXPECT_EQ(walls.name, u"12");
  EXPECT_EQ(walls.description, u"Wände");  // trailing blanks removed
  EXPECT_EQ(walls.flags, ALayer::kFrozen | ALayer::kOff);
  EXPECT_EQ(walls.factor, 1.0);  // the file's factor is not taken
  EXPECT_EQ(walls.zMin, 0.5);
  EXPECT_EQ(walls.colour, 5);
  EXPECT_EQ(t.GetLayer(2)->flags, ALayer::kOff | ALayer::kUsed);  // the deleted bit is not taken
  EXPECT_EQ(t.GetMappingMode(), 0);
  EXPECT_EQ(t.GetMapping(1), 1);
  EXPECT_EQ(t.GetMapping(2), 2);
}

// The layer section a 2D drawing export writes: which layers, under which
// numbers, and the mappings the element writers then use.
TEST(Layer2D, ExportWritesTheChosenLayersRenumberedAndMapsEveryLayer) {
  struct Case {
    int32_t mode;
    int32_t hatchLayer;
    std::vector<std::u16string> written;  // after layer 0
    std::vector<int32_t> mappings;        // layers 0 to 7
  };
  const Case cases[] = {
      {0, -1, {u"1", u"3", u"4", u"5", u"6", u"7"}, {0, 1, 0, 2, 3, 4, 5, 6}},
      {2, -1, {u"3", u"5"}, {0, 0, 0, 1, 0, 2, 0, 0}},
      {3, 7, {u"3", u"5", u"7"}, {0, 0, 0, 1, 0, 2, 0, 3}},
      {3, -1, {u"3", u"5"}, {0, 0, 0, 1, 0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ALayerTabelle t;
    for (int i = 1; i <= 7; ++i) t.Add(Named(std::u16string(1, char16_t(u'0' + i)).c_str()));
    t.DeleteLayer(2);
    t.GetLayer(3)->SetUsed(1);
    t.GetLayer(5)->SetUsed(1);
    t.GetLayer(5)->factor = 2.5;
    t.GetLayer(0)->factor = 3.0;
    t.SetMappingMode(0);
    t.SetMapping(6, -1);
    TempFile file("layers2d_out", ".2d");
    {
      CadFile out(file.Path(), "wb");
      t.Write2D(out, c.mode, c.hatchLayer);
    }
    d2::Reader r(d2::FileBytes(file.Path().string()));
    EXPECT_EQ(r.Int(), 4);
    std::vector<std::u16string> names;
    std::vector<double> factors;
    for (int32_t n = r.Int(), k = 0; r.Ok() && n != -1; n = r.Int(), ++k) {
      EXPECT_EQ(n, k);
      r.Int();
      names.push_back(r.ShortText());
      factors.push_back(r.Double());
      r.Double(), r.Double();
      r.ShortText();
      for (int i = 0; i < 4; ++i) r.Short();
    }
    EXPECT_TRUE(r.Ok() && r.AtEnd()) << r.Error();
    ASSERT_EQ(names.size(), c.written.size() + 1);
    EXPECT_EQ(std::vector<std::u16string>(names.begin() + 1, names.end()), c.written);
    // Layer 0 keeps its factor; a used layer of the floor plan is written with 1.0 and keeps 2.5.
    EXPECT_EQ(factors[0], 3.0);
    if (c.mode == 2) {
      EXPECT_EQ(factors[2], 1.0);
    }
    EXPECT_EQ(t.GetLayer(5)->factor, 2.5);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(t.GetMapping(i), c.mappings[i]) << i;
  }
}

TEST(Layer2D, OldLayoutMatchesByNumberThroughTheMap) {
  ALayerTabelle t;
  t.Add(Named(u"5", u"alt"));
  Bytes b;
  // Version 19: state, three doubles, 30 characters of description, four attributes.
  std::string description = "Keller";
  description.resize(30, ' ');
  b.I32(5).I32(-1).F64(1).F64(2).F64(3).Chars(description).I16(7).I16(0).I16(2).I16(0);
  b.I32(8).I32(0).F64(1).F64(2).F64(3).Chars(description).I16(3).I16(0).I16(1).I16(0);
  b.I32(-1);
  Section2D s(b, 19);
  t.Read2D(s.stream.get(), 1, 0);
  EXPECT_EQ(t.GetMappingMode(), 1);
  ASSERT_EQ(t.GetLayerCount(), 3);
  // Layer "5" was found by its name and overwritten: switched off.
  EXPECT_EQ(t.GetLayer(1)->description, u"Keller");
  EXPECT_EQ(t.GetLayer(1)->flags & ALayer::kOff, ALayer::kOff);
  EXPECT_EQ(t.GetLayer(1)->colour, 7);
  EXPECT_EQ(t.GetLayer(2)->name, u"8");
  EXPECT_EQ(t.GetMapping(5), 1);
  EXPECT_EQ(t.GetMapping(8), 2);
  EXPECT_EQ(t.GetMapping(7), -1);
  // Version 1: no description and no attributes.
  ALayerTabelle old;
  Bytes o;
  o.I32(3).I32(0).F64(1).F64(2).F64(3).I32(-1);
  Section2D so(o, 1);
  old.Read2D(so.stream.get(), 1, 0);
  ASSERT_EQ(old.GetLayerCount(), 2);
  EXPECT_EQ(old.GetLayer(1)->description, u"");
  EXPECT_EQ(old.GetLayer(1)->lineType, 1);
}

TEST(Layer2D, MatchByDescriptionGivesNewLayersFreeNumbers) {
  ALayerTabelle t;
  t.Add(Named(u"12", u"Wände"));
  Bytes b;
  NewRecord(b, 1, 0, u"12", u"Wände", 4);   // found by its description
  NewRecord(b, 2, 0, u"12", u"Fenster");    // new, but "12" is taken
  b.I32(-1);
  Section2D s(b, 21);
  t.Read2D(s.stream.get(), 0, 2);
  ASSERT_EQ(t.GetLayerCount(), 3);
  EXPECT_EQ(t.GetLayer(1)->colour, 1);  // overwrite 0 keeps the found layer
  EXPECT_EQ(t.GetLayer(2)->name, u"13");
  EXPECT_EQ(t.GetMapping(1), 1);
  EXPECT_EQ(t.GetMapping(2), 2);
}

TEST(Layer2D, MakeUniqueNumber) {
  ALayerTabelle table, other;
  table.Add(Named(u"7"));
  table.Add(Named(u"8"));
  other.Add(Named(u"9"));
  other.Add(Named(u"5"));
  struct Case {
    const char16_t* name;
    const ALayerTabelle* other;
    const char16_t* expected;
  } cases[] = {
      {u"5", &other, u"5"},          // free in the table: kept, though other uses it
      {u"7", nullptr, u"9"},         // 7 and 8 taken
      {u"7", &other, u"10"},         // a changed number must be free in both
      {u"99999", nullptr, u"99999"},
      {u"100002", nullptr, u"1"},    // past 99999: on at 0, which layer 0 holds
  };
  for (const Case& c : cases) {
    ALayer l = Named(c.name);
    EXPECT_EQ(ALayerTabelle::MakeUniqueNumber(l, table, c.other).name, c.expected) << std::u16string(c.name).size();
  }
  // A deleted layer's number is free again.
  table.DeleteLayer(1);
  ALayer l = Named(u"7");
  EXPECT_EQ(ALayerTabelle::MakeUniqueNumber(l, table, nullptr).name, u"7");
}

}  // namespace
