#include "model/MatTable.h"

#include "platform/codepage.h"
#include "store/CadFile.h"

#include <new>
#include <string>
#include <vector>

namespace {

constexpr int32_t kStep = 100;
constexpr int kNameChars = 12;
constexpr int kNameUnits = 16;
constexpr int kOemBytes = 14;

struct Table {
  std::vector<MatEntry> entries;
  int32_t count = 0;
};

Table& T() {
  static Table table = [] {
    Table t;
    t.entries.assign(kStep, MatEntry{});
    t.count = 1;  // the empty name
    return t;
  }();
  return table;
}

std::u16string NormalForm(std::u16string_view name) {
  std::u16string n = tirk::platform::Utf16ToUpper(name.substr(0, kNameChars));
  if (const auto end = n.find(u'\0'); end != std::u16string::npos) n.resize(end);
  while (!n.empty() && n.back() == u' ') n.pop_back();
  return n;
}

std::u16string_view NameOf(const MatEntry& e) {
  std::u16string_view v(e.name, kNameUnits);
  return v.substr(0, v.find(u'\0'));
}

// A file error of a stream that does not throw.
template <class Write>
bool Written(CadFile* file, Write write) {
  if (!file) return false;
  try {
    return write(*file) != 0;
  } catch (const BinFile::Error&) {
    return false;
  }
}

}  // namespace

void MatTable::Reset() {
  Table& t = T();
  t.entries.assign(kStep, MatEntry{});
  t.count = 1;
}

int32_t MatTable::FindOrAdd(std::u16string_view name) {
  const std::u16string n = NormalForm(name);
  Table& t = T();
  for (int32_t i = 0; i < t.count; ++i)
    if (NameOf(t.entries[static_cast<size_t>(i)]) == n) return i;
  if (t.count >= static_cast<int32_t>(t.entries.size())) {
    try {
      t.entries.resize(static_cast<size_t>(t.count) + kStep, MatEntry{});
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  MatEntry& e = t.entries[static_cast<size_t>(t.count)];
  e = MatEntry{};
  n.copy(e.name, n.size());
  return t.count++;
}

int32_t MatTable::GetCount() { return T().count; }

const MatEntry* GetMatEntry(int32_t number) {
  const Table& t = T();
  return number >= 0 && number < t.count ? &t.entries[static_cast<size_t>(number)] : nullptr;
}

int32_t MatTable::ReadName(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n < 1) return 0;
  char16_t buffer[kNameUnits + 1] = {};
  file.ReadFixStringW(buffer, kNameUnits, n);
  return FindOrAdd(buffer);
}

void MatTable::SkipName(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n > 0) file.SkipFixString(n);
}

int MatTable::WriteName(CadFile& file, int32_t number) {
  const MatEntry* e = GetMatEntry(number);
  const std::u16string_view name = e ? NameOf(*e) : std::u16string_view{};
  if (file.WriteInt(static_cast<int32_t>(name.size())) == 0) return 0;
  return name.empty() ? 1 : file.WriteWChars(name.data(), static_cast<int>(name.size()));
}

void MATINIT() { MatTable::Reset(); }

void MATREAD(const int32_t& file, int32_t& number, int32_t& error) {
  number = 0;
  error = 0;
  CadFile* stream = CadFileFromHandle(file);
  if (!stream) {
    error = 1;
    return;
  }
  try {
    number = MatTable::ReadName(*stream);
  } catch (const BinFile::Error&) {
    number = 0;
    error = 1;
  }
}

int32_t MATWRITE(const int32_t& file, const int32_t& number) {
  const bool ok = Written(CadFileFromHandle(file), [&](CadFile& f) { return MatTable::WriteName(f, number); });
  return ok ? 0 : -1;
}

void MATWRITEOEM(const int32_t& file, const int32_t& number, int32_t& error) {
  const MatEntry* e = GetMatEntry(number);
  std::string bytes =
      e ? tirk::platform::Utf16ToBytes(NameOf(*e), tirk::platform::kOemCodePage) : std::string();
  bytes.resize(kOemBytes, ' ');
  const bool ok = Written(CadFileFromHandle(file), [&](CadFile& f) { return f.WriteBytes(bytes.data(), kOemBytes); });
  error = ok ? 0 : 1;
}
