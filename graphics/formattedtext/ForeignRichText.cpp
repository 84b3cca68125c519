#include "graphics/formattedtext/ForeignRichText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "graphics/formattedtext/TextEngine.h"
#include "platform/codepage.h"

namespace {

// Nesting deeper than this: RTF groups are passed over, HTML elements
// change no format.
constexpr std::size_t kMaxDepth = 128;
constexpr int32_t kMaxTwips = 32767;
constexpr int32_t kDefaultTwips = 240;  // 12 points
constexpr std::size_t kMaxTableEntries = 4096;
constexpr ColourRef kWindowColour = 0x00FFFFFF;

constexpr uint32_t kReadMask = RichCharFormat::kMaskBold | RichCharFormat::kMaskItalic |
                               RichCharFormat::kMaskUnderline | RichCharFormat::kMaskStrikeout |
                               RichCharFormat::kMaskSuperscript | RichCharFormat::kMaskSize |
                               RichCharFormat::kMaskColour;

// The characters of code page 1252 from 0x80 to 0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromCp1252(uint8_t b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b}; }

bool SameFormat(const RichCharFormat& a, const RichCharFormat& b) {
  return a.mask == b.mask && a.effects == b.effects && a.height == b.height && a.textColour == b.textColour &&
         std::equal(a.faceName, a.faceName + 32, b.faceName);
}

// What both readers share: the character format of the place they read,
// and the text with its runs and paragraphs as it grows.
struct Style {
  bool bold = false, italic = false, underline = false, strike = false;
  int script = 0;  // 1 subscript, 2 superscript
  int32_t twips = kDefaultTwips;
  bool hasColour = false;
  ColourRef colour = 0;
  std::u16string face;
  uint16_t alignment = RichParaFormat::kLeft;

  RichCharFormat Format() const {
    RichCharFormat f;
    f.mask = kReadMask;
    if (bold) f.effects |= RichCharFormat::kBold;
    if (italic) f.effects |= RichCharFormat::kItalic;
    if (underline) f.effects |= RichCharFormat::kUnderline;
    if (strike) f.effects |= RichCharFormat::kStrikeout;
    if (script == 1) f.effects |= RichCharFormat::kSubscript;
    if (script == 2) f.effects |= RichCharFormat::kSuperscript;
    f.height = std::clamp(twips, 20, kMaxTwips);
    if (hasColour)
      f.textColour = colour;
    else
      f.effects |= RichCharFormat::kAutoColour;
    if (!face.empty()) {
      f.mask |= RichCharFormat::kMaskFace;
      std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), f.faceName);
    }
    return f;
  }
};

class Builder {
 public:
  explicit Builder(ForeignText& out) : m_out(out) {
    m_out = ForeignText();
  }
  // false once the text is full.
  bool Char(char16_t c, const Style& s) {
    if (m_out.full) return false;
    if (m_out.text.size() >= static_cast<std::size_t>(TirkEditDocument::kMaxLength)) {
      m_out.full = true;
      return false;
    }
    if (m_paragraphEmpty) m_alignment = s.alignment;
    m_paragraphEmpty = false;
    const RichCharFormat f = s.Format();
    if (m_out.runs.empty() || !SameFormat(m_out.runs.back().format, f))
      m_out.runs.push_back({static_cast<int32_t>(m_out.text.size()), f});
    m_out.text.push_back(c);
    if (c == 13) {
      EndParagraph();
      m_paragraphEmpty = true;
    }
    return true;
  }
  bool ParagraphEmpty() const { return m_paragraphEmpty; }
  // The alignment of the paragraph being read (RTF sets it at its end).
  void SetAlignment(uint16_t alignment) { m_alignment = alignment; }
  void Finish() { EndParagraph(); }

 private:
  void EndParagraph() {
    RichParaFormat p;
    p.mask = RichParaFormat::kMaskAlignment;
    p.alignment = m_alignment;
    m_out.paragraphs.push_back(p);
  }
  ForeignText& m_out;
  bool m_paragraphEmpty = true;
  uint16_t m_alignment = RichParaFormat::kLeft;
};

bool IsAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
char16_t Lower(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c; }
bool IsSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

