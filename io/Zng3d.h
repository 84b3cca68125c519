#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/FileLayers.h"
#include "kernel/element_records.h"

class AGeschossTabelle;
class ALayerTabelle;
class LayerBuendelTabelle;
class CadFile;

// Base of the drawing-file classes: the stream it works on and the palette
// sub-record (24) that both drawing formats share.
class Zng {
 public:
  explicit Zng(CadFile* file) : m_file(file) {}
  virtual ~Zng() = default;
  Zng(const Zng&) = delete;
  Zng& operator=(const Zng&) = delete;

  CadFile& File() const { return *m_file; }
  // Sub-tag 24 and the 256 entries, then int16 -1; nothing without a palette.
  void WritePalette();
  // Entries until a negative index; indexes above 255 are read and dropped.
  void ReadPalette();
  void SkipPalette();

 protected:
  CadFile* m_file = nullptr;
};

// The native 3D drawing file (".3d"): the reader that loads a drawing as the
// document, the writers of whole documents and of selections, and the
// services the element readers call back while they read. One exists at a
// time, reachable through Zng3d::current; element records reach their layer
// through it.
//
// Every failure of a reader leaves as BinFile::Error {negative message id,
// offset, value}: -10081 / 11000 bad magic, -10049 / -10229 with the version
// too old or too new, -10092 with 13000 + tag (a section reader failed or a
// section lacks its end mark), 14000 + tag (invalid tag), 16000 + sub-tag
// (invalid sub-tag), 17000 + sub-tag (a sub-record reader failed, or the
// program cannot take that sub-record yet), 22000 + code (an element record
// nobody can read past). A whole-document write that fails raises -10090.
class Zng3d : public Zng {
 public:
  static constexpr int32_t kVersion = 2203;
  static constexpr int32_t kProgramNumber = 2400;
  static constexpr int32_t kOldestVersion = 1000;

  static Zng3d* current;

  // The document's current layer table unless an import substitutes one.
  explicit Zng3d(CadFile* file);
  ~Zng3d() override;

  int32_t errorCode = 0;
  int32_t errorValue = 0;
  int32_t symbolDepth = 0;
  ALayerTabelle* layerTable = nullptr;

  // Whole-file reads into the current document.
  void Read();
  void ReadPrototype();
  void ReadMagic();
  void ReadVersion();

  // Writers.
  void Write();
  // The listed elements as a drawing of their own (clipboard copy): 0, 90
  // when a kernel writer failed, 10090 when the stream failed.
  int32_t WriteBlock(int32_t list, const double box1[6], const double box2[6]);
  void WriteExtents(const double box1[6], const double box2[6]);
  // Sections 38 and (mode 1, whole documents) 39.
  void WriteKernelData(int mode);

  // The parameter section (4) after its tag.
  void WriteParameters();
  void ReadParameters();
  void SkipParameters();

  // Services of the element readers.
  int16_t ReadLayer();
  void SkipObject(int32_t code);
  void SkipObjects();
  void SkipObjectSection();
  void SkipInts();
  void SkipExtents();
  // Reads the extents section of a whole drawing and keeps its extent (TakeReadDrawingExtent).
  void ReadExtents();
  void ReadTablesMerge();
  // One library symbol definition (section 14) after its tag. A library
  // file's definition of names the drawing has loaded is read past. A
  // drawing read or inserted takes it under the names and "_" and the first
  // number free (its placements in the file find it there), and when the
  // read is over it is the definition it met after all if a drawing file
  // writes the two alike (SettleTakenDefinitions); a second definition of
  // one name in the file itself is kept so, its placements taking the first.
  void ReadLibrarySymbol();

  // Imports from another drawing that leave the document as it is: the
  // file's layers and layer bundles into the given tables, and the file's
  // storey tables into the caller's array (at most maximum; result = the
  // number filled). Both catch a read failure into errorCode and errorValue
  // and leave it as the pending message with the file's path; a file
  // without bundles fails with 10448. 1 on success, else 0.
  int32_t ReadLayerBundles(ALayerTabelle& layers, LayerBuendelTabelle& bundles);

