#include "model/MtsTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/ErrorReport.h"
#include "app/NumberFormat.h"
#include "app/PathHelpers.h"
#include "app/Settings.h"
#include "model/LayerText.h"
#include "model/MatTable.h"
#include "platform/codepage.h"
#include "store/BinFile.h"
#include "store/CadFile.h"

namespace {

constexpr int kMsgMissing = 10095;
constexpr int kMsgWrongVersion = 10229;
constexpr int kMsgTooMany = 10324;
constexpr int32_t kNameUnits = 12;
constexpr int32_t kNameWords = kNameUnits / 2;
constexpr int32_t kUnicodeNames = 20;  // 2D drawing versions from here hold UTF-16 names
constexpr int32_t kAnsiNames = 17;     // below it OEM bytes, from it ANSI bytes

struct Table {
  std::vector<std::vector<int32_t>> records;
  bool loaded = false;
};
Table g_table;

char16_t Unit(const std::vector<int32_t>& words, int32_t i) {
  const auto w = static_cast<uint32_t>(words[static_cast<size_t>(i / 2)]);
  return static_cast<char16_t>((w >> (16 * (i % 2))) & 0xFFFF);
}

void PutUnits(std::vector<int32_t>& out, const std::u16string& text) {
  for (int32_t i = 0; i < kNameUnits; i += 2) {
    const uint32_t lo = i < static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(i)] : u' ';
    const uint32_t hi = i + 1 < static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(i + 1)] : u' ';
    out.push_back(static_cast<int32_t>(lo | (hi << 16)));
  }
}

// Twelve bytes (three words) of an OEM text, widened.
std::u16string OemText(const int32_t* words) {
  char bytes[kNameUnits];
  std::memcpy(bytes, words, sizeof bytes);
  return tirk::platform::BytesToUtf16(std::string_view(bytes, sizeof bytes), tirk::platform::kOemCodePage);
}

// A version-1 body: the name and the texts of codes 1, 2 and 4 as 12 OEM
// bytes; codes 6, 7 and 9 are the old forms of 1, 2 and 4. The list ends at
// an end code, an unknown code or a token that would reach word 126.
std::vector<int32_t> FromVersion1(const std::vector<int32_t>& in) {
  std::vector<int32_t> out;
  PutUnits(out, OemText(in.data()));
  const auto n = static_cast<int32_t>(in.size());
  for (int32_t p = 3; p < n;) {
    int32_t code = in[static_cast<size_t>(p)];
    int32_t values = 0;
    bool text = false;
    if (code == 1 || code == 6) {
      code = 1, values = 4, text = true;
    } else if (code == 2 || code == 7 || code == 4 || code == 9) {
      code = code == 2 || code == 7 ? 2 : 4, values = 6, text = true;
    } else if (code == 3 || code == 5) {
      values = 3;
    } else {
      break;
    }
    const int32_t length = 1 + values + (text ? 3 : 0);
    if (p + length >= 126 || p + length > n) break;
    const int32_t wideLength = 1 + values + (text ? kNameWords : 0);
    if (static_cast<int32_t>(out.size()) + wideLength >= MtsTable::kMaxWords) break;
    out.push_back(code);
    for (int32_t v = 1; v <= values; ++v) out.push_back(in[static_cast<size_t>(p + v)]);
    if (text) PutUnits(out, OemText(&in[static_cast<size_t>(p + 1 + values)]));
    p += length;
  }
  out.push_back(0);
  return out;
}

int Fail(int id, int value, const std::string& path) {
  SetPendingError(id, value, path);
  return 0;
}

}  // namespace

std::u16string MtsTable::Key(const std::vector<int32_t>& record) {
  std::u16string key;
  for (int32_t i = 0; i < kNameUnits && i / 2 < static_cast<int32_t>(record.size()); ++i) key += Unit(record, i);
  const auto end = key.find(u'\0');
  if (end != std::u16string::npos) key.resize(end);
  return TrimBlanks(key, kTrimTrailing);
}

