#include "resources/fontgen/HersheyFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace tirk::fontgen {

namespace {

// Hershey coordinates: y grows downwards, the base line is y = 9, capitals
// reach y = -12 and descenders y = 16.
constexpr double kBaseLine = 9.0;
constexpr double kCapTop = -12.0;
constexpr double kDescent = 7.0;
constexpr double kLeading = 4.0;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr std::size_t kMaxStrokePoints = 255;

struct P {
  double x = 0;
  double y = 0;
};
using Stroke = std::vector<P>;

struct Glyph {
  double left = 0;
  double right = 0;
  std::vector<Stroke> strokes;
};

struct Ink {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

Ink InkOf(const Glyph& g) {
  Ink ink{1e9, -1e9, 1e9, -1e9};
  for (const Stroke& s : g.strokes)
    for (const P& p : s) {
      ink.minX = std::min(ink.minX, p.x);
      ink.maxX = std::max(ink.maxX, p.x);
      ink.minY = std::min(ink.minY, p.y);
      ink.maxY = std::max(ink.maxY, p.y);
    }
  if (g.strokes.empty()) ink = {0, 0, kBaseLine, kBaseLine};
  return ink;
}

Glyph Transformed(Glyph g, const std::function<P(P)>& f) {
  for (Stroke& s : g.strokes)
    for (P& p : s) p = f(p);
  return g;
}

Stroke Moved(Stroke s, double dx, double dy) {
  for (P& p : s) p = {p.x + dx, p.y + dy};
  return s;
}

Stroke Dot(double x, double y) { return {{x, y - 1}, {x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}}; }

Stroke Ring(double x, double y, double r) {
  Stroke s;
  for (int i = 0; i <= 8; ++i) {
    const double a = i * M_PI / 4;
    s.push_back({x + r * std::cos(a), y + r * std::sin(a)});
  }
  return s;
}

enum class Mark { kAcute, kGrave, kCircumflex, kCaron, kTilde, kDiaeresis, kRing, kCedilla, kMacron };

// The strokes of a mark centred at x above a glyph whose ink starts at top
// (the cedilla hangs from the base line).
std::vector<Stroke> MarkStrokes(Mark m, double x, double top) {
  switch (m) {
    case Mark::kAcute: return {{{x - 1, top - 2}, {x + 2, top - 5}}};
    case Mark::kGrave: return {{{x + 1, top - 2}, {x - 2, top - 5}}};
    case Mark::kCircumflex: return {{{x - 3, top - 2}, {x, top - 5}, {x + 3, top - 2}}};
    case Mark::kCaron: return {{{x - 3, top - 5}, {x, top - 2}, {x + 3, top - 5}}};
    case Mark::kTilde:
      return {{{x - 3, top - 2.5}, {x - 2, top - 4}, {x - 1, top - 4}, {x + 1, top - 3}, {x + 2, top - 3}, {x + 3, top - 4.5}}};
    case Mark::kDiaeresis: return {Dot(x - 2.5, top - 3.5), Dot(x + 2.5, top - 3.5)};
    case Mark::kRing: return {Ring(x, top - 4, 1.75)};
    case Mark::kCedilla:
      return {{{x, kBaseLine}, {x, kBaseLine + 1.5}, {x + 1.5, kBaseLine + 2.5}, {x + 1.5, kBaseLine + 3.5},
               {x, kBaseLine + 4}, {x - 1.5, kBaseLine + 4}}};
    case Mark::kMacron: return {{{x - 3, top - 3}, {x + 3, top - 3}}};
  }
  return {};
}

class Composer {
 public:
  Composer(std::map<int, Glyph> base, double slant) : base_(std::move(base)), slant_(slant) {}

  bool Has(int c) const { return base_.count(c) != 0; }
  const Glyph& Get(int c) const { return base_.at(c); }

