#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

// A file of the test's own in the temporary folder, removed when the object
// goes. The name carries the process id and a running number, so no two
// tests share a file, whether they run in one process, in several, or in
// two build trees at once.
class TempFile {
 public:
  explicit TempFile(const std::string& stem, const std::string& extension = ".3d")
      : m_path(std::filesystem::temp_directory_path() /
               (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()) + extension)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }

  const std::filesystem::path& Path() const { return m_path; }
  std::string Name() const { return m_path.string(); }
  void Put(const std::string& data) const {
    std::ofstream out(m_path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  std::string Get() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  static int& Counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path m_path;
};

// A new, empty folder of the test's own in the temporary folder (or in the
// base folder), made under a name no other process could have put a link
// under, and removed with everything in it when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& stem, const std::filesystem::path& base = {}) {
    std::error_code ec;
    const std::filesystem::path folder = base.empty() ? std::filesystem::temp_directory_path(ec) : base;
    std::string pattern = (folder / (stem + "_XXXXXX")).string();
    if (!ec && ::mkdtemp(pattern.data())) m_path = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};
