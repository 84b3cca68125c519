#pragma once

#include "DataStructures/HashTable.h"

#include <ostream>
#include <string>

// Named settings as a tree of keys addressed by paths such as "a/b/c",
// readable from an XML file. Every value read or set is cached per type.
namespace dadozur {

class RegistryKey {
public:
    RegistryKey(const char* name, const char* value);
    RegistryKey(const std::string& name, const std::string& value);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    std::string getName() const { return m_name; }
    std::string getValue() const { return m_value; }
    void setValue(const std::string& value) { m_value = value; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;

    // Takes ownership; an existing child of the same name is deleted first.
    void addChild(RegistryKey* key);
    RegistryKey* getChild(const char* name) const;
    RegistryKey* find(const char* path) const;
    // Creates every missing key along the path.
    void set(const char* path, const std::string& value);

    template <class Visit> void forEachChild(Visit visit) const
    {
        for (auto* e = m_children.nextEntry(nullptr); e; e = m_children.nextEntry(e))
            visit(*e->value);
    }

private:
    std::string m_name;
    std::string m_value;
    HashTable<const char*, RegistryKey*> m_children;
};

// The key and its subtree as XML text; values are escaped.
std::ostream& operator<<(std::ostream& out, const RegistryKey& key);

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void load(const char* path);

    bool getBool(const char* path);
    int getInt(const char* path);
    float getFloat(const char* path);
    double getDouble(const char* path);
    std::string getString(const char* path);

    void setBool(const char* path, bool value);
    void setInt(const char* path, int value);
    void setFloat(const char* path, float value);
    void setDouble(const char* path, double value);
    void setString(const char* path, const std::string& value);

    RegistryKey* getRoot() const { return m_root; }

private:
    HashTable<const char*, bool> m_boolCache;
    HashTable<const char*, int> m_intCache;
    HashTable<const char*, float> m_floatCache;
    HashTable<const char*, double> m_doubleCache;
    HashTable<const char*, std::string> m_textCache;
    RegistryKey* m_root;
};

} // namespace dadozur