int HexDigit(char16_t c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::u16string Trim(const std::u16string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::u16string LowerAscii(std::u16string s) {
  for (char16_t& c : s) c = Lower(c);
  return s;
}

// ------------------------------------------------------------------ RTF

enum class Destination { kText, kSkip, kFontTable, kColourTable };

struct RtfGroup {
  Style style;
  int32_t font = 0;
  int32_t colour = 0;
  int32_t skipAfterUnicode = 1;
  Destination destination = Destination::kText;
};

class RtfReader {
 public:
  RtfReader(const char* data, std::size_t size, ForeignText& out)
      : m_p(reinterpret_cast<const uint8_t*>(data)), m_end(m_p + size), m_out(out) {}

  bool Read() {
    const uint8_t* p = m_p;
    while (p < m_end && IsSpace(*p)) ++p;
    static const char kMagic[] = "{\\rtf";
    if (static_cast<std::size_t>(m_end - p) < 5 || !std::equal(kMagic, kMagic + 5, p)) return false;
    m_p = p;
    m_stack.reserve(64);
    m_stack.push_back(RtfGroup());
    while (m_p < m_end && !m_out.full && !m_done) Step();
    m_builder.Finish();
    return true;
  }

 private:
  RtfGroup& Top() { return m_stack.back(); }

  void Step() {
    const uint8_t c = *m_p++;
    switch (c) {
      case '{':
        if (m_stack.size() < kMaxDepth) {
          RtfGroup g = Top();
          m_stack.push_back(g);
        } else {
          ++m_flatDepth;
        }
        m_skip = 0;
        return;
      case '}':
        m_skip = 0;
        if (m_flatDepth > 0) {
          --m_flatDepth;
        } else if (m_stack.size() > 1) {
          EndGroup();
          m_stack.pop_back();
          // The document's group ends: what follows it is not the text.
          if (m_stack.size() == 1) m_done = true;
        }
        return;
      case '\\':
        ControlWord();
        return;
      case '\r':
      case '\n':
        return;
      case '\t':
        Text(9);
        return;
      default:
        if (c < 0x20) return;
        Text(FromCp1252(c));
    }
  }

  void EndGroup() {
    RtfGroup& g = Top();
    if (g.destination == Destination::kFontTable && m_fontNumber >= 0 && !m_name.empty()) StoreFont();
  }

  void Text(char16_t c) {
    if (m_flatDepth > 0) return;
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    RtfGroup& g = Top();
    switch (g.destination) {
      case Destination::kSkip:
        return;
      case Destination::kFontTable:
        if (c == ';')
          StoreFont();
        else if (m_name.size() < 64)
          m_name.push_back(c);
        return;
      case Destination::kColourTable:
        if (c == ';' && m_colours.size() < kMaxTableEntries) {
          m_colours.push_back(m_colourSet ? static_cast<int64_t>(RgbColour(m_red, m_green, m_blue)) : -1);
          m_colourSet = false;
          m_red = m_green = m_blue = 0;
        }
        return;
      case Destination::kText:
        break;
    }
    Style s = g.style;
    const auto face = m_fonts.find(g.font);
    if (face != m_fonts.end()) s.face = face->second;
    if (g.colour > 0 && static_cast<std::size_t>(g.colour) < m_colours.size() && m_colours[g.colour] >= 0) {
      s.hasColour = true;
      s.colour = static_cast<ColourRef>(m_colours[g.colour]);
    }
    m_builder.Char(c, s);
  }

  void StoreFont() {
    const std::u16string name = Trim(m_name);
    if (!name.empty() && m_fonts.size() < kMaxTableEntries) m_fonts[m_fontNumber] = name;
    m_name.clear();
  }

  void ControlWord() {
    if (m_p >= m_end) return;
    const uint8_t c = *m_p;
    if (!IsAsciiLetter(c)) {
      ++m_p;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          Text(c);
          return;
        case '\'': {
          int v = 0, digits = 0;
          while (digits < 2 && m_p < m_end && HexDigit(*m_p) >= 0) {
            v = v * 16 + HexDigit(*m_p++);
            ++digits;
          }
          if (digits > 0) Text(FromCp1252(static_cast<uint8_t>(v)));
          return;
        }
        case '~':
          Text(0xA0);
          return;
        case '_':
          Text(u'-');
          return;
        case '*':
          if (m_flatDepth == 0) Top().destination = Destination::kSkip;
          return;
        case '\r':
        case '\n':
          Paragraph();
          return;
        default:
          return;  // \- and the other symbols
      }
    }
    char word[33] = {};
    std::size_t n = 0;
    while (m_p < m_end && IsAsciiLetter(*m_p)) {
      if (n < 32) word[n++] = static_cast<char>(*m_p);
      ++m_p;
    }
    bool hasValue = false, negative = false;
    int64_t value = 0;
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && IsDigit(m_p[1])) {
      negative = true;
      ++m_p;
    }
    while (m_p < m_end && IsDigit(*m_p)) {
      hasValue = true;
      if (value < 100000000) value = value * 10 + (*m_p - '0');
      ++m_p;
    }
    if (negative) value = -value;
    if (m_p < m_end && *m_p == ' ') ++m_p;
    Word(std::string(word, n), hasValue, static_cast<int32_t>(value));
  }

  void Paragraph() {
    if (Top().destination != Destination::kText) return;
    if (m_skip > 0) m_skip = 0;
    m_builder.SetAlignment(Top().style.alignment);
    Text(13);
  }

  void Word(const std::string& w, bool hasValue, int32_t v) {
    if (w == "bin") {
      // Raw bytes, braces among them.
      const std::size_t n = static_cast<std::size_t>(std::max(v, 0));
      m_p += std::min<std::size_t>(n, static_cast<std::size_t>(m_end - m_p));
      return;
    }
    if (m_flatDepth > 0) return;
    RtfGroup& g = Top();
    Style& s = g.style;
    const bool on = !hasValue || v != 0;
    if (w == "u") {
      const char16_t c = static_cast<char16_t>(v < 0 ? v + 65536 : v);
      m_skip = 0;
      Text(c);
      m_skip = std::max(0, g.skipAfterUnicode);
      return;
    }
    if (g.destination == Destination::kColourTable) {
      const uint8_t component = static_cast<uint8_t>(std::clamp(v, 0, 255));
      if (w == "red") m_red = component, m_colourSet = true;
      if (w == "green") m_green = component, m_colourSet = true;
      if (w == "blue") m_blue = component, m_colourSet = true;
      return;
    }
    if (g.destination == Destination::kFontTable) {
      if (w == "f") {
        if (!m_name.empty()) StoreFont();
        m_fontNumber = v;
      }
      // Nested groups of a font entry (alternative names, panose) carry no name.
      if (w == "falt" || w == "panose" || w == "fname") g.destination = Destination::kSkip;
      return;
    }
    if (w == "fonttbl") {
      g.destination = Destination::kFontTable;
      m_fontNumber = -1;
      m_name.clear();
    } else if (w == "colortbl") {
      g.destination = Destination::kColourTable;
    } else if (w == "stylesheet" || w == "info" || w == "pict" || w == "object" || w == "header" ||
               w == "headerl" || w == "headerr" || w == "headerf" || w == "footer" || w == "footerl" ||
               w == "footerr" || w == "footerf" || w == "footnote" || w == "fldinst" || w == "xe" || w == "tc" ||
               w == "listtable" || w == "listoverridetable" || w == "revtbl" || w == "rsidtbl" ||
               w == "filetbl" || w == "themedata" || w == "colorschememapping" || w == "latentstyles" ||
               w == "datastore" || w == "generator" || w == "nonshppict" || w == "bkmkstart" || w == "bkmkend") {
      g.destination = Destination::kSkip;
    } else if (w == "deff") {
      m_defaultFont = v;
      g.font = v;
    } else if (w == "uc") {
      g.skipAfterUnicode = std::clamp(v, 0, 10);
    } else if (w == "plain") {
      const uint16_t alignment = s.alignment;
      s = Style();
      s.alignment = alignment;
      g.font = m_defaultFont;
      g.colour = 0;
    } else if (w == "b") {
      s.bold = on;
    } else if (w == "i") {
      s.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" ||
               w == "ulwave") {
      s.underline = on;
    } else if (w == "ulnone") {
      s.underline = false;
    } else if (w == "strike" || w == "striked") {
      s.strike = on;
    } else if (w == "sub") {
      s.script = on ? 1 : 0;
    } else if (w == "super") {
      s.script = on ? 2 : 0;
    } else if (w == "nosupersub") {
      s.script = 0;
    } else if (w == "f") {
      g.font = v;
    } else if (w == "fs") {
      if (hasValue && v > 0) s.twips = std::clamp(v, 1, kMaxTwips / 10) * 10;
    } else if (w == "cf") {
      g.colour = v;
    } else if (w == "pard") {
      s.alignment = RichParaFormat::kLeft;
    } else if (w == "ql") {
      s.alignment = RichParaFormat::kLeft;
    } else if (w == "qc") {
      s.alignment = RichParaFormat::kCentre;
    } else if (w == "qr") {
      s.alignment = RichParaFormat::kRight;
    } else if (w == "qj") {
      s.alignment = RichParaFormat::kJustify;
    } else if (w == "par" || w == "sect" || w == "page") {
      Paragraph();
    } else if (w == "line") {
      Text(11);
    } else if (w == "tab") {
      Text(9);
    } else if (w == "lquote") {
      Text(0x2018);
    } else if (w == "rquote") {
      Text(0x2019);
    } else if (w == "ldblquote") {
      Text(0x201C);
    } else if (w == "rdblquote") {
      Text(0x201D);
    } else if (w == "bullet") {
      Text(0x2022);
    } else if (w == "endash") {
      Text(0x2013);
    } else if (w == "emdash") {
      Text(0x2014);
    }
  }

  const uint8_t* m_p;
  const uint8_t* m_end;
  ForeignText& m_out;
  Builder m_builder{m_out};
  std::vector<RtfGroup> m_stack;
  std::size_t m_flatDepth = 0;
  bool m_done = false;
  int32_t m_skip = 0;
  int32_t m_defaultFont = 0;
  std::map<int32_t, std::u16string> m_fonts;
  int32_t m_fontNumber = -1;
  std::u16string m_name;
  std::vector<int64_t> m_colours;
  bool m_colourSet = false;
  uint8_t m_red = 0, m_green = 0, m_blue = 0;
};

