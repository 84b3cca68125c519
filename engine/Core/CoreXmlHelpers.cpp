#include "Core/CoreXmlHelpers.h"

#include "Core/CoreRuntime.h"
#include "File/FileManager.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/SkyBox.h"
#include "Status/Exception.h"
#include "Texture/TextureManager.h"

#include <cinttypes>
#include <cstdio>

namespace dadozur {

namespace {
const char* const kSource = "Core/CorePrimitiveData";
}  // namespace

std::string payloadName(const char* prefix, const void* object) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%" PRIuPTR, prefix, reinterpret_cast<uintptr_t>(object));
  return buffer;
}

std::string childStep(int32_t i) {
  std::string step(1, '[');
  step += std::to_string(i);
  step += ']';
  return step;
}

std::unique_ptr<File> openPayload(SaveContext& context, const std::string& name, int mode) {
  if (!context.fileManager)
    throw new FileException(kSource, __LINE__, "No file manager for the payload files.", nullptr);
  // Names come from the scene file: the manager refuses one that would
  // leave the scene folder.
  std::unique_ptr<File> file(context.fileManager->openFile(name.c_str()));
  file->open(mode);
  return file;
}

int32_t readCheckedCount(File& file, int32_t headerBytes, int32_t recordBytes) {
  const int32_t n = file.readInt(true);
  const int64_t available = static_cast<int64_t>(file.size()) - headerBytes;
  if (n < 0 || static_cast<int64_t>(n) * recordBytes > available) {
    String message = file.getPath();
    message += " count beyond the end of the file: ";
    message += n;
    throw new FileException(kSource, __LINE__, message, nullptr);
  }
  return n;
}

void writeTexRef(SaveContext& context, CoreTexture* texture) {
  if (!texture) return;
  File& file = *context.file;
  file.write("<texRef ");
  file.writeAttribute("id", TextureManager::getHandle(texture));
  file.writeLine("/>");
}

CoreTexture* readTexRef(const XmlNode* element) {
  if (!element || element->getName() != "texRef") return coreDefaultTexture();
  return TextureManager::getTexture(element->getAttributeUInt("id", 0));
}

ShapeInterface* shapeFromElement(XmlNode* element) {
  if (!element) return nullptr;
  SaveContext context;
  context.node = element;
  if (element->getName() == "perfectMirrorQuad") {
    Pointer<PerfectMirrorQuad> quad(new PerfectMirrorQuad());
    quad->initFromXml(context);
    quad->addRef();  // the caller's
    return quad.get();
  }
  if (element->getName() == "skyBox") {
    Pointer<SkyBox> box(new SkyBox());
    box->initFromXml(context);
    box->addRef();
    return box.get();
  }
  return nullptr;
}

}  // namespace dadozur
