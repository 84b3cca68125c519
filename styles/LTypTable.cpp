#include "styles/LTypTable.h"

#include "app/Settings.h"
#include "graphics/DcOutput.h"
#include "model/LayerText.h"
#include "params/AttributeParameters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

using tirk::model::EqualNoCase;

LTypTable& GetLTypTable() {
  static LTypTable table;
  return table;
}

// ---- the table

void LTypTable::Clear() {
  for (LTypTableEntry& e : entries) {
    e.muster.reset();
    e.flags = 0;
    e.map = 0;
  }
  count = 0;
  symbolExtent = 0.0;
}

void LTypTable::InitBuiltins() {
  // The built-in patterns are made once; every new drawing copies them.
  static const std::array<LinienMuster, kFixed> builtins = [] {
    std::array<LinienMuster, kFixed> made;
    for (int32_t i = 0; i < kFixed; ++i) MakeBuiltinPattern(i + 1, made[static_cast<std::size_t>(i)]);
    return made;
  }();
  for (int32_t i = 0; i < kSize; ++i) {
    LTypTableEntry& e = entries[i];
    if (i < kFixed) {
      if (!e.muster) e.muster = std::make_unique<LinienMuster>();
      e.muster->Assign(builtins[static_cast<std::size_t>(i)]);
    } else {
      e.muster.reset();
    }
    e.flags = 0;
    e.map = 0;
  }
  count = kFixed;
}

namespace {

// Name, counts, lengths (bit for bit), flag and the very same symbols in
// all 20 elements: what Assign would leave. A new drawing asks it of every
// fixed slot; the comparison tells a coverage-guided fuzzer nothing of its
// input, so it is left out of the coverage instrumentation.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
bool SameAsCopy(const LinienMuster& a, const LinienMuster& b) {
  auto bits = [](double d) { return std::bit_cast<uint64_t>(d); };
  if (a.elementCount != b.elementCount || a.continuous != b.continuous || bits(a.period) != bits(b.period) ||
      bits(a.extraValue) != bits(b.extraValue))
    return false;
  for (int i = 0; i < LinienMuster::kNameChars; ++i)
    if (a.name[i] != b.name[i]) return false;
  for (int i = 0; i < LinienMuster::kMaxElements; ++i) {
    const auto &x = a.elements[i], &y = b.elements[i];
    if (x.kind != y.kind || bits(x.value) != bits(y.value) || x.symbol.Get() != y.symbol.Get()) return false;
  }
  return true;
}

}  // namespace

// Input-independent as the comparison is, and as plainly left out.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
void LTypTable::Restore(const std::vector<LinienMuster>& patterns) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(patterns.size()), kSize);
  for (int32_t i = 0; i < kSize; ++i) {
    LTypTableEntry& e = entries[i];
    if (i < n) {
      const LinienMuster& p = patterns[static_cast<std::size_t>(i)];
      if (!e.muster) e.muster = std::make_unique<LinienMuster>();
      if (!SameAsCopy(*e.muster, p)) e.muster->Assign(p);
    } else {
      e.muster.reset();
    }
    e.flags = 0;
    e.map = 0;
  }
  count = n;
}

int32_t LTypTable::Add(const LinienMuster& pattern) {
  const int32_t found = Find(pattern.NameView());
  if (found >= 0) {
    entries[found].muster->Assign(pattern);
    return found;
  }
  if (count >= kSize) return -6;
  LTypTableEntry& e = entries[count];
  e.muster = std::make_unique<LinienMuster>();
  e.muster->Assign(pattern);
  e.flags = 0;
  e.map = 0;
  return count++;
}

