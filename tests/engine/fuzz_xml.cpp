// libFuzzer target: arbitrary bytes as an XML document, then every attribute
// read through every typed getter. Only the engine's own exceptions may come out.
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace dadozur;

namespace {

void readAll(const XmlNode* node, int depth)
{
    if (!node || depth > 64)
        return;
    node->forEachAttribute([&](const XmlAttributeNode& a) {
        const char* name = a.getName().c_str();
        auto guarded = [](auto read) {
            try {
                read();
            } catch (Exception* e) {
                delete e;
            }
        };
        guarded([&] { node->getAttributeInt(name, 0); });
        guarded([&] { node->getAttributeUInt(name, 0); });
        guarded([&] { node->getAttributeUInt64(name, 0); });
        guarded([&] { node->getAttributeDouble(name, 0); });
        guarded([&] { node->getAttributeFloat(name, 0); });
        guarded([&] { node->getAttributeColor4f(name, Color4f()); });
        guarded([&] { node->getAttributeVec3d(name, Vec3d()); });
        guarded([&] { node->getAttributeMatrix33d(name, Matrix33d()); });
        guarded([&] { node->getAttributeInt2(name, Vec2i()); });
    });
    for (int i = 0; i < node->getChildCount(); ++i)
        readAll(dynamic_cast<const XmlNode*>(node->getChildAt(i)), depth + 1);
    node->find("a/[0]/b[1]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static XmlParser parser;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Pointer<NodeInterface> root(parser.createAsgFromMemory(text.c_str()));
    readAll(dynamic_cast<const XmlNode*>(root.get()), 0);
    return 0;
}
