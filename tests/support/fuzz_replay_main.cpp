// The main function of a fuzz target outside the fuzz build: it runs the
// target's driver (LLVMFuzzerTestOneInput) once on every file of its kept
// corpus, as libFuzzer would on the corpus before it mutates anything, so
// a driver that no longer builds or an input that crashes again shows in
// every build's tests. Arguments: corpus folders (their files, not their
// subfolders) and single files. A driver reports a broken promise by
// aborting, as it does under the fuzzer.
//
// Each input is handed over in a buffer of exactly its size, so that a read
// past its end is caught by the sanitizer builds.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A driver may set itself up once before the first input, as under libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE ...\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code error;
    if (fs::is_directory(arg, error)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(arg, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
      if (files.empty()) {
        std::fprintf(stderr, "%s: the corpus folder holds no file\n", argv[i]);
        return 1;
      }
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(arg, error)) {
      inputs.push_back(arg);
    } else {
      std::fprintf(stderr, "%s: no such corpus folder or file\n", argv[i]);
      return 1;
    }
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::duration slowest{};
  fs::path slowestInput;
  std::vector<char> bytes;
  for (const fs::path& input : inputs) {
    if (!ReadAll(input, bytes)) {
      std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
      return 1;
    }
    // Named first: a crash then says which input it was.
    std::fprintf(stderr, "%s\n", input.c_str());
    const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    const Clock::time_point before = Clock::now();
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    const Clock::duration took = Clock::now() - before;
    if (took > slowest) {
      slowest = took;
      slowestInput = input;
    }
  }
  const auto ms = [](Clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  };
  std::printf("%zu inputs replayed in %lld ms; the slowest took %lld ms: %s\n", inputs.size(), ms(Clock::now() - start),
              ms(slowest), slowestInput.c_str());
  return 0;
}
