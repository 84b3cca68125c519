// libFuzzer entry: arbitrary bytes as the material table file. The table
// must load what it can, leave its message and never read past its records.
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "model/MtsTable.h"
#include "tests/store/StreamDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

// The table under its own name, written in full; a copy of the input file
// could be cut short by a signal of the fuzzer's.
void WriteTable(const std::filesystem::path& table, const uint8_t* data, size_t size) {
  const int fd = ::open(table.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  const std::filesystem::path table = input.parent_path() / "VOVU2D.MTS";
  WriteTable(table, data, size);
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
