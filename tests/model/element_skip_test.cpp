#include "model/ElementSkip.h"
#include "kernel/element_file.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <filesystem>
#include <random>

namespace {

class ElementSkipTest : public ModelObjectTest {};

// Damaged element records of every kind the model skips itself end in the
// drawing file's error or a clean return, never in a crash or a hang.
TEST_F(ElementSkipTest, RandomRecordsEndInTheFileErrorOrAreSkipped) {
  const TempFile tempFile("element_skip_random", ".bin");
  const auto& path = tempFile.Path();
  std::mt19937 random(20261217);
  // Small values make nested lists and known codes likely.
  const int32_t pool[] = {0, 0, 0, 1, 2, 3, 9, 20, 21, 23, 25, 27, 30, 33, 61, -1, 1000000, 0x7FFFFFFF};
  int errors = 0, skipped = 0;
  for (int round = 0; round < 3000; ++round) {
    const int32_t code = std::vector<int32_t>{20, 21, 23, 25, 27, 30, 61}[round % 7];
    {
      CadFile out(path, "wb");
      const int n = static_cast<int>(random() % 60);
      for (int i = 0; i < n; ++i) out.WriteInt(pool[random() % std::size(pool)]);
    }
    CadFile in(path, "rb");
    in.SetFormat(1, round % 2 ? 1400 : 2203);
    CELEM.recordCounter = 0;
    CDATEI.pointCounter = static_cast<int32_t>(random() % 4);
    try {
      Ao::SkipElement(in, code);
      ++skipped;
    } catch (const BinFile::Error&) {
      ++errors;
    }
  }
  EXPECT_GT(errors, 0);
  EXPECT_GT(skipped, 0);
}

}  // namespace
