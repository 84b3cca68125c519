#include "styles/LTypDxf.h"

#include "io/DxfGroups.h"
#include "model/LayerText.h"
#include "styles/LTypTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kDxfNameChars = 31;

std::array<std::u16string, LTypTable::kSize>& DxfNames() {
  static std::array<std::u16string, LTypTable::kSize> names;
  return names;
}

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string DefaultName(int32_t number) {
  if (number <= 25) return Ascii(BuiltinDxfName(number));
  if (number <= LTypTable::kFixed) {
    char name[16];
    std::snprintf(name, sizeof name, "LINIENTYP%d", number);
    return Ascii(name);
  }
  const LinienMuster* p = GetLTypTable().At(number - 1);
  return p ? p->Name() : std::u16string();
}

}  // namespace

void LTypDxfNamesInit() {
  auto& names = DxfNames();
  for (int32_t n = 1; n <= LTypTable::kSize; ++n)
    names[static_cast<std::size_t>(n - 1)] = n <= GetLTypTable().count ? DefaultName(n) : std::u16string();
}

void LTypSetDxfName(int32_t index, std::u16string_view name) {
  if (index < 1 || index > 31) return;
  if (tirk::model::EqualNoCase(name, u"BYLAYER") || tirk::model::EqualNoCase(name, u"BYBLOCK")) return;
  DxfNames()[static_cast<std::size_t>(index)] = std::u16string(name.substr(0, std::min(name.size(), kDxfNameChars)));
}

std::u16string LTypDxfName(int32_t number) {
  if (number < 1 || number > GetLTypTable().count) number = 1;
  const std::u16string& name = DxfNames()[static_cast<std::size_t>(number - 1)];
  // Names not yet filled for this export are the defaults.
  return name.empty() ? DefaultName(number) : name;
}

void LTypWriteDxfEntry(DxfGroups& dxf, int32_t number) {
  const LTypTable& table = GetLTypTable();
  if (number < 1 || number > table.count) return;
  dxf.DxfWriteTableEntry("LTYPE", "AcDbLinetypeTableRecord", LTypDxfName(number));
  dxf.DxfWriteInt(70, 64);
  dxf.DxfWriteString(3, std::string_view("???"));
  dxf.DxfWriteInt(72, 65);
  const LinienMuster* p = table.At(number - 1);
  if (!p || p->elementCount <= 0) {
    dxf.DxfWriteInt(73, 0);
    dxf.DxfWriteReal(40, 0.0);
    return;
  }
  int32_t lengths = 0;
  for (int32_t i = 0; i < p->elementCount; ++i) lengths += p->elements[i].kind <= 1;
  dxf.DxfWriteInt(73, lengths);
  dxf.DxfWriteReal(40, p->period);
  for (int32_t i = 0; i < p->elementCount; ++i) {
    const auto& e = p->elements[i];
    if (e.kind > 1) continue;
    dxf.DxfWriteReal(49, e.kind == 1 ? e.value : -e.value);
    if (dxf.DxfFormat() > 1) dxf.DxfWriteInt(74, 0);
  }
}

namespace {
constexpr double kMaxDxfLength = 1e5;
}  // namespace

int32_t LTypFromDxf(const double* values, int32_t n, std::u16string_view name) {
  if (!values || n < 2 || n > 19 || !(values[0] >= 0.0)) return 1;
  // Dashes and gaps beyond what a pattern may hold (as the line-type file's
  // reader bounds them) would overflow the drawing of every line.
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(values[i]) || std::fabs(values[i]) > kMaxDxfLength) return 1;
  LinienMuster p;
  p.SetName(name);
  for (int32_t i = 0; i < n; ++i) {
    p.elements[i].kind = values[i] >= 0.0 ? 1 : 0;
    p.elements[i].value = std::fabs(values[i]);
  }
  p.elementCount = n;
  p.Finish();
  const int32_t index = GetLTypTable().Add(p);
  if (index < 0) return 1;
  LTypTableRefresh();
  return index + 1;
}
