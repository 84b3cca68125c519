// The five dimension generators on their shared base.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <array>
#include <cstring>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "graphics/DimGenerator.h"
#include "graphics/GraphikOutput.h"
#include "graphics/TextStyle.h"
#include "kernel/dimension_block.h"
#include "kernel/element_records.h"
#include "kernel/plane_geometry.h"
#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"

namespace {

constexpr int32_t kMaxEntries = 500;

Vektor2 Unit(const Vektor2& v) {
  const double l = DimLength(v);
  return l > 0 ? DimDivided(v, l) : v;
}
Vektor2 Perp(const Vektor2& v) { return {-v.y, v.x}; }
Vektor2 operator+(const Vektor2& a, const Vektor2& b) { return {a.x + b.x, a.y + b.y}; }
Vektor2 operator-(const Vektor2& a, const Vektor2& b) { return {a.x - b.x, a.y - b.y}; }
Vektor2 operator*(const Vektor2& a, double s) { return {a.x * s, a.y * s}; }
double Len(const Vektor2& v) { return DimLength(v); }
double Cross(const Vektor2& a, const Vektor2& b) { return a.x * b.y - a.y * b.x; }
bool Turned(const Vektor2& v) { return LESEKIPP(v.x, v.y) != 0; }
// The same bits (a value met again; -0 and 0 differ), compared as numbers
// where they are: a vector just worked out is not written out to be read back.
bool Same(const Vektor2& a, const Vektor2& b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

int32_t Bounded(int32_t handle, int32_t* out, int32_t max) {
  int32_t n = 0;
  if (handle > 0) MEMGETI(handle, out, max, n);
  return std::clamp(n, 0, max);
}

// The lists of the generator being drawn, kept from one dimension to the
// next: a generator clears only the entries the one before it filled
// (entries from `used` on are zero). One generator at a time.
struct GeneratorLists {
  int32_t points[kMaxEntries] = {};
  int32_t texts[kMaxEntries] = {};
  double positions[kMaxEntries] = {};
  double positions2[kMaxEntries] = {};
  int32_t codes[kMaxEntries] = {};
  Vektor2 plane[kMaxEntries];
  int32_t used = 0;
  void Clear() {
    const std::size_t n = static_cast<std::size_t>(used);
    std::fill_n(points, n, 0);
    std::fill_n(texts, n, 0);
    std::fill_n(positions, n, 0.0);
    std::fill_n(positions2, n, 0.0);
    std::fill_n(codes, n, 0);
    std::fill_n(plane, n, Vektor2());
    used = 0;
  }
};

GeneratorLists& Lists() {
  thread_local GeneratorLists lists;
  return lists;
}

// The last layout of each text part of the generator being drawn (see
// BemGenerator::Layout), forgotten when the next generator starts.
struct KeptForm {
  // The count of its part's text it was measured for (see
  // BemGenerator::textsMade_).
  uint32_t texts = 0;
  int32_t font = 0, flags = 0, align = 0;
  Vektor2 xAxis, yAxis;
  TextForm form;
  bool valid = false;
};
struct KeptForms {
  KeptForm part[3];
};

KeptForms& Forms() {
  thread_local KeptForms forms;
  return forms;
}

// The chains drawn, placed, by the chain's record: their extension lines,
// their strokes and their value texts in the world. A chain drawn again
// draws them as they were placed while the drawing's stores and the fonts
// stand still and the reading direction answers as it did for every
// direction it was asked about. The view is the output's own (see
// TextRunMemo).
struct KeptChain {
  // The directions asked whether they read backwards, and the answers: the
  // first few in place, any further ones (a slanting chain's segments
  // each ask about their own direction) beside.
  struct Read {
    Vektor2 direction;
    bool turned = false;
  };
  static constexpr int kReads = 3;
  bool valid = false;
  // Ticks other than strokes are drawn by the generator each time.
  bool ticksKept = false;
  int reads = 0;
  Read read[kReads];
  int32_t lineColour = 1, tickColour = 1;
  GrafTextAttr style;
  // The ends of the extension lines, then of the strokes, pair by pair:
  // the strokes from ticksFrom on.
  std::vector<Punkt3D> lines;
  std::size_t ticksFrom = 0;
  TextRun run;
  // The chain met after this one the last time, and its lines then (see
  // KeptChains).
  std::pair<const std::array<int32_t, 7>, KeptChain>* next = nullptr;
  const Punkt3D* nextLines = nullptr;
  std::size_t nextLineBytes = 0;
  // The lines (the ticks where they are kept), each set in its colour.
  void DrawLines(VisitorGraf& v) const {
    if (v.SetColourLineType(lineColour, 1)) DrawPairs(v, 0, ticksFrom);
    if (ticksKept && v.SetColourLineType(tickColour, 1)) DrawPairs(v, ticksFrom, lines.size());
  }
  // Each text under its own part number.
  void DrawTexts(VisitorGraf& v) {
    GrafTextAttr attr = style;
    if (v.SetTextStyle(attr)) v.TextRun3D(run);
  }
  // About the bytes kept: the chain, its line ends, its texts with their
  // frames and what the output keeps of them.
  std::size_t Bytes() const {
    constexpr std::size_t kText = sizeof(std::array<Punkt3D, 6>) + sizeof(std::u16string) + sizeof(PlacedText) +
                                  sizeof(TextRunMemo::Kept) + sizeof(TextRun::Group);
    return sizeof(KeptChain) + lines.capacity() * sizeof(Punkt3D) + static_cast<std::size_t>(run.Size()) * kText;
  }
  void DrawPairs(VisitorGraf& v, std::size_t from, std::size_t to) const {
    for (std::size_t k = from; k + 1 < to; k += 2) v.Line3D(lines[k], lines[k + 1], 0, 0);
  }
  std::vector<Read> moreReads;
  bool ReadsAlike() const {
    for (int k = 0; k < reads; ++k)
      if (Turned(read[k].direction) != read[k].turned) return false;
    for (const Read& r : moreReads)
      if (Turned(r.direction) != r.turned) return false;
    return true;
  }
  void ForgetReads() {
    reads = 0;
    moreReads.clear();
  }
  // Notes the answer for v (the last direction noted is not noted again).
  void Note(const Vektor2& v, bool turned) {
    const Read* latest = !moreReads.empty() ? &moreReads.back() : (reads > 0 ? &read[reads - 1] : nullptr);
    if (latest && Same(latest->direction, v)) return;
    if (reads < kReads)
      read[reads++] = {v, turned};
    else
      moreReads.push_back({v, turned});
  }
};
struct ChainKeyHash {
  std::size_t operator()(const std::array<int32_t, 7>& k) const {
    std::size_t h = 0;
    for (int32_t w : k) h = h * 1000003u ^ static_cast<uint32_t>(w);
    return h;
  }
};
struct KeptChains {
  using Record = std::array<int32_t, 7>;
  // At most about so many bytes, then all forgotten.
  static constexpr std::size_t kBytes = std::size_t{64} << 20;
  uint64_t changes = 0;
  int32_t fonts = 0;
  bool any = false;
  std::size_t bytes = 0;
  std::unordered_map<Record, KeptChain, ChainKeyHash> chains;
  // The chain met last. Chains are met again mostly in the order they
  // were met the last time: the one met after it then is tried first, and
  // asked for from memory while this one is drawn.
  std::pair<const Record, KeptChain>* last = nullptr;
  KeptChain& Of(const Record& record) {
    const uint64_t now = tirk::store::StoreChangeCount();
    const int32_t fontsNow = CadFontTableGeneration();
    if (!any || now != changes || fontsNow != fonts || bytes > kBytes) {
      chains.clear();
      last = nullptr;
      bytes = 0;
      changes = now;
      fonts = fontsNow;
      any = true;
    }
    return Met(&*chains.try_emplace(record).first);
  }
  // The chain of the record as it was placed, where it still stands.
  KeptChain* Found(const Record& record) {
    if (!any || tirk::store::StoreChangeCount() != changes || CadFontTableGeneration() != fonts) return nullptr;
    std::pair<const Record, KeptChain>* entry = last ? last->second.next : nullptr;
    if (!entry || entry->first != record) {
      const auto it = chains.find(record);
      if (it == chains.end()) return nullptr;
      entry = &*it;
    }
    KeptChain& c = Met(entry);
    return c.valid && c.ticksKept && c.ReadsAlike() ? &c : nullptr;
  }

 private:
  KeptChain& Met(std::pair<const Record, KeptChain>* entry) {
    // Met again at once (looked for, then placed).
    if (entry == last) return entry->second;
    if (last) {
      KeptChain& before = last->second;
      before.next = entry;
      before.nextLines = entry->second.lines.data();
      before.nextLineBytes = entry->second.lines.size() * sizeof(Punkt3D);
    }
    last = entry;
    // What drawing the next one reads first (an address gone stale only
    // asks for memory in vain).
    if (const std::pair<const Record, KeptChain>* next = entry->second.next) {
      const char* node = reinterpret_cast<const char*>(next);
      for (std::size_t k = 0; k < sizeof *next; k += 64) __builtin_prefetch(node + k);
      const char* lines = reinterpret_cast<const char*>(entry->second.nextLines);
      for (std::size_t k = 0; lines && k < entry->second.nextLineBytes; k += 64) __builtin_prefetch(lines + k);
    }
    return entry->second;
  }
};

KeptChains& Chains() {
  thread_local KeptChains chains;
  return chains;
}

// The shared part of every generator: the record's lists, the plane, the
// texts of the current value and the drawing primitives.
class BemGenerator {
 public:
  BemGenerator() {
    lists_.Clear();
    for (KeptForm& f : forms_.part) f.valid = false;
  }
  virtual ~BemGenerator() = default;

 protected:
  virtual bool Prepare() = 0;
  virtual bool FormatValue(double value, std::u16string& text) = 0;
  virtual void GetTextStyle(int32_t& font, int32_t& flags, double& above, double& below) = 0;
  virtual void PlaceText(const Vektor2& a, const Vektor2& b, double along, double across, Vektor2& normal) = 0;

  // Style record fields by byte offset.
  int8_t Byte(int off) const { return DimStyleFields(style_).Byte(off); }
  int16_t Half(int off) const { return DimStyleFields(style_).Half(off); }
  float Real(int off) const { return DimStyleFields(style_).Real(off); }
  // The words past the record's end read as zero.
  void LoadStyle(int32_t handle, int32_t words) {
    const int32_t n = Bounded(handle, style_, words);
    std::fill(style_ + n, std::end(style_), 0);
  }

  // The value texts' attributes: colour and font from the style record's
  // half-words at these offsets.
  void SetTextAttributes(int colourAt, int fontAt, int32_t flags) {
    attr_.align = 65;
    attr_.colour = Half(colourAt);
    attr_.font = Half(fontAt);
    attr_.flags = flags;
  }

  void LoadOwn(int32_t handle) { ownCount_ = Bounded(handle, own_, 5); }
  // The fields of a dimension's record with its own points loaded; null
  // for a dimension without a style.
  template <class Kind>
  const int32_t* OwnFields(const Kind& dimension) {
    const int32_t* f = dimension.fields;
    if (f[Kind::kStyle] <= 0) return nullptr;
    LoadOwn(f[Kind::kOwnPoints]);
    return f;
  }
  // One of the lists (kMaxEntries entries) from its handle: its count.
  int32_t Fill(int32_t handle, int32_t* list) {
    const int32_t n = Bounded(handle, list, kMaxEntries);
    Used(n);
    return n;
  }
  void Used(int32_t n) { lists_.used = std::max(lists_.used, n); }
  int32_t LoadReals(int32_t handle, double* out) {
    int32_t words[2 * kMaxEntries];
    const int32_t n = Bounded(handle, words, 2 * kMaxEntries) / 2;
    Used(n);
    std::memcpy(out, words, static_cast<std::size_t>(n) * sizeof(double));
    return n;
  }

  // Plane from placement points 0, 1 and 2 (y not made orthogonal to x).
  bool SetPlane() {
    if (ownCount_ < 3) return false;
    const Punkt3D p0(own_[0]), p1(own_[1]), p2(own_[2]);
    double x[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, y[3] = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    auto norm = [](double* v) {
      const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (l > 0)
        for (int i = 0; i < 3; ++i) v[i] /= l;
    };
    norm(x);
    norm(y);
    const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    const double det =
        x[0] * (y[1] * z[2] - y[2] * z[1]) - y[0] * (x[1] * z[2] - x[2] * z[1]) + z[0] * (x[1] * y[2] - x[2] * y[1]);
    if (std::fabs(det) < 1e-12) return false;
    const double o[3] = {p0.x, p0.y, p0.z};
    double toWorld[12];
    for (int r = 0; r < 3; ++r) {
      toWorld[4 * r] = x[r];
      toWorld[4 * r + 1] = y[r];
      toWorld[4 * r + 2] = z[r];
      toWorld[4 * r + 3] = o[r];
    }
    world_.Set(toWorld);
    // Inverse of the columns x, y, z.
    const double m[3][3] = {{x[0], y[0], z[0]}, {x[1], y[1], z[1]}, {x[2], y[2], z[2]}};
    double inv[3][3];
    DimInverse(m, det, inv);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) toPlane_[4 * r + c] = inv[r][c];
      toPlane_[4 * r + 3] = -(inv[r][0] * o[0] + inv[r][1] * o[1] + inv[r][2] * o[2]);
    }
    return true;
  }
  Punkt3D InPlane(int32_t n) const {
    const Punkt3D p(n);
    const double* m = toPlane_;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
  }
  Vektor2 PlanePoint(int32_t n) const {
    const Punkt3D p = InPlane(n);
    return {p.x, p.y};
  }
  Punkt3D World(const Vektor2& p) const { return world_(p); }
  void LoadPlanePoints() {
    if (planeLoaded_) return;
    Used(count_);
    for (int32_t i = 0; i < count_; ++i) plane_[i] = points_[i] > 0 ? PlanePoint(points_[i]) : Vektor2();
    planeLoaded_ = true;
  }

  // The main, upper and lower texts of value v between a and b.
  // The texts stay those of the last call for the same record and value.
  void BuildTexts(const Vektor2& a, const Vektor2& b, int32_t textHandle, double value) {
    // Entries mostly share one record (most often none): loaded when the
    // handle changes, the store being unchanged while a generator draws.
    if (textHandle != recordHandle_) {
      record_.Load(textHandle, true);
      recordHandle_ = textHandle;
      made_ = false;
    }
    const BemText& record = record_;
    // The value text made again only for another value: the segments of a
    // chain often measure alike.
    if (!valueKnown_ || std::memcmp(&value, &knownValue_, sizeof value) != 0) {
      valueFormatted_ = FormatValue(value, value_);
      knownValue_ = value;
      valueKnown_ = true;
      made_ = false;
    }
    if (!valueFormatted_) {
      ClearTexts();
      return;
    }
    if (!made_) {
      // A text counts as made again only where it changed: another value
      // often reads the same, the texts above and below mostly stay.
      made0_.assign(record.before).append(value_).append(record.after);
      if (made0_ != text_[0]) {
        text_[0].swap(made0_);
        ++textsMade_[0];
      }
      for (int k = 1; k < 3; ++k)
        if (const std::u16string& t = k == 1 ? record.above : record.below; text_[k] != t) {
          text_[k].assign(t);
          ++textsMade_[k];
        }
      made_ = true;
    }
    // The text style comes from the style record alone, which stays while
    // the generator draws: asked for once.
    if (!textStyle_.known) {
      GetTextStyle(textStyle_.font, textStyle_.flags, textStyle_.above, textStyle_.below);
      // Written only where they change: the style is soon read whole.
      if (attr_.font != textStyle_.font) attr_.font = textStyle_.font;
      if (attr_.flags != textStyle_.flags) attr_.flags = textStyle_.flags;
      textStyle_.known = true;
    }
    Vektor2 n;
    PlaceText(a, b, record.along, record.across, n);
    Layout(0, pos_[0]);
    if (!text_[1].empty()) Layout(1, pos_[0] + n * textStyle_.above);
    if (!text_[2].empty()) Layout(2, pos_[0] - n * textStyle_.below);
  }
  // The texts of a generator are mostly alike but for their positions:
  // each part keeps its last text's form, measured again only when the
  // text, its font, flags, alignment or axes change.
  void Layout(int part, const Vektor2& at) {
    pos_[part] = at;
    KeptForm& kept = forms_.part[part];
    const int32_t align = TextAlign();
    if (!kept.valid || kept.font != attr_.font || kept.flags != attr_.flags || kept.align != align ||
        !Same(kept.xAxis, xAxis_) || !Same(kept.yAxis, yAxis_) || kept.texts != textsMade_[part]) {
      TextStyle style;
      style.font = attr_.font;
      style.align = align;
      style.flags = attr_.flags;
      style.SetAxes(xAxis_, yAxis_, 0);
      TextLayoutForm(0, text_[part].c_str(), style, kept.form);
      kept.texts = textsMade_[part];
      kept.font = attr_.font;
      kept.flags = attr_.flags;
      kept.align = align;
      kept.xAxis = xAxis_;
      kept.yAxis = yAxis_;
      kept.valid = true;
    }
    TextLayoutAt(kept.form, at, box_[part], nullptr);
  }
  void ClearTexts() {
    for (auto& t : text_) t.clear();
    made_ = false;
    for (uint32_t& n : textsMade_) ++n;
  }
  // The alignment bits of the current justification code.
  int32_t TextAlign() {
    if (align_ != alignCode_) {
      alignCode_ = align_;
      alignBits_ = TextAlignFromPosition(align_);
    }
    return alignBits_;
  }
  void SetAxes(Vektor2 direction, double height, double width, double slant) {
    DimTextAxes(direction, yAxis_, height, width, slant);
    xAxis_ = direction;
  }

  void DrawLine(VisitorGraf& v, const Vektor2& a, const Vektor2& b) { v.Line3D(World(a), World(b), 0, 0); }
  void DrawDimLine(VisitorGraf& v) { DrawLine(v, line_[0], line_[1]); }
  // The stroke, the tick drawn most, in the caller's line; the others
  // through DrawOtherTick.
  void DrawTick(VisitorGraf& v, int32_t word) {
    if ((word & 0xff) == 1)
      DrawLine(v, tick_[0], tick_[1]);
    else
      DrawOtherTick(v, word);
  }
  void DrawOtherTick(VisitorGraf& v, int32_t word) {
    switch (word & 0xff) {
      case 2: {
        const double r = tick_[1].x;
        const Punkt3D c = World(tick_[0]);
        const Punkt3D ex = World(tick_[0] + Vektor2(r, 0)), ey = World(tick_[0] + Vektor2(0, r));
        v.Ellipse3D(c, Punkt3D(ex.x - c.x, ex.y - c.y, ex.z - c.z), Punkt3D(ey.x - c.x, ey.y - c.y, ey.z - c.z), 0);
        break;
      }
      case 3:
      case 4:
        for (int k = 0; k < 2; ++k) {
          if ((word & (0x100 << k)) == 0) continue;
          Punkt3D tri[3] = {World(tick_[3 * k]), World(tick_[3 * k + 1]), World(tick_[3 * k + 2])};
          if ((word & 0xff) == 3) {
            v.Polygon3D(3, tri, nullptr);
          } else {
            v.FillBegin();
            for (const Punkt3D& p : tri) v.FillPoint(p);
            v.FillEnd(1);
          }
        }
        break;
      default:
        break;
    }
  }
  // The texts of one value under its part number: -k names the text record
  // of entry k (1-based), so that a snapped text tells which one it is.
  void DrawPart(VisitorGraf& v, int32_t part) {
    const int32_t previous = v.SetPartNumber(part);
    DrawTexts(v);
    v.SetPartNumber(previous);
  }
  // The texts of a dimension's only value, under part number -1.
  void DrawOneValue(VisitorGraf& v, const Vektor2& a, const Vektor2& b, int32_t textHandle, double value) {
    GrafTextAttr attr = attr_;
    if (!v.SetTextStyle(attr)) return;
    BuildTexts(a, b, textHandle, value);
    if (!text_[0].empty()) DrawPart(v, -1);
  }
  void DrawTexts(VisitorGraf& v) {
    GrafTextAttr attr = attr_;
    attr.align = TextAlign();
    if (v.SetTextStyle(attr) == 0) return;
    static constexpr int32_t kNoTags[6] = {};
    for (int part = 0; part < 3; ++part)
      if (!text_[part].empty()) {
        Punkt3D frame[6];
        TextFrame(part, frame);
        v.Text3D(frame, text_[part].c_str(), kNoTags);
      }
  }
  // The frame of a text part in the world: its cap box, its position and
  // the end of its x axis from the box's first corner.
  void TextFrame(int part, Punkt3D frame[6]) const {
    const Vektor2* box = box_[part];
    const Vektor2 points[6] = {box[0], box[1], box[2], box[3], pos_[part], box[0] + xAxis_};
    for (int i = 0; i < 6; ++i) frame[i] = World(points[i]);
  }

  // The texts of the current value into a run, under the part number and
  // in the current style with its alignment.
  void RecordTexts(TextRun& run, int32_t part) {
    GrafTextAttr attr = attr_;
    attr.align = TextAlign();
    run.BeginGroup(part, attr);
    for (int k = 0; k < 3; ++k)
      if (!text_[k].empty()) {
        Punkt3D frame[6];
        TextFrame(k, frame);
        run.Add(frame, text_[k].c_str());
      }
  }

  int32_t own_[5] = {};
  int32_t ownCount_ = 0;
  GeneratorLists& lists_ = Lists();
  int32_t (&points_)[kMaxEntries] = lists_.points;
  int32_t (&texts_)[kMaxEntries] = lists_.texts;
  int32_t count_ = 0;
  double (&positions_)[kMaxEntries] = lists_.positions;
  double (&positions2_)[kMaxEntries] = lists_.positions2;
  int32_t (&codes_)[kMaxEntries] = lists_.codes;
  Vektor2 (&plane_)[kMaxEntries] = lists_.plane;
  bool planeLoaded_ = false;
  DimPlaneMap world_;
  // Written whole before they are read (SetPlane, LoadStyle), so not
  // cleared when the generator is made.
  double toPlane_[12];
  int32_t style_[32];
  GrafTextAttr attr_;
  int32_t lineColour_ = 1, tickColour_ = 1, tickKind_ = 0, extMode_ = 1;
  Vektor2 line_[2];
  // The points of the ticks, written by the tick about to be drawn: left
  // as they are when the generator is made (an array of Vektor2 is zeroed).
  union {
    Vektor2 tick_[6];
  };
  Vektor2 xAxis_{1, 0}, yAxis_{0, 1};
  int32_t align_ = 1;
  int32_t alignCode_ = INT32_MIN, alignBits_ = 0;
  std::u16string text_[3];
  std::u16string value_;
  // The value value_ was formatted from (FormatValue's answer in valueFormatted_).
  double knownValue_ = 0;
  bool valueKnown_ = false, valueFormatted_ = false;
  BemText record_;
  int32_t recordHandle_ = -1;
  // GetTextStyle's answer (BuildTexts).
  struct {
    int32_t font = 1, flags = 0;
    double above = 0, below = 0;
    bool known = false;
  } textStyle_;
  Vektor2 pos_[3];
  // The boxes of the texts, each laid out before its text is drawn or
  // measured against: left as they are when the generator is made.
  union {
    Vektor2 box_[3][4];
  };
  KeptForms& forms_ = Forms();
  // text_ holds the texts of record_ and value_ (made by BuildTexts).
  bool made_ = false;
  // How often each of text_ was made or cleared: a kept form measured at
  // the same count measured the very text.
  uint32_t textsMade_[3] = {};
  std::u16string made0_;
};

// The text style shared by the chain, the arc chain and the window dimension.
class LinearGenerator : public BemGenerator {
 protected:
  bool FormatValue(double value, std::u16string& text) override {
    text = FormatDimValue(value, Real(16), Byte(76), Byte(2), Byte(3), Byte(4), Byte(5), Byte(77), true);
    return !text.empty();
  }
  void GetTextStyle(int32_t& font, int32_t& flags, double& above, double& below) override {
    font = Half(44);
    flags = Byte(81) | extraFlags_;
    above = Real(52) + Real(108);
    below = Real(52) + Real(104);
  }
  void InitAttributes() {
    SetTextAttributes(42, 44, Byte(81) | extraFlags_);
    lineColour_ = Half(40);
    tickColour_ = Half(46);
    tickKind_ = Byte(6);
    extMode_ = std::max<int32_t>(Byte(7), 1);
    h_ = 0.5 * Real(68);
  }
  // Ticks 3 and 4, open and filled arrowheads, run from the entry before.
  bool Arrowheads() const { return tickKind_ == 3 || tickKind_ == 4; }
  // The stroke (tick 1) or the dot (tick 2) at foot f, with the axes across
  // and along the dimension line there: its tick word, 0 for no tick.
  int32_t StrokeOrDot(const Vektor2& f, const Vektor2& across, const Vektor2& along) {
    switch (tickKind_) {
      case 1:
        tick_[0] = f + across * -h_ + along * -h_;
        tick_[1] = f + across * h_ + along * h_;
        return 1;
      case 2:
        tick_[0] = f;
        tick_[1] = {h_, 0};
        return 2;
      default:
        return 0;
    }
  }
  // The plane, the style and the dimension line's ends (placement points 0
  // and 3) of a dimension with at least four placement points.
  bool SetUp(int32_t style, Vektor2& first, Vektor2& second) {
    if (ownCount_ < 4 || !SetPlane()) return false;
    LoadStyle(style, 32);
    InitAttributes();
    first = PlanePoint(own_[0]);
    second = PlanePoint(own_[3]);
    return Prepare();
  }
  int32_t extraFlags_ = 0;
  // Half the tick size.
  double h_ = 0;
};

// The chain and the arc-length chain: an extension line and a tick at every
// entry, each as the kind makes it.
class ChainGenerator : public LinearGenerator {
 protected:
  // The extension line of entry i into line_.
  virtual void ExtensionLine(int32_t i) = 0;
  // The tick of entry i into tick_: its tick word, 0 for none.
  virtual int32_t Tick(int32_t i) = 0;
  // In the line colour, which the caller has set.
  void DrawExtensionLines(VisitorGraf& v) {
    for (int32_t i = 0; i < count_; ++i) {
      ExtensionLine(i);
      DrawDimLine(v);
    }
  }
  void DrawTicks(VisitorGraf& v) {
    if (v.SetColourLineType(tickColour_, 1))
      for (int32_t i = 0; i < count_; ++i)
        if (const int32_t t = Tick(i)) DrawTick(v, t);
  }
};

// ---------------------------------------------------------------- chain

class MKGenerator final : public ChainGenerator {
 public:
  bool Init(const Ao::MK& mk) {
    const int32_t* f = OwnFields(mk);
    if (!f) return false;
    std::copy(f, f + chainRecord_.size(), chainRecord_.begin());
    LoadReals(f[Ao::MK::kPositions], positions_);
    Fill(f[Ao::MK::kPoints], points_);
    count_ = Fill(f[Ao::MK::kTexts], texts_);
    if (count_ <= 1 || std::fabs(positions_[count_ - 1] - positions_[0]) < 1e-6) return false;
    return SetUp(f[Ao::MK::kStyle], base_, second_);
  }

