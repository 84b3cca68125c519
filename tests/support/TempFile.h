#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "FileBytes.h"

// A new, empty folder "<stem>_XXXXXX" in the temporary folder ($TMPDIR,
// else /tmp) or in the base folder, that only this user may enter (mkdtemp:
// mode 0700), made under a name no other process could have put a link
// under. Empty when it could not be made. Kept: a TempDir removes its own.
inline std::filesystem::path MakeFreshFolder(const std::string& stem, const std::filesystem::path& base = {}) {
  std::error_code ec;
  const std::filesystem::path folder = base.empty() ? std::filesystem::temp_directory_path(ec) : base;
  std::string pattern = (folder / (stem + "_XXXXXX")).string();
  if (ec || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

// A fresh folder of the test's own (MakeFreshFolder), removed with
// everything in it when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& stem, const std::filesystem::path& base = {})
      : m_path(MakeFreshFolder(stem, base)) {}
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

// A file of the test's own, "<stem><extension>" in a fresh folder of its
// own (a TempDir), removed with its folder when the object goes: no two
// tests share a file, whether they run in one process, in several, or in two
// build trees at once, and nobody else can have put anything under its name.
// Its path is empty when the folder could not be made.
class TempFile {
 public:
  explicit TempFile(const std::string& stem, const std::string& extension = ".3d")
      : m_folder(stem), m_path(m_folder.Path().empty() ? std::filesystem::path() : m_folder / (stem + extension)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::string Name() const { return m_path.string(); }
  void Put(const std::string& data) const {
    std::ofstream out(m_path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  std::string Get() const {
    return FileBytes(m_path);
  }

 private:
  TempDir m_folder;
  std::filesystem::path m_path;
};
