// The information of dimensions: chains, height marks, angle marks, arc and
// window dimensions, each with the style values of its parameter record.
#include <cmath>
#include <cstring>

#include "commands/info/Dlg_Info.h"
#include "commands/info/InfoRead.h"
#include "kernel/geometry.h"
#include "model/AoBemassung.h"
#include "model/ObjRef.h"
#include "params/ParamRegistry.h"
#include "store/PktMem.h"

using namespace info_ids;

namespace {

constexpr int32_t kParChainKind = 5321;
constexpr int32_t kParChainScale = 5339;
constexpr int32_t kParHeightScale = 5394;
constexpr int32_t kParAngleScale = 5417;
constexpr int32_t kParHeightTick = 5390;

// A dimension parameter record read raw, at most 32 words; a record that is
// shorter or missing reads as zeros beyond what it holds.
struct RawStyle {
  int32_t words[32] = {};
  explicit RawStyle(int32_t handle, int32_t max) { info_read::IntArray(handle, words, max); }
  int32_t B(int byte) const {
    int8_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + byte, 1);
    return v;
  }
  int32_t W(int byte) const {
    int16_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + byte, 2);
    return v;
  }
  double F(int byte) const {
    float v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + byte, 4);
    return v;
  }
};

// The length divisor of a kind: its scale parameter / 10000.
double Divisor(int32_t scaleParameter) { return ParDouble(scaleParameter, 50.0) / 10000.0; }

// The direction of a chain or height mark: from its first own point to its
// fourth, the line its generator measures along.
double OwnDirection(int32_t ownPoints) {
  int32_t own[8] = {};
  if (info_read::IntArray(ownPoints, own, 8) < 4) return 0.0;
  const int32_t count = PktMemCount();
  if (own[0] < 1 || own[0] > count || own[3] < 1 || own[3] > count) return 0.0;
  double x0, y0, z0, x1, y1, z1;
  PKTGET(own[0], x0, y0, z0);
  PKTGET(own[3], x1, y1, z1);
  return std::atan2(y1 - y0, x1 - x0);
}

}  // namespace

// The rows of the style tables, for the kinds that read them.
namespace {
enum class Adder { Int, Real, Angle, Colour, Check, Choice, Font, Extent, Blank };
struct StyleRow {
  uint32_t id;
  Adder adder;
  char type;  // b, w or f
  int byte;
  int extra = 0;  // the extent's second real; the checkbox's offset
};

void AddStyleRow(Dlg_Info& info, const RawStyle& style, double s, const StyleRow& r) {
  const double real = r.type == 'f' ? style.F(r.byte) : r.type == 'w' ? style.W(r.byte) : style.B(r.byte);
  const int32_t whole = r.type == 'w' ? style.W(r.byte) : style.B(r.byte);
  switch (r.adder) {
    case Adder::Blank:
      info.AddBlankLine();
      break;
    case Adder::Int:
      info.AddIntLine(r.id, whole);
      break;
    case Adder::Real:
      info.AddRealLine(r.id, real / s, 0);
      break;
    case Adder::Angle:
      info.AddAngleLine(r.id, std::atan(real), 0);
      break;
    case Adder::Colour:
      info.AddColourLine(r.id, whole);
      break;
    case Adder::Check:
      info.AddCheckboxLine(static_cast<int32_t>(r.id), whole + r.extra);
      break;
    case Adder::Choice:
      info.AddParamValueLine(static_cast<int32_t>(r.id), whole);
      break;
    case Adder::Font:
      info.AddFontLines(r.id, whole, 0, 0);
      break;
    case Adder::Extent:
      info.AddRealLine(r.id, style.F(r.byte) / style.F(r.extra), 3);
      break;
  }
}

template <std::size_t N>
void AddStyleRows(Dlg_Info& info, const RawStyle& style, double s, const StyleRow (&rows)[N]) {
  for (const StyleRow& r : rows) AddStyleRow(info, style, s, r);
}
}  // namespace