// ----------------------------------------------------------------- HTML

std::u16string DecodeHtml(const char* data, std::size_t size) {
  const auto* b = reinterpret_cast<const uint8_t*>(data);
  std::u16string out;
  if (size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    const bool little = b[0] == 0xFF;
    out.reserve(size / 2);
    for (std::size_t i = 2; i + 1 < size; i += 2)
      out.push_back(static_cast<char16_t>(little ? (b[i] | (b[i + 1] << 8)) : ((b[i] << 8) | b[i + 1])));
    return out;
  }
  std::size_t start = size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
  return tirk::platform::Utf8ToUtf16(std::string_view(data + start, size - start));
}

struct NamedColour {
  const char16_t* name;
  ColourRef colour;
};
constexpr NamedColour kNamedColours[] = {
    {u"black", RgbColour(0, 0, 0)},        {u"white", RgbColour(255, 255, 255)},
    {u"red", RgbColour(255, 0, 0)},        {u"green", RgbColour(0, 128, 0)},
    {u"blue", RgbColour(0, 0, 255)},       {u"yellow", RgbColour(255, 255, 0)},
    {u"gray", RgbColour(128, 128, 128)},   {u"grey", RgbColour(128, 128, 128)},
    {u"silver", RgbColour(192, 192, 192)}, {u"maroon", RgbColour(128, 0, 0)},
    {u"navy", RgbColour(0, 0, 128)},       {u"purple", RgbColour(128, 0, 128)},
    {u"teal", RgbColour(0, 128, 128)},     {u"olive", RgbColour(128, 128, 0)},
    {u"lime", RgbColour(0, 255, 0)},       {u"aqua", RgbColour(0, 255, 255)},
    {u"cyan", RgbColour(0, 255, 255)},     {u"fuchsia", RgbColour(255, 0, 255)},
    {u"magenta", RgbColour(255, 0, 255)},  {u"orange", RgbColour(255, 165, 0)},
};