  // i and j lose their dot under a mark.
  Glyph Dotless(int c) const {
    Glyph g = Get(c);
    if (c != 'i' && c != 'j') return g;
    std::erase_if(g.strokes, [](const Stroke& s) {
      return std::all_of(s.begin(), s.end(), [](const P& p) { return p.y < -6; });
    });
    return g;
  }

  Glyph Marked(int c, Mark m) const {
    Glyph g = Dotless(c);
    const Ink ink = InkOf(g);
    const double top = std::isupper(c) ? std::min(ink.minY, kCapTop) : ink.minY;
    // The ink's middle lies at its middle height; a slanted letter's top lies further right.
    const double lean = m == Mark::kCedilla ? 0.0 : slant_ * ((ink.minY + ink.maxY) / 2 - (top - 3.5));
    for (Stroke& s : MarkStrokes(m, (ink.minX + ink.maxX) / 2 + lean, top)) g.strokes.push_back(std::move(s));
    return g;
  }

  // A mark on its own, at the height of a small letter.
  Glyph LoneMark(Mark m) const {
    Glyph g{-5, 5, {}};
    for (Stroke& s : MarkStrokes(m, 0, m == Mark::kCedilla ? kBaseLine : -5)) g.strokes.push_back(std::move(s));
    return g;
  }

  // Two glyphs side by side, the second moved left by overlap.
  Glyph Joined(int a, int b, double overlap) const {
    Glyph g = Get(a);
    const Glyph& h = Get(b);
    const double dx = g.right - h.left - overlap;
    for (const Stroke& s : h.strokes) g.strokes.push_back(Moved(s, dx, 0));
    g.right = h.right + dx;
    return g;
  }

  Glyph WithStroke(int c, Stroke extra) const {
    Glyph g = Dotless(c);
    g.strokes.push_back(std::move(extra));
    return g;
  }

  Glyph Slashed(int c) const {
    const Glyph& g = Get(c);
    const Ink ink = InkOf(g);
    return WithStroke(c, {{ink.minX - 1, ink.maxY + 1}, {ink.maxX + 1, ink.minY - 1}});
  }

  // Scaled to 0.6 and raised to the cap line (superscripts).
  Glyph Small(int c) const {
    Glyph g = Transformed(Get(c), [](P p) { return P{p.x * 0.6, kCapTop + (p.y - kCapTop) * 0.6}; });
    g.left *= 0.6;
    g.right *= 0.6;
    return g;
  }

  // Turned half round about the middle of the capitals, then lowered to the descender.
  Glyph Turned(int c) const {
    const double mid = (kCapTop + kBaseLine) / 2;
    Glyph g = Transformed(Get(c), [mid](P p) { return P{-p.x, 2 * mid - p.y + kDescent}; });
    g.left = -Get(c).right;
    g.right = -Get(c).left;
    return g;
  }

  Glyph Lowered(int c, double dy) const {
    return Transformed(Get(c), [dy](P p) { return P{p.x, p.y + dy}; });
  }

  Glyph Pair(const Glyph& one, double gap) const {
    Glyph g = one;
    for (const Stroke& s : one.strokes) g.strokes.push_back(Moved(s, gap, 0));
    g.right += gap;
    return g;
  }

  static Glyph Custom(double left, double right, std::vector<Stroke> strokes) { return {left, right, std::move(strokes)}; }

  // Leans a drawn letter like the font's own.
  Glyph Slanted(Glyph g) const {
    const double slant = slant_;
    return Transformed(std::move(g), [slant](P p) { return P{p.x + slant * (kBaseLine - p.y), p.y}; });
  }

