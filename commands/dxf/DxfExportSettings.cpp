#include "commands/dxf/DxfExportSettings.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "commands/dxf/DxfExport.h"
#include "platform/sharedfile.h"
#include "platform/textlines.h"
#include "resources/StringTable.h"
#include "styles/LTypDxf.h"

#include <cstdlib>
#include <cwchar>

namespace {

constexpr std::size_t kNameChars = 31;

// The line up to its first blank, at most 31 characters.
std::u16string FirstWord(const char16_t* line) {
  std::u16string name;
  for (const char16_t* p = line; *p != u'\0' && *p != u' ' && name.size() < kNameChars; ++p) name += *p;
  return name;
}

// A decimal integer after optional white space; false when none starts there.
bool LeadingInt(const char16_t* line, long& value) {
  std::string digits;
  const char16_t* p = line;
  while (*p == u' ' || *p == u'\t') ++p;
  if (*p == u'+' || *p == u'-') digits += static_cast<char>(*p++);
  while (*p >= u'0' && *p <= u'9' && digits.size() < 12) digits += static_cast<char>(*p++);
  if (digits.empty() || digits == "+" || digits == "-") return false;
  value = std::strtol(digits.c_str(), nullptr, 10);
  return true;
}

}  // namespace

void ReadDxfExportSettingsFile(const std::string& path, DxfExportState& state) {
  int error = 0;
  std::FILE* file = tirk::platform::OpenShared(path, "r", &error);
  if (!file) return;
  char16_t line[512];
  for (int section = 0; section < 3; ++section) {
    for (int index = 0;; ++index) {
      const int n = ReadWideTextLine(file, line, 512);
      if (n < 0) {
        std::fclose(file);
        return;
      }
      if (n == 0 || line[0] == u'#') break;
      if (section == 0) {
        long value = 0;
        if (index < 255 && LeadingInt(line, value) && value >= 1 && value <= 256)
          state.colourMap[index + 1] = static_cast<int16_t>(value);
      } else {
        const std::u16string name = FirstWord(line);
        if (name.empty()) continue;
        if (section == 1)
          LTypSetDxfName(index, name);
        else if (index < 9)
          state.styleNames[index] = name;
      }
    }
  }
  std::fclose(file);
}

void ReadDxfExportSettings(DxfExportState& state) { ReadDxfExportSettingsFile(IniGetDxfExportSettingsFile(), state); }

void ShowDxfExportWarning(int32_t id) { ShowWarning(nullptr, tirk::res::Text(id)); }