bool ParseColour(const std::u16string& raw, ColourRef& out) {
  const std::u16string v = LowerAscii(Trim(raw));
  if (!v.empty() && v[0] == '#') {
    int d[6] = {};
    const std::size_t n = v.size() - 1;
    if (n != 3 && n != 6) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((d[i] = HexDigit(v[i + 1])) < 0) return false;
    if (n == 3)
      out = RgbColour(static_cast<uint8_t>(d[0] * 17), static_cast<uint8_t>(d[1] * 17), static_cast<uint8_t>(d[2] * 17));
    else
      out = RgbColour(static_cast<uint8_t>(d[0] * 16 + d[1]), static_cast<uint8_t>(d[2] * 16 + d[3]),
                      static_cast<uint8_t>(d[4] * 16 + d[5]));
    return true;
  }
  if (v.rfind(u"rgb", 0) == 0) {
    const std::size_t open = v.find(u'(');
    if (open == std::u16string::npos) return false;
    int c[3] = {};
    std::size_t i = open + 1;
    for (int k = 0; k < 3; ++k) {
      while (i < v.size() && (IsSpace(v[i]) || v[i] == ',')) ++i;
      int x = 0;
      bool any = false;
      while (i < v.size() && IsDigit(v[i])) {
        x = std::min(x * 10 + (v[i] - '0'), 10000);
        any = true;
        ++i;
      }
      if (!any) return false;
      while (i < v.size() && (IsDigit(v[i]) || v[i] == '.')) ++i;
      if (i < v.size() && v[i] == '%') {
        x = x * 255 / 100;
        ++i;
      }
      c[k] = std::clamp(x, 0, 255);
    }
    out = RgbColour(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    return true;
  }
  for (const NamedColour& n : kNamedColours)
    if (v == n.name) {
      out = n.colour;
      return true;
    }
  return false;
}

// A number at the start of a CSS value and its unit.
bool ParseLength(const std::u16string& v, double& number, std::u16string& unit) {
  std::size_t i = 0;
  double x = 0, scale = 0;
  bool any = false;
  while (i < v.size() && (IsDigit(v[i]) || v[i] == '.')) {
    if (v[i] == '.') {
      if (scale != 0) break;
      scale = 1;
    } else {
      any = true;
      if (scale != 0) {
        scale /= 10;
        x += (v[i] - '0') * scale;
      } else if (x < 1e6) {
        x = x * 10 + (v[i] - '0');
      }
    }
    ++i;
  }
  if (!any) return false;
  number = x;
  unit = LowerAscii(Trim(v.substr(i)));
  return true;
}

int32_t ClampTwips(double twips) { return static_cast<int32_t>(std::clamp(std::lround(twips), 20L, long{kMaxTwips})); }

// The HTML font sizes 1 to 7 in points.
constexpr int kHtmlSizes[7] = {8, 10, 12, 14, 18, 24, 36};

void ApplyFontSize(Style& s, const std::u16string& raw) {
  const std::u16string v = LowerAscii(Trim(raw));
  static const struct {
    const char16_t* name;
    int points;
  } kKeywords[] = {{u"xx-small", 7}, {u"x-small", 8}, {u"small", 10}, {u"medium", 12},
                   {u"large", 14},   {u"x-large", 18}, {u"xx-large", 24}};
  for (const auto& k : kKeywords)
    if (v == k.name) {
      s.twips = k.points * 20;
      return;
    }
  if (v == u"larger") s.twips = ClampTwips(s.twips * 1.2);
  if (v == u"smaller") s.twips = ClampTwips(s.twips / 1.2);
  double n = 0;
  std::u16string unit;
  if (!ParseLength(v, n, unit)) return;
  if (unit == u"pt")
    s.twips = ClampTwips(n * 20);
  else if (unit == u"px" || unit.empty())
    s.twips = ClampTwips(n * 15);
  else if (unit == u"em" || unit == u"rem")
    s.twips = ClampTwips(s.twips * n);
  else if (unit == u"%")
    s.twips = ClampTwips(s.twips * n / 100);
  else if (unit == u"mm")
    s.twips = ClampTwips(n * 1440 / 25.4);
  else if (unit == u"cm")
    s.twips = ClampTwips(n * 1440 / 2.54);
}

std::u16string FirstFamily(const std::u16string& v) {
  std::u16string f = Trim(v.substr(0, v.find(u',')));
  if (f.size() >= 2 && (f[0] == '\'' || f[0] == '"') && f.back() == f[0]) f = f.substr(1, f.size() - 2);
  f = Trim(f);
  if (f.size() > 31) f.resize(31);
  return f;
}

uint16_t AlignmentOf(const std::u16string& raw, uint16_t current) {
  const std::u16string v = LowerAscii(Trim(raw));
  if (v == u"center" || v == u"-webkit-center" || v == u"middle") return RichParaFormat::kCentre;
  if (v == u"right" || v == u"end") return RichParaFormat::kRight;
  if (v == u"left" || v == u"start") return RichParaFormat::kLeft;
  if (v == u"justify") return RichParaFormat::kJustify;
  return current;
}

void ApplyStyleAttribute(Style& s, const std::u16string& css) {
  std::size_t i = 0;
  while (i < css.size()) {
    std::size_t end = css.find(u';', i);
    if (end == std::u16string::npos) end = css.size();
    const std::size_t colon = css.find(u':', i);
    if (colon < end) {
      const std::u16string name = LowerAscii(Trim(css.substr(i, colon - i)));
      const std::u16string value = Trim(css.substr(colon + 1, end - colon - 1));
      const std::u16string lower = LowerAscii(value);
      if (name == u"font-weight") {
        double n = 0;
        std::u16string unit;
        if (lower == u"bold" || lower == u"bolder")
          s.bold = true;
        else if (lower == u"normal" || lower == u"lighter")
          s.bold = false;
        else if (ParseLength(lower, n, unit))
          s.bold = n >= 600;
      } else if (name == u"font-style") {
        s.italic = lower == u"italic" || lower == u"oblique";
      } else if (name == u"text-decoration" || name == u"text-decoration-line") {
        if (lower.find(u"none") != std::u16string::npos) s.underline = s.strike = false;
        if (lower.find(u"underline") != std::u16string::npos) s.underline = true;
        if (lower.find(u"line-through") != std::u16string::npos) s.strike = true;
      } else if (name == u"vertical-align") {
        if (lower == u"sub") s.script = 1;
        else if (lower == u"super") s.script = 2;
        else if (lower == u"baseline") s.script = 0;
      } else if (name == u"color") {
        ColourRef c = 0;
        if (ParseColour(value, c)) {
          s.hasColour = true;
          s.colour = c;
        }
      } else if (name == u"font-size") {
        ApplyFontSize(s, value);
      } else if (name == u"font-family") {
        const std::u16string f = FirstFamily(value);
        if (!f.empty()) s.face = f;
      } else if (name == u"text-align") {
        s.alignment = AlignmentOf(value, s.alignment);
      }
    }
    i = end + 1;
  }
}

struct Attributes {
  std::u16string style, colour, face, size, align;
};

enum class Kind { kIgnored, kVoid, kInline, kBlock, kSkipContent };

Kind KindOf(const std::u16string& n) {
  static const char16_t* const kInlines[] = {u"b", u"strong", u"i", u"em", u"u", u"ins", u"s", u"strike",
                                             u"del", u"sub", u"sup", u"font", u"span", u"a", u"code", u"tt",
                                             u"big", u"small", u"cite", u"var", u"mark", u"label", u"td", u"th"};
  static const char16_t* const kBlocks[] = {u"p", u"div", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6",
                                            u"li", u"blockquote", u"center", u"pre", u"tr", u"dt", u"dd",
                                            u"address", u"ul", u"ol", u"table", u"body", u"section",
                                            u"article", u"header", u"footer", u"dl"};
  static const char16_t* const kVoids[] = {u"br", u"img", u"hr", u"meta", u"link", u"input", u"col", u"wbr",
                                           u"area", u"base", u"param", u"source"};
  static const char16_t* const kSkipped[] = {u"script", u"style", u"title", u"template", u"noscript",
                                             u"textarea", u"select", u"object", u"svg", u"math"};
  for (const char16_t* k : kInlines)
    if (n == k) return Kind::kInline;
  for (const char16_t* k : kBlocks)
    if (n == k) return Kind::kBlock;
  for (const char16_t* k : kVoids)
    if (n == k) return Kind::kVoid;
  for (const char16_t* k : kSkipped)
    if (n == k) return Kind::kSkipContent;
  return Kind::kIgnored;
}

struct Entity {
  const char16_t* name;
  char16_t c;
};
constexpr Entity kEntities[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},     {u"apos", u'\''},
    {u"nbsp", 0xA0},     {u"auml", 0xE4},     {u"ouml", 0xF6},     {u"uuml", 0xFC},     {u"Auml", 0xC4},
    {u"Ouml", 0xD6},     {u"Uuml", 0xDC},     {u"szlig", 0xDF},    {u"euro", 0x20AC},   {u"deg", 0xB0},
    {u"copy", 0xA9},     {u"reg", 0xAE},      {u"sup2", 0xB2},     {u"sup3", 0xB3},     {u"middot", 0xB7},
    {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"bdquo", 0x201E},  {u"ldquo", 0x201C},  {u"rdquo", 0x201D},
    {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"hellip", 0x2026}, {u"bull", 0x2022},   {u"times", 0xD7},
    {u"plusmn", 0xB1},   {u"micro", 0xB5},    {u"para", 0xB6},     {u"sect", 0xA7},     {u"frac12", 0xBD},
    {u"eacute", 0xE9},   {u"egrave", 0xE8},   {u"agrave", 0xE0},   {u"aacute", 0xE1},   {u"shy", 0xAD},
};