  // The header and the two boxes of section 37 right after it (clipboard
  // and library files): 1, or 0 on any failure. The closing 0 of the
  // section stays unread.
  int32_t ReadHeader(double box1[6], double box2[6]);
  // Inserts the elements of the drawing, moved by (x, y, z), into the
  // document: its layers merged into the document's table (parameter 5986),
  // its line types joined, its library symbol definitions added where the
  // document lacks them; views, parameters, storeys and the rest are read
  // past. The new elements are drawn, appended and recorded as one undo
  // step (the layer changes, then the new elements). 0 on success; 1 when
  // an element would land on a layer locked in the document (message 10427,
  // nothing changed); otherwise the negative message id of the read
  // failure, also in errorCode with errorValue (nothing changed either).
  int32_t InsertDrawing(double x, double y, double z);
  // Before a drawing is inserted by layer names (parameter 5986 at 2): the
  // file must be of version 2160 or later (else 10446) and its layer names
  // must serve (the warning of ALayerTabelle::CheckNames). 1 to go on, 0
  // after the message was shown; the read position stays.
  int32_t TestLTabZng();

  // A symbol of a library file, its version set on the stream by the
  // caller: the same check on the symbol's layers (1 at once for parameter
  // 5986 at 1 or a version up to 2159; the read position stays), and the
  // symbol's sections 38, 7 (its layers joined to the document's by 5986),
  // 14, 1 (elements) and 57 (attribute definitions) up to -1 into two
  // lists. 0, or the failure's message id made positive.
  int32_t CheckLibraryLayerNames();
  int32_t ReadLibrary(int32_t& elements, int32_t& attributes);
  // The symbol's sections of a library file: 38, the used layers (7), the
  // definitions the elements place (14), the elements (1), the attribute
  // definitions (57) when there are any, -1. The used marks of layers,
  // line types and fonts were set by the caller. BinFile::Error -10090
  // with 20000 when the elements, 21000 when the attribute definitions
  // could not be written.
  void WriteLibrary(int32_t elements, int32_t attributes);
  int32_t ReadStoreys(AGeschossTabelle* tables, int32_t maximum, int32_t& result);

 private:
  void Prepare();
  // One section after its tag; false when the walk ends with it.
  bool ReadSection(int32_t tag, bool prototype);
  void ReadSections(bool prototype);
  // Magic, version, then each section's tag to the reader until it answers false.
  void WalkSections(const std::function<bool(int32_t tag)>& section);
  void ReadSubRecords(int32_t tag, bool merge);
  void ReadElements();
  void ReadViews(int mode);
  void ReadDescriptors(bool keep);
  void WriteDescriptors();
  void ReadLights(bool keep);
  void ReadStoreys(bool prototype);
  void SkipMaterialNames();
  void ReadLayerBundles();
  void WriteHeader();
  void WriteWholeExtents();
  void WriteViews();
  void WriteStoreys();
  void WriteElements(int32_t list);
  void WriteLights();
  // One definition as section 14; every definition of the drawing; those
  // the elements of the list use.
  void WriteLibrarySymbol(int32_t definition);
  void WriteLibrarySymbols();
  void WriteLibrarySymbolsOf(int32_t list);
  void ReadForeground();
  void ReadInsertSection(int32_t tag, double x, double y, double z, int32_t& list);
  void MergeInserted(ALayerTabelle& fileLayers, int32_t list, int32_t symbolsBefore);
  // A definition taken under a name of its own is the definition it met,
  // or else the first of the file's name and "_" and a number, when both
  // have the same corners, base point and lists as a drawing file writes
  // them: its placements go to that one and it is dropped.
  void SettleTakenDefinitions();
  void WriteForeground();
  void ReadParameterList(bool apply);
  [[noreturn]] void Fail(int32_t code, int32_t value);
  // Header and preparations of an import, its layers read into a table of its own.
  void BeginImport(ALayerTabelle& scratch);
  int32_t EndImport();
  // CheckFileLayerNames (io/LayerNameCheck.h) with the reader's layer maps
  // and error cleared before and its maps after.
  int32_t CheckLayerNames(const std::function<void(ALayerTabelle& scratch, const std::string& path)>& readLayers);

