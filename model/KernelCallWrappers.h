#pragma once

#include <cstdint>

class CadFile;

// The element file numbers and 3D point records of the drawing file for the
// model objects' writers and skips, on the kernel's counters: the record
// counter that the kernel's element writers and readers use in the same
// file, and the highest point number read.

// Raises the counter, writes it and tags the object with it (object above 0).
void CadWriteElementNumber(CadFile& file, int32_t obj);
// Reads an element file number; isNew 1 when it exceeds the highest so far,
// which it then becomes.
int32_t CadReadElementNumber(CadFile& file, int32_t& isNew);
// Reads past a 3D point record (number, then x, y, z when new).
void CadSkipPunkt3D(CadFile& file);

#include <array>
#include <string>
#include <string_view>

// Value wrappers for the object-oriented callers (the DXF reader above all):
// the kernel routines take every argument by reference.

// A polygon on the layer over the figure list; its object number.
int32_t KernelPutPoly(int32_t layer, int32_t figureList, int16_t second);
// An area of type 3 over the figure list; its object number.
int32_t KernelPutArea(int32_t figureList);
// The outline figures of the area list (0 for none).
void KernelAreaFigures(int32_t areas, int32_t& figures);
// A single face element (PUTEFL) on layer a with material b over the
// figures c and faces d, no dependents, a new number; its record handle.
int32_t KernelPutEFl(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t KernelNewObj(int32_t objClass, int32_t typeCode, int8_t flags, int32_t record);
void KernelRefObj(int32_t obj);
void KernelPktRef(int32_t point);
void KernelPktLoes(int32_t point);
// The text in the word store; 0 for a null text.
int32_t KernelPutText(const char16_t* text);
void KernelPktGet(int32_t point, double xyz[3]);

// Drawing-file wrappers: each throws BinFile::Error {1, 0, 0} when the kernel
// routine reports a failure.
void CadWriteBlob(CadFile& file, int32_t blob);
int32_t CadReadBlob(CadFile& file);
// A font number of the file as the program's.
int32_t CadReadFontNr(CadFile& file);
// A 3D point record of the kernel's current drawing file: its point number
// (above 0), or with Opt also 0 for none.
int32_t CadReadPunkt3D();
int32_t CadReadPunkt3DOpt();
int32_t CadReadInt(CadFile& file);
// Reads a byte count and skips that many bytes; the new position.
int64_t CadSkipBlock(CadFile& file);
// An int32 of the file, read as 0 while the kernel reads a drawing of the
// old form (CADREADENR).
int32_t CadReadIntOrZero(CadFile& file);
// The figures of an element, each after its record code (21 line, 25
// four-point arc, 27 point, 34 text) until the code 0: the list of the
// objects made, in file order (0 when none). A figure number read before
// names that figure again. An unknown code throws; the objects made so far
// stay.
int32_t KernelReadObjects(CadFile& file);

// Writers of the kernel's current 2D export file and current drawing file;
// the stream argument is not used, as the kernel writes its own files.
// The element header of the export (kind, layer, pen, line type).
void CadWriteExportAttribs(CadFile& file, int32_t kind, int32_t layer, int32_t pen, int32_t lineType);
// A position record: x, y (less the export origin when relative is 1) and
// the value.
void CadWriteExportPosition(CadFile& file, double x, double y, int32_t value, int32_t relative);
// The line, point, four-point arc and text figures of the list as figure
// records, then the end code 0.
void CadWriteFigureList(CadFile& file, int32_t list);

// The common part of a DXF entity as the reader starts it: layer "0",
// colour by layer (-1), line type "BYLAYER", no thickness, extrusion up.
struct DxfEntityHeader {
  std::u16string layer = u"0";  // at most 32 characters
  int32_t colour = -1;
  std::u16string lineType = u"BYLAYER";  // at most 34 characters
  double thickness = 0.0;
  std::array<double, 3> extrusion{0.0, 0.0, 1.0};
};
