// libFuzzer entry: arbitrary bytes as the line-type file. What it finds is
// kept in tests/data/styles/fuzz_ltp_file/ and replayed by
// test_styles_LTypFileCorpus.
#include "tests/store/StreamDriver.h"
#include "tests/styles/LTypFileDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    streamdriver::Prepare();
    InstallLineTypeTable();
    return true;
  }();
  (void)installed;
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  if (!ltpdriver::Drive(input, input.parent_path() / "written.ltp")) std::abort();
  return 0;
}
