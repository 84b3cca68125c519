#include "DocFixture.h"

#include "io/DrawingTestEnv.h"
#include "io/Zng3d.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int64_t MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Whether the system backs memory that asks for it with large pages.
bool LargePagesOffered() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(in, line);
  return !line.empty() && line.find("[never]") == std::string::npos;
}

// The program's document with its own model on the kernel of the drawing
// tests, its folders and settings fresh.
class OpenDrawingFaults : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    dir = StartDocumentFolders(folders);
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  TempFolders folders;
  std::string dir;
  MessageRecorder messages;
  FakeHost host;
};

// The stores grow as a drawing is read into them. Page by page, the program's
// first open of a drawing would take a page fault for every page of store
// memory, about 400 per MiB of file; the stores commit whole large pages and
// make them present at once instead. The read of a warm store (one that held
// the drawing before, as the drawing-file benchmark's warm read) takes almost
// none, so one fault per MiB stands in for it as the floor; the open may take
// at most 32 times that, a tenth of what page-by-page growth would take.
TEST_F(OpenDrawingFaults, ProgramsOpenOfALargeDrawingFaultsAboutAsRarelyAsAWarmRead) {
  if (!LargePagesOffered()) GTEST_SKIP() << "the system offers no large pages";
  for (int i = 0; i < 10000; ++i) {
    const double x = (i % 100) * 3.0, y = (i / 100) * 2.0;
    const int32_t wall = AddWall(x, y, 0, 2, 0.3, 2.5, 1);
    AddOpening(wall, x + 0.5, y - 0.1, 0, 0.8, 0.5, 2.1);
  }
  const std::string path = Path("large.3d");
  ASSERT_TRUE(SaveDrawingFile(path));
  const double mib = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  ASSERT_GT(mib, 10.0);

  // As the program has them when it opens its first drawing: fresh stores
  // under its start-up budget. Now and then the system refuses a large page
  // and gives small ones, a fault each: the fewest of three opens counts.
  double open = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    storetest::RestartStores(storetest::DefaultBudget());
    ResetDrawingDocument();
    OrvFile doc(host);
    const int64_t before = MinorFaults();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const double faults = static_cast<double>(MinorFaults() - before) / mib;
    open = attempt == 0 ? faults : std::min(open, faults);
  }
  // Each wall comes back with its opening behind it in the element list.
  const int32_t elements = ElementCount();
  EXPECT_EQ(elements, 20000);

  ResetDrawingDocument();
  const int64_t before = MinorFaults();
  {
    CadFile file(path, "rb");
    LoadDrawing3d(&file, 0);
  }
  const double warm = static_cast<double>(MinorFaults() - before) / mib;
  EXPECT_EQ(ElementCount(), elements);

  constexpr double kFactor = 32;
  EXPECT_LE(open, kFactor * std::max(warm, 1.0)) << "faults per MiB: open " << open << ", warm read " << warm;
}

}  // namespace