namespace {

// ASCII letters fold as the case-insensitive comparison folds them.
char16_t AsciiFold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

int32_t LTypTable::Find(std::u16string_view name) const {
  // A table read from a drawing looks up every pattern it adds: two first
  // units of ASCII that differ rule a name out before it is measured.
  const char16_t first = name.empty() ? u'\0' : AsciiFold(name[0]);
  for (int32_t i = 0; i < count; ++i) {
    const LinienMuster* m = entries[i].muster.get();
    if (!m) continue;
    if (first < 0x80 && m->name[0] < 0x80 && AsciiFold(m->name[0]) != first) continue;
    if (EqualNoCase(m->NameView(), name)) return i;
  }
  return -17;
}

LinienMuster* LTypTable::At(int32_t index) const {
  return index >= 0 && index < count ? entries[index].muster.get() : nullptr;
}

int32_t LTypTable::GetScaled(int32_t index, double scale, double minimumExtent,
                             GraphikOutput::LinienMuster& out) const {
  const LinienMuster* p = At(index);
  if (!p || p->elementCount <= 0) return 0;
  out.Assign(*p);
  for (auto& e : out.elements)
    if (e.kind == 0 || e.kind == 1) e.value *= scale;
  out.period *= scale;
  out.extraValue *= scale;
  if (out.extraValue < minimumExtent) return 0;
  return out.elementCount;
}

std::u16string LTypTable::GetDisplayName(int32_t index) const {
  const LinienMuster* p = At(index);
  if (!p) return u"???";
  const std::u16string name = p->Name();
  if (name.size() <= 1) return name;
  return name.substr(0, 1) + tirk::model::FoldCase(std::u16string_view(name).substr(1));
}

double LTypTable::PreviewLength() const {
  double longest = 0.0;
  for (int32_t i = 0; i < std::min(count, kFixed); ++i)
    if (const LinienMuster* p = At(i)) longest = std::max(longest, p->period);
  return (longest > 0.0 ? longest : 1.0) * 1.5;
}

void LTypTable::UpdateSymbolExtent() {
  symbolExtent = 0.0;
  for (int32_t i = 0; i < count; ++i)
    if (const LinienMuster* p = At(i); p && !p->continuous) symbolExtent = std::max(symbolExtent, p->extraValue);
}

double LTypTable::SymbolMargin(double scale) const { return symbolExtent * 0.01 * scale; }

void LTypTable::ResetMarks() {
  for (int32_t i = 0; i < kSize; ++i) {
    entries[i].flags = static_cast<int16_t>(entries[i].flags & ~1);
    entries[i].map = static_cast<int16_t>(i < kFixed ? i + 1 : 0);
  }
}

void LTypTable::SetMap(int32_t number, int32_t value) {
  if (number >= 1 && number <= kSize) entries[number - 1].map = static_cast<int16_t>(value);
}

void LTypTableRefresh() {
  LTypTable& t = GetLTypTable();
  SetLineTypeCount(t.count, t.PreviewLength());
  t.UpdateSymbolExtent();
}

int32_t LTypFindNumber(std::u16string_view name) {
  const std::u16string key(name.substr(0, std::min<std::size_t>(name.size(), LinienMuster::kNameChars - 1)));
  const int32_t index = GetLTypTable().Find(key);
  return index >= 0 ? index + 1 : 1;
}

void LTypGetName(int32_t number, std::u16string& out) {
  const LTypTable& t = GetLTypTable();
  out = number >= 1 && number <= t.count ? t.GetDisplayName(number - 1) : std::u16string();
}

const char16_t* LTypNameForMacro(int32_t number) {
  static std::u16string buffer;
  buffer = GetLTypTable().GetDisplayName(number - 1);
  return buffer.c_str();
}

void DrawLTypPreview(int32_t number, RasterCanvas& dc, const RasterCanvas::Rect& rect, double referenceLength) {
  const LinienMuster* p = GetLTypTable().At(number - 1);
  if (p) p->DrawPreview(dc, rect, referenceLength);
}

namespace {

int32_t g_markedCount = LTypTable::kSize;

}  // namespace

void LTypTableMark() { g_markedCount = GetLTypTable().count; }

void LTypTableRestore() {
  LTypTable& t = GetLTypTable();
  if (g_markedCount >= t.count) {
    g_markedCount = LTypTable::kSize;
    return;
  }
  for (int32_t i = std::max(g_markedCount, LTypTable::kFixed); i < t.count; ++i) {
    t.entries[i].muster.reset();
    t.entries[i].flags = 0;
    t.entries[i].map = 0;
  }
  t.count = std::max(g_markedCount, LTypTable::kFixed);
  g_markedCount = LTypTable::kSize;
  LTypTableRefresh();
}

// ---- the screen pens

namespace {

struct ScreenDashRow {
  int32_t count = 0;
  uint32_t lengths[20] = {};
};

struct ScreenStyles {
  int mode = 3;
  double millimetresPerPixel = 1.0;
  ScreenDashRow rows[LTypTable::kFixed];
};

ScreenStyles& Screen() {
  static ScreenStyles screen;
  return screen;
}

uint32_t Pixels(double length) { return static_cast<uint32_t>(std::max(1.0, std::floor(length + 0.5))); }

}  // namespace

void SetScreenPixelSize(double millimetresPerPixel) {
  Screen().millimetresPerPixel = millimetresPerPixel > 0.0 ? millimetresPerPixel : 1.0;
}

void InitScreenLineStyles() { InitScreenLineStylesFor(IniReadAllgemeinInt("Ltype", 3)); }

void InitScreenLineStylesFor(int setting) {
  ScreenStyles& s = Screen();
  const int mode = setting < 0 || setting > 3 ? 3 : setting;
  s.mode = mode;
  if (mode == 3 || mode == 0) return;
  const double pixelsPerCm = 10.0 / s.millimetresPerPixel / (mode == 1 ? 3.0 : 1.0);
  GraphikOutput::LinienMuster scaled;
  for (int32_t slot = 0; slot < LTypTable::kFixed; ++slot) {
    ScreenDashRow& row = s.rows[slot];
    row = {};
    const int32_t n = GetLTypTable().GetScaled(slot, pixelsPerCm, 0.0, scaled);
    if (n < 2 || n > 20) continue;
    // Runs of one kind merge; a pattern that begins with a gap begins with
    // a one-pixel dash.
    double sum = 0.0;
    int kind = 1;
    for (int32_t i = 0; i < n; ++i) {
      const auto& e = scaled.elements[i];
      if (e.kind != 0 && e.kind != 1) continue;
      if (e.kind == kind) {
        sum += e.value;
      } else {
        if (row.count < 20) row.lengths[row.count++] = Pixels(sum);
        sum = e.value;
        kind = e.kind;
      }
    }
    if (row.count < 20) row.lengths[row.count++] = Pixels(sum);
  }
}

int LTypScreenMode() { return Screen().mode; }

int32_t ScreenDashes(int32_t number, uint32_t lengths[20]) {
  if (number < 1 || number > LTypTable::kFixed) return 0;
  const ScreenDashRow& row = Screen().rows[number - 1];
  std::copy_n(row.lengths, row.count, lengths);
  return row.count;
}

std::unique_ptr<RasterCanvas::Pen> LTypCreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                     int32_t& cachedColour) {
  if (number < 1 || number > LTypTable::kFixed) number = 1;
  if (number == cachedNumber && colour == cachedColour) return nullptr;
  auto pen = std::make_unique<RasterCanvas::Pen>();
  pen->colour = colour == -2 ? RGB(128, 128, 128) : PALETTEINDEX(colour < 0 || colour > 255 ? 1 : colour);
  const int mode = Screen().mode;
  const ScreenDashRow& row = Screen().rows[number - 1];
  if ((mode != 1 && mode != 2) || number == 1) {
    pen->style = DcOutput::PenStyleForLineType(number);
  } else if (row.count < 2) {
    pen->style = RasterCanvas::kSolid;
  } else {
    // Cosmetic (mode 1) and geometric (mode 2) user styles look alike on the
    // canvas, whose pens are one pixel wide.
    pen->style = RasterCanvas::kUserStyle;
    pen->userCount = row.count;
    std::copy_n(row.lengths, row.count, pen->user.begin());
  }
  cachedNumber = number;
  cachedColour = colour;
  return pen;
}
