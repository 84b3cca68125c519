#include "store/ZusatzTextNames.h"

#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"

namespace {

constexpr int32_t kDefaultLabelText = 13219;

bool Valid(int32_t row) { return row >= 0 && row < kZusatzTexts; }

std::u16string Cut(std::u16string_view name) {
  return std::u16string(name.substr(0, static_cast<std::size_t>(kZusatzTextNameChars)));
}

void Start(std::array<ZusatzTextName, kZusatzTexts>& rows) {
  const std::u16string label = tirk::platform::Utf8ToUtf16(tirk::res::Text(kDefaultLabelText));
  for (int32_t i = 0; i < kZusatzTexts; ++i) {
    ZusatzTextName& r = rows[static_cast<std::size_t>(i)];
    r.labelId = 4268 + i;
    r.valueId = 5520 + i;
    r.factorId = 5540 + i;
    r.colourId = 5530 + i;
    r.name.clear();
    r.backup.clear();
    r.defaultLabel = label + u" " + static_cast<char16_t>(u'0' + i);
  }
}

// Reads the rows after the tag; with keep, into the rows' names.
void ReadRows(CadFile& file, bool keep) {
  auto& rows = ZusatzTextNames();
  for (int32_t n = file.ReadInt(); n != 0; n = file.ReadInt()) {
    std::u16string name;
    file.ReadCString(name, kZusatzTextNameChars);
    if (keep && n >= 1 && n <= kZusatzTexts) rows[static_cast<std::size_t>(n - 1)].name = Cut(name);
  }
}

}  // namespace

std::array<ZusatzTextName, kZusatzTexts>& ZusatzTextNames() {
  static std::array<ZusatzTextName, kZusatzTexts> rows = [] {
    std::array<ZusatzTextName, kZusatzTexts> r;
    Start(r);
    return r;
  }();
  return rows;
}

void ResetZusatzTextNames() { Start(ZusatzTextNames()); }

void WriteZusatzTextNames(CadFile& file) {
  const auto& rows = ZusatzTextNames();
  bool any = false;
  for (int32_t i = 0; i < kZusatzTexts; ++i) {
    const std::u16string& name = rows[static_cast<std::size_t>(i)].name;
    if (name.empty()) continue;
    if (!any) file.WriteInt(22);
    any = true;
    file.WriteInt(i + 1);
    file.WriteString(name);
  }
  if (any) file.WriteInt(0);
}

void ReadZusatzTextNames(CadFile& file) { ReadRows(file, true); }

void SkipZusatzTextNames(CadFile& file) { ReadRows(file, false); }

void BackupZusatzTextNames() {
  for (ZusatzTextName& r : ZusatzTextNames()) {
    r.backup = r.name;
    r.name.clear();
  }
}

void RestoreZusatzTextNames() {
  for (ZusatzTextName& r : ZusatzTextNames())
    if (!r.backup.empty()) r.name = r.backup;
}

std::u16string GetZusatzTextLabel(int32_t row) {
  if (!Valid(row)) return {};
  const ZusatzTextName& r = ZusatzTextNames()[static_cast<std::size_t>(row)];
  return r.name.empty() ? r.defaultLabel : r.name;
}

int32_t HasZusatzTextName(int32_t row) {
  return Valid(row) && !ZusatzTextNames()[static_cast<std::size_t>(row)].name.empty() ? 1 : 0;
}

void SetZusatzTextName(int32_t row, std::u16string_view name) {
  if (Valid(row)) ZusatzTextNames()[static_cast<std::size_t>(row)].name = Cut(name);
}