namespace {
#define ROWS(name) const StyleRow name[]
#define BLANK \
  { 0, Adder::Blank, 'b', 0 }

ROWS(kAngleRows) = {
    {5412, Adder::Colour, 'w', 48},    {5408, Adder::Choice, 'w', 52}, {5409, Adder::Real, 'f', 44},
    {5410, Adder::Real, 'f', 40},      {5406, Adder::Real, 'f', 56},   BLANK,
    {5411, Adder::Colour, 'w', 50},    {5405, Adder::Choice, 'w', 54}, {5407, Adder::Real, 'f', 36},
    {5404, Adder::Real, 'f', 24},      {5403, Adder::Real, 'f', 20},   BLANK,
    {5413, Adder::Choice, 'b', 0},     {5414, Adder::Int, 'b', 1},     {5395, Adder::Int, 'b', 2},
    {5396, Adder::Check, 'b', 5},      {5397, Adder::Choice, 'b', 4},  BLANK,
    {5399, Adder::Font, 'w', 30},      {5398, Adder::Colour, 'w', 28}, {5400, Adder::Real, 'f', 12},
    {5416, Adder::Extent, 'f', 8, 12}, {5402, Adder::Angle, 'f', 16},
};

ROWS(kHeightRows) = {
    {5382, Adder::Real, 'f', 40},      {5383, Adder::Real, 'f', 44},   {5386, Adder::Colour, 'w', 52},
    {5387, Adder::Colour, 'w', 54},    {5384, Adder::Choice, 'w', 56}, BLANK,
    {5391, Adder::Real, 'f', 72},      {5381, Adder::Real, 'f', 20},   {5389, Adder::Real, 'f', 28},
    {5388, Adder::Real, 'f', 24},      {5794, Adder::Check, 'w', 58},  BLANK,
    {5370, Adder::Int, 'b', 0},        {5371, Adder::Int, 'b', 1},     {5372, Adder::Int, 'b', 2},
    {5374, Adder::Check, 'b', 5},      {5375, Adder::Choice, 'b', 4},  BLANK,
    {5377, Adder::Font, 'w', 34},      {5376, Adder::Colour, 'w', 32}, {5378, Adder::Real, 'f', 12},
    {5393, Adder::Extent, 'f', 8, 12}, {5380, Adder::Angle, 'f', 16},
};

// The chain, arc and window dimensions share one style record and one
// table: each row names the kinds that show it. The window dimension leaves
// out the extension-line, tick and text-placement rows; the arc dimension's
// parallel-text box is given the stored byte as it is.
constexpr int kChain = 1, kArc = 2, kWindow = 4, kAll = kChain | kArc | kWindow;
struct KindRow {
  int kinds;
  StyleRow row;
};
const KindRow kChainKindRows[] = {
    {kAll, {5340, Adder::Colour, 'w', 40}},
    {kChain | kArc, {5341, Adder::Choice, 'b', 7}},
    {kChain | kArc, {5342, Adder::Real, 'f', 72}},
    {kAll, {5343, Adder::Real, 'f', 64}},
    {kAll, {5344, Adder::Real, 'f', 84}},
    {kChain | kArc, {5345, Adder::Real, 'f', 88}},
    {kChain | kArc, {5346, Adder::Colour, 'w', 46}},
    {kChain | kArc, {5347, Adder::Choice, 'b', 6}},
    {kAll, BLANK},
    {kChain | kArc, {5348, Adder::Real, 'f', 68}},
    {kAll, {5349, Adder::Real, 'f', 60}},
    {kAll, {5350, Adder::Real, 'f', 100}},
    {kAll, {5351, Adder::Real, 'f', 104}},
    {kAll, {5352, Adder::Real, 'f', 108}},
    {kChain | kArc, {5353, Adder::Choice, 'b', 79}},
    {kChain, {5354, Adder::Check, 'b', 80, 1}},
    {kArc, {5354, Adder::Check, 'b', 80}},
    {kAll, BLANK},
    {kAll, {5355, Adder::Int, 'b', 2}},
    {kAll, {5356, Adder::Int, 'b', 3}},
    {kAll, {5357, Adder::Int, 'b', 4}},
    {kAll, {5359, Adder::Check, 'b', 5}},
    {kAll, {5360, Adder::Check, 'b', 77}},
    {kAll, {5361, Adder::Choice, 'b', 76}},
    {kAll, BLANK},
    {kAll, {5363, Adder::Font, 'w', 44}},
    {kAll, {5369, Adder::Colour, 'w', 42}},
    {kAll, {5365, Adder::Real, 'f', 52}},
    {kAll, {5368, Adder::Extent, 'f', 48, 52}},
    {kAll, {5367, Adder::Angle, 'f', 56}},
};

// The rows of the chain table one kind shows.
void AddChainStyleRows(Dlg_Info& info, const RawStyle& style, int kind) {
  for (const KindRow& r : kChainKindRows)
    if (r.kinds & kind) AddStyleRow(info, style, Divisor(kParChainScale), r.row);
}

#undef ROWS
#undef BLANK
}  // namespace

