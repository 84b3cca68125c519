#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "store/CadFile.h"
#include "support/TempFile.h"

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

// A 3D drawing stream of the version over the file.
inline std::unique_ptr<CadFile> Open3d(const TempFile& file, const char* mode, int version) {
  auto f = std::make_unique<CadFile>(file.Path(), mode);
  f->SetFormat(1, version);
  return f;
}