int MtsTable::Load() {
  if (g_table.loaded) return 1;
  g_table.loaded = true;
  g_table.records.clear();
  const std::string path = IniGetMtsFile();
  if (!FileExists(path)) return Fail(kMsgMissing, 0, path);
  BinFile file(path, "rb", 1);
  if (!file.IsOpen()) return Fail(kMsgFileOpen, file.OpenError(), path);
  int error = 0, value = 0;
  try {
    char tag[4] = {};
    file.Read(tag, sizeof tag);
    const int32_t version = file.ReadInt();
    if (std::memcmp(tag, "MTS ", 4) != 0 || (version != 1 && version != 2)) return Fail(kMsgWrongVersion, 0, path);
    const int64_t block = version == 1 ? 512 : 1024;
    int32_t count = file.ReadInt();
    if (count > kMaxRecords) error = kMsgTooMany, value = count, count = kMaxRecords;
    for (int32_t k = 0; k < count; ++k) {
      file.Seek((k + 1) * block);
      const int32_t n = std::min(file.ReadInt(), kMaxWords - 1);
      if (n < 3) continue;
      std::vector<int32_t> words(static_cast<size_t>(n));
      file.ReadInts(words.data(), n);
      g_table.records.push_back(version == 1 ? FromVersion1(words) : std::move(words));
    }
    // A selection sort by key without regard to case, a later key taken
    // only when strictly smaller: records of equal keys keep their order.
    auto& r = g_table.records;
    for (size_t i = 0; i < r.size(); ++i) {
      size_t smallest = i;
      std::u16string best = tirk::platform::Utf16ToUpper(Key(r[i]));
      for (size_t j = i + 1; j < r.size(); ++j) {
        std::u16string key = tirk::platform::Utf16ToUpper(Key(r[j]));
        if (key < best) smallest = j, best = std::move(key);
      }
      if (smallest != i) std::swap(r[i], r[smallest]);
    }
  } catch (const BinFile::Error&) {
    error = kMsgFileRead, value = 0;
  }
  if (error != 0) return Fail(error, value, path);
  return 1;
}

void MtsTable::Free() {
  g_table.records.clear();
  g_table.records.shrink_to_fit();
  g_table.loaded = false;
}

int32_t MtsTable::Count() { return static_cast<int32_t>(g_table.records.size()); }

const std::vector<int32_t>& MtsTable::Record(int32_t k) {
  static const std::vector<int32_t> none;
  return k >= 0 && k < Count() ? g_table.records[static_cast<size_t>(k)] : none;
}

void MTSWRITE(const int32_t& file, const int32_t& material, int32_t& error) {
  int32_t err = 0;
  const MatEntry* entry = material >= 1 ? GetMatEntry(material) : nullptr;
  const std::vector<int32_t>* found = nullptr;
  if (entry) {
    const std::u16string name(entry->name);
    for (const auto& record : g_table.records)
      if (tirk::model::EqualNoCase(MtsTable::Key(record), name)) {
        found = &record;
        break;
      }
  }
  if (!found) {
    CADWRITEI(file, 0, err);
  } else {
    const auto n = static_cast<int32_t>(std::min<size_t>(found->size(), MtsTable::kMaxWords));
    CADWRITEI(file, n, err);
    if (err == 0) CADWRITEIA(file, found->data(), n, err);
  }
  error = err != 0 ? 1 : 0;
}

void MTSREAD(const int32_t& file, int32_t& material, int32_t& error) {
  material = 0;
  error = 0;
  int32_t n = 0, err = 0;
  CADREADI(file, n, err);
  // The first 256 words are kept; a longer record is read to its end.
  std::array<int32_t, MtsTable::kMaxWords> words{};
  for (int32_t at = 0; err == 0 && at < n; at += MtsTable::kMaxWords) {
    const int32_t part = std::min(n - at, MtsTable::kMaxWords);
    if (at == 0) {
      CADREADIA(file, words.data(), part, err);
    } else {
      std::array<int32_t, MtsTable::kMaxWords> rest{};
      CADREADIA(file, rest.data(), part, err);
    }
  }
  if (err != 0) {
    error = 1;
    return;
  }
  if (n <= 0) return;
  const CadFile* cad = CadFileFromHandle(file);
  const int version = cad ? cad->Version() : kUnicodeNames;
  std::u16string name;
  if (version >= kUnicodeNames) {
    const std::vector<int32_t> head(words.begin(), words.begin() + kNameWords);
    for (int32_t i = 0; i < kNameUnits; ++i) name += Unit(head, i);
  } else {
    char bytes[kNameUnits + 1] = {};
    std::memcpy(bytes, words.data(), kNameUnits);
    const int page = version < kAnsiNames ? tirk::platform::kOemCodePage : tirk::platform::kAnsiCodePage;
    name = tirk::platform::BytesToUtf16(std::string_view(bytes, std::strlen(bytes)), page);
  }
  const auto end = name.find(u'\0');
  if (end != std::u16string::npos) name.resize(end);
  material = MatTable::FindOrAdd(name);
}
