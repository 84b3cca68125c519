#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geom/Punkt3D.h"
#include "store/CadFile.h"

class WaitDialog;
struct Box;

// Symbol library files: named library symbols, each a group of model
// objects stored with a reference point (by which a placement is placed)
// and a frame (its extent box), in one file of 256-byte blocks.
//
// File header (block 1, 64 words): format word 101, the header block of the
// first symbol (2), the next free block (2 when empty), the header block of
// the last symbol (0 when empty). The symbols form a chain of header
// blocks (word 3 of each the next one, 0 for the last) and lie one after
// another without gaps; a new one is appended at the next free block.
// Symbol header (64 words): a 12-byte name (OEM code page; spaces in
// symbols written now), the next header block, the embedding count (how
// many symbols of this library embed this one), word 5 zero, the
// embedded-symbol table (block, index of the first entry, count), frame
// minimum, frame maximum and reference point (doubles at words 9 to 26),
// five triples of words whose first word is a block number, the version of
// the drawing format (word 42) and of the program (word 43) that wrote it.
// From version 2000 on the name is in the next block (at most 128 UTF-16
// units), and the data follow in the block after it; older symbols have
// their data in the block after the header. Symbol data are drawing-file
// sections ended by -1, then zero bytes to the end of the block.
//
// Symbol names are compared without case. A library is named by its name
// without folder: the file is that name with the extension in the library
// folder (path slot 5); a name that is no plain file name (a separator,
// "..") names no file. The listing dialogs pass whole paths.
//
// Every operation answers a message id (0 success) and closes the file it
// opened; at most one library file is open at a time. User-interface
// thread only: the operations share the block buffer.
class Bibliothek {
 public:
  static constexpr int32_t kBlockBytes = 256;
  static constexpr int32_t kBlockWords = 64;
  static constexpr int32_t kFormat = 101;
  static constexpr int32_t kNameUnits = 128;

  // The stream of library files: a drawing-file stream opened so that its
  // short reads and writes raise BinFile::Error.
  using FileBib = CadFile;

  Bibliothek() = default;
  virtual ~Bibliothek();
  Bibliothek(const Bibliothek&) = delete;
  Bibliothek& operator=(const Bibliothek&) = delete;

  // The kind of library (the slots of the 3D library).
  virtual void GetFramePoints(Punkt3D& reference, Punkt3D& minimum, Punkt3D& maximum) = 0;
  virtual void RelocateBlocks(int32_t delta) = 0;
  // The header blocks in this library of the symbols of the embedded-symbol
  // table (a kernel list the caller frees; 0 for a name not in the library).
  virtual int32_t GetEmbeddedSymbols(int32_t header) = 0;
  virtual int32_t GetVersion() = 0;
  virtual int32_t HasWideName(int32_t version) = 0;
  virtual int32_t HasOemName(int32_t version) = 0;
  virtual std::string GetExtension() = 0;
  virtual int32_t GetPathSlot() = 0;
  virtual int32_t ReadFileHeader(int32_t& format, int32_t& first, int32_t& nextFree, int32_t& last) = 0;
  virtual int32_t GetPrerequisites(int32_t header) = 0;
  // Makes the definition element of the symbol of the header block.
  virtual int32_t ReadSymbol(std::u16string_view library, std::u16string_view symbol, int32_t header, int32_t& obj) = 0;
  virtual int32_t WriteFileHeader(int32_t format, int32_t first, int32_t nextFree, int32_t last) = 0;
  // The points are point numbers of the point store.
  virtual void WriteSymbolHeader(int32_t header, std::u16string_view symbol, int32_t minimum, int32_t maximum,
                                 int32_t reference) = 0;
  virtual void WriteSymbolData(int32_t elements, int32_t attributes) = 0;
  // Draws the symbol in a view kind into the current output; always 0.
  virtual int32_t DrawPreview(std::u16string_view library, std::u16string_view symbol, int32_t viewKind,
                              const Box& box) = 0;
  // The symbol pictures; nothing here.
  virtual int32_t MakePicture(std::u16string_view library, std::u16string_view symbol, WaitDialog* progress);
  virtual std::string GetPicturePath(const std::u16string* library, const std::u16string* symbol);