class HtmlReader {
 public:
  HtmlReader(std::u16string text, ForeignText& out) : m_s(std::move(text)), m_builder(out) {}

  void Read() {
    m_stack.reserve(64);
    std::size_t i = 0;
    const std::size_t n = m_s.size();
    while (i < n && !m_full) {
      const char16_t c = m_s[i];
      if (c == '<') {
        i = Tag(i);
      } else if (c == '&') {
        i = EntityAt(i);
      } else {
        Text(c);
        ++i;
      }
    }
    m_builder.Finish();
  }

 private:
  struct Open {
    std::u16string name;
    Style before;
    bool pre;
  };

  void Text(char16_t c) {
    if (!m_pre && IsSpace(c)) {
      if (!m_builder.ParagraphEmpty()) m_space = true;
      return;
    }
    if (m_pre && c == '\r') return;
    if (m_pre && c == '\n') c = 11;
    Emit(c);
  }

  void Emit(char16_t c) {
    if (m_paragraphPending) {
      m_paragraphPending = false;
      m_space = false;
      if (!m_builder.ParagraphEmpty() && !Put(13)) return;
    }
    if (m_space) {
      m_space = false;
      if (c != 11 && !Put(u' ')) return;
    }
    Put(c);
  }

  bool Put(char16_t c) {
    if (!m_builder.Char(c, m_style)) {
      m_full = true;
      return false;
    }
    return true;
  }

  void BlockBoundary() {
    if (!m_builder.ParagraphEmpty()) m_paragraphPending = true;
    m_space = false;
  }

