#pragma once

#include <cstdint>

// What every element module shares when it writes or reads its record in
// the kernel data section of a drawing file: the record counter, the checked
// map from file record numbers to objects, the element number, material and
// layer fields, figure lists, and the two running numbers. Every argument by
// reference; nothing is thrown.

// State of the kernel data section beside the drawing-file context CDATEI.
struct KernelElementFile {
  int32_t recordCounter;  // raised by one before every record number written
  int32_t exportView;     // export view id (3: floor-plan cut)
  // Reading: the highest record number mapped so far, and the numbers that
  // name records of the elements before the one being read (a figure is
  // written by its number only inside the element that wrote it in full).
  int32_t highestMapped;
  int32_t earlierElements;
};
extern KernelElementFile CELEM;

// The end tag and the nested record codes of element records.
inline constexpr int32_t kEndTag = 0;
inline constexpr int32_t kCodePoly = 20;
inline constexpr int32_t kCodeArea = 24;
inline constexpr int32_t kCodeFigureList = 33;
inline constexpr int32_t kCodeLine = 21;
inline constexpr int32_t kCodeArc4P = 25;
inline constexpr int32_t kCodePoint = 27;
inline constexpr int32_t kCodeText = 34;

// Files older than this give every element read a fresh element number.
inline constexpr int32_t kFirstNumberedVersion = 1501;

// Running numbers: 0 gives the next one; n keeps n and raises the counter to it.
int32_t NEUELEMNR(const int32_t& number);
int32_t NEUFLCHNR(const int32_t& number);

// The start of a write and of a read of the kernel data section: record and
// point counters 0, all object tags cleared (write) or one new stamp for the
// whole read, with the version of the drawing read.
void BeginKernelDataWrite();
void BeginKernelDataRead(const int32_t& version);

// Raises the record counter, writes it and tags the object with it; 0 or -1.
int32_t SICHRECNR(const int32_t& file, const int32_t& obj);
// error 1 and counter = the record counter first; then reads a record number,
// raises the counter to it when larger and clears the error.
void LESRECNR(const int32_t& file, int32_t& number, int32_t& counter, int32_t& error);
// Writes the raised record counter without tagging; the number written, or -1.
int32_t WriteRecordNumber();
// Reads a record number that may name a record of this file: 1 or more and
// usable as an object-table index. -1 on a read error or a bad number.
int32_t ReadRecordNumber(int32_t& number);
// The element number read (CADREADENR): 0 for files older than 1501.
int32_t CADREADENR(const int32_t& file, int32_t& number, int32_t& error);

// The object read under a record number of this read; -1 when the number
// cannot be an index or was never mapped (never object 0).
int32_t MappedObject(const int32_t& number);
// Maps a record number to the object just read; false for a bad number.
bool MapRecordNumber(const int32_t& number, const int32_t& obj);
// True when a figure named by its number was read in full in an element
// before the one being read: a figure is never shared by two elements.
bool FigureOfEarlierElement(const int32_t& number);

// The layer field of an element record as the layer's number as it stands
// (a switched-off layer's too): the element records' writeLayer and
// readLayer, over which the drawing writer and reader install their layer
// tables' mappings for the length of a file. 0, or 1 on a stream error.
int32_t WriteLayerNumber(int32_t layer);
int32_t ReadLayerNumber(int32_t& layer);

// Material of an element record (SICHMAT 0 or -1; LESMAT -1 on failure).
int32_t SICHMAT(const int32_t& index);
int32_t LESMAT(int32_t& index);

// Figure-list record: code 33, the record number of each figure, 0 (-1 on a
// stream error). The reader (after the code) maps each number; -1 on a read
// error or an unmapped number.
int32_t SICHFIGLIS(const int32_t& list);
int32_t LESFIGLIS(int32_t& list);
// Each active line, point, four-point arc and text as its own record, then 0.
int32_t SICHFIGREC(const int32_t& list);
// Figure records until 0 in file order; -1 on an unknown code (the list read
// so far is freed then); a figure reader that yields no object ends the list.
int32_t LESFIGREC(int32_t& list);

// The kernel data section: every active top-level element of the list,
// first all but the dimensions, then the dimensions and blocks, then 0. A
// bare figure other than a line, which has no record at that level, goes
// as a polygon of that one figure on layer 0.
// 0, or -1 on a write error.
int32_t SICHKERNDATEN(const int32_t& list);
// The element list of a partial drawing (a clipboard block, a library
// symbol) into the file (kernel handle, made the current drawing file):
// code 1, then the section as SICHKERNDATEN writes it, its records and
// points numbered from 1 (the symbol definitions written before it are not
// referred to). The second list of a library symbol: code 57, every
// element of the list, 0; nothing for an empty list. Error 0, or 90 at
// the first failure.
void SICHELEMLIS(const int32_t& file, const int32_t& list, int32_t& error);
void SICHLIS57(const int32_t& file, const int32_t& list, int32_t& error);
// Before the reader's element list (code 1): its point numbers start again.
void BeginElementListRead();
// Before the element list of a partial drawing (SICHELEMLIS): its records
// and points are numbered from 1 again, and the numbers of the symbol
// definitions read before it name nothing in it.
void BeginPartialElementListRead();
// The drawing reader's loop over the section: record-kind codes until the
// end tag, each read through LESELE and its element appended to the list
// (in file order) with the objects read nested inside it (the openings of a
// wall) right behind it, as entering them puts them into the drawing; 0, or
// 92 at the first record that fails.
int32_t ReadKernelDataSection(int32_t& list);
