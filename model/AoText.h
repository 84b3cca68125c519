#pragma once

#include "model/KindRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

class CadFile;

namespace Ao {

// A text line (class 1, type code 11, element code 34): its characters with
// pen, CAD font, justification, text scale, character spacing and text
// flags, placed by six points: P0 the box's lower left corner, P1 its lower
// right, P2 upper right, P3 upper left, P4 the anchor, P5 the end of the
// direction vector from P0 (one character cell along the base line). The
// characters lie in a block of words of the word store, two UTF-16 units a
// word. The record owns its block and one reference and use of each point.
class Text : public KindRecord<ElementKind::Text> {
 public:
  // Characters a text line holds at most.
  static constexpr int32_t kMaxChars = 254;

  Text() = default;
  explicit Text(ObjRef* r) { Load(r); }

  // The font, then the pen.
  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // Gives up the points and the characters; frees the record.
  int32_t Delete() override;
  // Reads past the record after its code in a 3D drawing file.
  void Skip(CadFile& file);
  // Stores the record and enters it in the object table; its object number.
  int32_t CreateObject();

  // The characters.
  std::u16string String() const;
  // The characters in a new block of words (the old block is the caller's);
  // at most kMaxChars are kept.
  void StoreChars(std::u16string_view text);
  // Frees the block of the characters.
  void FreeChars();

  int16_t pen = 1;            // offset 8
  int8_t justification = 1;   // offset 10: 1 left, 2 centre, 3 right (by code modulo 3), band by range
  int16_t font = 1;           // offset 12
  int32_t textScale = 0;      // offset 16: the text's own scale; 0 none
  double spacing = 0.0;       // offset 24
  int16_t textFlags = 0;      // offset 32
  int16_t length = 0;         // offset 34
  int32_t chars = 0;          // offset 36: block of words
  int32_t wordCount = 0;      // offset 40: (length + 1) / 2
  int32_t points[6] = {};     // offset 44

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// The cap box of a text line laid out at the point (x, y) with the vectors
// of its character cell (u along the base line, v up its height), its
// font, justification code, flags and spacing, counter-clockwise from the
// lower left. The program's text layout measures it once installed (the
// texts are drawn so); before, the text is as many cells long as it has
// characters, placed by the code's left, centre or right on the base line.
using TextLineMeasure = void (*)(int32_t font, int32_t justification, int32_t flags, double spacing,
                                 const std::u16string& text, double x, double y, double ux, double uy, double vx,
                                 double vy, double caps[4][2]);
TextLineMeasure SetTextLineMeasure(TextLineMeasure measure);
void TEXTBOX(const int32_t& font, const int32_t& justification, const int32_t& flags, const double& spacing,
             const std::u16string& text, const double& x, const double& y, const double& ux, const double& uy,
             const double& vx, const double& vy, double caps[4][2]);
// A text element from its attributes, its six points (four corners, the
// anchor, the end of the cell vector from the first corner) and the block
// of words holding its characters (length of them), which it takes over;
// its object number.
int32_t TEXTERZEUG(const int32_t& pen, const int32_t& font, const int32_t& justification, const int32_t& flags,
                   const double& spacing, const int32_t* points, const int32_t& chars, const int32_t& length);
// A text line of at most Text::kMaxChars characters from its placement point
// (x, y, z), the vectors of one character cell along the base line (u) and
// up its height (v): the box of the cells placed at the point by the
// justification (TEXTBOX), its six points new. 0 for an empty text.
int32_t MakeTextLine(int32_t pen, int32_t font, int32_t justification, int32_t flags, const std::u16string& text,
                     double x, double y, double z, double ux, double uy, double vx, double vy, double spacing);
// A text line of a 2D drawing from its insertion point, the directions of
// its x and y axes (their lengths give the cell's proportion) and its
// height; axes of no length stand for the upright text.
int32_t PUTTEXTPAR(double x, double y, double z, double xAxisX, double xAxisY, double yAxisX, double yAxisY,
                   int32_t pen, int32_t font, int32_t justification, double height, const std::u16string& text,
                   int32_t style);

// Kernel-callable routines of texts (every argument by reference).
int32_t PUTTEXT(int32_t& record, const int32_t& pen, const int32_t& font, const int32_t& justification,
                const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
                const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount);
int32_t PUTTEXTOBJ(int32_t& obj, const int32_t& pen, const int32_t& font, const int32_t& justification,
                   const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
                   const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount);
void GETTEXT(const int32_t& record, int32_t& pen, int32_t& font, int32_t& justification, int32_t& textScale,
             double& spacing, int32_t* points, const int32_t& count, int32_t& textFlags, int32_t& length, int32_t& chars,
             int32_t& wordCount);
// Overwrites every field and the given number of points (at most 6).
void SETTEXT(const int32_t& record, const int32_t& pen, const int32_t& font, const int32_t& justification,
             const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
             const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount);
void GETTEXTPKT(const int32_t& record, int32_t* points, const int32_t& count);
AttributeGet GETTEXTPAR;
AttributeSet SETTEXTPAR;
RecordDelete DELTEXT;
// The characters of a text line's object into the caller's array of the
// capacity (terminated, cut to capacity - 1).
void TEXTGETSTR(const int32_t& caller, const int32_t& obj, char16_t* text, const int32_t& capacity);
// Writes the text line's record (code 34) into the drawing file being
// written; 0, or -1 on a write error.
int32_t SICHTEXT(const int32_t& obj, const int32_t& record);
// Reads one text line's record after its code from the kernel's drawing
// file; obj -1 when it cannot be read.
void LESTEXT(const int32_t& file, int32_t& obj);

// The geometry of a text line for the parameter fields: colour, font,
// flags, justification and spacing as stored; scale the text's own when it
// has one (else as passed); width and height of its cell at that scale
// (model length times 10000 / scale) and the slant of its height axis in
// whole degrees, measured in the text's own frame.
void TEXTGEOM(const int32_t& record, int32_t& colour, int32_t& font, int32_t& style, int32_t& justification,
              int32_t& scale, double& height, double& width, double& slant, double& spacing);
// The text frame about the origin point (kernel matrix layout): mode 1 turns
// the world axes into the text's axes (x towards xPoint, y in the plane of
// yPoint), any other mode turns them back. The identity for a text without
// a base line or height.
void TEXTMAT(const int32_t& origin, const int32_t& xPoint, const int32_t& yPoint, const int32_t& mode,
             double* matrix);
// A text's points after a mirroring manipulation of the kind (1 to 4): the
// corners exchanged so that it reads forwards again, left and right
// justification exchanged with them, the anchor and the cell point placed
// anew by the justification; written back into the same point numbers.
void TEXTSPIEG(const int32_t& kind, int32_t points[6], int32_t& justification);

// The text kind's routines for the kernel's generic element operations.
void RegisterTextKindRoutines();
