#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "store/CadFile.h"

// Builds drawing-file bytes by hand, field by field, as the formats give
// them, so that readers are checked against layouts and not against our own
// writers.
class Bytes {
 public:
  Bytes& I32(int32_t v) { return Raw(&v, 4); }
  Bytes& I16(int v) {
    const int16_t s = static_cast<int16_t>(v);
    return Raw(&s, 2);
  }
  Bytes& F64(double v) { return Raw(&v, 8); }
  Bytes& Units(const std::u16string& text) {
    for (char16_t c : text) I16(c);
    return *this;
  }
  Bytes& Chars(const std::string& bytes) { return Raw(bytes.data(), bytes.size()); }
  const std::string& Data() const { return m_data; }

 private:
  Bytes& Raw(const void* p, std::size_t n) {
    m_data.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string m_data;
};

// A file of the test's own, removed at the end of the test.
class TempFile {
 public:
  explicit TempFile(const std::string& stem) {
    m_path = std::filesystem::temp_directory_path() /
             (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()) + ".3d");
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }
  void Put(const std::string& data) const {
    std::ofstream out(m_path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  std::string Get() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A 3D drawing stream of the version.
  std::unique_ptr<CadFile> Open(const char* mode, int version) const {
    auto f = std::make_unique<CadFile>(m_path, mode);
    f->SetFormat(1, version);
    return f;
  }

 private:
  static int& Counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path m_path;
};
