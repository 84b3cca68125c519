#pragma once

// Hand-built 2D drawings: the frame, sections and object records written
// field by field as the format gives them, so that the reader is checked
// against the layouts rather than against a writer of ours. Shared by the
// reader's tests, its fuzzer's seed and the growth benchmark.

#include <cstdint>
#include <string>

#include "model/LayerSectionBytes.h"

class Drawing2dBytes {
 public:
  explicit Drawing2dBytes(int32_t version = 21) : m_version(version) {
    b.Chars("2d  ").I32(version);
    if (version >= 17) b.I32(0);
  }
  int32_t Version() const { return m_version; }

  Drawing2dBytes& Extents(double x0 = 0, double y0 = 0, double x1 = 100, double y1 = 100) {
    b.I32(1).F64(x0).F64(y0).F64(x1).F64(y1);
    return *this;
  }
  // Layer records {file number, name, description, zMin, zMax} of the newest layout.
  struct Layer {
    int32_t number;
    std::u16string name;
    std::u16string description;
    double zMin = 0, zMax = 0;
    int32_t flags = 0;
  };
  Drawing2dBytes& Layers(std::initializer_list<Layer> layers) {
    b.I32(4);
    for (const Layer& l : layers) {
      b.I32(l.number).I32(l.flags);
      Text16(l.name);
      b.F64(1.0).F64(l.zMin).F64(l.zMax);
      Text16(l.description);
      b.I16(1).I16(0).I16(1).I16(0);
    }
    b.I32(-1);
    return *this;
  }
  Drawing2dBytes& BeginObjects() {
    b.I32(6);
    m_points = 0;
    return *this;
  }
  // Point numbers start afresh (each library symbol).
  Drawing2dBytes& ResetPoints() {
    m_points = 0;
    return *this;
  }
  Drawing2dBytes& EndObjects() {
    b.I32(0);
    return *this;
  }
  Drawing2dBytes& End() {
    b.I32(-1);
    return *this;
  }

  // A point record with a new number; its number.
  int32_t Point(double x, double y) {
    b.F64(x).F64(y).I32(++m_points);
    return m_points;
  }
  // A point record naming a number read before.
  Drawing2dBytes& PointRef(double x, double y, int32_t number) {
    b.F64(x).F64(y).I32(number);
    return *this;
  }
  // Figure records after their kind code.
  Drawing2dBytes& Line(int32_t layer, double x0, double y0, double x1, double y1, int32_t pen = 3, int32_t type = 1) {
    b.I32(pen).I32(type).I32(layer);
    Point(x0, y0);
    Point(x1, y1);
    return *this;
  }
  Drawing2dBytes& Arc(int32_t layer, double sx, double sy, double cx, double cy, double ex, double ey) {
    b.I32(2).I32(1).I32(layer);
    Point(sx, sy);
    Point(cx, cy);
    Point(ex, ey);
    return *this;
  }
  Drawing2dBytes& Text(int32_t layer, double x, double y, const std::string& chars, double height = 2.5) {
    b.I32(4).I32(1).I32(layer);
    Point(x, y);
    Point(x + 1, y);
    Point(x, y + 1);
    b.F64(height).I32(1).I32(0).I32(static_cast<int32_t>(chars.size()));
    Chars(chars);
    return *this;
  }
  // A counted text: int32 n, then the characters.
  Drawing2dBytes& Counted(const std::string& chars) {
    b.I32(static_cast<int32_t>(chars.size()));
    return Chars(chars);
  }
  // Characters without a count, in the version's encoding.
  Drawing2dBytes& Chars(const std::string& chars) {
    if (m_version >= 20)
      for (char c : chars) b.I16(static_cast<unsigned char>(c));
    else
      b.Chars(chars);
    return *this;
  }
  // Bytes as they stand, whatever the version.
  Drawing2dBytes& Raw(const std::string& bytes) {
    b.Chars(bytes);
    return *this;
  }
  Drawing2dBytes& I32(int32_t v) {
    b.I32(v);
    return *this;
  }
  Drawing2dBytes& I16(int v) {
    b.I16(v);
    return *this;
  }
  Drawing2dBytes& F64(double v) {
    b.F64(v);
    return *this;
  }
  const std::string& Data() const { return b.Data(); }

