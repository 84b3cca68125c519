#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "commands/VisitorSnap.h"

struct ObjRef;

// The lines of the object-information dialog ("Information", template 1665)
// and the builders that fill them, one per kind of element. The dialog's
// window only shows what is built here (lines 0 to lineCount - 1, a caption
// and a value each) and the pick point; everything about the element is
// read here, so the lines are tested without a window.
//
// Every line is appended at lineCount and only while lineCount is below 99:
// a build that would give more keeps the first 99. A builder never removes
// or rewrites a line. Builders may describe further elements (the
// attributes of a block, the figure hit inside a body) through
// AddObjectInfo; their lines follow directly.
class Dlg_Info {
 public:
  static constexpr int32_t kTableSize = 100;
  static constexpr int32_t kMaxLines = 99;

  // Empties the table, sets infoLayer to the current layer (5007), keeps the
  // pick path and describes the element the information chooses from it
  // (ChosenElement); x and y are the pick point shown beside the lines.
  void ShowObject(const VSnapInfo& picked, double x, double y);
  // The element the information describes for a pick path: the outermost
  // figure, body or block of the path (a block before what it holds, a body
  // before its figures, past the groups that hold them); 0 for none.
  static int32_t ChosenElement(const VSnapInfo& picked);
  // Empties all 100 captions and values; lineCount 0, infoLayer the current layer.
  void Clear();

  // ---- the line table and its shared formatters
  // Appends one line while lineCount < 99; a heading passes an empty value,
  // a continuation line an empty caption, a blank line both.
  void AddLine(const std::u16string& caption, const std::u16string& value);
  void AddBlankLine() { AddLine(u"", u""); }
  // The text of a string id's short name (after its first line feed), with
  // ":" on request; a text without a line feed whole and without colon;
  // "par %d" for an id without text.
  static void LoadCaption(uint32_t id, std::u16string& text, int32_t colon);
  static std::u16string Caption(uint32_t id, int32_t colon = 1);
  // "Nummer:" (flag 0) or "Nummer Volles:" with the number.
  void AddNumberLine(int32_t number, int32_t solid);
  // "Volumen:" with the absolute volume of the face list, "%.3lf m3".
  void AddVolumeLine(int32_t faceList);
  // The same line for a volume already measured.
  void AddVolumeValueLine(double volume);
  // "Linientyp:": -1 by layer with the layer's line type, -3 "S", else the number.
  void AddLineTypeLine(int32_t lineType);

  // ---- the common one-line adders
  void AddIntLine(uint32_t id, int32_t value);
  void AddRealLine(uint32_t id, double value, int32_t decimals);
  // The angle in radians shown in degrees.
  void AddAngleLine(uint32_t id, double radians, int32_t decimals);
  void AddTextLine(uint32_t id, const std::u16string& text);
  // "Ja" or "Nein" by the checkbox parameter's meaning of checked.
  void AddCheckboxLine(int32_t parameterId, int32_t value);
  // The parameter's own text for the value (its current choice for a value
  // outside its choices).
  void AddParamValueLine(int32_t parameterId, int32_t value);
  // -1 "E (layer colour)", -3 "S", else the number.
  void AddColourLine(uint32_t id, int32_t colour);
  // The face name; with the style flag a second line with the style text
  // ("Fett", "Kursiv", "Fett Kursiv") for fonts from 10 up.
  void AddFontLines(uint32_t id, int32_t font, int32_t withStyle, int32_t style);
  // "Waagrecht", "Senkrecht" or "Winkel" with the degrees.
  void AddDimOrientationLine(double radians);

  // ---- the dispatcher and the builders
  // All lines of one element by its object class and type code; nothing for
  // a number below 1 or a kind without information.
  void AddObjectInfo(int32_t objectNumber);

