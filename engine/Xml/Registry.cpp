#include "Xml/Registry.h"

#include "DataStructures/CFormat.h"
#include "File/File.h"
#include "Status/Exception.h"
#include "Xml/PathFind.h"
#include "Xml/XmlParser.h"

#include <cstring>
#include <new>

namespace dadozur {

namespace {
constexpr const char* kSource = "Xml/Registry";

RegistryKey* newKey(const std::string& name, const std::string& value, int line)
{
    auto* key = new (std::nothrow) RegistryKey(name, value);
    if (!key)
        throw new OutOfMemoryException(kSource, line);
    return key;
}
} // namespace

RegistryKey::RegistryKey(const char* name, const char* value) : m_name(name ? name : ""), m_value(value ? value : "") {}
RegistryKey::RegistryKey(const std::string& name, const std::string& value) : m_name(name), m_value(value) {}

RegistryKey::~RegistryKey()
{
    for (auto* e = m_children.nextEntry(nullptr); e; e = m_children.nextEntry(e))
        delete e->value;
}

bool RegistryKey::asBool() const { return m_value == "true" || m_value == "1"; }
int RegistryKey::asInt() const { return parseIntC(m_value.c_str()); }
float RegistryKey::asFloat() const { return static_cast<float>(parseDoubleC(m_value.c_str())); }
double RegistryKey::asDouble() const { return parseDoubleC(m_value.c_str()); }

void RegistryKey::addChild(RegistryKey* key)
{
    if (!key)
        return;
    RegistryKey*& slot = m_children[key->m_name.c_str()];
    if (slot != key)
        delete slot;
    slot = key;
}

RegistryKey* RegistryKey::getChild(const char* name) const
{
    auto* e = m_children.find(name ? name : "");
    return e ? e->value : nullptr;
}

RegistryKey* RegistryKey::find(const char* path) const { return findByPath(*this, path); }

void RegistryKey::set(const char* path, const std::string& value)
{
    if (!path)
        return;
    const char* slash = std::strchr(path, '/');
    if (!slash) {
        if (RegistryKey* child = getChild(path))
            child->setValue(value);
        else
            addChild(newKey(path, value, 72));
        return;
    }
    const std::string head(path, static_cast<size_t>(slash - path));
    if (RegistryKey* child = getChild(head.c_str())) {
        child->set(slash + 1, value);
        return;
    }
    RegistryKey* created = newKey(head, std::string(), 88);
    try {
        created->set(slash + 1, value);
    } catch (...) {
        delete created;
        throw;
    }
    addChild(created);
}

std::ostream& operator<<(std::ostream& out, const RegistryKey& key)
{
    out << "<" << key.getName();
    bool hasElements = false;
    key.forEachChild([&](const RegistryKey& child) {
        const std::string value = child.getValue();
        if (value.empty())
            hasElements = true;
        else
            out << " " << child.getName() << " = \"" << escapeXml(value.c_str()) << "\"";
    });
    if (!hasElements) {
        out << "/>" << std::endl;
        return out;
    }
    out << ">" << std::endl;
    key.forEachChild([&](const RegistryKey& child) {
        if (child.getValue().empty())
            out << child;
    });
    out << "</" << key.getName() << ">" << std::endl;
    return out;
}

Registry::Registry() : m_root(nullptr)
{
    m_root = new (std::nothrow) RegistryKey("root", "");
    if (!m_root)
        throw new OutOfMemoryException(kSource, 170);
}

Registry::~Registry() { delete m_root; }

void Registry::load(const char* path)
{
    XmlParser parser;
    parser.parse(path, m_root);
}

namespace {
template <class T, class Convert>
T cachedGet(HashTable<const char*, T>& cache, RegistryKey* root, const char* path, Convert convert)
{
    if (!path)
        return T();
    if (auto* e = cache.find(path))
        return e->value;
    const RegistryKey* key = root->find(path);
    if (!key)
        return T();
    const T value = convert(*key);
    cache[path] = value;
    return value;
}
} // namespace

bool Registry::getBool(const char* path)
{
    return cachedGet(m_boolCache, m_root, path, [](const RegistryKey& k) { return k.asBool(); });
}
int Registry::getInt(const char* path)
{
    return cachedGet(m_intCache, m_root, path, [](const RegistryKey& k) { return k.asInt(); });
}
float Registry::getFloat(const char* path)
{
    return cachedGet(m_floatCache, m_root, path, [](const RegistryKey& k) { return k.asFloat(); });
}
double Registry::getDouble(const char* path)
{
    return cachedGet(m_doubleCache, m_root, path, [](const RegistryKey& k) { return k.asDouble(); });
}
std::string Registry::getString(const char* path)
{
    return cachedGet(m_textCache, m_root, path, [](const RegistryKey& k) { return k.getValue(); });
}

void Registry::setBool(const char* path, bool value)
{
    if (!path)
        return;
    m_boolCache[path] = value;
    m_root->set(path, value ? "true" : "false");
}

void Registry::setInt(const char* path, int value)
{
    if (!path)
        return;
    m_intCache[path] = value;
    m_root->set(path, formatCString("%d", value));
}

void Registry::setFloat(const char* path, float value)
{
    if (!path)
        return;
    m_floatCache[path] = value;
    m_root->set(path, formatCString("%f", static_cast<double>(value)));
}

void Registry::setDouble(const char* path, double value)
{
    if (!path)
        return;
    m_doubleCache[path] = value;
    m_root->set(path, formatCString("%f", value));
}

void Registry::setString(const char* path, const std::string& value)
{
    if (!path)
        return;
    m_textCache[path] = value;
    m_root->set(path, value);
}

} // namespace dadozur