void Dlg_Info::AddAngleMarkInfo(int32_t record) {
  AddHeading(kAngleMark);
  if (!RecordReadable(record, Ao::WK::kRecordSize)) return;
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
  GETWK(record, layer, view, style, own, points, text);
  AddLayerLine(layer);
  AddViewLine(view);
  AddBlankLine();
  AddStyleRows(*this, RawStyle(style, 15), Divisor(kParAngleScale), kAngleRows);
}

void Dlg_Info::AddHeightMarkInfo(int32_t objectNumber) {
  AddHeading(kHeightMark);
  const ObjRef reference(objectNumber, 0);
  if (!RecordReadable(reference.recordHandle, Ao::HK::kRecordSize)) return;
  int32_t layer = 0, view = 0, style = 0, own = 0, heights = 0, points = 0, texts = 0, offsets = 0, codes = 0;
  GETHK(reference.recordHandle, layer, view, style, own, heights, points, texts, offsets, codes);
  AddLayerLine(layer);
  AddViewLine(view);
  AddBlankLine();
  const RawStyle raw(style, 19);
  AddDimOrientationLine(OwnDirection(own));
  int32_t tick[2] = {};
  info_read::IntArray(codes, tick, 2);
  int32_t quotient = 0, digit = 0;
  DIV10(tick[0], digit, quotient);
  AddParamValueLine(kParHeightTick, quotient);
  AddStyleRows(*this, raw, Divisor(kParHeightScale), kHeightRows);
}

void Dlg_Info::AddDimChainInfo(int32_t objectNumber) {
  AddHeading(kDimChain);
  const ObjRef reference(objectNumber, 0);
  if (!RecordReadable(reference.recordHandle, Ao::MK::kRecordSize)) return;
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, positions = 0, points = 0, texts = 0;
  GETMK(reference.recordHandle, layer, view, figures, style, own, positions, points, texts);
  AddLayerLine(layer);
  AddViewLine(view);
  AddBlankLine();
  const RawStyle raw(style, 32);
  std::u16string kind;
  if (Parameter* p = FindParameter(kParChainKind)) kind = InfoWide(p->GetText(raw.B(78) + 1));
  AddLine(kind, u"");
  AddDimOrientationLine(OwnDirection(own));
  AddAngleLine(5325, raw.F(96), 1);
  AddChainStyleRows(*this, raw, kChain);
}

void Dlg_Info::AddFKInfo(int32_t record) {
  AddHeading(kWindowDimension);
  if (!RecordReadable(record, Ao::FK::kRecordSize)) return;
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
  GETFK(record, layer, view, style, own, points, text);
  AddLayerLine(layer);
  AddViewLine(view);
  AddBlankLine();
  AddChainStyleRows(*this, RawStyle(style, 32), kWindow);
}

void Dlg_Info::AddBKInfo(int32_t record) {
  AddHeading(kArcDimension);
  if (!RecordReadable(record, Ao::BK::kRecordSize)) return;
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, positions = 0, points = 0, texts = 0;
  GETBK(record, layer, view, figures, style, own, positions, points, texts);
  AddLayerLine(layer);
  AddViewLine(view);
  AddBlankLine();
  AddChainStyleRows(*this, RawStyle(style, 32), kArc);
}
