#pragma once

// A reader of the 2D drawing file written from the format's tables alone,
// for tests: it shares no code with the program's writers or reader. Every
// value is little-endian without padding; a short or unexpected record sets
// `error` and stops.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace d2 {

struct Point {
  double x = 0, y = 0;
  int32_t number = 0;
};

// A figure (kind 1 line, 2 marker, 3/4 arc, 5 circle) or any element with
// the common header; `cls` 0 for a record nested in a list.
struct Figure {
  int32_t cls = 0, kind = 0, pen = 0, lineType = 0, layer = 0;
  std::vector<Point> points;
};

struct Group {
  int32_t type = 0, layer = 0;
  std::vector<Figure> members;
};

struct Element;

// An opening of a 2D wall: its kind word (3 through, 5 open to one side),
// its layer, its outline figures (hidden ones with pen and line type 0) and
// the object records that belong to it (the window or door block).
struct Opening {
  int32_t word = 0, layer = 0;
  std::vector<Figure> figures;
  std::vector<Element> objects;
};

// A block's macro record (kind 56): its number, name, points, values and
// texts.
struct Macro {
  int32_t number = 0;
  std::u16string name;
  std::vector<Point> points;
  std::vector<int32_t> values;
  std::vector<std::u16string> texts;
};

// A block record (class 6, kind 3 with a linked object, else 2): the
// linked object's number, the objects of its attribute list and its
// members; its macro record, or the word 0 for none.
struct Block {
  int32_t linked = 0;
  std::vector<Element> attributes, members;
  std::vector<Macro> macro;
};

struct Wall {
  int32_t layer = 0;
  std::vector<int32_t> material;
  std::vector<std::vector<Figure>> lists;
  std::vector<Opening> openings;
};

// A text record of a dimension value: kind 8 the value line, 7 a text below
// or above it.
struct TextRecord {
  int32_t kind = 0, colour = 0, font = 0, layer = 0;
  Point points[3];
  double angle = 0;
  int32_t alignment = 0, flags = 0;
  std::u16string text;
};

// One value of a dimension: its line and optional texts (kind 0: none).
struct ValueTexts {
  TextRecord line, below, above;
  int32_t beforeLength = 0, afterLength = 0;
};

// A segment (9), height-mark (17) or angle (18) entry.
struct DimensionEntry {
  int32_t kind = 0, pen = 0, lineType = 0, layer = 0;
  Point position;
  std::vector<int32_t> numbers;
  ValueTexts texts;
};

struct Dimension {
  int32_t layer = 0;
  std::vector<int32_t> style;
  std::vector<Figure> figures;
  std::vector<DimensionEntry> entries;
};

// A filled body (class 3, kind 8): its hatch entry (kind 10: the hatch
// colour as pen, its type as line type, the layer; origin, first and second
// axis vector), the attribute values, the label texts (kind = role code),
// the outline groups (deductions first, the body's own outline last).
struct FilledBody {
  Figure hatch;
  int32_t attributeLayer = 0;
  std::vector<int32_t> attributes;
  std::vector<TextRecord> labels;
  std::vector<Group> outlines;
};

struct Element {
  int32_t cls = 0, kind = 0;
  FilledBody body;           // class 3, kind 8
  Dimension dimension;       // class 2, kinds 7, 11, 12
  Figure figure;             // class 1
  TextRecord text;           // class 1, kind 7; the placement points of a formatted text (6, 9)
  Group group;               // class 2, polyline groups
  Wall wall;                 // class 2, kind 10
  std::vector<Block> block;  // class 6: one block
  std::vector<int32_t> raw;  // other records: their ints up to the end as far as decoded
  std::vector<std::u16string> attributeTexts;  // class 6, kind 4
};

struct Layer {
  int32_t number = 0, flags = 0;
  std::u16string name, description;
  double factor = 0, zMin = 0, zMax = 0;
  int16_t colour = 0, defaultColour = 0, lineType = 0, defaultLineType = 0;
};

struct Window {
  int32_t number = 0;
  double box[4] = {};
};

struct Drawing {
  std::string magic;
  int32_t version = 0, reserved = 0;
  double extents[4] = {};
  std::vector<Window> windows;
  int32_t currentWindow = 0;
  std::vector<int32_t> tableTags;
  std::vector<Layer> layers;
  std::vector<std::pair<int32_t, double>> parameters;
  std::vector<Element> elements;
  bool endTag = false;
  std::string error;
};