  // Placed once while the chain and all it is drawn from stay as they are
  // (see DrawKept), then drawn as it was placed.
  void Draw(VisitorGraf& v) {
    KeptChain& kept = Chains().Of(chainRecord_);
    if (!kept.valid || !kept.ReadsAlike()) Place(kept);
    kept.DrawLines(v);
    if (!kept.ticksKept) DrawTicks(v);
    kept.DrawTexts(v);
  }
  // A chain placed before drawn without a generator; false where it must
  // be placed (again) or its ticks are not kept.
  static bool DrawKept(VisitorGraf& v, const Ao::MK& mk) {
    std::array<int32_t, 7> record;
    std::copy(mk.fields, mk.fields + record.size(), record.begin());
    KeptChain* kept = Chains().Found(record);
    if (!kept) return false;
    kept->DrawLines(v);
    kept->DrawTexts(v);
    return true;
  }

 private:
  bool Prepare() override {
    d_ = second_ - base_;
    if (Len(d_) <= 0) return false;
    d_ = Unit(d_);
    t_ = Turned(d_) ? d_ * -1 : d_;
    n_ = Perp(t_);
    double ex = 0, ey = 0;
    DREHVEK(t_.x, t_.y, Real(96), ex, ey);
    e_ = {ex, ey};
    return true;
  }
  Vektor2 Foot(int32_t i) const { return base_ + d_ * positions_[i]; }
  void ExtensionLine(int32_t i) override {
    LoadPlanePoints();
    const Vektor2 p = plane_[i], f = Foot(i);
    Vektor2 v = f - p;
    const double l = Len(v);
    v = l > 1e-12 ? DimDivided(v, l) : e_;
    line_[1] = f + v * Real(84);
    if (extMode_ == 2)
      line_[0] = Real(88) < l ? f - v * Real(88) : p;
    else
      line_[0] = p + v * Real(64);
  }
  int32_t Tick(int32_t i) override {
    const Vektor2 f = Foot(i);
    if (!Arrowheads()) return StrokeOrDot(f, n_, t_);
    if (i == 0) return 0;
    const int32_t made = DimArrowHeads(Byte(0) == 5, Foot(i - 1), 0, 0, f, Real(68), tick_, tick_ + 3);
    const int32_t kind = Byte(78);
    int32_t word = tickKind_;
    if ((made & 1) && kind != 2 && kind != 3) word |= 0x100;
    if (made & 2) word |= 0x200;
    return word;
  }
  void Place(KeptChain& kept) {
    KeptChains& chains = Chains();
    if (kept.valid) chains.bytes -= kept.Bytes();
    kept.run.Start(attr_);
    kept.ForgetReads();
    placing_ = &kept;
    Reads(d_);
    kept.lineColour = lineColour_;
    kept.tickColour = tickColour_;
    kept.style = attr_;
    // Strokes, or none.
    kept.ticksKept = !Arrowheads() && tickKind_ != 2;
    std::vector<Punkt3D>& lines = kept.lines;
    lines.clear();
    lines.reserve(static_cast<std::size_t>(4 * count_));
    for (int32_t i = 0; i < count_; ++i) {
      ExtensionLine(i);
      lines.push_back(World(line_[0]));
      lines.push_back(World(line_[1]));
    }
    kept.ticksFrom = lines.size();
    if (kept.ticksKept)
      for (int32_t i = 0; i < count_; ++i)
        if (Tick(i) != 0) {
          lines.push_back(World(tick_[0]));
          lines.push_back(World(tick_[1]));
        }
    for (int32_t i = 1; i < count_; ++i)
      if (SegmentText(i)) RecordTexts(kept.run, -(i + 1));
    kept.run.Finish();
    placing_ = nullptr;
    chains.bytes += kept.Bytes();
    kept.valid = true;
  }
  // Whether v reads backwards, noted for the texts being placed.
  bool Reads(const Vektor2& v) {
    const bool turned = Turned(v);
    if (placing_) placing_->Note(v, turned);
    return turned;
  }
  bool SegmentText(int32_t i) {
    const int32_t kind = Byte(78);
    double value = 0;
    const int32_t j = kind >= 2 ? 0 : i - 1;
    if (kind == 0 || kind == 2) {
      value = positions_[i] - positions_[j];
    } else if (kind == 1 || kind == 3) {
      const double dz = InPlane(points_[i]).z - InPlane(points_[j]).z;
      const double dp = positions_[i] - positions_[j];
      value = std::sqrt(dp * dp + dz * dz);
    }
    // The kind chooses the value's text too.
    if (kind != kind_) valueKnown_ = false;
    kind_ = kind;
    BuildTexts(Foot(i - 1), Foot(i), texts_[i], value);
    return !text_[0].empty();
  }
  bool FormatValue(double value, std::u16string& text) override {
    if (!LinearGenerator::FormatValue(value, text)) return false;
    if (kind_ == 1 || kind_ == 3) {
      std::u16string marker;
      const char16_t* units = reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(style_) + 112);
      for (int k = 0; k < 6 && units[k] != 0; ++k) marker += units[k];
      while (!marker.empty() && marker.back() == u' ') marker.pop_back();
      std::replace(marker.begin(), marker.end(), u'_', u' ');
      text = marker + text;
    }
    return true;
  }
  // The segments of a chain mostly run alike: the direction, alignment and
  // axes of the last segment's text serve again for the same difference b - a.
  void PlaceText(const Vektor2& a0, const Vektor2& b0, double along, double across, Vektor2& normal) override {
    align_ = Byte(79);
    Vektor2 a = a0, b = b0;
    const Vektor2 d = b - a;
    if (!placed_.valid || !Same(d, placed_.d)) {
      placed_.d = d;
      placed_.valid = true;
      Vektor2 x = Unit(d);
      placed_.turned = Reads(x);
      if (placed_.turned) x = x * -1;
      int32_t align = align_;
      if (Byte(80) == 1) Reads(Perp(x));
      DimTextAcross(Byte(80) == 1, x, align);
      placed_.align = align;
      placed_.normal = Perp(x);
      SetAxes(x, Real(52), Real(48), Real(56));
      placed_.xAxis = xAxis_;
      placed_.yAxis = yAxis_;
    }
    if (placed_.turned) std::swap(a, b);
    Vektor2 anchor = align_ == 1 ? a + t_ * Real(100) : (align_ == 3 ? b - t_ * Real(100) : (a + b) * 0.5);
    anchor = anchor + t_ * along + n_ * (Real(60) + across);
    align_ = placed_.align;
    pos_[0] = anchor;
    normal = placed_.normal;
    xAxis_ = placed_.xAxis;
    yAxis_ = placed_.yAxis;
  }