  int32_t m_handle = 0;
  int32_t m_previousHandle = 0;
  Zng3d* m_previous = nullptr;
  ElementRecords m_records{};
  // File layer numbers resolved by ReadLayer.
  FileLayers m_layers;
  const ElementRecords* m_previousRecords = nullptr;
  // Whether definitions of known names are taken (a drawing read or
  // inserted) rather than read past (a library file).
  bool m_takeDefinitions = false;
  // The definitions of the file's names this read made, by key.
  std::unordered_map<std::u16string, int32_t> m_fileDefinitions;
  // Each definition taken under a name of its own, with the one it met.
  struct TakenDefinition {
    int32_t taken;
    int32_t met;
    std::u16string library, name;  // the file's names
  };
  std::vector<TakenDefinition> m_taken;

 public:
  // For the time of a drawing's read: definitions of known names are taken,
  // and what the read noted is forgotten at its end.
  class TakingDefinitions {
   public:
    explicit TakingDefinitions(Zng3d& reader);
    ~TakingDefinitions();
    TakingDefinitions(const TakingDefinitions&) = delete;
    TakingDefinitions& operator=(const TakingDefinitions&) = delete;

   private:
    Zng3d& m_reader;
  };
};

// The walks of the display visitors that an insertion runs over the
// elements it read (they sit above the drawing files; the screen's start
// installs them): the file layers to the document's (VisitorLayerMapping on
// the table of the file's layers), the test for elements on locked layers
// (true after the warning was shown), and the elements' on and off states
// from their layers.
struct InsertLayerWalks {
  void (*mapLayers)(ALayerTabelle& fileLayers, int32_t list) = nullptr;
  bool (*onLockedLayer)(int32_t list) = nullptr;
  void (*switchOnOff)(ALayerTabelle& layers, int32_t list) = nullptr;
};
void SetInsertLayerWalks(const InsertLayerWalks& walks);
// The walk that collects the library symbol definitions the elements of a
// list use, nested ones included (a kernel list the caller frees); without
// it every definition of the drawing goes with a partial drawing.
void SetUsedDefinitionsWalk(int32_t (*walk)(int32_t list));

// The search for the missing texture pictures of elements just read: the
// list and both element lists of each library symbol definition loaded
// since the library list had the given head. The number of areas whose
// texture map got a new name.
int32_t CheckReadTextures(int32_t list, int32_t symbolsFrom);
// The extent of all elements the last read of a whole drawing found in its
// file's extents section (minimum x, y, z, maximum x, y, z), handed out
// once: false when that read met no such section or it was taken.
bool TakeReadDrawingExtent(double box[6]);
// The symbols that the last read of a whole drawing found placed without
// their definition, which the placements keep ("library/symbol", joined by
// ", "; empty for none), handed out once; and told in the message that
// names a missing symbol (an insertion tells its own at once).
std::u16string TakeMissingSymbolsOfRead();
void TellMissingSymbolsOfRead();

// The document class's entries: read (prototype 0) or take the settings of a
// prototype (1), and save. Failures pass to the caller.
// Marks the fonts of the document's font parameters as used.
void MARKFONTPAR();
// Marks the line types and fonts the listed objects use and numbers the
// line types for the file, before its tables are written: mode 0 for the
// whole document (with the parameters', styles' and loaded symbol
// definitions' ones), 2 for a block.
void ZNG3DTABMARK(int32_t list, int32_t mode);

void LoadDrawing3d(CadFile* file, int prototype);
void SaveDrawing3d(CadFile* file);