class Reader {
 public:
  explicit Reader(std::vector<char> bytes) : m_b(std::move(bytes)) {}
  bool Ok() const { return m_error.empty(); }
  const std::string& Error() const { return m_error; }
  size_t Offset() const { return m_at; }
  void Seek(size_t at) { m_at = at; }
  bool AtEnd() const { return m_at == m_b.size(); }
  int32_t Int() { return Take<int32_t>(); }
  double Double() { return Take<double>(); }
  void Fail(const std::string& what) {
    if (m_error.empty()) m_error = what + " at " + std::to_string(m_at);
  }
  std::string Raw(size_t n) {
    if (m_at + n > m_b.size()) {
      Fail("short raw");
      return {};
    }
    std::string s(m_b.data() + m_at, n);
    m_at += n;
    return s;
  }
  Point Pt() {
    Point p;
    p.x = Double();
    p.y = Double();
    p.number = Int();
    return p;
  }
  int16_t Short() { return Take<int16_t>(); }
  uint8_t Byte() { return Take<uint8_t>(); }
  std::u16string ShortText() {
    const int16_t n = Short();
    std::u16string t;
    if (n < 0) Fail("text length");
    for (int16_t i = 0; i < n && Ok(); ++i) t.push_back(static_cast<char16_t>(Take<uint16_t>()));
    return t;
  }
  std::u16string Text() {
    const int32_t n = Int();
    std::u16string t;
    if (n < 0 || n > 1023) {
      Fail("text length");
      return t;
    }
    for (int32_t i = 0; i < n && Ok(); ++i) t.push_back(static_cast<char16_t>(Take<uint16_t>()));
    return t;
  }

 private:
  template <class T>
  T Take() {
    T v{};
    if (!Ok()) return v;
    if (m_at + sizeof(T) > m_b.size()) {
      Fail("short read");
      return v;
    }
    std::memcpy(&v, m_b.data() + m_at, sizeof(T));
    m_at += sizeof(T);
    return v;
  }
  std::vector<char> m_b;
  size_t m_at = 0;
  std::string m_error;
};

// Header (kind, pen, line type, layer) and the points of a figure of this kind.
inline Figure ReadFigureBody(Reader& r, int32_t cls, int32_t kind) {
  Figure f;
  f.cls = cls;
  f.kind = kind;
  f.pen = r.Int();
  f.lineType = r.Int();
  f.layer = r.Int();
  const int count = kind == 1 ? 2 : kind == 2 ? 2 : (kind >= 3 && kind <= 5) ? 3 : -1;
  if (count < 0) {
    r.Fail("figure kind " + std::to_string(kind));
    return f;
  }
  for (int i = 0; i < count && r.Ok(); ++i) f.points.push_back(r.Pt());
  return f;
}

inline TextRecord ReadTextRecord(Reader& r, int32_t kind) {
  TextRecord t;
  t.kind = kind;
  t.colour = r.Int();
  t.font = r.Int();
  t.layer = r.Int();
  for (Point& p : t.points) p = r.Pt();
  t.angle = r.Double();
  t.alignment = r.Int();
  t.flags = r.Int();
  t.text = r.Text();
  return t;
}

inline ValueTexts ReadValueTexts(Reader& r) {
  ValueTexts v;
  const int32_t kind = r.Int();
  if (kind == 0) return v;
  if (kind != 8) r.Fail("value line kind");
  v.line = ReadTextRecord(r, kind);
  for (TextRecord* t : {&v.below, &v.above}) {
    const int32_t k = r.Int();
    if (k == 7)
      *t = ReadTextRecord(r, k);
    else if (k != 0)
      r.Fail("additional text kind");
  }
  v.beforeLength = r.Int();
  v.afterLength = r.Int();
  return v;
}

// Figures without class up to their 0.
inline std::vector<Figure> ReadFigureList(Reader& r) {
  std::vector<Figure> list;
  for (int32_t kind = r.Int(); r.Ok() && kind != 0; kind = r.Int()) list.push_back(ReadFigureBody(r, 0, kind));
  return list;
}