  Vektor2 base_, second_, d_, t_, n_, e_;
  int32_t kind_ = 0;
  std::array<int32_t, 7> chainRecord_{};
  // The chain being placed.
  KeptChain* placing_ = nullptr;
  struct Placed {
    Vektor2 d, normal, xAxis, yAxis;
    int32_t align = 0;
    bool turned = false, valid = false;
  } placed_;
};

// ---------------------------------------------------------------- window dimension

class FKGenerator : public LinearGenerator {
 public:
  bool Init(const Ao::FK& fk) {
    const int32_t* f = OwnFields(fk);
    if (!f) return false;
    text_record_ = f[Ao::FK::kText];
    return SetUp(f[Ao::FK::kStyle], first_, second_);
  }
  void Draw(VisitorGraf& v) {
    if (v.SetColourLineType(lineColour_, 1)) {
      line_[0] = mid_ - normal_ * Real(84);
      line_[1] = mid_ + normal_ * Real(64);
      DrawDimLine(v);
    }
    DrawOneValue(v, first_, second_, text_record_, Len(second_ - first_));
  }

 private:
  bool Prepare() override {
    const Vektor2 d = second_ - first_;
    if (Len(d) <= 0) return false;
    dir_ = Unit(d);
    normal_ = Perp(dir_);
    mid_ = (first_ + second_) * 0.5;
    return true;
  }
  void PlaceText(const Vektor2&, const Vektor2&, double along, double across, Vektor2& normal) override {
    Vektor2 reading = normal_;
    double offset = -Real(100);
    align_ = 1;
    if (Turned(normal_)) {
      reading = normal_ * -1;
      align_ = 3;
      offset = Real(100);
    }
    pos_[0] = mid_ + normal_ * (Real(60) + across) + dir_ * (offset + along);
    normal = Perp(reading);
    SetAxes(reading, Real(52), Real(48), Real(56));
  }