  std::size_t EntityAt(std::size_t i) {
    const std::size_t n = m_s.size();
    std::size_t j = i + 1;
    std::u16string name;
    while (j < n && j - i <= 12 && m_s[j] != ';' && !IsSpace(m_s[j]) && m_s[j] != '<' && m_s[j] != '&')
      name.push_back(m_s[j++]);
    const bool terminated = j < n && m_s[j] == ';';
    char32_t value = 0;
    bool known = false;
    if (!name.empty() && name[0] == '#') {
      uint32_t v = 0;
      const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      bool any = false;
      for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k) {
        const int d = hex ? HexDigit(name[k]) : (IsDigit(name[k]) ? name[k] - '0' : -1);
        if (d < 0) {
          any = false;
          break;
        }
        v = std::min<uint32_t>(v * (hex ? 16 : 10) + static_cast<uint32_t>(d), 0x110000);
        any = true;
      }
      if (any) {
        known = true;
        value = v == 0 || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000) ? 0xFFFD : v;
      }
    } else {
      for (const Entity& e : kEntities)
        if (name == e.name) {
          known = true;
          value = e.c;
        }
    }
    if (!known) {
      Text(u'&');
      return i + 1;
    }
    if (value == 0xA0) {
      Emit(0xA0);
    } else if (value > 0xFFFF) {
      Emit(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
      Put(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
    } else {
      Text(static_cast<char16_t>(value));
    }
    return terminated ? j + 1 : j;
  }

  // Past the end of a tag, a comment or a declaration at i.
  std::size_t Tag(std::size_t i) {
    const std::size_t n = m_s.size();
    if (m_s.compare(i, 4, u"<!--") == 0) {
      const std::size_t end = m_s.find(u"-->", i + 4);
      return end == std::u16string::npos ? n : end + 3;
    }
    std::size_t j = i + 1;
    if (j < n && (m_s[j] == '!' || m_s[j] == '?')) {
      const std::size_t end = m_s.find(u'>', j);
      return end == std::u16string::npos ? n : end + 1;
    }
    const bool closing = j < n && m_s[j] == '/';
    if (closing) ++j;
    if (j >= n || !IsAsciiLetter(m_s[j])) {
      Text(u'<');
      return i + 1;
    }
    std::u16string name;
    while (j < n && (IsAsciiLetter(m_s[j]) || IsDigit(m_s[j]) || m_s[j] == '-' || m_s[j] == ':'))
      name.push_back(Lower(m_s[j++]));
    Attributes a;
    bool selfClosing = false;
    while (j < n && m_s[j] != '>') {
      if (IsSpace(m_s[j])) {
        ++j;
        continue;
      }
      if (m_s[j] == '/') {
        selfClosing = true;
        ++j;
        continue;
      }
      selfClosing = false;
      std::u16string key;
      while (j < n && !IsSpace(m_s[j]) && m_s[j] != '=' && m_s[j] != '>' && m_s[j] != '/')
        key.push_back(Lower(m_s[j++]));
      while (j < n && IsSpace(m_s[j])) ++j;
      if (key.empty() && m_s[j] != '=') {
        ++j;  // a stray quote or other sign
        continue;
      }
      std::u16string value;
      if (j < n && m_s[j] == '=') {
        ++j;
        while (j < n && IsSpace(m_s[j])) ++j;
        if (j < n && (m_s[j] == '"' || m_s[j] == '\'')) {
          const char16_t quote = m_s[j++];
          const std::size_t end = m_s.find(quote, j);
          const std::size_t stop = end == std::u16string::npos ? n : end;
          value = m_s.substr(j, stop - j);
          j = stop == n ? n : stop + 1;
        } else {
          while (j < n && !IsSpace(m_s[j]) && m_s[j] != '>') value.push_back(m_s[j++]);
        }
      }
      if (key == u"style") a.style = value;
      else if (key == u"color") a.colour = value;
      else if (key == u"face") a.face = value;
      else if (key == u"size") a.size = value;
      else if (key == u"align") a.align = value;
    }
    const std::size_t after = j < n ? j + 1 : n;
    const Kind kind = KindOf(name);
    if (closing) {
      Close(name, kind);
      return after;
    }
    if (kind == Kind::kSkipContent) return selfClosing ? after : SkipContent(name, after);
    if (kind == Kind::kVoid) {
      if (name == u"br") {
        m_space = false;
        Emit(11);
      } else if (name == u"hr") {
        BlockBoundary();
      }
      return after;
    }
    if (kind == Kind::kIgnored) return after;
    OpenElement(name, kind, a);
    if (selfClosing) Close(name, kind);
    return after;
  }

  // Past the end tag of an element whose content is not text.
  std::size_t SkipContent(const std::u16string& name, std::size_t i) {
    const std::size_t n = m_s.size();
    while (true) {
      const std::size_t at = m_s.find(u"</", i);
      if (at == std::u16string::npos) return n;
      std::size_t k = 0;
      while (k < name.size() && at + 2 + k < n && Lower(m_s[at + 2 + k]) == name[k]) ++k;
      if (k == name.size()) {
        const std::size_t end = m_s.find(u'>', at);
        return end == std::u16string::npos ? n : end + 1;
      }
      i = at + 2;
    }
  }

  void OpenElement(const std::u16string& name, Kind kind, const Attributes& a) {
    if (m_stack.size() >= kMaxDepth) return;
    m_stack.push_back({name, m_style, m_pre});
    Style& s = m_style;
    if (kind == Kind::kBlock) BlockBoundary();
    if ((name == u"td" || name == u"th") && !m_builder.ParagraphEmpty()) {
      // The cells of a row are apart by tabs.
      m_space = false;
      Emit(9);
    }
    if (name == u"b" || name == u"strong" || name == u"th") s.bold = true;
    else if (name == u"i" || name == u"em" || name == u"cite" || name == u"var") s.italic = true;
    else if (name == u"u" || name == u"ins") s.underline = true;
    else if (name == u"s" || name == u"strike" || name == u"del") s.strike = true;
    else if (name == u"sub") s.script = 1;
    else if (name == u"sup") s.script = 2;
    else if (name == u"center") s.alignment = RichParaFormat::kCentre;
    else if (name == u"pre") m_pre = true;
    else if (name == u"big") s.twips = ClampTwips(s.twips * 1.2);
    else if (name == u"small") s.twips = ClampTwips(s.twips / 1.2);
    else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      static constexpr int kHeadings[6] = {24, 18, 14, 12, 10, 8};
      s.bold = true;
      s.twips = kHeadings[name[1] - '1'] * 20;
    }
    if (name == u"font") {
      ColourRef c = 0;
      if (!a.colour.empty() && ParseColour(a.colour, c)) {
        s.hasColour = true;
        s.colour = c;
      }
      if (!a.face.empty()) {
        const std::u16string f = FirstFamily(a.face);
        if (!f.empty()) s.face = f;
      }
      if (!a.size.empty()) {
        const std::u16string v = Trim(a.size);
        double x = 0;
        std::u16string unit;
        const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
        if (ParseLength(relative ? v.substr(1) : v, x, unit)) {
          int k = static_cast<int>(x);
          if (relative) k = 3 + (v[0] == '+' ? k : -k);
          s.twips = kHtmlSizes[std::clamp(k, 1, 7) - 1] * 20;
        }
      }
    }
    if (!a.align.empty() && kind == Kind::kBlock) s.alignment = AlignmentOf(a.align, s.alignment);
    if (!a.style.empty()) ApplyStyleAttribute(s, a.style);
  }

  void Close(const std::u16string& name, Kind kind) {
    for (std::size_t k = m_stack.size(); k-- > 0;) {
      if (m_stack[k].name != name) continue;
      m_style = m_stack[k].before;
      m_pre = m_stack[k].pre;
      m_stack.resize(k);
      if (kind == Kind::kBlock) BlockBoundary();
      return;
    }
    if (kind == Kind::kBlock) BlockBoundary();
  }

  const std::u16string m_s;
  Builder m_builder;
  std::vector<Open> m_stack;
  Style m_style;
  bool m_pre = false;
  bool m_space = false;
  bool m_paragraphPending = false;
  bool m_full = false;
};

