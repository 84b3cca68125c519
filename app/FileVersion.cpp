#include "app/FileVersion.h"

#include <system_error>

#include "platform/folders.h"

namespace {

bool HasVersion(const std::filesystem::path& path) {
  const std::string self = tirk::platform::ExecutablePath();
  if (self.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(path, self, ec);
}

}  // namespace

int GetFileVersion(const std::filesystem::path& path, int32_t& major, int32_t& minor, int32_t& build,
                   int32_t& revision) {
  major = minor = build = revision = -1;
  if (HasVersion(path)) {
    major = kProgramVersionWords[0];
    minor = kProgramVersionWords[1];
    build = kProgramVersionWords[2];
    revision = kProgramVersionWords[3];
  }
  return 0;
}

int GetFileVersionWords(const std::filesystem::path& path, int32_t* major, int32_t* minor, int32_t* build,
                        int32_t* revision) {
  int32_t* out[4] = {major, minor, build, revision};
  const bool has = HasVersion(path);
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = has ? kProgramVersionWords[i] : 0;
  return 0;
}

void FormatFileVersion(const std::filesystem::path& path, std::string& text) {
  if (!HasVersion(path)) return;
  text = std::to_string(kProgramVersionWords[0]) + "." + std::to_string(kProgramVersionWords[1]) + "." +
         std::to_string(kProgramVersionWords[2]) + "." + std::to_string(kProgramVersionWords[3]);
}

int32_t ProgramVersionNumber() {
  int32_t v[4] = {};
  GetFileVersionWords(tirk::platform::ExecutablePath(), &v[0], &v[1], &v[2], &v[3]);
  return v[0] * 1000000 + v[1] * 10000 + v[2] * 100 + v[3];
}

namespace {

void Swap(unsigned char* a, unsigned char* b, std::size_t size) {
  for (std::size_t k = 0; k < size; ++k) {
    const unsigned char t = a[k];
    a[k] = b[k];
    b[k] = t;
  }
}

}  // namespace

void HeapSort(void* base, std::size_t n, std::size_t size, int (*compare)(const void*, const void*)) {
  if (n < 2) return;
  unsigned char* bytes = static_cast<unsigned char*>(base);
  auto at = [&](std::size_t i) { return bytes + (i - 1) * size; };  // elements 1 to n
  auto sift = [&](std::size_t g, std::size_t m) {
    while (2 * g <= m) {
      std::size_t l = 2 * g;
      if (l + 1 <= m && compare(at(l), at(l + 1)) <= 0) ++l;
      if (compare(at(g), at(l)) < 0) Swap(at(g), at(l), size);
      g = l;
    }
  };
  for (std::size_t i = n / 2; i >= 1; --i) sift(i, n);
  for (std::size_t m = n; m >= 2; --m) {
    Swap(at(1), at(m), size);
    sift(1, m - 1);
  }
}
