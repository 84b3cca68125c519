#include <gtest/gtest.h>

#include "io/DrawingTestEnv.h"
#include "io/NamedViews.h"
#include "kernel/line_types.h"
#include "kernel/section_list.h"
#include "model/AnsiPar.h"
#include "model/LayerSectionBytes.h"
#include "model/SectionFile.h"
#include "model/SectionStore.h"
#include "styles/LTypServices.h"

#include "tests/support/SamplesDir.h"

namespace {

class SectionDrawing : public DrawingFileTest {};

std::vector<std::u16string> Names() {
  std::vector<std::u16string> out;
  std::u16string name;
  for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;) out.push_back(name);
  return out;
}

TEST_F(SectionDrawing, NamedSectionsRoundTripByteForByte) {
  BuildHouse();
  AnsiPar background;
  background.path = u"/hintergrund.png";
  background.values[2] = 0.5;
  SetCurrentAnsiPar(background);
  InsertSection(CreateSectionFromView(u"Nord"));
  SetCurrentAnsiPar(AnsiPar{});
  InsertSection(CreateSectionFromView(u"Ost"));
  TempFile first("first"), second("second");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  EXPECT_TRUE(Names().empty());
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord", u"Ost"}));
  EXPECT_EQ(GetCurSectionNo(), 7);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(Slurp(first.Path()) == Slurp(second.Path()));
}

// A drawing of version 2202 kept its sections among the named views (tag 9)
// and has an empty section block in section 10: the sections survive
// opening and saving, numbered from 6 up, and the plain views stay named views.
TEST_F(SectionDrawing, SectionsAnOlderFileKeptAmongItsNamedViewsSurviveOpeningAndSaving) {
  constexpr int kVersion = 2202;
  auto record = [](Bytes& b, const std::u16string& name, int32_t kind) {
    b.I32(static_cast<int32_t>(name.size())).Units(name);
    b.I32(kind).I32(0).I32(1);
    for (int i = 0; i < 40; ++i) b.F64(i == 2 || i == 3 ? 10 : 0);
    b.I32(kind == 6 ? 12 : 0);  // slot
    for (int i = 0; i < 35; ++i) b.F64(i % 5 == 0 && i < 32 ? 1 : 0);
    b.F64(-2).F64(4).F64(4);  // depth limits, reference height
    b.I32(0).I32(0);
    b.I32(1).I32(2).Units(u"bg").F64(1).F64(2).F64(3).F64(4).I32(5).I32(6).I32(7);
  };
  Bytes b;
  record(b, u"Blick", 1);
  record(b, u"Quer  ", 6);
  record(b, u"Laengs", 6);
  b.I32(0);
  b.I32(0).I32(0);  // the section block: no section, current number 0
  TempFile old("old_sections");
  old.Put(b.Data());
  auto f = Open3d(old, "rb", kVersion);
  int32_t error = -1;
  ReadNamedViews(*f, error);
  ASSERT_EQ(error, 0);
  ReadSections(*f);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Laengs", u"Quer"}));
  EXPECT_EQ(NamedViewCount(), 1);
  int32_t handle = 0;
  FindSection(u"Quer", handle);
  ASSERT_GT(handle, 0);
  ASchnitt quer;
  quer.Load(handle);
  EXPECT_EQ(quer.slot, 12);
  EXPECT_EQ(quer.depthMax, 4);
  EXPECT_EQ(AnsiPar::Load(quer.viewParams).path, u"bg");
  EXPECT_EQ(AnsiPar::Load(quer.viewParams).ints[2], 7);
  FindSection(u"Laengs", handle);
  ASchnitt laengs;
  laengs.Load(handle);
  // Numbered in list order with the lowest free numbers.
  EXPECT_EQ(laengs.number, 6);
  EXPECT_EQ(quer.number, 7);

  TempFile saved("saved_sections");
  ASSERT_TRUE(SaveDrawingFile(saved.Path()));
  ResetDrawingDocument();
  EXPECT_TRUE(Names().empty());
  ASSERT_TRUE(OpenDrawingFile(saved.Path()));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Laengs", u"Quer"}));
  EXPECT_EQ(NamedViewCount(), 1);
}

TEST_F(SectionDrawing, TheFirstDraftSampleOpens) {
  // The sample carries the program's line types, which only the real line
  // type table reads.
  LineTypeServices* before = &LineTypes();
  InstallLineTypeTable();
  EXPECT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "erster_entwurf.3d"));
  SetLineTypeServices(before);
  EXPECT_GT(ElementCount(), 0);
}

}  // namespace
