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