// ---------------------------------------------------------------- writers

struct CharLook {
  std::u16string face;
  int32_t height = 0;  // 1/100 mm
  bool hasColour = false;
  ColourRef rgb = 0;
  int16_t style = 0;
  uint8_t flags = 0;
  bool operator==(const CharLook& o) const {
    return face == o.face && height == o.height && hasColour == o.hasColour && rgb == o.rgb && style == o.style &&
           flags == o.flags;
  }
};

constexpr int16_t kStyleItalic = 0x1, kStyleBold = 0x2, kStyleSubscript = 0x4, kStyleSuperscript = 0x8;

CharLook LookOf(const TirkEditDocument& d, int32_t i) {
  const TirkEditCharInfo& info = d.chars[i];
  const TirkEditCharFormat& f = d.CharFormatOf(info.format);
  CharLook l;
  RichCharFormat face;
  FontIndexToCharFormat(f.font, face);
  l.face = std::u16string(face.faceName, std::find(face.faceName, face.faceName + 32, u'\0'));
  l.height = f.height;
  const ColourRef rgb = PlainColour(PaletteIndexToColor(info.colour));
  // White shows nothing on a white page: automatic colour, as the control gives it.
  l.hasColour = rgb != kWindowColour;
  l.rgb = rgb;
  l.style = f.style;
  l.flags = info.flags & TirkEditCharInfo::kEffects;
  return l;
}

uint16_t DocumentAlignment(const TirkEditDocument& d, int32_t i) {
  const int16_t p = d.chars[i].paragraph;
  return d.ParaFormatOf(p < 0 ? 0 : p).flags & TirkEditParaFormat::kAlignMask;
}

// Half points and tenths of a point of a height in 1/100 mm.
int32_t HalfPoints(int32_t height) { return std::max(1, static_cast<int32_t>(std::lround(height * 144.0 / 2540.0))); }
int32_t TenthPoints(int32_t height) { return std::max(1, static_cast<int32_t>(std::lround(height * 720.0 / 2540.0))); }

std::string RtfFace(const std::u16string& face) {
  std::string out;
  for (const char16_t c : face) {
    if (c == '\\' || c == '{' || c == '}' || c == ';') continue;
    if (c < 0x80 && c >= 0x20) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
  }
  return out;
}

const char* RtfAlignment(uint16_t a) {
  switch (a) {
    case TirkEditParaFormat::kCentred: return "\\qc";
    case TirkEditParaFormat::kRight: return "\\qr";
    case TirkEditParaFormat::kJustified: return "\\qj";
    default: return "\\ql";
  }
}

const char16_t* CssAlignment(uint16_t a) {
  switch (a) {
    case TirkEditParaFormat::kCentred: return u"center";
    case TirkEditParaFormat::kRight: return u"right";
    case TirkEditParaFormat::kJustified: return u"justify";
    default: return u"left";
  }
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Hex2(uint8_t v) {
  static const char kDigits[] = "0123456789abcdef";
  return {kDigits[v >> 4], kDigits[v & 15]};
}

std::string CssColour(ColourRef c) {
  return "#" + Hex2(static_cast<uint8_t>(c & 0xFF)) + Hex2(static_cast<uint8_t>((c >> 8) & 0xFF)) +
         Hex2(static_cast<uint8_t>((c >> 16) & 0xFF));
}

std::u16string CssFace(const std::u16string& face) {
  std::u16string out;
  for (const char16_t c : face)
    if (c != '\'' && c != '"' && c != '<' && c != '>' && c != '&' && c != ';' && c != '\\') out.push_back(c);
  return out;
}

}  // namespace

bool ReadRtf(const char* data, std::size_t size, ForeignText& text) {
  text = ForeignText();
  if (!data) return false;
  RtfReader reader(data, size, text);
  return reader.Read();
}

bool ReadHtml(const char* data, std::size_t size, ForeignText& text) {
  text = ForeignText();
  if (!data) return false;
  HtmlReader reader(DecodeHtml(data, size), text);
  reader.Read();
  return true;
}

void PutForeignText(const ForeignText& t, RichEditControl& control) {
  control.SetTextEx(t.text, false);
  const int32_t n = static_cast<int32_t>(t.text.size());
  for (std::size_t r = 0; r < t.runs.size(); ++r) {
    const int32_t start = t.runs[r].start;
    const int32_t end = r + 1 < t.runs.size() ? t.runs[r + 1].start : n;
    if (end <= start) continue;
    control.SetSel(start, end);
    control.SetCharFormat(t.runs[r].format, RichEditControl::kSelection);
  }
  int32_t start = 0;
  for (const RichParaFormat& p : t.paragraphs) {
    if (start > n) break;
    control.SetSel(start, std::min(start + 1, n));
    control.SetParaFormat(p);
    while (start < n && t.text[static_cast<std::size_t>(start)] != 13) ++start;
    ++start;
  }
  control.SetSel(0, 0);
}

