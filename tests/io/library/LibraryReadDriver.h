#pragma once

// Works through a file as a symbol library, as the browser and the library
// commands would: its symbols listed, their frames read and loaded (and the
// document holding them saved and read back), then a copy of it renamed in
// and deleted from. Shared by the fuzzer and by the
// unit test that replays what it found: every file must end in messages
// or symbols, never in a crash or a fatal store error.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/PathTable.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/library/Bibliothek3D.h"
#include "model/Biblist.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"

namespace librarydriver {

// The file is the library "FUZZ" of its folder.
inline void Drive(const std::filesystem::path& file) {
  drawingdriver::PrepareOnce();
  ResetDrawingDocument();
  Biblist::Clear();
  Bibliothek& library = ProgramLibrary();
  const std::string savedFolder = GetPfad(library.GetPathSlot());
  // Layers imported by name, which the layer-name check lets every library
  // through with: the symbols' data are read (by description a library of
  // layers without names stops at the check, and nothing of it is read).
  const int32_t savedImport = GetDrawingParameters().GetInt(5986);
  GetDrawingParameters().SetInt(5986, 1);
  SetPfad(library.GetPathSlot(), file.parent_path().string());
  const std::vector<std::u16string> names = library.ListSymbols(file);
  std::size_t n = 0;
  for (const std::u16string& name : names) {
    if (++n > 8) break;
    Punkt3D reference, minimum, maximum;
    library.GetSymbolFrame(u"FUZZ", name, reference, minimum, maximum, 0);
    // Loaded as placing the symbol loads it: only when the document does
    // not hold it yet.
    int32_t definition = library.FindSymbol(u"FUZZ", name, 1);
    if (definition < 0) library.LoadSymbol(u"FUZZ", name, definition);
  }
  // The symbols loaded go with the document through the round trip of a
  // save.
  drawingdriver::RoundTrip();
  // The writing operations on a copy.
  const std::filesystem::path copy = file.parent_path() / "FUZZCOPY.B3";
  std::error_code ec;
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) {
    if (!names.empty()) {
      library.RenameSymbol(copy, names.front(), u"UMBENANNT");
      library.DeleteSymbol(copy, names.back());
    }
    library.ListSymbols(copy);
    std::filesystem::remove(copy, ec);
  }
  SetPfad(library.GetPathSlot(), savedFolder);
  GetDrawingParameters().SetInt(5986, savedImport);
  ResetDrawingDocument();
  Biblist::Clear();
}

}  // namespace librarydriver