 private:
  std::map<int, Glyph> base_;
  double slant_ = 0.0;
};

// The letters and signs of the ANSI code page (1252) beyond ASCII.
std::map<int, Glyph> ComposeAnsi(const Composer& k) {
  std::map<int, Glyph> out;
  const auto marked = [&](int code, int base, Mark m) {
    if (k.Has(base)) out[code] = k.Marked(base, m);
  };
  const char* upper = "AEIOU";
  const char* lower = "aeiou";
  // Grave, acute, circumflex and diaeresis on the five vowels.
  const int graveUpper[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9};
  const int acuteUpper[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
  const int circUpper[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB};
  const int diaUpper[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC};
  for (int i = 0; i < 5; ++i) {
    marked(graveUpper[i], upper[i], Mark::kGrave);
    marked(acuteUpper[i], upper[i], Mark::kAcute);
    marked(circUpper[i], upper[i], Mark::kCircumflex);
    marked(diaUpper[i], upper[i], Mark::kDiaeresis);
    marked(graveUpper[i] + 0x20, lower[i], Mark::kGrave);
    marked(acuteUpper[i] + 0x20, lower[i], Mark::kAcute);
    marked(circUpper[i] + 0x20, lower[i], Mark::kCircumflex);
    marked(diaUpper[i] + 0x20, lower[i], Mark::kDiaeresis);
  }
  marked(0xC3, 'A', Mark::kTilde);
  marked(0xE3, 'a', Mark::kTilde);
  marked(0xD5, 'O', Mark::kTilde);
  marked(0xF5, 'o', Mark::kTilde);
  marked(0xD1, 'N', Mark::kTilde);
  marked(0xF1, 'n', Mark::kTilde);
  marked(0xC5, 'A', Mark::kRing);
  marked(0xE5, 'a', Mark::kRing);
  marked(0xC7, 'C', Mark::kCedilla);
  marked(0xE7, 'c', Mark::kCedilla);
  marked(0xDD, 'Y', Mark::kAcute);
  marked(0xFD, 'y', Mark::kAcute);
  marked(0xFF, 'y', Mark::kDiaeresis);
  marked(0x9F, 'Y', Mark::kDiaeresis);
  marked(0x8A, 'S', Mark::kCaron);
  marked(0x9A, 's', Mark::kCaron);
  marked(0x8E, 'Z', Mark::kCaron);
  marked(0x9E, 'z', Mark::kCaron);

  // Sharp s: a long s whose head runs into a z-like bowl.
  out[0xDF] = k.Slanted(Composer::Custom(-9, 8, {{{-6, 9}, {-6, -6}, {-5, -10}, {-3, -12}, {0, -12}, {2, -11}, {3, -9}, {3, -7},
                                        {2, -5}, {-1, -4}, {2, -3}, {4, -1}, {5, 1}, {5, 4}, {4, 7}, {2, 8.5}, {-1, 9}}}));
  out[0xC6] = k.Joined('A', 'E', 7);
  out[0xE6] = k.Joined('a', 'e', 4);
  out[0x8C] = k.Joined('O', 'E', 6);
  out[0x9C] = k.Joined('o', 'e', 4);
  out[0xD8] = k.Slashed('O');
  out[0xF8] = k.Slashed('o');
  {
    const Ink d = InkOf(k.Get('D'));
    out[0xD0] = k.WithStroke('D', {{d.minX - 2, -1.5}, {d.minX + 4, -1.5}});
  }
  {
    const Ink c = InkOf(k.Get('C'));
    out[0x80] = k.WithStroke('C', {{c.minX - 2, -4}, {c.minX + 7, -4}});
    out[0x80].strokes.push_back({{c.minX - 2, 0}, {c.minX + 7, 0}});
  }
  {
    const Ink u = InkOf(k.Get('u'));
    out[0xB5] = k.WithStroke('u', {{u.minX, u.minY}, {u.minX, 16}});
    const Ink c = InkOf(k.Get('c'));
    out[0xA2] = k.WithStroke('c', {{(c.minX + c.maxX) / 2, c.minY - 2}, {(c.minX + c.maxX) / 2, c.maxY + 2}});
    const Ink y = InkOf(k.Get('Y'));
    out[0xA5] = k.WithStroke('Y', {{y.minX + 3, -1}, {y.maxX - 3, -1}});
    out[0xA5].strokes.push_back({{y.minX + 3, 3}, {y.maxX - 3, 3}});
  }

  // Signs.
  out[0xA0] = k.Get(' ');
  out[0xAD] = k.Get('-');
  out[0xA1] = k.Turned('!');
  out[0xBF] = k.Turned('?');
  out[0xB9] = k.Small('1');
  out[0xB2] = k.Small('2');
  out[0xB3] = k.Small('3');
  out[0xAA] = k.Small('a');
  out[0xAA].strokes.push_back({{-3, -1}, {3, -1}});
  out[0xBA] = k.Small('o');
  out[0xBA].strokes.push_back({{-3, -1}, {3, -1}});
  out[0xB0] = Composer::Custom(-5, 5, {Ring(0, -9, 3)});
  out[0xB7] = Composer::Custom(-4, 4, {Dot(0, -3)});
  out[0x95] = Composer::Custom(-5, 5, {Ring(0, -3, 2), Ring(0, -3, 1)});
  out[0xB1] = Composer::Custom(-8, 8, {{{0, -9}, {0, 3}}, {{-6, -3}, {6, -3}}, {{-6, 9}, {6, 9}}});
  out[0xD7] = Composer::Custom(-8, 8, {{{-5, -8}, {5, 2}}, {{5, -8}, {-5, 2}}});
  out[0xF7] = Composer::Custom(-9, 9, {{{-6, -3}, {6, -3}}, Dot(0, -8), Dot(0, 2)});
  out[0xAC] = Composer::Custom(-9, 9, {{{-6, -5}, {6, -5}, {6, -1}}});
  out[0xA6] = Composer::Custom(-4, 4, {{{0, -12}, {0, -3}}, {{0, 1}, {0, 12}}});
  out[0xAB] = Composer::Custom(-7, 7, {{{-1, -8}, {-5, -3}, {-1, 2}}, {{4, -8}, {0, -3}, {4, 2}}});
  out[0xBB] = Composer::Custom(-7, 7, {{{1, -8}, {5, -3}, {1, 2}}, {{-4, -8}, {0, -3}, {-4, 2}}});
  out[0x96] = Composer::Custom(-7, 7, {{{-5, -3}, {5, -3}}});
  out[0x97] = Composer::Custom(-12, 12, {{{-10, -3}, {10, -3}}});
  out[0x85] = Composer::Custom(-10, 10, {Dot(-6, 8), Dot(0, 8), Dot(6, 8)});
  out[0xA8] = k.LoneMark(Mark::kDiaeresis);
  out[0xB4] = k.LoneMark(Mark::kAcute);
  out[0xAF] = k.LoneMark(Mark::kMacron);
  out[0xB8] = k.LoneMark(Mark::kCedilla);
  out[0x88] = k.LoneMark(Mark::kCircumflex);
  out[0x98] = k.LoneMark(Mark::kTilde);
  // Quotes from the comma: low single and double, high ones raised by the cap height.
  if (k.Has(',')) {
    const Glyph comma = k.Get(',');
    const double raise = -16;
    const Glyph high = k.Lowered(',', raise);
    Glyph turned = k.Turned(',');
    turned = Transformed(turned, [raise](P p) { return P{p.x, p.y + raise + 14}; });
    out[0x82] = comma;
    out[0x84] = k.Pair(comma, 4);
    out[0x92] = high;
    out[0x94] = k.Pair(high, 4);
    out[0x91] = turned;
    out[0x93] = k.Pair(turned, 4);
    out[0x8B] = Composer::Custom(-5, 5, {{{2, -8}, {-2, -3}, {2, 2}}});
    out[0x9B] = Composer::Custom(-5, 5, {{{-2, -8}, {2, -3}, {-2, 2}}});
  }
  return out;
}

bool ParseJhf(std::string_view jhf, std::map<int, Glyph>& glyphs, std::string& error) {
  int code = kFirstCode;
  std::string pending;
  std::size_t pos = 0;
  while (pos < jhf.size()) {
    std::size_t end = jhf.find('\n', pos);
    if (end == std::string_view::npos) end = jhf.size();
    std::string_view line = jhf.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pending += line;
    if (pending.empty()) continue;
    if (pending.size() < 8) {
      error = "line too short";
      return false;
    }
    const int count = std::atoi(pending.substr(5, 3).c_str());
    if (count < 1) {
      error = "bad vertex count";
      return false;
    }
    // A long glyph may go on in the next line.
    if (pending.size() < 8 + 2 * static_cast<std::size_t>(count)) continue;
    const std::string_view pairs = std::string_view(pending).substr(8, 2 * static_cast<std::size_t>(count));
    Glyph g;
    g.left = pairs[0] - 'R';
    g.right = pairs[1] - 'R';
    Stroke stroke;
    for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
        if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
        stroke.clear();
        continue;
      }
      stroke.push_back({static_cast<double>(pairs[i] - 'R'), static_cast<double>(pairs[i + 1] - 'R')});
    }
    if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
    if (code <= kLastCode) glyphs[code] = std::move(g);
    ++code;
    pending.clear();
  }
  if (!pending.empty()) {
    error = "last glyph cut off";
    return false;
  }
  if (glyphs.size() < static_cast<std::size_t>(kLastCode - kFirstCode + 1)) {
    error = "fewer glyphs than the printable ASCII codes";
    return false;
  }
  return true;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Font units: Hershey units times scale, x from the glyph's cell start, y up
// from the base line. False when a value leaves the signed byte.
bool Encode(const std::map<int, Glyph>& glyphs, double scale, VectorFont& font) {
  int cell = 0;
  for (const auto& [c, g] : glyphs) cell = std::max(cell, Round(scale * (g.right - g.left)));
  if (cell > 127) return false;
  font = VectorFont{};
  font.cellWidth = static_cast<int16_t>(cell);
  font.height = static_cast<int16_t>(Round(scale * (kBaseLine - kCapTop)));
  font.descent = static_cast<int16_t>(Round(scale * kDescent));
  font.leading = static_cast<int16_t>(Round(scale * kLeading));
  const int spacing = cell / 10;
  const auto fits = [](int v) { return v >= -128 && v <= 127; };
  for (const auto& [c, g] : glyphs) {
    const int advance = Round(scale * (g.right - g.left));
    const int pad = (cell - advance) / 2;
    VectorGlyph out;
    out.width = static_cast<int8_t>(std::max(advance - spacing, 0));
    out.left = static_cast<int8_t>(pad + spacing / 2);
    for (const Stroke& s : g.strokes) {
      for (std::size_t from = 0; from < s.size(); from += kMaxStrokePoints - 1) {
        auto& part = out.strokes.emplace_back();
        for (std::size_t i = from; i < s.size() && i < from + kMaxStrokePoints; ++i) {
          const int x = Round(scale * (s[i].x - g.left)) + pad;
          const int y = Round(scale * (kBaseLine - s[i].y));
          if (!fits(x) || !fits(y)) return false;
          part.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y)});
        }
        if (from + kMaxStrokePoints >= s.size()) break;
      }
    }
    font.glyphs[static_cast<std::size_t>(c)] = std::move(out);
  }
  return true;
}

}  // namespace

bool BuildHersheyFont(std::string_view jhf, double slant, VectorFont& font, std::string& error) {
  std::map<int, Glyph> glyphs;
  if (!ParseJhf(jhf, glyphs, error)) return false;
  for (const char c : std::string_view("AaCcDEeINnOoSsuYyZz!?123-,' ")) {
    if (!glyphs.count(static_cast<unsigned char>(c))) {
      error = "base glyph missing";
      return false;
    }
  }
  const Composer composer(glyphs, slant);
  for (auto& [c, g] : ComposeAnsi(composer)) glyphs[c] = std::move(g);
  // As fine a grid as the signed bytes allow.
  for (const double scale : {2.0, 1.5, 1.0})
    if (Encode(glyphs, scale, font)) return true;
  error = "glyphs too large for the font format";
  return false;
}

}  // namespace tirk::fontgen
