#pragma once

// Scene-file helpers of the geometry store: payload files named and opened
// through the context's file manager, counts checked against the bytes a
// payload holds, and the texture reference element.

#include "File/File.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dadozur {

class CoreTexture;
class ShapeInterface;

// prefix followed by the object's whole address in decimal: unique among the
// objects saved into one folder.
std::string payloadName(const char* prefix, const void* object);

// "[i]": the path step of an element's i-th child element.
std::string childStep(int32_t i);

// Opens a payload file of the scene folder (mode 1 read, 2 write). A name
// that is empty or would leave the folder raises FileException.
std::unique_ptr<File> openPayload(SaveContext& context, const std::string& name, int mode);

// Reads a record count and checks it against the bytes the file holds after
// a header of headerBytes: a negative count or one that the file cannot
// hold raises FileException.
int32_t readCheckedCount(File& file, int32_t headerBytes, int32_t recordBytes);

// "<texRef id=.../>" with the texture's handle; nothing for null.
void writeTexRef(SaveContext& context, CoreTexture* texture);
// The texture of a "texRef" element; the default texture for anything else.
CoreTexture* readTexRef(const XmlNode* element);

// A new shape read from the element ("perfectMirrorQuad" or "skyBox"), or
// null for another element.
ShapeInterface* shapeFromElement(XmlNode* element);

}  // namespace dadozur
