#pragma once
// The layer-name check of a drawing file's layers before they are merged
// into the document (both drawing formats, drawings and libraries).
#include <cstdint>
#include <string>

#include "app/ErrorReport.h"
#include "model/ALayerTabelle.h"
#include "platform/codepage.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"

// read(scratch, path) reads the file's layers into a scratch table, the
// reader's table meanwhile, from the file's position, which is kept. The
// names are tested when the read went well; a refusal shows its message and
// gives 0. The reader's table comes back and its error is cleared.
template <class Reader, class Read>
int32_t CheckFileLayerNames(Reader& reader, CadFile& file, Read&& read) {
  const int64_t position = file.Tell();
  ALayerTabelle* const previous = reader.layerTable;
  ALayerTabelle scratch;
  reader.layerTable = &scratch;
  const std::string path = file.Path().string();
  try {
    ResetFontNrTable();
    read(scratch, path);
  } catch (const BinFile::Error& e) {
    reader.errorCode = e.code;
    reader.errorValue = e.value;
  }
  file.Seek(position);
  if (reader.errorCode == 0) reader.errorCode = scratch.CheckNames(tirk::platform::Utf8ToUtf16(path));
  int32_t result = 1;
  if (reader.errorCode > 0) {
    ShowPendingError();
    result = 0;
  }
  reader.layerTable = previous;
  reader.errorCode = 0;
  reader.errorValue = 0;
  return result;
}
