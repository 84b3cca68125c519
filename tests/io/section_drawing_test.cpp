#include <gtest/gtest.h>

#include "io/DrawingTestEnv.h"
#include "kernel/line_types.h"
#include "kernel/section_list.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"
#include "styles/LTypServices.h"

#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif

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
