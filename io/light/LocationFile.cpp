#include "io/light/LocationFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/PathTable.h"
#include "platform/codepage.h"
#include "store/BinFile.h"

namespace {

constexpr char kText[] = "TIRK Ortsdaten 10 97";
constexpr int32_t kFormat = 100;
constexpr int kTextArea = 51;
constexpr int kNameBytes = 81;

// The name up to its first zero byte, from the OEM code page.
std::u16string Name(const uint8_t (&bytes)[kNameBytes]) {
  const auto* text = reinterpret_cast<const char*>(bytes);
  const std::size_t n = strnlen(text, kNameBytes);
  return tirk::platform::BytesToUtf16(std::string_view(text, n), tirk::platform::kOemCodePage);
}

}  // namespace

LocationFile::LocationFile() = default;
LocationFile::~LocationFile() = default;

std::filesystem::path LocationFile::DefaultPath() { return MakePfadFileName(kPfadProgram, "TIRKRT.ORT"); }

void LocationFile::Close() {
  m_file.reset();
  m_states = 0;
}

bool LocationFile::Open(const std::filesystem::path& path, int32_t& code) {
  Close();
  auto file = std::make_unique<BinFile>(path, "rb");
  if (!file->IsOpen()) {
    code = kNotOpened;
    return false;
  }
  try {
    uint8_t area[kTextArea] = {};
    file->ReadBytes(area, kTextArea);
    const int32_t format = file->ReadInt();
    const int32_t states = file->ReadInt();
    // The text ends at its zero byte: one that goes on is another text.
    if (std::memcmp(area, kText, sizeof kText) != 0) {
      code = kWrongText;
      return false;
    }
    if (format != kFormat) {
      code = kWrongFormat;
      return false;
    }
    if (states < 1) {
      code = kNoStates;
      return false;
    }
    m_states = states;
  } catch (const BinFile::Error&) {
    code = kReadFailed;
    return false;
  }
  m_file = std::move(file);
  return true;
}

bool LocationFile::StateRecord(int32_t state, int32_t& places, int64_t& offset, std::u16string* name) {
  m_file->Seek(kHeaderBytes + kStateBytes * state);
  m_file->ReadInt();
  places = m_file->ReadInt();
  m_file->ReadInt();
  offset = m_file->ReadInt();
  uint8_t bytes[kNameBytes] = {};
  m_file->ReadBytes(bytes, kNameBytes);
  if (name) *name = Name(bytes);
  return true;
}

bool LocationFile::PlaceRecord(Place& out) {
  uint8_t bytes[kNameBytes] = {};
  m_file->ReadBytes(bytes, kNameBytes);
  out.name = Name(bytes);
  out.longitude = m_file->ReadDouble();
  out.latitude = m_file->ReadDouble();
  out.zone = m_file->ReadDouble();
  return true;
}

bool LocationFile::StateNames(std::vector<std::u16string>& names, int32_t& code) {
  names.clear();
  if (!m_file) return true;
  try {
    // A count cannot promise more records than the file holds.
    m_file->Seek(kHeaderBytes);
    m_file->CheckCount(m_states, kStateBytes);
    for (int32_t i = 0; i < m_states; ++i) {
      int32_t places = 0;
      int64_t offset = 0;
      std::u16string name;
      StateRecord(i, places, offset, &name);
      names.push_back(std::move(name));
    }
  } catch (const BinFile::Error&) {
    code = kReadFailed;
    return false;
  }
  return true;
}

bool LocationFile::PlaceNames(int32_t state, std::vector<std::u16string>& names, int32_t& code) {
  names.clear();
  if (!m_file || state < 0 || state >= m_states) return true;
  try {
    int32_t places = 0;
    int64_t offset = 0;
    StateRecord(state, places, offset, nullptr);
    if (places < 1) return true;
    if (offset < 0) throw BinFile::Error{BinFile::kDamaged, 0, 0};
    // Only the names: a file that ends inside a place's values fails when
    // that place is taken.
    for (int32_t j = 0; j < places; ++j) {
      m_file->Seek(offset + kPlaceBytes * j);
      uint8_t bytes[kNameBytes] = {};
      m_file->ReadBytes(bytes, kNameBytes);
      names.push_back(Name(bytes));
    }
  } catch (const BinFile::Error&) {
    code = kReadFailed;
    return false;
  }
  return true;
}

bool LocationFile::PlaceAt(int32_t state, int32_t place, Place& out, int32_t& code) {
  if (!m_file || state < 0 || state >= m_states || place < 0) return false;
  try {
    int32_t places = 0;
    int64_t offset = 0;
    StateRecord(state, places, offset, nullptr);
    if (offset < 0) throw BinFile::Error{BinFile::kDamaged, 0, 0};
    m_file->Seek(offset);
    for (int32_t j = 0; j <= place; ++j) PlaceRecord(out);
  } catch (const BinFile::Error&) {
    code = kReadFailed;
    return false;
  }
  return true;
}

void SplitZone(double zone, int32_t& hours, int32_t& minutes) {
  hours = static_cast<int32_t>(std::trunc(zone));
  minutes = std::min(static_cast<int32_t>(std::trunc((zone - hours) * 60.0 + 0.5)), 59);
}
