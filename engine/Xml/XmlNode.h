#pragma once

#include "DataStructures/DynamicArray.h"
#include "DataStructures/HashTable.h"
#include "DataStructures/String.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Vexa/Types.h"

#include <cstdint>
#include <string>

// The engine's XML tree: reference-counted nodes that a parsed document is
// turned into, with element lookup by path and typed attribute reading.
namespace dadozur {

class NodeInterface : public virtual VexaObject {
public:
    VEXA_CLASS_NAME(NodeInterface)

    virtual bool hasChildren() const = 0;
    virtual int getChildCount() const = 0;
    virtual const NodeInterface* getChildAt(int index) const = 0;
    virtual NodeInterface* getChildAt(int index) = 0;
    virtual void setChildAt(int index, NodeInterface* node) = 0;

    const std::string& getText() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

private:
    std::string m_text;
};

class LeafNode : public NodeInterface {
public:
    VEXA_CLASS_NAME(LeafNode)

    bool hasChildren() const override { return false; }
    int getChildCount() const override { return 0; }
    const NodeInterface* getChildAt(int) const override { return nullptr; }
    NodeInterface* getChildAt(int) override { return nullptr; }
    void setChildAt(int, NodeInterface*) override {}
};

class UnaryNode : public NodeInterface {
public:
    VEXA_CLASS_NAME(UnaryNode)
    ~UnaryNode() override;

    bool hasChildren() const override { return m_child != nullptr; }
    int getChildCount() const override { return m_child ? 1 : 0; }
    const NodeInterface* getChildAt(int) const override { return m_child; }
    NodeInterface* getChildAt(int) override { return m_child; }
    void setChildAt(int, NodeInterface* node) override;

private:
    NodeInterface* m_child = nullptr;
};

class XmlAttributeNode : public UnaryNode {
public:
    VEXA_CLASS_NAME(XmlAttributeNode)
    XmlAttributeNode(const std::string& name, const std::string& value) : m_name(name), m_value(value) {}

    const std::string& getName() const { return m_name; }
    const std::string& getValue() const { return m_value; }

    // Conversions of the value text. Numbers are read in the C locale; a value
    // with too few components, a non-finite number or an integer beyond its
    // type raises InvalidArgumentException naming the attribute.
    bool asBool() const;
    int32_t asInt() const;
    uint32_t asUInt() const;
    long asLong() const;
    uint64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    String asString() const;
    Vec2i asInt2() const;
    Vec2f asVec2f() const;
    Vec3f asVec3f() const;
    Vec3d asVec3d() const;
    Color4f asColor4f() const;
    Color3f asColor3f() const;
    Matrix33d asMatrix33d() const;

private:
    std::string m_name;
    std::string m_value;
};

class NaryNode : public NodeInterface {
public:
    VEXA_CLASS_NAME(NaryNode)
    ~NaryNode() override;

    bool hasChildren() const override { return m_children.size() > 0; }
    int getChildCount() const override { return m_children.size(); }
    // The index is taken modulo the child count; without children: null.
    const NodeInterface* getChildAt(int index) const override;
    NodeInterface* getChildAt(int index) override;
    void setChildAt(int index, NodeInterface* node) override;

    void addChild(NodeInterface* node);
    void removeAllChildren();

private:
    DynamicArray<NodeInterface*> m_children{4};
};

class GroupNode : public NaryNode {
public:
    VEXA_CLASS_NAME(GroupNode)
};

class XmlNode : public NaryNode {
public:
    VEXA_CLASS_NAME(XmlNode)
    explicit XmlNode(const std::string& name) : m_name(name) {}
    ~XmlNode() override;

    const std::string& getName() const { return m_name; }

    void setAttribute(const std::string& name, const std::string& value);
    XmlAttributeNode* getAttribute(const char* name) const;
    int getAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    // Every attribute, for walking them (order of the table).
    template <class Visit> void forEachAttribute(Visit visit) const
    {
        for (auto* e = m_attributes.nextEntry(nullptr); e; e = m_attributes.nextEntry(e))
            visit(*e->value);
    }

    // One path step: "name", "name[i]" or "[i]".
    XmlNode* getChild(const char* step) const;
    // Steps separated by '/'.
    XmlNode* find(const char* path) const;

    bool getAttributeBool(const char* name, bool defaultValue) const;
    int32_t getAttributeInt(const char* name, int32_t defaultValue) const;
    uint32_t getAttributeUInt(const char* name, uint32_t defaultValue) const;
    long getAttributeLong(const char* name, long defaultValue) const;
    uint64_t getAttributeUInt64(const char* name, uint64_t defaultValue) const;
    float getAttributeFloat(const char* name, float defaultValue) const;
    double getAttributeDouble(const char* name, double defaultValue) const;
    String getAttributeString(const char* name, const String& defaultValue) const;
    Vec2i getAttributeInt2(const char* name, const Vec2i& defaultValue) const;
    Vec2f getAttributeVec2f(const char* name, const Vec2f& defaultValue) const;
    Vec3f getAttributeVec3f(const char* name, const Vec3f& defaultValue) const;
    Vec3d getAttributeVec3d(const char* name, const Vec3d& defaultValue) const;
    Color4f getAttributeColor4f(const char* name, const Color4f& defaultValue) const;
    Color3f getAttributeColor3f(const char* name, const Color3f& defaultValue) const;
    Matrix33d getAttributeMatrix33d(const char* name, const Matrix33d& defaultValue) const;

private:
    std::string m_name;
    HashTable<const char*, XmlAttributeNode*> m_attributes;
};

} // namespace dadozur