  void AddFigureInfo(int32_t objectNumber);
  void AddTextInfo(int32_t objectNumber);
  void AddBlockInfo(int32_t record);
  void AddBlockAttributeLine(int32_t record, int32_t title);
  void AddLibrarySymbolInfo(int32_t objectNumber);
  void AddMarkerInfo(ObjRef& reference);
  void AddExtendedTextInfo(int32_t objectNumber, int32_t record);
  void AddVoidInfo(int32_t record);
  void AddTextBlockInfo(int32_t record);
  void AddMeshInfo(int32_t record);
  void AddWallInfo(int32_t objectNumber);
  void AddSolidInfo(int32_t record);
  void AddRoofInfo(int32_t record);
  void AddWall3Info(int32_t record);
  void AddPolylineInfo(int32_t record);
  void AddFilmPathInfo(int32_t record);
  void AddFacesInfo(int32_t record);
  void AddFBVollInfo(int32_t record);
  void AddFKInfo(int32_t record);
  void AddBKInfo(int32_t record);
  void AddDimChainInfo(int32_t objectNumber);
  void AddHeightMarkInfo(int32_t objectNumber);
  void AddAngleMarkInfo(int32_t record);
  void AddLQuSPInfo(int32_t record);
  void AddLquFlachInfo(int32_t record);
  void AddProfilInfo(int32_t objectNumber);
  void AddSingleTextInfo(int32_t record);

  std::array<std::u16string, kTableSize> infoCaptions;
  std::array<std::u16string, kTableSize> infoValues;
  int32_t lineCount = 0;
  // The layer of the element described last: colours and line types by
  // layer and the layer factor of lengths resolve against it.
  int32_t infoLayer = 0;
  VSnapInfo snapInfo;
  double pickX = 0.0, pickY = 0.0;

 private:
  // "Ebene:" with the layer's name; infoLayer := layer.
  void AddLayerLine(int32_t layer);
  // "2D-Ansicht:" with the view's name.
  void AddViewLine(int32_t view);
  // "Material:" with the material's name (empty for an index outside the table).
  void AddMaterialLine(int32_t material);
  // The number, layer and material lines every body lists first.
  void AddNumberLayerMaterial(int32_t number, int32_t layer, int32_t material);
  // An area's hatching, its label texts, its room attributes and extra texts.
  void AddAreaLines(int32_t labels, int32_t attributes, int32_t hatch);
  // A blank line, then the lines of the 2D figure the pick hit last.
  void AddPickedFigure();
  // The builders of solids, roofs and older walls: the heading's id.
  void AddSolidBodyInfo(int32_t record, uint32_t heading);
  // A heading: the whole text of the id (plain load, no colon).
  void AddHeading(uint32_t id) { AddLine(HeadingText(id), u""); }
  static std::u16string HeadingText(uint32_t id);
  // The builders of the kinds read through a record view: the heading; when
  // the record holds a whole record, the lines `lines` adds from the view;
  // then the figure hit.
  template <class View, class Lines>
  void AddViewInfo(ObjRef reference, const std::u16string& heading, const Lines& lines);
  // The line that says what of an element could not be read.
  void AddUnreadableLine(uint32_t what);
  // Whether the record under the handle holds the bytes a record of the
  // size has; adds the unreadable line when it does not.
  bool RecordReadable(int32_t record, int32_t bytes);
  // Whether every face list of the element and the faces they hold lie in
  // the store; adds the unreadable line for the volume when one does not.
  bool FaceListsReadable(const int32_t* lists, int32_t count);
  // A text by its handle; empty for a handle that is not readable.
  static std::u16string StoredText(int32_t handle);
  int32_t depth = 0;
};

// Where a string of the object information starts (its captions that no
// parameter or command text gives).
namespace info_ids {
inline constexpr uint32_t kFigure = 13411, kFrom = 13412, kTo = 13413, kLength = 13414;
inline constexpr uint32_t kNumber = 13415, kSolidNumber = 13416, kVolume = 13417, kCubicMetres = 13418;
inline constexpr uint32_t kText = 13419, kScale = 13420;
inline constexpr uint32_t kMacroBlock = 13425, kType = 13426, kLibrarySymbol = 13427, kLibrary = 13428;
inline constexpr uint32_t kSymbol = 13429, kAttributes = 13430, kSingleText = 13432, kTextBlock = 13433;
inline constexpr uint32_t kDimChain = 13434, kHeightMark = 13435, kAngleMark = 13436, kArcDimension = 13437;
inline constexpr uint32_t kWindowDimension = 13438, kComposite = 13439, kYes = 13440, kNo = 13441;
inline constexpr uint32_t kSingleFaces = 13442, kItalic = 13443, kBold = 13444, kBoldItalic = 13445, kArea = 13446;
inline constexpr uint32_t kUnreadable = 13447, kRecordPart = 13448, kFaceListsPart = 13450;
inline constexpr uint32_t kLine = 13526, kCentre = 13530, kExtendedText = 13627, kMarker = 13728;
inline constexpr uint32_t kSize = 13729, kAngle = 13788;
}  // namespace info_ids
