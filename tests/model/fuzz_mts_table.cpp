// libFuzzer entry: arbitrary bytes as the material table file. The table
// must load what it can, leave its message and never read past its records.
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "model/MtsTable.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  const std::filesystem::path table = input.parent_path() / "VOVU2D.MTS";
  std::filesystem::copy_file(input, table, std::filesystem::copy_options::overwrite_existing);
  SetPfad(kPfadStart, input.parent_path().string());
  MtsTable::Free();
  ClearPendingError();
  const int loaded = MtsTable::Load();
  if (MtsTable::Count() > MtsTable::kMaxRecords) std::abort();
  for (int32_t k = 0; k < MtsTable::Count(); ++k) {
    const auto& record = MtsTable::Record(k);
    if (record.size() < 3 || record.size() > static_cast<size_t>(MtsTable::kMaxWords)) std::abort();
    (void)MtsTable::Key(record);
  }
  if (loaded == 0 && GetPendingErrorId() == 0) std::abort();
  return 0;
}
