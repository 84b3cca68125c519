#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"
#include "model/KindRecord.h"
#include "model/formattedtext/TirkTextObjekt.h"

class CadFile;

// The drawing model's formatted text (object class 2, type code 64): a text
// written in the rich-text editor and placed by three points of the point
// store. p0 is the insertion point; one layout unit (1/100 mm of paper) is
// 0.001 (p1 - p0) along the text's x axis and 0.001 (p2 - p0) along its y
// axis, so the text stands in any plane and follows every transformation
// of its points. The formatted text itself is eight byte blobs of the word
// store (TirkTextObjekt3D).
//
// Record (100 bytes): view code at 8 (the view code comes first in this
// kind), layer at 10, the format byte at 12, a reserved word at 16, the
// laid-out box (left, top, right, bottom) at 20, width 36, endY 40, first
// baseline 44, the three points at 48, the text object at 60 (a word, then
// the eight blob handles at 64 to 95, then its owner's word).
//
// The format byte: bits 0..2 horizontal alignment (0 left, 1 centre, 2
// right), bits 3..5 vertical alignment (0 first baseline, 1 top, 2 middle,
// 3 bottom), bits 6..7 the alignment reference (1 the text frame, else the
// laid-out text).
class FormText3D : public Ao::KindRecord<ElementKind::FormText3D> {
 public:
  // The text object whose blobs live in the word store; after storing it
  // takes the first baseline and the width of the last layout into its owner.
  class TirkTextObjekt3D : public WordStoreTextObjekt {
   public:
    void Store(TirkEditDocument& document) override;
    void Load(TirkEditDocument& document) override;
    FormText3D* owner = nullptr;
  };

  FormText3D();
  explicit FormText3D(ObjRef* r);
  FormText3D(const FormText3D&) = delete;
  FormText3D& operator=(const FormText3D&) = delete;

  int32_t Load(ObjRef* reference) override;
  // The layer, the fonts of the character formats (program numbers).
  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  void Snap(VisitorSnap& visitor) override;
  // The object record through a write visitor (code pair 6, 9).
  void Write(VisitorWrite& visitor) override;
  // Drops the three points, frees the eight blobs and the record.
  int32_t Delete() override;

  void StoreText(TirkEditDocument& document) { text.Store(document); }
  void LoadText(TirkEditDocument& document) { text.Load(document); }

  int32_t GetHorzAlign() const { return format & 7; }
  int32_t GetVertAlign() const { return (format >> 3) & 7; }
  int32_t GetAlignRef() const { return (format >> 6) & 3; }
  // The points' coordinates: flag 1 through the active element placement
  // (view coordinates), 0 as stored.
  void GetPoints(int32_t flag, Punkt3D& p0, Punkt3D& p1, Punkt3D& p2) const;
  // The layout point that lands on p0, by the format byte.
  void GetRefPoint(double& x, double& y) const;
  // The laid-out box and the text frame as placed: top-left, top-right,
  // bottom-right, bottom-left.
  void GetBoxCorners(int32_t flag, Punkt3D corners[4]) const;
  void GetFrameCorners(int32_t flag, Punkt3D corners[4]) const;
  // A layout point (x, y) in the model: p0 + ex (x - rx) + ey (y - ry).
  Punkt3D Place(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, double x, double y) const;
  // The colour command: the characters' colours live in one blob
  // (text.hColours). A new blob in which every character has the colour;
  // 0 when the text has no character or every one has it already.
  int32_t StoreRecoloured(int32_t colour);
  // Keeps a text readable after a mirroring manipulation (the mode of GETSPIEGMOD).
  void KeepReadable(int32_t mode);

  // Drawing files: the type-64 record of the 3D drawing (after its code:
  // object number, layer, view code, the scalar block, three point records,
  // the text block, the end word 0).
  int32_t SaveRecord(CadFile& file, int32_t obj);
  // Reads the rest of a type-64 record and makes the element; its number.
  // BinFile::Error on a damaged record (what was made is freed again).
  int32_t LoadRecord(CadFile& file);
  static void Skip(CadFile& file);
  // A formatted text of a 2D drawing (code pair 6, 9) after its layer,
  // which the reader has mapped: view code 0, 2D point records.
  int32_t LoadRecord2d(CadFile& file, int32_t layer);
  static void Skip2d(CadFile& file);
  void WriteFields(CadFile& file) const;
  void WriteText(CadFile& file);

  // The text commands' operations (the command layer's; see
  // commands/formattedtext/FormTextEditing.cpp). A new text made through
  // the editor at a picked view point: its object number or 0.
  int32_t CreateWithEditor(void* view, double x, double y);
  // Re-places the text from the current text parameters (a new insertion
  // point when given) and rewrites its record.
  void ApplyParameters(const double* x = nullptr, const double* y = nullptr);
  // Edits the text in the editor: the handle of a new record, or 0.
  int32_t EditWithEditor(void* parent);

  int16_t viewCode = 0;
  int16_t layer = 0;
  uint8_t format = 0;
  int32_t reserved = 0;
  int32_t box[4] = {0, 0, 0, 0};  // left, top, right, bottom
  int32_t width = 0;
  int32_t endY = 0;
  int32_t baseline = 0;
  int32_t points[3] = {0, 0, 0};
  TirkTextObjekt3D text;

 protected:
  void Fields(Ao::RecordIO& io) override;

 private:
  // Reads the scalar block into the record (box left, bottom, right, top in the file).
  void ReadFields(CadFile& file);
  // The blobs and the character-format table; marks a re-layout when a
  // font had to be replaced.
  bool ReadText(CadFile& file);
  // After the layer and view code: the scalar block, the three points (3D
  // point records in a 3D drawing, else 2D ones), the text (and in a 3D
  // drawing the end word); the text laid out again where a font changed.
  void ReadBody(CadFile& file, bool drawing3d);
  // Frees what a failed read made: the points and the text's blobs.
  void DropRead();
  void Relayout();
  int32_t Finish(int32_t fileNumber);
};

// What the text object needs of the layers above the model: the rich-text
// engine and the display visitors. Their owners fill it at start-up; unset
// entries lay out, draw and write nothing (an empty text has no extents).
struct FormTextServices {
  // The extents of the document as laid out (left, top, right, bottom);
  // false when empty. The layout's end and first baseline after it.
  bool (*textBounds)(TirkEditDocument& document, int32_t rect[4]) = nullptr;
  int32_t (*layoutEndY)() = nullptr;
  int32_t (*layoutFirstBaseline)() = nullptr;
  // The automatic line starts at the document's width.
  void (*rewrapText)(TirkEditDocument& document) = nullptr;
  int16_t (*defaultFontIndex)() = nullptr;
  void (*draw)(VisitorGraf& visitor, FormText3D& text) = nullptr;
  void (*snap)(VisitorSnap& visitor, FormText3D& text) = nullptr;
  void (*write)(VisitorWrite& visitor, FormText3D& text) = nullptr;
};
void SetFormTextServices(const FormTextServices& services);
const FormTextServices& GetFormTextServices();

// Kernel routines of the kind (every argument by reference).
RecordDelete DELTXT3D;
AttributeGet GETTXT3DATT;
AttributeSet PUTTXT3DATT;
int32_t KOPTXT3D(const int32_t& obj, const int32_t& record);
int32_t TRAFTXT3D(const int32_t& record);
int32_t ERSTXT3D(const int32_t& record);
int32_t TESTERSTXT3D(const int32_t& record);
int32_t ERS2TXT3D(const int32_t& record);

void RegisterFormText3DKindRoutines();
