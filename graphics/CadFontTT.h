#pragma once

#include "graphics/CadFont.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CadGlyphOutline;

// A TrueType (or OpenType) face of the system used as a CAD font: texts are
// drawn from the face's glyph outlines scaled to the text height, so they
// rotate, slant, scale and clip like every other drawing element.
//
// Faces are found with fontconfig and measured with FreeType the way the
// Windows font mapper measures a font created with a cell height of
// creationHeight: the face's Windows ascent and descent (OS/2 table) span the
// cell, the internal leading is the cell less the em. A face name that the
// system lacks (a Windows name such as "Arial") is mapped through the
// settings section [FontSubstitutes] of the general settings, then through
// fontconfig's own substitutes, and at last to the default sans face.
class CadFontTT : public CadFont {
 public:
  CadFontTT(const char16_t* faceName, int32_t charset, int32_t pitchAndFamily);
  ~CadFontTT() override;
  CadFontTT(const CadFontTT&) = delete;
  CadFontTT& operator=(const CadFontTT&) = delete;

  int32_t MapChar(int32_t character) override;
  int32_t Select(int32_t style) override;
  void Deselect() override;
  int32_t DrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity, int32_t proportional,
                    double* advance) override;
  double CharWidth(int32_t character, int32_t proportional) override;
  int32_t GetFaceInfo(int32_t fontNumber, char16_t name[kCadFontNameUnits], uint8_t* charset,
                      uint8_t* pitchAndFamily) override;
  int32_t IsTrueType() override { return 1; }
  double StyleFactor(int32_t style, int32_t kind) override;

  uint8_t pitchAndFamily = 0;
  int16_t creationHeight = 2048;
  // Per style (0 regular, 1 italic, 2 bold, 3 bold italic); -1 = not yet measured.
  std::array<int16_t, 4> heightPerStyle = {-1, -1, -1, -1};
  std::array<int16_t, 4> emHeightPerStyle = {-1, -1, -1, -1};

  // The font file and face index that stand for the face in a style (after
  // substitution); empty until first asked. family is the family fontconfig
  // matched; substituted when that is not the face's own (nor the one the
  // settings name for it).
  struct FaceFile {
    std::string path;
    int32_t index = 0;
    bool resolved = false;
    std::string family;
    bool substituted = false;
  };

  // The face file of a style (0 regular, 1 italic, 2 bold, 3 bold italic),
  // found on first use.
  const FaceFile& FileForStyle(int32_t styleIndex);

 protected:
  std::array<FaceFile, 4> files_;
};

// The file fontconfig matches for a family (UTF-8) in a style index; a
// family the system lacks gives the default sans face, marked substituted.
CadFontTT::FaceFile CadFontMatchFamily(const std::string& family, int32_t styleIndex);
// The program's fontconfig configuration (null when it cannot be loaded).
void* CadFontFontconfig();
// A FreeType outline (FT_Outline, 26.6 units) in the record form.
void CadFontConvertOutline(const void* ftOutline, CadGlyphOutline& out);
// The outline of a simple glyph read from the face's glyph table itself,
// its font units times the scales (16.16, as a size's x_scale and y_scale:
// 26.6 units come out), unhinted, in the record form: for the glyphs
// FreeType refuses although the format holds them (more than 4094
// contours). False, out empty, when the face has no glyph table or the
// glyph is composite, empty or damaged. face is an FT_Face.
bool CadFontReadGlyphTable(void* face, uint32_t glyph, int64_t xScale, int64_t yScale, CadGlyphOutline& out);

// One glyph outline in the record form of TrueType outlines: closed
// contours, each a start point and records of line or quadratic-spline
// points (a spline's points are control points with implied on-curve
// midpoints, its last point is on the curve). Coordinates are 16.16 fixed
// point in the units of the selected face's cell height.
struct CadGlyphOutline {
  enum RecordType : uint8_t { kLine = 1, kQSpline = 2, kCubic = 3 };
  struct Record {
    RecordType type = kLine;
    std::vector<std::array<int32_t, 2>> points;
  };
  struct Contour {
    std::array<int32_t, 2> start = {};
    std::vector<Record> records;
  };
  std::vector<Contour> contours;
  void Clear() { contours.clear(); }
};

