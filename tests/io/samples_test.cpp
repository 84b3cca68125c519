#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/LineTypeServices.h"
#include "io/DocumentParametersEnv.h"
#include "kernel/light/sun.h"
#include "kernel/line_types.h"
#include "kernel/undo_journal.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

// The sample drawings of samples/ are written by the program: each is built
// here through the kernel's creators and compared with the file kept in the
// repository. With TIRK_WRITE_SAMPLES=1 in the environment the files are
// written anew instead.

#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif

namespace {

// The program's document parameters go into the samples as it writes them.
class Samples : public DocumentParametersTest {
 protected:
  void Check(const char* name) {
    const std::filesystem::path kept = std::filesystem::path(TIRK_SAMPLES_DIR) / name;
    const char* write = std::getenv("TIRK_WRITE_SAMPLES");
    if (write && std::string(write) == "1") {
      ASSERT_TRUE(SaveDrawingFile(kept));
      return;
    }
    TempFile made("sample");
    ASSERT_TRUE(SaveDrawingFile(made.Path()));
    EXPECT_TRUE(Slurp(made.Path()) == Slurp(kept)) << kept << " is not what the program writes now";
    // The kept file opens as the drawing it was made from.
    const int32_t elements = ElementCount();
    ResetDrawingDocument();
    ASSERT_TRUE(OpenDrawingFile(kept));
    EXPECT_EQ(ElementCount(), elements);
  }
};

TEST_F(Samples, SmallHouse) {
  BuildHouse();
  // No views, lights, palette or view switches of the test's own making.
  GetDrawingTables().Reset();
  SONNINIT();
  ResetZusatzTextNames();
  RESANSDAT();
  RESANSFLAGS();
  CALLG.view.kind = 0;  // it opens in the top view it shows
  Check("haus.3d");
}

TEST_F(Samples, OneRoomWithDoorAndWindow) {
  const int32_t walls = AddLayer(u"1", u"Wände");
  AddStorey(u"EG", 0.0, 2.5);
  const int32_t south = AddWall(0, 0, 0, 4, 0.24, 2.5, walls);
  AddWall(0, 3.76, 0, 4, 0.24, 2.5, walls);
  AddOpening(south, 1.5, -0.1, 0, 0.9, 0.5, 2.0);
  AddOpening(south, 2.8, -0.1, 0.9, 0.8, 0.5, 1.0);
  AddSolid(0, 0, -0.2, 4, 4, 0.2, walls);
  Check("raum.3d");
}

// Every drawing kept in samples/, also those made through the program's
// windows, opens; those carry the program's line types, so the table is the
// program's while they are read, and the stand-ins come back afterwards.
TEST_F(Samples, EveryKeptSampleOpens) {
  LineTypeServices* const lineTypes = SetLineTypeServices(nullptr);
  LineTypeScreenServices* const screen = SetLineTypeScreenServices(nullptr);
  UndoServices* const undo = SetUndoServices(nullptr);
  SetLineTypeServices(lineTypes);
  SetLineTypeScreenServices(screen);
  SetUndoServices(undo);
  InstallLineTypeTable();
  GetLTypTable().InitBuiltins();
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(TIRK_SAMPLES_DIR)) {
    if (e.path().extension() != ".3d") continue;
    SCOPED_TRACE(e.path().string());
    ResetDrawingDocument();
    const DrawingFileResult r = OpenDrawingFile(e.path());
    EXPECT_TRUE(r) << r.code << " " << r.value;
    ++files;
  }
  ResetDrawingDocument();
  GetLTypTable().InitBuiltins();
  SetLineTypeServices(lineTypes);
  SetLineTypeScreenServices(screen);
  SetUndoServices(undo);
  EXPECT_GE(files, 4);
}

}  // namespace