  int32_t text_record_ = 0;
  Vektor2 first_, second_, dir_, normal_, mid_;
};

// ---------------------------------------------------------------- arc-length chain

class BKGenerator final : public ChainGenerator {
 public:
  bool Init(const Ao::BK& bk) {
    if (bk.fields[Ao::BK::kFigures] <= 0) return false;
    const int32_t* f = OwnFields(bk);
    if (!f) return false;
    LoadReals(f[Ao::BK::kPositions], positions_);
    count_ = Fill(f[Ao::BK::kPoints], points_);
    Fill(f[Ao::BK::kTexts], texts_);
    if (count_ <= 1 || !SetPlane()) return false;
    LoadStyle(f[Ao::BK::kStyle], 32);
    extraFlags_ = 0x20;
    InitAttributes();
    const int32_t obj = LISVAL(f[Ao::BK::kFigures]);
    int32_t figure[2] = {};
    if (!ArcEnds(obj, figure)) return false;
    a_ = PlanePoint(figure[0]);
    b_ = PlanePoint(figure[1]);
    const Punkt3D pa(figure[0]), pb(figure[1]);
    full_ = std::fabs(pa.x - pb.x) < 1e-6 && std::fabs(pa.y - pb.y) < 1e-6 && std::fabs(pa.z - pb.z) < 1e-6;
    return Prepare();
  }
  void Draw(VisitorGraf& v) {
    if (v.SetColourLineType(lineColour_, 1)) {
      const Punkt3D c = World({0, 0}), wa = World(a_), wp = World(Perp(a_));
      const Punkt3D u(wa.x - c.x, wa.y - c.y, wa.z - c.z), w(wp.x - c.x, wp.y - c.y, wp.z - c.z);
      if (full_)
        v.Ellipse3D(c, u, w, 0);
      else
        v.EllipticArc3D(c, wa, World(b_), u, w, 0, 0);
      LoadPlanePoints();
      DrawExtensionLines(v);
    }
    DrawTicks(v);
    GrafTextAttr attr = attr_;
    if (v.SetTextStyle(attr))
      for (int32_t i = 1; i < count_; ++i) {
        BuildTexts(plane_[i - 1], plane_[i], texts_[i], positions_[i] - positions_[i - 1]);
        if (!text_[0].empty()) DrawPart(v, -(i + 1));
      }
  }

