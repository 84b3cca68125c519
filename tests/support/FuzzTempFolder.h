#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// The folder a fuzz harness writes its inputs into: made new for the run
// (never a name another process could have put a link under) in the base
// folder, else $TMPDIR or /tmp, and removed with what it holds when the
// harness ends.
class FuzzTempFolder {
 public:
  explicit FuzzTempFolder(const char* name, const char* base = nullptr) {
    const char* tmp = std::getenv("TMPDIR");
    if (!base) base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    m_path = std::string(base) + "/" + name + "-XXXXXX";
    if (::mkdtemp(m_path.data()) == nullptr) std::abort();
  }
  ~FuzzTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  FuzzTempFolder(const FuzzTempFolder&) = delete;
  FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// The harness's one folder for the whole run (the first call names it).
inline const std::string& FuzzFolder(const char* name, const char* base = nullptr) {
  static const FuzzTempFolder folder(name, base);
  return folder.Path();
}
