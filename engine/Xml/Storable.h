#pragma once

#include "DataStructures/HashTable.h"
#include "DataStructures/String.h"
#include "File/File.h"
#include "Xml/XmlNode.h"

#include <cstdint>

// Persistence of engine objects in the light-map scene file: each object
// writes its element through the context's File and reads it back from an
// XmlNode of the parsed tree.
namespace dadozur {

class FileManager;
class SaveContext;
class TirkPerContextData;

class Storable {
public:
    virtual void initFromXml(SaveContext& context) = 0;
    virtual void save(SaveContext& context) = 0;

protected:
    ~Storable() = default;
};

// Passed by reference through one whole save or load; owns nothing it points to.
class SaveContext {
public:
    SaveContext() = default;
    SaveContext(const SaveContext&) = delete;
    SaveContext& operator=(const SaveContext&) = delete;

    // Sets the phase code and starts its progress at 0.
    void setPhase(int32_t code);

    bool cancelled = false;
    XmlNode* node = nullptr;
    File* file = nullptr;
    FileManager* fileManager = nullptr;
    // Images written during this save (keyed by the image object), with their payload names.
    HashTable<const void*, String> imageTable;
    double progress = 0.0;
    int32_t phase = 0;
    TirkPerContextData* engineContext = nullptr;
    int32_t samplingLevel = 1;
};

// "<tag>", the object's own element, "</tag>"; nothing for a null object.
void writeElement(const String& tag, Storable* object, SaveContext& context);
// Saves the object when it is also Storable.
void saveIfStorable(VexaObject* object, SaveContext& context);

// Keeps the context's node and puts it back when the scope is left, also by an exception.
class SaveContextNodeScope {
public:
    SaveContextNodeScope(SaveContext& context, XmlNode* node) : m_context(context), m_saved(context.node)
    {
        context.node = node;
    }
    ~SaveContextNodeScope() { m_context.node = m_saved; }
    SaveContextNodeScope(const SaveContextNodeScope&) = delete;
    SaveContextNodeScope& operator=(const SaveContextNodeScope&) = delete;

private:
    SaveContext& m_context;
    XmlNode* m_saved;
};

} // namespace dadozur