 private:
  static bool ArcEnds(int32_t obj, int32_t ends[2]);
  bool Prepare() override {
    r_ = Len(a_);
    return r_ > 0;
  }
  Vektor2 Foot(int32_t i) const { return Unit(plane_[i]) * r_; }
  void ExtensionLine(int32_t i) override {
    const Vektor2 p = plane_[i];
    const double r = Len(p);
    const Vektor2 u = Unit(p);
    const double g = Real(64), o = Real(84), L = Real(88);
    if (r_ < r) {
      line_[0] = extMode_ == 2 ? (r_ <= r - L ? p - u * L : p) : u * (r_ + g);
      line_[1] = u * (r_ - o);
    } else {
      line_[0] = extMode_ == 2 ? (r + L <= r_ ? p + u * L : p) : u * (r_ - g);
      line_[1] = u * (r_ + o);
    }
  }
  int32_t Tick(int32_t i) override {
    const Vektor2 f = Foot(i), u = Unit(f), t = Perp(u);
    if (!Arrowheads()) return StrokeOrDot(f, u, t);
    if (i == 0) return 0;
    const int32_t made = DimArrowHeads(true, Foot(i - 1), 0, 0, f, Real(68), tick_, tick_ + 3);
    return (made & 1) ? (tickKind_ | 0x100) : 0;
  }
  void PlaceText(const Vektor2& a, const Vektor2& b, double along, double across, Vektor2& normal) override {
    align_ = Byte(79);
    if (align_ < 1 || align_ > 3) align_ = 2;
    Vektor2 anchor;
    if (align_ == 1) {
      anchor = Unit(b) * r_;
    } else if (align_ == 3) {
      anchor = Unit(a) * r_;
    } else {
      Vektor2 m = Unit(a) + Unit(b);
      if (std::fabs(m.x) < 1e-6 && std::fabs(m.y) < 1e-6) m = Perp(a);
      anchor = Unit(m) * r_;
      if (Cross(a, anchor) < -1e-6) anchor = anchor * -1;
    }
    const Vektor2 n = Unit(anchor), x(n.y, -n.x);
    pos_[0] = anchor + x * along + n * (Real(60) + across);
    normal = n;
    SetAxes(x, Real(52), Real(48), Real(56));
  }