  // The library's file: its name without folder, a name with separators or
  // ".." in it, or an empty one give an empty path.
  std::filesystem::path MakeFileName(std::u16string_view library);
  // Mode 0 reads, any other writes; 1 opened (for writing: the file
  // existed), 0 created, -1 failed.
  int OpenFile(const std::filesystem::path& name, int mode, int fullPath);
  int OpenFile(std::u16string_view library, int mode);
  void CloseFile();
  int32_t OpenForChange(const std::filesystem::path& path);
  bool HasOpenFile() const { return m_file != nullptr; }
  void ReadBlock(int32_t block);
  int32_t ReadEntry(int32_t header, std::u16string& name, int32_t& next, int32_t& embedding);
  int32_t FindSymbolBlock(std::u16string_view symbol);
  // The header blocks of the open file's symbols from one walk of the
  // chain, for many names in a row: each name is found as FindSymbolBlock
  // finds it (the first of its name in the chain, case ignored), and a walk
  // that a damaged block cut short answers what it read before it and
  // throws its error for any other name.
  class SymbolBlocks {
   public:
    int32_t Find(std::u16string_view symbol) const;

   private:
    friend class Bibliothek;
    std::unordered_map<std::u16string, int32_t> m_byName;
    std::exception_ptr m_stop;
  };
  SymbolBlocks IndexSymbolBlocks();
  // A loaded definition (above 0), -(header block) of the symbol in the
  // file, or 0.
  int32_t FindSymbol(std::u16string_view library, std::u16string_view symbol, int searchLoaded);
  // 0 found, 1 not found, 10092 on a read failure.
  int32_t GetSymbolFrame(std::u16string_view library, std::u16string_view symbol, Punkt3D& reference, Punkt3D& minimum,
                         Punkt3D& maximum, int searchLoaded);
  // The anonymous symbols it reads are numbered above the drawing's; the
  // numbering is as before once it returns, whatever the result.
  int32_t LoadSymbol(std::u16string_view library, std::u16string_view symbol, int32_t& obj);
  int32_t StoreSymbol(std::u16string_view library, std::u16string_view symbol, int32_t minimum, int32_t maximum,
                      int32_t reference, int32_t elements, int32_t attributes);
  int32_t DeleteSymbol(const std::filesystem::path& path, std::u16string_view symbol);
  int32_t RenameSymbol(const std::filesystem::path& path, std::u16string_view oldName, std::u16string_view newName);

  // The names of the library file's symbols in chain order (the listing of
  // the dialogs); what was read before a damage stays.
  std::vector<std::u16string> ListSymbols(const std::filesystem::path& path);

  int32_t previewFlag = 0;

 protected:
  FileBib* File() { return m_file.get(); }
  int32_t* Block() { return s_block; }
  void WriteBlock(int32_t block);
  void SeekBlock(int32_t block);

 private:
  // Walks the chain of the open file for the name: its header block or 0.
  int32_t WalkChain(std::u16string_view symbol);
  // Whether the symbols from next on can move down over the deleted one's
  // blocks: their chain runs up the file, within it, to the next free block.
  bool FollowingBlocksMove(int32_t deleted, int32_t next);

  std::unique_ptr<FileBib> m_file;
  static int32_t s_block[kBlockWords];
};

// The program's library.
extern Bibliothek* g_Bibliothek;

// The services of the program that the library reaches above the drawing
// files; the screen's start installs them, tests install their own.
struct LibraryServices {
  // Before symbol data are written: the used marks of the layers of the
  // current table set from the elements of the lists (the definitions they
  // place included).
  void (*markUsedLayers)(const int32_t* lists, int32_t count) = nullptr;
  // The preview: the definition drawn in the view kind into the current
  // output, with its frame and reference marker.
  void (*drawPreview)(int32_t definition, int32_t viewKind, const Box& box, const Punkt3D& reference,
                      const Punkt3D& minimum, const Punkt3D& maximum) = nullptr;
  // The picture of a definition into its file: 0 written, -1 no scene.
  int32_t (*makePicture)(int32_t definition, const std::string& path, WaitDialog* progress) = nullptr;
};
void SetLibraryServices(const LibraryServices& services);
const LibraryServices& GetLibraryServices();
