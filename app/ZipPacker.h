#pragma once

#include <string>

// The zip packer: one new archive at a time, files added under a name of
// their own, written when it is closed (libzip).
class ZipPacker {
 public:
  ZipPacker() = default;
  ~ZipPacker();
  ZipPacker(const ZipPacker&) = delete;
  ZipPacker& operator=(const ZipPacker&) = delete;

  // 1: packing is possible in this program.
  static int Present() { return 1; }

  // Creates the archive (an old file of that name is replaced only when the
  // archive is closed): 0, or libzip's error code.
  int Open(const std::string& zipPath);
  // Adds the file under the name: 0, or libzip's error code.
  int AddFile(const std::string& path, const std::string& name);
  // Writes the archive: 0, or libzip's error code (the archive is dropped).
  int Close();

 private:
  struct zip* m_zip = nullptr;
};