  Vektor2 a_, b_;
  bool full_ = false;
  double r_ = 0;
};

}  // namespace

namespace {

bool BKGenerator::ArcEnds(int32_t obj, int32_t ends[2]) {
  if (obj <= 0 || !Records().getFig) return false;
  int32_t subtype = 0, pen = 0, lineType = 0, points[4] = {};
  const int32_t n = Records().getFig(obj, subtype, pen, lineType, points, 4);
  if (n < 2 || points[0] <= 0 || points[1] <= 0) return false;
  ends[0] = points[0];
  ends[1] = points[1];
  return true;
}

// ---------------------------------------------------------------- marks

// The height mark and the angle dimension: a style of their own kind,
// whose value text comes from its own formatter and whose text colour,
// font, flags and gaps above and below the value stand at the offsets of
// its row (the gaps each plus the text height, real 12).
struct MarkTextFields {
  int fontAt, gapAt;
  std::u16string (*valueText)(const int32_t* style, double value);
};
constexpr MarkTextFields kHeightMarkText{34, 24, HeightMarkValueText};
constexpr MarkTextFields kAngleText{30, 20, AngleValueText};

class MarkGenerator : public BemGenerator {
 protected:
  explicit MarkGenerator(const MarkTextFields& fields) : fields_(fields) {}
  // Colour before the font, flags after it.
  void SetMarkTextAttributes() { SetTextAttributes(fields_.fontAt - 2, fields_.fontAt, Half(fields_.fontAt + 2)); }
  bool FormatValue(double value, std::u16string& text) override {
    text = fields_.valueText(style_, value);
    return !text.empty();
  }
  void GetTextStyle(int32_t& font, int32_t& flags, double& above, double& below) override {
    font = Half(fields_.fontAt);
    flags = Half(fields_.fontAt + 2);
    above = Real(fields_.gapAt) + Real(12);
    below = Real(fields_.gapAt + 4) + Real(12);
  }

