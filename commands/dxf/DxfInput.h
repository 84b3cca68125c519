#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The DXF reader: an ASCII DXF file read twice. The first pass collects the
// LAYER and LTYPE tables and the names and colours the entities use; between
// the passes the DXF layers are given layers of the program (an import onto
// a locked layer is refused) and the line types used become patterns; the
// second pass turns LINE, CIRCLE, ARC, POLYLINE (2D, 3D, polygon and
// polyface meshes), LWPOLYLINE and 3DFACE entities into elements appended
// to the drawing's element list. Every failure sets the pending message; the
// reader's work grows linearly with the file. One read at a time.
namespace DxfInput {

// The current group.
struct Group {
  int32_t line = 0;        // lines read so far
  int32_t code = 0;
  int32_t intValue = 0;
  double realValue = 0.0;
  std::u16string text;     // the value line, upper-cased for codes 0, 2, 6, 7, 8

  // The code of the next group that is not a comment; throws Error at the
  // end of the file or on a code no DXF file has.
  int32_t Read();
  // 1 when the text equals text without regard to case.
  int Is(std::u16string_view other) const;
  // At most n - 1 characters of the text.
  std::u16string CopyText(int n) const;
};

// The reader's exception: code 1, the line, value 0.
struct Error {
  int32_t code = 1;
  int32_t line = 0;
  int32_t value = 0;
};

// Reads the file into the drawing (the size factor multiplies every length).
// 0 when the second pass ran (a read error in it keeps what was converted
// and leaves message 10300 pending), 1 when the import failed.
int ReadDxf(const std::u16string& dxfPath, const std::u16string& mappingPath, double sizeFactor);

// The mapping dialog ("DXF-Import") shown between the passes: the GUI
// installs it; 1 goes on with the import, 0 cancels it. Without one the
// mapping of the defaults and the mapping file stands. Returns the previous.
using MappingDialogFn = int (*)();
MappingDialogFn SetMappingDialog(MappingDialogFn fn);

// The mapping as the dialog's grids show and change it while it runs; rows
// count from 0. Line types: the names the file brought (without the names
// that mean by layer or by block) and their program line types (0: a new
// pattern of the file's dashes); styles and their program fonts; the
// colours the entities gave and their program colours. A row that does not
// exist reads "???" and "0" (colours 1 and 1); a number out of range is not
// taken.
int32_t LTypeRowCount();
std::u16string GetLTypeCell(int32_t row, int column);
void SetLTypeRow(int32_t row, int32_t number);
int32_t StyleRowCount();
std::u16string GetStyleCell(int32_t row, int column);
void SetStyleRow(int32_t row, int32_t number);
int32_t ColourRowCount();
void GetColourRow(int32_t row, int32_t& dxfColour, int32_t& programColour);
void SetColourRow(int32_t row, int32_t number);

// The number of elements the last read appended.
int32_t LastReadElementCount();

// What a converted element is made of: the layer field and figure list of a
// polygon, face group or solid, and of a placed symbol its layer, symbol and
// eight corner points; zeros where the kind has none.
struct ConvertedParts {
  int32_t layer = 0;
  int32_t figures = 0;
  int32_t symbol = 0;
  int32_t corners[8] = {};
};
ConvertedParts PartsOf(int32_t cls, int32_t type, int32_t rec);

// Every point (above 0) that the figures of the list hold, figure by figure.
void ForEachFigurePoint(int32_t figures, const std::function<void(int32_t point)>& visit);

// Every point of the converted elements of the list: the figures' points of
// polygons, face groups and solids and the corners of placed symbols (a
// point that two of them share comes once for each).
void ForEachConvertedPoint(int32_t list, const std::function<void(int32_t point)>& visit);

}  // namespace DxfInput