 private:
  void Text16(const std::u16string& text) {
    b.I16(static_cast<int>(text.size()));
    b.Units(text);
  }
  Bytes b;
  int32_t m_version;
  int32_t m_points = 0;
};

// Records of every kind the program reads past, and a wall, between the
// symbols section and a last line: a reader that keeps in step makes the
// wall, that line and nothing else.
inline std::string ReadPastRecords2d() {
  Drawing2dBytes d(21);
  d.Extents();
  // One library symbol: its names, header, points A, B, C and two lists.
  d.I32(5).I32(1).Counted("LIB").Counted("S").I32(1).I32(6).I32(0).I32(1).I32(8);
  d.ResetPoints();
  d.Point(0, 0);
  d.Point(1, 1);
  d.Point(1, 0);
  d.I32(1).I32(1).Line(8, 0, 0, 1, 1).I32(0).I32(0);
  d.I32(0);
  d.BeginObjects();
  // A wall: material, two outline lists, one opening of a single line,
  // which closes on itself and cuts nothing.
  d.I32(2).I32(10).I32(3).I32(2).I32(0).I32(0).I32(2);
  d.I32(1).Line(3, 0, 0, 4, 0).I32(0).I32(1).Line(3, 0, 1, 4, 1).I32(0);
  d.I32(1).I32(4).I32(1).Line(4, 1, 0, 2, 0).I32(0).I32(0).I32(0);
  // A height mark with one entry, an angle dimension, a dimension chain.
  d.I32(2).I32(11).I32(5).I32(2).I32(0).I32(0).I32(0).I32(17).I32(0).I32(1).I32(5);
  d.Point(0, 0);
  d.I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);
  d.I32(2).I32(12).I32(6).I32(1).I32(0).I32(0).I32(18).I32(0).I32(0).I32(6).I32(1).I32(2).I32(3).I32(4).I32(0).I32(0);
  d.I32(2).I32(7).I32(7).I32(1).I32(1).I32(0).I32(9).I32(0).I32(0).I32(7);
  d.Point(2, 2);
  d.I32(1).I32(2).I32(0).I32(1).Text(7, 2, 2, "3,50").I32(0).I32(0).I32(0).I32(0).I32(0);
  // Records 2/13, 2/15, 3/6, 6/7, 6/8 and a formatted text.
  d.I32(2).I32(13).I32(9).I32(0).I32(0).Counted("x");
  for (int i = 0; i < 6; ++i) d.F64(i);
  for (int i = 0; i < 6; ++i) d.I32(i);
  d.I32(5).I32(0).I32(-3).I32(1).I32(2);
  d.I32(2).I32(15).I32(9);
  for (int i = 0; i < 4; ++i) d.Point(i, i);
  d.I32(2).I32(0).I32(0).I32(3).Raw("abc");
  d.I32(3).I32(6).I32(0).I32(0);
  d.I32(6).I32(7).I32(10).I32(0).I32(0).I32(0).I32(0);
  for (int i = 0; i < 3; ++i) d.Point(i, 0);
  d.I32(2).Chars("ab").I32(0);
  d.I32(6).I32(8).I32(0);
  for (int i = 0; i < 4; ++i) d.Point(0, i);
  for (int i = 0; i < 5; ++i) d.F64(i);
  d.I32(3);
  for (int i = 0; i < 32; ++i) d.I32(i);
  d.I16(1).I32(7).I16(-1);
  d.I32(6).I32(9).I32(11).I32(0).Raw(std::string(1, '\0'));
  for (int i = 0; i < 7; ++i) d.I32(i);
  for (int i = 0; i < 3; ++i) d.Point(i, 1);
  d.I32(2).Raw("xy");
  for (int i = 0; i < 6; ++i) d.I32(0);
  d.I32(1).I16(1).I16(0).Raw(std::string(1, '\0'));
  // A placed symbol whose definition the program does not hold.
  d.I32(2).I32(4).I32(12).Counted("ABC").Counted("X1");
  d.I32(1).Line(12, 0, 0, 1, 0).I32(1).Line(12, 1, 0, 1, 1).I32(1).Line(12, 1, 1, 0, 1).I32(1).Line(12, 0, 1, 0, 0);
  d.I32(0).I32(0);
  // The last line.
  d.I32(1).I32(1).Line(1, 0, 0, 7, 7);
  return d.EndObjects().End().Data();
}

