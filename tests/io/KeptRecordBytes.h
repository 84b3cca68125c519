#pragma once
// The records the program keeps without working with them (placed library
// symbols, lights, camera paths with film sequences and cameras, formatted
// texts), a library symbol definition and a foreground object, built by hand
// from their layouts for a drawing of the current version.

#include <cstdint>
#include <string>

#include "model/LayerSectionBytes.h"

inline constexpr int32_t kCodeMarker = 69;

class KeptRecordBytes {
 public:
  // A 3D point record: new numbers carry their coordinates.
  Bytes& Point(Bytes& b, int32_t n, double x, double y, double z) {
    b.I32(n);
    if (n > points_) {
      points_ = n;
      b.F64(x).F64(y).F64(z);
    }
    return b;
  }
  int32_t Record() { return ++records_; }
  static Bytes& FixText(Bytes& b, const std::u16string& text) {
    return b.I32(static_cast<int32_t>(text.size())).Units(text);
  }
  static Bytes& String(Bytes& b, const std::u16string& text) {
    return b.I16(-2 * static_cast<int>(text.size())).Units(text);
  }
  void Marker(Bytes& b, double x) {
    b.I32(kCodeMarker).I32(Record()).I32(2).I32(1).I32(0);
    Point(b, points_ + 1, x, 0, 0).F64(0.25);
  }
  void Line(Bytes& b, double y) {
    b.I32(21).I32(Record()).I32(1).I32(1);
    Point(b, points_ + 1, 0, y, 0);
    Point(b, points_ + 1, 4, y, 0);
  }
  void Camera(Bytes& b, double x) {
    b.I32(63).I32(Record()).I32(1);
    Point(b, points_ + 1, x, -5, 1.7);
    Point(b, points_ + 1, x, 0, 1.2);
    b.F64(1.0).F64(0.9).F64(0.05);
  }
  void FilmSequence(Bytes& b, double x) {
    b.I32(62).I32(Record());
    Camera(b, x);
    Camera(b, x + 1);
    b.F64(2.5);
  }

  // Section 14 with one definition, then the element section with every
  // kept kind, then section 58: the bytes from tag 14 to the end tag.
  std::string Sections() {
    Bytes b;
    b.I32(14);
    FixText(b, u"MOEBEL");
    FixText(b, u"TISCH");
    b.I32(0);
    for (int i = 0; i < 3; ++i) Point(b, i + 1, i, 0, 0);
    Marker(b, 9);
    b.I32(0).I32(0);

    b.I32(1);
    // A placed symbol with an attached marker and its eight corners.
    b.I32(22).I32(Record()).I32(0).I32(7);
    FixText(b, u"MOEBEL");
    FixText(b, u"TISCH");
    Marker(b, 3);
    b.I32(0);
    for (int i = 0; i < 8; ++i) Point(b, points_ + 1, i & 1, (i >> 1) & 1, i >> 2);
    b.I32(0);
    // A spot light (light numbers given: 0 would take the next one).
    b.I32(47).I32(Record()).I32(0).I32(7).I32(1);
    Point(b, points_ + 1, 2, 2, 3);
    Point(b, points_ + 1, 0, 0, 0);
    b.I32(3).F64(0.5);
    // An area light.
    b.I32(60).I32(Record()).I32(0).I32(8).I32(2).I32(1);
    for (int i = 0; i < 4; ++i) Point(b, points_ + 1, i, 5, 2.4);
    // A camera path: name, film settings with a background block, a path
    // line and one film sequence of two cameras.
    b.I32(59).I32(Record()).I32(0);
    FixText(b, u"Rundgang");
    b.I32(155).F64(1.5);
    for (int i = 0; i < 8; ++i) b.I32(100 + i);
    b.Chars("\x10\x20\x30");
    for (int i = 0; i < 11; ++i) b.I32(i);
    for (int i = 0; i < 7; ++i) b.F64(0.5 * i);
    b.I32(1).I32(2).I32(3);
    String(b, u"Film");
    String(b, u"");
    b.Chars(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    for (int i = 0; i < 5; ++i) b.F64(i);
    String(b, u"himmel.bmp");
    Line(b, -5);
    b.I32(0);
    FilmSequence(b, 0);
    b.I32(0);
    // A film sequence and a camera outside a path.
    FilmSequence(b, 10);
    Camera(b, 20);
    // A formatted text: layer, view code, the reserved word, the format,
    // the box, width, end and baseline, three points, seven blocks, two
    // font entries, the end word.
    b.I32(64).I32(Record()).I32(0).I32(0).I32(0).Chars("\x01");
    for (int i = 0; i < 7; ++i) b.I32(i * 3);
    for (int i = 0; i < 3; ++i) Point(b, points_ + 1, i, 8, 0);
    for (int i = 0; i < 7; ++i) b.I32(i).Chars(std::string("abcdefg", static_cast<std::size_t>(i)));
    // File font 10 without a font table: read as the default TrueType face,
    // written as 10 again.
    b.I32(2).I16(10).I16(12).Chars(std::string(1, '\0')).I16(10).I16(10).Chars("\x01");
    b.I32(0);  // the record's end word
    b.I32(0);

    b.I32(3).I32(0);
    // A foreground object of one line.
    b.I32(58).I32(58).I32(Record()).I32(5);
    Line(b, 9);
    b.I32(0).I32(0);
    b.I32(-1);
    return b.Data();
  }

 private:
  int32_t points_ = 0;
  int32_t records_ = 0;
};
