// libFuzzer target: arbitrary bytes as the light-mapped texture's scene
// element, read into a fresh texture. Only the engine's own exceptions may
// come out, and a refused element leaves nothing half read.
#include "Texture/RttmTexture.h"
#include "Vexa/Runtime.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace dadozur;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static XmlParser parser;
    ensureRuntime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Pointer<NodeInterface> root(parser.createAsgFromMemory(text.c_str()));
    auto* element = dynamic_cast<XmlNode*>(root.get());
    if (!element)
        return 0;
    Pointer<RttmTexture> texture = new RttmTexture();
    SaveContext context;
    context.node = element;
    try {
        texture->initFromXml(context);
        texture->fallbackKeyText();
        texture->sampleLightmap(0.5f, 0.5f);
    } catch (Exception* e) {
        delete e;
    }
    return 0;
}