// An outline's pieces in order, in its own units: begin(start) opens a
// contour, line(p) and quad(control, end) go on from the last point (a
// spline's implied on-curve points taken halfway between its controls),
// close() ends the contour.
template <class Begin, class Line, class Quad, class Close>
void WalkGlyphOutline(const CadGlyphOutline& outline, Begin begin, Line line, Quad quad, Close close) {
  using Point = std::array<int32_t, 2>;
  for (const auto& contour : outline.contours) {
    begin(contour.start);
    for (const auto& record : contour.records) {
      if (record.type == CadGlyphOutline::kLine) {
        for (const Point& p : record.points) line(p);
      } else if (record.type == CadGlyphOutline::kQSpline && record.points.size() >= 2) {
        Point control = record.points[0];
        for (std::size_t i = 1; i < record.points.size(); ++i) {
          const Point& next = record.points[i];
          const Point end = i + 1 == record.points.size()
                                ? next
                                : Point{static_cast<int32_t>((int64_t{control[0]} + next[0]) / 2),
                                        static_cast<int32_t>((int64_t{control[1]} + next[1]) / 2)};
          quad(control, end);
          control = next;
        }
      }
    }
    close();
  }
}

// The shared glyph machinery: the FreeType library that measures every face
// (null when it cannot be started), the outline buffer that receives glyph
// outlines. Created by CadFontEnumTrueType, closed by CadFontShutdown.
void* CadFontIC();
void CadFontCloseIC();
extern CadGlyphOutline CadFontOutlineBuffer;

// Appends one CadFontTT per font family of the system (each name once, the
// first 1024 fonts of the table at most).
void CadFontEnumFaces();

// The outline of a character of the face last selected (Select or
// StyleFactor) into CadFontOutlineBuffer; false when there is none or it is
// empty (a blank). unhinted: the design outline scaled, else the grid-fitted
// one.
bool CadFontGetGlyphOutline(unsigned character, int unhinted);

// Fills the outline of a character of the face last selected through a
// graphic output as one polygon (a contour per closed outline, spline
// records as quadratic Bezier pieces), in the face's units at its creation
// height; the caller sets up the output's transform. Nothing is drawn, not
// even an empty polygon, when the face has no outline for it. Output is the
// graphic output (GraphikOutput) or anything with its polygon operations.
template <class Output>
void CadFontGlyphToPolygon(Output* out, unsigned character, int unhinted) {
  if (!CadFontGetGlyphOutline(character & 0xFFFF, unhinted)) return;
  auto at = [](const std::array<int32_t, 2>& p) {
    return std::array<double, 2>{static_cast<double>(CadFontFixedToInt(p[0])),
                                 static_cast<double>(CadFontFixedToInt(p[1]))};
  };
  out->BeginPolygon();
  for (const auto& contour : CadFontOutlineBuffer.contours) {
    out->EndContour();
    std::array<double, 2> current = at(contour.start);
    out->AddPolygonPoint(current.data());
    for (const auto& record : contour.records) {
      if (record.type == CadGlyphOutline::kLine) {
        for (const auto& p : record.points) {
          current = at(p);
          out->AddPolygonPoint(current.data());
        }
      } else if (record.type == CadGlyphOutline::kQSpline) {
        std::array<double, 2> control = at(record.points[0]);
        for (std::size_t i = 1; i < record.points.size(); ++i) {
          const std::array<double, 2> next = at(record.points[i]);
          const std::array<double, 2> end = i + 1 == record.points.size()
                                                ? next
                                                : std::array<double, 2>{(control[0] + next[0]) / 2,
                                                                        (control[1] + next[1]) / 2};
          out->AddPolygonBezier(current.data(), control.data(), end.data());
          current = end;
          control = next;
        }
      }
    }
  }
  out->FillPolygon(1);
}