// A drawing with every section and an object of each kind that becomes a
// model object: a line, an arc, a text, a figure group of lines and one of
// texts, a text element, a Bat record, a room area with a hole, a block and
// a picture frame read past.
inline std::string EveryKind2d() {
  Drawing2dBytes d(21);
  d.Extents();
  // Numbered values with their text list, windows, named records.
  d.I32(2).I32(1).F64(0.5).I32(-1).I32(5).I32(2);
  d.Chars("ab").I32(0);
  d.I32(3).I32(1).F64(0).F64(0).F64(10).F64(10).I32(0).I32(0);
  d.I32(7).I32(1).I32(3).Raw("abc").F64(0).F64(0).F64(0).F64(0).F64(0).F64(0);
  for (int i = 0; i < 6; ++i) d.I32(i);
  d.I32(4).I32(-1).I32(-1);
  // Tables: a colour table only.
  d.I32(8).I32(24).I16(1).Raw("\x01\x02\x03").I16(-1).I32(0);
  d.Layers({{0, u"0", u"0"}, {1, u"1", u"Wände", 2.0, 3.0}, {2, u"2", u"Texte"}});
  d.I32(5).I32(0);  // no symbols
  d.BeginObjects();
  d.I32(1).I32(1).Line(1, 0, 0, 4, 0);       // a line on layer 1
  d.I32(1).I32(3).Arc(2, 1, 0, 0, 0, 0, 1);  // a quarter arc
  d.I32(1).I32(7).Text(2, 5, 5, "Hallo");
  // A figure group of two lines with its value.
  d.I32(2).I32(1).I32(1).I32(77);
  d.I32(1).Line(1, 0, 1, 1, 1).I32(1).Line(1, 1, 1, 1, 2).I32(0);
  // A figure group of three texts: a text block.
  d.I32(2).I32(1).I32(2).I32(0);
  d.I32(7).Text(2, 0, 0, "a").I32(7).Text(2, 0, 1, "b").I32(7).Text(2, 0, 2, "c").I32(0);
  // A text element with two texts and a value.
  d.I32(6).I32(5).I32(2).I32(1).I32(1).Line(2, 0, 0, 1, 0).I32(0);
  d.I32(4).Chars("Raum").I32(0).I32(42);
  // A Bat record.
  d.I32(6).I32(4).I32(7).I32(2).Chars("xy").I32(0).I32(-1).I32(9);
  // A room area: a label text, one hole and its outline.
  d.I32(3).I32(8).I32(14).Text(2, 1, 1, "R1").I32(0);
  d.I32(8).I32(1).I32(1).Line(1, 1, 1, 2, 1).I32(1).Line(1, 2, 1, 1, 1).I32(0);
  d.I32(8).I32(1).I32(1).Line(1, 0, 0, 5, 0).I32(1).Line(1, 5, 0, 0, 0).I32(0);
  d.I32(0);
  // A block of one line.
  d.I32(6).I32(2).I32(0).I32(0).I32(1).I32(1).Line(1, 9, 9, 9, 8).I32(0).I32(0).I32(0);
  // Read past: a picture frame.
  d.I32(2).I32(14).I32(5).I32(0).I32(0).I32(-1);
  d.EndObjects().End();
  return d.Data();
}