 private:
  const MarkTextFields& fields_;
};

// ---------------------------------------------------------------- height mark

class HKGenerator : public MarkGenerator {
 public:
  HKGenerator() : MarkGenerator(kHeightMarkText) {}
  bool Init(const Ao::HK& hk) {
    const int32_t* f = OwnFields(hk);
    if (!f) return false;
    LoadReals(f[Ao::HK::kHeights], positions_);
    count_ = Fill(f[Ao::HK::kPoints], points_);
    Fill(f[Ao::HK::kTexts], texts_);
    LoadReals(f[Ao::HK::kOffsets], positions2_);
    Fill(f[Ao::HK::kEntryCodes], codes_);
    if (count_ <= 0 || ownCount_ < 4 || !SetPlane()) return false;
    LoadStyle(f[Ao::HK::kStyle], 19);
    SetMarkTextAttributes();
    lineColour_ = Half(52);
    fillColour_ = Half(54);
    p0_ = PlanePoint(own_[0]);
    p1_ = PlanePoint(own_[3]);
    return Prepare();
  }
  void Draw(VisitorGraf& v) {
    for (int32_t i = 0; i < count_; ++i) {
      edge_ = codes_[i] % 10;
      type_ = codes_[i] / 10;
      BuildTexts(Position(i), Position(i), texts_[i], positions_[i]);
      if (text_[0].empty()) ClearTexts();
      Mark(i);
      if (fillCount_ > 0 && v.SetColourLineType(fillColour_, 1)) {
        v.FillBegin();
        for (int k = 0; k < fillCount_; ++k) v.FillPoint(World(fill_[k]));
        v.FillEnd(1);
      }
      if (v.SetColourLineType(lineColour_, 1)) {
        if (outlineCount_ > 0) {
          Punkt3D pts[4];
          for (int k = 0; k < outlineCount_; ++k) pts[k] = World(outline_[k]);
          v.Polyline3D(outlineCount_, pts, nullptr);
        }
        DrawDimLine(v);
      }
      if (!text_[0].empty()) DrawPart(v, i + 1);  // a height mark names its label by +k
    }
  }

 private:
  bool Prepare() override {
    const Vektor2 d = p1_ - p0_;
    if (Len(d) <= 0) return false;
    u_ = Unit(d);
    v_ = {u_.y, -u_.x};
    return true;
  }
  Vektor2 Position(int32_t i) const { return p0_ + u_ * (positions_[i] - positions_[0]) - v_ * positions2_[i]; }
  void PlaceText(const Vektor2& p, const Vektor2&, double along, double across, Vektor2& normal) override {
    HKTEXTPOS(style_, u_, p.x, p.y, along, across, type_ * 10 + edge_, pos_[0].x, pos_[0].y, xAxis_, yAxis_, align_);
    normal = u_;
  }
  void Mark(int32_t i) {
    const Vektor2 p = Position(i);
    const double w = Real(40), h = Real(44), L = Real(48), d = Real(20), t = Real(12);
    double tmin = 0, tmax = 0;
    if (Half(58) == 1)
      for (int part = 0; part < 3; ++part)
        if (!text_[part].empty())
          for (const Vektor2& c : box_[part]) {
            const double x = (c.x - p.x) * v_.x + (c.y - p.y) * v_.y;
            tmin = std::min(tmin, x);
            tmax = std::max(tmax, x);
          }
    fillCount_ = outlineCount_ = 0;
    auto fill = [&](std::initializer_list<Vektor2> pts) {
      for (const Vektor2& q : pts) fill_[fillCount_++] = q;
    };
    auto outline = [&](std::initializer_list<Vektor2> pts) {
      for (const Vektor2& q : pts) outline_[outlineCount_++] = q;
    };
    switch (type_) {
      case 1:
        fill({{0, 0}, {-w / 2, h}, {0, h}});
        outline({{0, h + d + t}, {0, 0}, {-w / 2, h}, {std::max(w / 2, tmax), h}});
        break;
      case 2:
      case 3:
      case 4:
        if (type_ == 3) fill({{0, 0}, {w / 2, h}, {0, h}});
        if (type_ == 4) fill({{0, 0}, {w / 2, h}, {-w / 2, h}});
        if (w / 2 >= tmax)
          outline({{std::min(-w / 2, tmin), h}, {w / 2, h}, {0, 0}, {-w / 2, h}});
        else
          outline({{tmax, h}, {-w / 2, h}, {0, 0}, {w / 2, h}});
        break;
      default:
        break;
    }
    const double sign = edge_ == 2 ? -1 : 1;
    auto place = [&](const Vektor2& q) { return p + v_ * q.x + u_ * (q.y * sign); };
    for (int k = 0; k < fillCount_; ++k) fill_[k] = place(fill_[k]);
    for (int k = 0; k < outlineCount_; ++k) outline_[k] = place(outline_[k]);
    line_[0] = p + v_ * (-L / 2);
    line_[1] = p + v_ * (L / 2);
    if (Half(56) == 2 && points_[i] > 0) {
      LoadPlanePoints();
      const Vektor2 r = plane_[i];
      const double e = Real(72);
      auto side = [&](const Vektor2& q) {
        const double c = Cross(u_, q - p);
        return std::fabs(c) < 1e-6 ? 0 : (c > 0 ? 1 : -1);
      };
      if (side(r) == -1) {
        line_[1] = r - v_ * e;
        if (side(line_[1]) == 1) line_[1] = r;
      } else {
        line_[0] = r + v_ * e;
        if (side(line_[0]) == -1) line_[0] = r;
      }
    }
  }