inline Element ReadElement(Reader& r, int32_t cls) {
  Element e;
  e.cls = cls;
  e.kind = r.Int();
  if (cls == 1 && e.kind == 7) {
    e.text = ReadTextRecord(r, e.kind);
  } else if (cls == 1) {
    e.figure = ReadFigureBody(r, 1, e.kind);
  } else if (cls == 2 && e.kind == 10) {
    e.wall.layer = r.Int();
    const int32_t n = r.Int();
    if (n < 0 || n > 256) r.Fail("material count");
    for (int32_t i = 0; i < n && r.Ok(); ++i) e.wall.material.push_back(r.Int());
    const int32_t lists = r.Int();
    if (lists != 4) r.Fail("wall list count");
    for (int32_t i = 0; i < lists && r.Ok(); ++i) e.wall.lists.push_back(ReadFigureList(r));
    // Openings until a word 0; the object records of each end with a word 0.
    for (int32_t v = r.Int(); r.Ok() && v != 0; v = r.Int()) {
      Opening o;
      o.word = v;
      o.layer = r.Int();
      o.figures = ReadFigureList(r);
      for (int32_t c = r.Int(); r.Ok() && c != 0; c = r.Int()) o.objects.push_back(ReadElement(r, c));
      e.wall.openings.push_back(std::move(o));
    }
  } else if (cls == 6 && e.kind == 4) {
    // A block attribute element: first value, three texts, last value.
    e.raw.push_back(r.Int());
    for (int i = 0; i < 3 && r.Ok(); ++i) e.attributeTexts.push_back(r.Text());
    e.raw.push_back(r.Int());
  } else if (cls == 6 && e.kind == 9) {
    // A formatted text: the layer, its layout fields, three placement
    // points, seven blobs and the character-format table.
    e.raw.push_back(r.Int());
    e.raw.push_back(r.Int());
    r.Raw(1);
    for (int i = 0; i < 7 && r.Ok(); ++i) e.raw.push_back(r.Int());
    for (int i = 0; i < 3 && r.Ok(); ++i) e.text.points[i] = r.Pt();
    for (int i = 0; i < 7 && r.Ok(); ++i) {
      const int32_t size = r.Int();
      if (size < 0 || size > (1 << 24)) r.Fail("blob size");
      if (size > 0) r.Raw(static_cast<size_t>(size));
    }
    const int32_t formats = r.Int();
    if (formats < 0 || formats > 4096) r.Fail("format count");
    for (int32_t i = 0; i < formats && r.Ok(); ++i) {
      r.Short();
      r.Short();
      r.Raw(1);
    }
  } else if (cls == 6 && (e.kind == 2 || e.kind == 3)) {
    Block b;
    if (r.Int() != 0) r.Fail("block word");
    b.linked = r.Int();
    for (int32_t c = r.Int(); r.Ok() && c != 0; c = r.Int()) b.attributes.push_back(ReadElement(r, c));
    for (int32_t c = r.Int(); r.Ok() && c != 0; c = r.Int()) b.members.push_back(ReadElement(r, c));
    const int32_t tag = r.Int();
    if (tag == 56) {
      Macro m;
      m.number = r.Int();
      m.name = r.Text();
      const int32_t n = r.Int();
      if (n < 0 || n > 512) r.Fail("macro point count");
      for (int32_t i = 0; i < n && r.Ok(); ++i) m.points.push_back(r.Pt());
      const int32_t v = r.Int();
      if (v < 0 || v > 512) r.Fail("macro value count");
      for (int32_t i = 0; i < v && r.Ok(); ++i) m.values.push_back(r.Int());
      // The texts up to the count -1 that ends the record.
      for (int32_t guard = 0; r.Ok() && guard < 4096; ++guard) {
        const size_t at = r.Offset();
        if (r.Int() == -1) break;
        r.Seek(at);
        m.texts.push_back(r.Text());
      }
      b.macro.push_back(std::move(m));
    } else if (tag != 0) {
      r.Fail("block macro record");
    }
    e.block.push_back(std::move(b));
  } else if (cls == 2 && (e.kind == 7 || e.kind == 11 || e.kind == 12)) {
    Dimension& d = e.dimension;
    d.layer = r.Int();
    const int32_t n = r.Int();
    if (n < 0 || n > 64) r.Fail("style count");
    for (int32_t i = 0; i < n && r.Ok(); ++i) d.style.push_back(r.Int());
    d.figures = ReadFigureList(r);
    for (int32_t kind = r.Int(); r.Ok() && kind != 0; kind = r.Int()) {
      DimensionEntry x;
      x.kind = kind;
      x.pen = r.Int();
      x.lineType = r.Int();
      x.layer = r.Int();
      const int numbers = kind == 9 ? 3 : kind == 17 ? 1 : kind == 18 ? 4 : -1;
      if (numbers < 0) {
        r.Fail("entry kind " + std::to_string(kind));
        break;
      }
      if (kind != 18) x.position = r.Pt();
      for (int i = 0; i < numbers; ++i) x.numbers.push_back(r.Int());
      x.texts = ReadValueTexts(r);
      d.entries.push_back(x);
    }
  } else if (cls == 3 && e.kind == 8) {
    FilledBody& b = e.body;
    for (int32_t t = r.Int(); r.Ok() && t != 0; t = r.Int()) {
      if (t == 10) {
        b.hatch.kind = t;
        b.hatch.pen = r.Int();
        b.hatch.lineType = r.Int();
        b.hatch.layer = r.Int();
        for (int i = 0; i < 3; ++i) b.hatch.points.push_back(r.Pt());
      } else if (t == 11) {
        if (r.Int() != 0 || r.Int() != 1) r.Fail("attribute entry");
        b.attributeLayer = r.Int();
        const int32_t n = r.Int();
        if (n < 0 || n > 512) r.Fail("attribute count");
        for (int32_t i = 0; i < n && r.Ok(); ++i) b.attributes.push_back(r.Int());
      } else if ((t >= 12 && t <= 16) || (t >= 100 && t <= 110)) {
        b.labels.push_back(ReadTextRecord(r, t));
      } else {
        r.Fail("filled body entry " + std::to_string(t));
      }
    }
    for (int32_t type = r.Int(); r.Ok() && type != 0; type = r.Int()) {
      Group g;
      g.type = type;
      g.layer = r.Int();
      g.members = ReadFigureList(r);
      b.outlines.push_back(g);
    }
  } else if (cls == 2) {
    e.group.type = e.kind;
    e.group.layer = r.Int();
    if (e.kind == 1 && r.Int() != 0) r.Fail("group reserved word");
    e.group.members = ReadFigureList(r);
  } else {
    r.Fail("element class " + std::to_string(cls));
  }
  return e;
}

