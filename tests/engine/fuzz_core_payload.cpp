// Feeds arbitrary bytes to the geometry store's payload readers: the first
// byte picks the reader (cluster of each kind and precision, or a triangle
// set's transparent payload), the rest is the payload file. A damaged payload
// raises the engine's exception; nothing crashes or allocates without bound.

#include "Core/CoreCell.h"
#include "CorePayloadScenes.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Status/Exception.h"
#include "Vexa/MessageBox.h"
#include "Xml/XmlParser.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace dadozur;

namespace {

void quietBox(const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool quiet = setMessageBoxHandler(quietBox) == nullptr || true;
  (void)quiet;
  const std::string folder = FuzzFolder("vexa-fuzz-core") + "/payload/";
  FileSystemFileManager manager(folder.c_str());
  if (FILE* fp = std::fopen((folder + "p").c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, fp);
    std::fclose(fp);
  }
  XmlParser parser;
  NodeInterface* root = parser.createAsgFromMemory(vexa_test::payloadScene(data[0]));
  if (!root) return 0;
  root->addRef();
  Pointer<CoreCell> cell(new CoreCell(nullptr));
  SaveContext context;
  context.node = dynamic_cast<XmlNode*>(root);
  context.fileManager = &manager;
  try {
    cell->initFromXml(context);
    GeometryStatistics stats;
    cell->addStatistics(stats);
  } catch (Exception* e) {
    delete e;
  }
  root->release();
  deletePath(folder.c_str());
  return 0;
}