  Vektor2 p0_, p1_, u_, v_;
  int32_t fillColour_ = 1, edge_ = 1, type_ = 2;
  Vektor2 fill_[3], outline_[4];
  int fillCount_ = 0, outlineCount_ = 0;
};

// ---------------------------------------------------------------- angle dimension

class WKGenerator : public MarkGenerator {
 public:
  WKGenerator() : MarkGenerator(kAngleText) {}
  bool Init(const Ao::WK& wk) {
    const int32_t* f = OwnFields(wk);
    if (!f) return false;
    count_ = Fill(f[Ao::WK::kPoints], points_);
    texts_[0] = f[Ao::WK::kText];
    Used(1);
    if (count_ <= 0 || ownCount_ < 5 || !SetPlane()) return false;
    LoadStyle(f[Ao::WK::kStyle], 15);
    SetMarkTextAttributes();
    lineColour_ = Half(48);
    tickColour_ = Half(50);
    a_ = PlanePoint(own_[3]);
    b_ = PlanePoint(own_[4]);
    const int32_t idx[4] = {0, 1, count_ == 3 ? 0 : 2, count_ == 3 ? 2 : 3};
    for (int k = 0; k < 4; ++k)
      legs_[k] = idx[k] < count_ && points_[idx[k]] > 0 ? PlanePoint(points_[idx[k]]) : Vektor2();
    return Prepare();
  }
  void Draw(VisitorGraf& v) {
    if (v.SetColourLineType(lineColour_, 1)) {
      const Punkt3D c = World({0, 0}), wa = World(a_), wp = World(Perp(a_));
      v.EllipticArc3D(c, wa, World(b_), Punkt3D(wa.x - c.x, wa.y - c.y, wa.z - c.z),
                      Punkt3D(wp.x - c.x, wp.y - c.y, wp.z - c.z), 0, 0);
      for (int leg = 0; leg < 2; ++leg)
        if (ExtensionLine(leg)) DrawDimLine(v);
    }
    if (v.SetColourLineType(tickColour_, 1)) {
      const int32_t made = DimArrowHeads(true, a_, 0, 0, b_, Real(36), tick_, tick_ + 3);
      int32_t word = Half(54) == 2 ? 4 : 3;
      if (made & 1) word |= 0x100;
      if (made & 2) word |= 0x200;
      DrawTick(v, word);
    }
    const double a = std::atan2(a_.y, a_.x), b = std::atan2(b_.y, b_.x);
    DrawOneValue(v, a_, b_, texts_[0], b > a ? b - a : b - a + 2 * std::numbers::pi);
  }

 private:
  bool Prepare() override {
    r_ = Len(a_);
    return true;
  }
  void PlaceText(const Vektor2&, const Vektor2&, double along, double across, Vektor2& normal) override {
    Vektor2 m = (a_ + b_) * 0.5;
    if (std::fabs(m.x) < 1e-6 && std::fabs(m.y) < 1e-6) m = Perp(Unit(a_));
    Vektor2 d = Unit(m);
    Vektor2 at = d * r_;
    const double s = Cross(at - a_, Vektor2(0, 0) - a_);
    if (s < -1e-6) {
      d = d * -1;
      at = at * -1;
    }
    pos_[0] = at + d * along + Perp(d) * across;
    align_ = 2;
    normal = {0, 1};
    SetAxes({1, 0}, Real(12), Real(8), Real(16));
  }
  bool ExtensionLine(int leg) {
    return AngleLegLine(style_, count_, leg == 0 ? a_ : b_, legs_[2 * leg], legs_[2 * leg + 1], r_, line_);
  }

  Vektor2 a_, b_, legs_[4];
  double r_ = 0;
};

}  // namespace

namespace {

// The object drawn by a generator of its kind made for it; false for an
// object of another kind.
template <class Generator, class Kind>
bool DrawBy(VisitorGraf& visitor, Ao::OTyp& object) {
  auto* o = dynamic_cast<Kind*>(&object);
  if (!o) return false;
  Generator g;
  if (g.Init(*o)) g.Draw(visitor);
  return true;
}

}  // namespace

void DrawDimension(VisitorGraf& visitor, Ao::OTyp& object) {
  if (auto* mk = dynamic_cast<Ao::MK*>(&object)) {
    if (!MKGenerator::DrawKept(visitor, *mk)) DrawBy<MKGenerator, Ao::MK>(visitor, *mk);
    return;
  }
  DrawBy<BKGenerator, Ao::BK>(visitor, object) || DrawBy<HKGenerator, Ao::HK>(visitor, object) ||
      DrawBy<WKGenerator, Ao::WK>(visitor, object) || DrawBy<FKGenerator, Ao::FK>(visitor, object);
}

std::u16string HeightMarkValueText(const int32_t* style, double value) {
  const DimStyleFields f(style);
  double h1 = f.Real(64);
  const double a = std::fabs(h1);
  if (a >= 1e-7 && a <= 2147483647.0) {
    int k = 0;
    double p = 1e9;
    while (k < 15 && a < p) {
      p *= 0.1;
      ++k;
    }
    double s = 0.001;
    for (int j = 0; j < k; ++j) s *= 10;
    const auto n = static_cast<int32_t>(std::trunc(h1 * 10 * s)) + (h1 >= 0 ? 5 : -5);
    h1 = (n / 10) / s;
  }
  const double factor = f.Real(60) != 0 ? f.Real(60) : 1.0;
  std::u16string text = FormatDimValue(value / factor + h1, 1.0, f.Byte(4), f.Byte(0), f.Byte(1), f.Byte(2),
                                       f.Byte(3), f.Byte(5), false);
  if (text.empty() || text[0] != u'-') {
    const bool zero = std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u'0' || c == u'.'; });
    text = (zero ? u"\u00B1" : u"+") + text;
  }
  return text;
}

std::u16string AngleValueText(const int32_t* style, double angle) {
  const DimStyleFields f(style);
  const bool degrees = f.Byte(0) == 1;
  const double v = angle * (degrees ? 180.0 : 200.0) / std::numbers::pi;
  std::u16string text = FormatDimValue(v, 1.0, f.Byte(4), 0, f.Byte(1), f.Byte(2), 0, f.Byte(5), true);
  if (!text.empty()) text += degrees ? u"\u00B0" : u"\u0001g";
  return text;
}

bool AngleLegLine(const int32_t* style, int32_t measured, const Vektor2& leg, const Vektor2& first,
                  const Vektor2& second, double r, Vektor2 line[2]) {
  const DimStyleFields f(style);
  const Vektor2 u = Unit(leg);
  const double F = Len(second), a = f.Real(40), b = f.Real(44), c = f.Real(56);
  const bool fixed = f.Half(52) == 1;
  double y = r, x = r;
  if (measured == 3) {
    if (r <= F) {
      y = fixed ? r - a : 0;
      x = fixed ? r + b : F - c;
    } else {
      y = fixed ? r - b : F + c;
      x = r + a;
    }
  } else {
    const double n = Len(second) > Len(second - first) ? Len(first) : 0;
    if (r < n) {
      y = r - a;
      x = fixed ? r + b : n - c;
    } else if (r < F) {
      y = x = r;
    } else {
      y = fixed ? r - b : F + c;
      x = r + a;
    }
  }
  const double y1 = std::max(y, 0.0), x1 = std::max({x, 0.0, y1});
  const double start = std::min(y1, r), end = std::max(x1, r);
  if (std::fabs(end - start) < 1e-6) return false;
  line[0] = u * start;
  line[1] = u * end;
  return true;
}
