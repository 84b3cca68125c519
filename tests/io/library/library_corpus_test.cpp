#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFile.h"
#include "tests/io/library/LibraryReadDriver.h"

namespace {

// Every library the fuzzer kept (and the damaged seeds it started from) is
// listed, loaded, renamed in and deleted from, never crashing.
TEST(LibraryCorpus, DamagedLibrariesEndInMessages) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "library";
  TempDir folder("library-corpus");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::filesystem::path file = folder.Path() / "FUZZ.B3";
    std::filesystem::copy_file(e.path(), file, std::filesystem::copy_options::overwrite_existing);
    librarydriver::Drive(file);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