std::string WriteRtf(const TirkEditDocument& d) {
  if (d.length <= 0) return std::string();
  std::vector<CharLook> looks;
  looks.reserve(static_cast<std::size_t>(d.length));
  std::map<std::u16string, int> fonts;
  std::map<ColourRef, int> colours;
  std::string fontTable = "{\\fonttbl", colourTable = "{\\colortbl;";
  for (int32_t i = 0; i < d.length; ++i) {
    looks.push_back(LookOf(d, i));
    const CharLook& l = looks.back();
    if (fonts.emplace(l.face, static_cast<int>(fonts.size())).second)
      fontTable += "{\\f" + std::to_string(fonts.size() - 1) + "\\fnil\\fcharset0 " + RtfFace(l.face) + ";}";
    if (l.hasColour && colours.emplace(l.rgb, static_cast<int>(colours.size()) + 1).second)
      colourTable += "\\red" + std::to_string(l.rgb & 0xFF) + "\\green" + std::to_string((l.rgb >> 8) & 0xFF) +
                     "\\blue" + std::to_string((l.rgb >> 16) & 0xFF) + ";";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1" + fontTable + "}" + colourTable + "}\n";
  out += "\\pard";
  out += RtfAlignment(DocumentAlignment(d, 0));
  out += ' ';
  const CharLook* last = nullptr;
  for (int32_t i = 0; i < d.length; ++i) {
    const CharLook& l = looks[static_cast<std::size_t>(i)];
    const char16_t c = d.text[i];
    if (c == 13) {
      out += "\\par\n";
      if (i + 1 < d.length) {
        out += "\\pard";
        out += RtfAlignment(DocumentAlignment(d, i + 1));
        out += ' ';
      }
      continue;
    }
    if (!last || !(*last == l)) {
      out += "\\plain\\f" + std::to_string(fonts[l.face]) + "\\fs" + std::to_string(HalfPoints(l.height));
      if (l.hasColour) out += "\\cf" + std::to_string(colours[l.rgb]);
      if (l.style & kStyleBold) out += "\\b";
      if (l.style & kStyleItalic) out += "\\i";
      if (l.flags & TirkEditCharInfo::kUnderline) out += "\\ul";
      if (l.flags & TirkEditCharInfo::kStrikeout) out += "\\strike";
      if (l.style & kStyleSubscript) out += "\\sub";
      else if (l.style & kStyleSuperscript) out += "\\super";
      out += ' ';
      last = &l;
    }
    if (c == 11)
      out += "\\line ";
    else if (c == 9)
      out += "\\tab ";
    else if (c == '\\' || c == '{' || c == '}')
      out += std::string{'\\', static_cast<char>(c)};
    else if (c >= 0x20 && c < 0x80)
      out.push_back(static_cast<char>(c));
    else if (c >= 0x20)
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
  }
  out += "}\n";
  return out;
}

std::string WriteHtml(const TirkEditDocument& d) {
  if (d.length <= 0) return std::string();
  std::u16string out = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
  bool paragraphOpen = false, spanOpen = false;
  bool paragraphEmpty = true;
  CharLook last;
  std::u16string closing;
  const auto closeSpan = [&] {
    if (spanOpen) out += closing + u"</span>";
    spanOpen = false;
  };
  const auto closeParagraph = [&] {
    closeSpan();
    if (paragraphEmpty) out += u"<br>";
    out += u"</p>\n";
    paragraphOpen = false;
  };
  for (int32_t i = 0; i < d.length; ++i) {
    const char16_t c = d.text[i];
    if (!paragraphOpen) {
      out += u"<p style=\"margin:0;text-align:";
      out += CssAlignment(DocumentAlignment(d, i));
      out += u"\">";
      paragraphOpen = true;
      paragraphEmpty = true;
    }
    if (c == 13) {
      closeParagraph();
      continue;
    }
    const CharLook l = LookOf(d, i);
    if (!spanOpen || !(l == last)) {
      closeSpan();
      const int32_t tenths = TenthPoints(l.height);
      out += u"<span style=\"";
      if (!CssFace(l.face).empty()) out += u"font-family:'" + CssFace(l.face) + u"';";
      out += u"font-size:" + Ascii(std::to_string(tenths / 10));
      if (tenths % 10) out += u"." + Ascii(std::to_string(tenths % 10));
      out += u"pt";
      if (l.hasColour) out += u";color:" + Ascii(CssColour(l.rgb));
      out += u"\">";
      closing.clear();
      const auto wrap = [&](const char16_t* tag) {
        out += u"<" + std::u16string(tag) + u">";
        closing = u"</" + std::u16string(tag) + u">" + closing;
      };
      if (l.style & kStyleBold) wrap(u"b");
      if (l.style & kStyleItalic) wrap(u"i");
      if (l.flags & TirkEditCharInfo::kUnderline) wrap(u"u");
      if (l.flags & TirkEditCharInfo::kStrikeout) wrap(u"s");
      if (l.style & kStyleSubscript) wrap(u"sub");
      else if (l.style & kStyleSuperscript) wrap(u"sup");
      spanOpen = true;
      last = l;
    }
    paragraphEmpty = false;
    switch (c) {
      case 11: out += u"<br>"; break;
      case 9: out += u"&#9;"; break;
      case '&': out += u"&amp;"; break;
      case '<': out += u"&lt;"; break;
      case '>': out += u"&gt;"; break;
      case '"': out += u"&quot;"; break;
      default:
        if (c >= 0x20) out.push_back(c);
    }
  }
  if (paragraphOpen) closeParagraph();
  out += u"</body></html>\n";
  return tirk::platform::Utf16ToUtf8(out);
}

uint32_t DropEffectFor(bool shift, bool control, uint32_t allowed, uint32_t effect) {
  const uint32_t wanted = shift && control ? kDropLink : control ? kDropCopy : kDropMove;
  return (allowed & wanted) != 0 ? wanted : effect;
}