inline Drawing Decode(const std::vector<char>& bytes) {
  Drawing d;
  Reader r(bytes);
  d.magic = r.Raw(4);
  d.version = r.Int();
  d.reserved = r.Int();
  if (r.Int() != 1) r.Fail("extents tag");
  for (double& v : d.extents) v = r.Double();
  if (r.Int() != 3) r.Fail("windows tag");
  for (int32_t i = r.Int(); r.Ok() && i != 0; i = r.Int()) {
    Window w;
    w.number = i;
    for (double& v : w.box) v = r.Double();
    d.windows.push_back(w);
  }
  d.currentWindow = r.Int();
  if (r.Int() != 8) r.Fail("tables tag");
  // Sub-sections of the tables are the table owners'; these tests write none.
  for (int32_t t = r.Int(); r.Ok() && t != 0; t = r.Int()) {
    d.tableTags.push_back(t);
    r.Fail("table sub-section " + std::to_string(t));
  }
  if (r.Int() != 4) r.Fail("layer tag");
  // Layer records: number, flags, name (int16 count), factor, zmin, zmax,
  // description (int16 count), colour, default colour, line type, default
  // line type (int16 each); numbered 0, 1, 2 ... without gaps.
  for (int32_t n = r.Int(); r.Ok() && n != -1; n = r.Int()) {
    Layer l;
    l.number = n;
    if (n != static_cast<int32_t>(d.layers.size())) r.Fail("layer number");
    l.flags = r.Int();
    l.name = r.ShortText();
    l.factor = r.Double();
    l.zMin = r.Double();
    l.zMax = r.Double();
    l.description = r.ShortText();
    l.colour = r.Short();
    l.defaultColour = r.Short();
    l.lineType = r.Short();
    l.defaultLineType = r.Short();
    d.layers.push_back(l);
  }
  if (r.Int() != 65) r.Fail("bundle tag");
  if (r.Int() != 0) r.Fail("bundles present");
  if (r.Int() != 2) r.Fail("parameter tag");
  for (int32_t n = r.Int(); r.Ok() && n != -1; n = r.Int()) d.parameters.emplace_back(n, r.Double());
  if (r.Int() != 0) r.Fail("text parameters present");
  if (r.Int() != 6) r.Fail("element tag");
  for (int32_t cls = r.Int(); r.Ok() && cls != 0; cls = r.Int()) d.elements.push_back(ReadElement(r, cls));
  d.endTag = r.Int() == -1;
  if (r.Ok() && !r.AtEnd()) r.Fail("bytes after the end tag");
  d.error = r.Error();
  return d;
}

inline std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace d2
