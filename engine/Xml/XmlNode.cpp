#include "Xml/XmlNode.h"

#include "Status/Exception.h"
#include "Xml/PathFind.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <vector>

namespace dadozur {

namespace {

constexpr const char* kSource = "Xml/XmlNode";

[[noreturn]] void badValue(const std::string& name, const std::string& value, const char* what)
{
    String text("attribute ");
    text += name.c_str();
    text += "=\"";
    text += value.c_str();
    text += "\": ";
    text += what;
    throw new InvalidArgumentException(kSource, 0, text);
}

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The leading number of text, as atof reads it, but refusing non-finite values.
double toDouble(const std::string& name, const std::string& value, const char* text)
{
    const double v = strtod_l(text, nullptr, cLocale());
    if (!std::isfinite(v))
        badValue(name, value, "not a finite number");
    return v;
}

float toFloat(const std::string& name, const std::string& value, const char* text)
{
    const double v = toDouble(name, value, text);
    if (std::fabs(v) > FLT_MAX)
        badValue(name, value, "number too large");
    return static_cast<float>(v);
}

// The leading integer of text, as atoi reads it, but refusing values beyond the range.
long long toInteger(const std::string& name, const std::string& value, const char* text, long long lo, long long hi)
{
    errno = 0;
    const long long v = strtoll_l(text, nullptr, 10, cLocale());
    if (errno == ERANGE || v < lo || v > hi)
        badValue(name, value, "integer out of range");
    return v;
}

int32_t toInt(const std::string& name, const std::string& value, const char* text)
{
    return static_cast<int32_t>(toInteger(name, value, text, INT32_MIN, INT32_MAX));
}

// Splits at single blanks: component 0 runs to the first blank, every later
// one from the blank that ends the previous one to the next blank, the last
// one to the end. A value with too few blanks is refused.
std::vector<std::string> components(const std::string& name, const std::string& value, size_t count)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 == count) {
            parts.push_back(value.substr(start));
            break;
        }
        const size_t blank = value.find(' ', i == 0 ? 0 : start + 1);
        if (blank == std::string::npos)
            badValue(name, value, "too few components");
        parts.push_back(value.substr(start, blank - start));
        start = blank;
    }
    return parts;
}

} // namespace

// --- nodes ------------------------------------------------------------------

UnaryNode::~UnaryNode()
{
    if (m_child)
        m_child->release();
}

void UnaryNode::setChildAt(int, NodeInterface* node)
{
    NodeInterface* old = m_child;
    m_child = node;
    if (node)
        node->addRef();
    if (old)
        old->release();
}

NaryNode::~NaryNode() { removeAllChildren(); }

const NodeInterface* NaryNode::getChildAt(int index) const
{
    const int n = m_children.size();
    return n == 0 ? nullptr : m_children[index % n];
}

NodeInterface* NaryNode::getChildAt(int index)
{
    const int n = m_children.size();
    return n == 0 ? nullptr : m_children[index % n];
}

void NaryNode::setChildAt(int index, NodeInterface* node)
{
    const int n = m_children.size();
    if (n == 0)
        return;
    NodeInterface*& slot = m_children[index % n];
    NodeInterface* old = slot;
    slot = node;
    if (node)
        node->addRef();
    if (old)
        old->release();
}

void NaryNode::addChild(NodeInterface* node)
{
    if (!node)
        return;
    node->addRef();
    try {
        m_children.push(node);
    } catch (...) {
        node->release();
        throw;
    }
}

void NaryNode::removeAllChildren()
{
    m_children.releaseAll();
    m_children.clear();
}

XmlNode::~XmlNode()
{
    for (auto* e = m_attributes.nextEntry(nullptr); e; e = m_attributes.nextEntry(e))
        if (e->value)
            e->value->release();
    m_attributes.clear();
}

void XmlNode::setAttribute(const std::string& name, const std::string& value)
{
    XmlAttributeNode* node = new (std::nothrow) XmlAttributeNode(name, value);
    if (!node)
        throw new OutOfMemoryException(kSource, 300);
    node->addRef();
    XmlAttributeNode*& slot = m_attributes[name.c_str()];
    XmlAttributeNode* old = slot;
    slot = node;
    if (old)
        old->release();
}

XmlAttributeNode* XmlNode::getAttribute(const char* name) const
{
    if (!name)
        return nullptr;
    auto* e = m_attributes.find(name);
    return e ? e->value : nullptr;
}

XmlNode* XmlNode::getChild(const char* step) const
{
    if (!step)
        return nullptr;
    const int n = getChildCount();
    const char* open = std::strchr(step, '[');
    if (open) {
        if (!std::strchr(open, ']'))
            return nullptr;
        const long index = std::strtol(open + 1, nullptr, 10);
        if (open == step) {
            if (index < 0 || index >= n)
                return nullptr;
            return dynamic_cast<XmlNode*>(const_cast<NodeInterface*>(getChildAt(static_cast<int>(index))));
        }
        const std::string name(step, static_cast<size_t>(open - step));
        long seen = 0;
        for (int i = 0; i < n; ++i) {
            auto* child = dynamic_cast<XmlNode*>(const_cast<NodeInterface*>(getChildAt(i)));
            if (child && child->getName() == name) {
                if (seen == index)
                    return child;
                ++seen;
            }
        }
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        auto* child = dynamic_cast<XmlNode*>(const_cast<NodeInterface*>(getChildAt(i)));
        if (child && child->getName() == step)
            return child;
    }
    return nullptr;
}

XmlNode* XmlNode::find(const char* path) const { return findByPath(*this, path); }

// --- attribute conversions --------------------------------------------------

bool XmlAttributeNode::asBool() const { return m_value == "true"; }
int32_t XmlAttributeNode::asInt() const { return toInt(m_name, m_value, m_value.c_str()); }
uint32_t XmlAttributeNode::asUInt() const
{
    return static_cast<uint32_t>(toInteger(m_name, m_value, m_value.c_str(), 0, UINT32_MAX));
}
long XmlAttributeNode::asLong() const { return static_cast<long>(toInteger(m_name, m_value, m_value.c_str(), LONG_MIN, LONG_MAX)); }

uint64_t XmlAttributeNode::asInt64() const
{
    const char* p = m_value.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (*p == '-')
        badValue(m_name, m_value, "integer out of range");
    errno = 0;
    const unsigned long long v = strtoull_l(p, nullptr, 10, cLocale());
    if (errno == ERANGE)
        badValue(m_name, m_value, "integer out of range");
    return v;
}

float XmlAttributeNode::asFloat() const { return toFloat(m_name, m_value, m_value.c_str()); }
double XmlAttributeNode::asDouble() const { return toDouble(m_name, m_value, m_value.c_str()); }
String XmlAttributeNode::asString() const { return String(m_value); }

Vec2i XmlAttributeNode::asInt2() const
{
    const auto c = components(m_name, m_value, 2);
    return Vec2i(toInt(m_name, m_value, c[0].c_str()), toInt(m_name, m_value, c[1].c_str()));
}

Vec2f XmlAttributeNode::asVec2f() const
{
    const auto c = components(m_name, m_value, 2);
    return Vec2f(toFloat(m_name, m_value, c[0].c_str()), toFloat(m_name, m_value, c[1].c_str()));
}

Vec3f XmlAttributeNode::asVec3f() const
{
    const auto c = components(m_name, m_value, 3);
    return Vec3f(toFloat(m_name, m_value, c[0].c_str()), toFloat(m_name, m_value, c[1].c_str()),
                 toFloat(m_name, m_value, c[2].c_str()));
}

Vec3d XmlAttributeNode::asVec3d() const
{
    const auto c = components(m_name, m_value, 3);
    return Vec3d(toDouble(m_name, m_value, c[0].c_str()), toDouble(m_name, m_value, c[1].c_str()),
                 toDouble(m_name, m_value, c[2].c_str()));
}

Color4f XmlAttributeNode::asColor4f() const
{
    const auto c = components(m_name, m_value, 3);
    Color4f color(toFloat(m_name, m_value, c[0].c_str()), toFloat(m_name, m_value, c[1].c_str()), 0.0f, 1.0f);
    // With a third blank, blue runs up to it and alpha is the rest.
    const size_t third = c[2].find(' ', 1);
    if (third != std::string::npos) {
        color.b = toFloat(m_name, m_value, c[2].substr(0, third).c_str());
        color.a = toFloat(m_name, m_value, c[2].substr(third).c_str());
    } else {
        color.b = toFloat(m_name, m_value, c[2].c_str());
    }
    return color;
}

Color3f XmlAttributeNode::asColor3f() const
{
    const Color4f c = asColor4f();
    return Color3f(c.r, c.g, c.b);
}

Matrix33d XmlAttributeNode::asMatrix33d() const
{
    const auto c = components(m_name, m_value, 9);
    Matrix33d m;
    // Column by column, as the writer puts them.
    for (int k = 0; k < 9; ++k)
        m.x[k % 3][k / 3] = toDouble(m_name, m_value, c[static_cast<size_t>(k)].c_str());
    return m;
}

// --- getters with defaults --------------------------------------------------

#define DADOZUR_GETTER(TYPE, NAME, AS)                                            \
    TYPE XmlNode::NAME(const char* name, TYPE defaultValue) const                 \
    {                                                                              \
        const XmlAttributeNode* a = getAttribute(name);                            \
        return a ? a->AS() : defaultValue;                                         \
    }
#define DADOZUR_GETTER_REF(TYPE, NAME, AS)                                        \
    TYPE XmlNode::NAME(const char* name, const TYPE& defaultValue) const          \
    {                                                                              \
        const XmlAttributeNode* a = getAttribute(name);                            \
        return a ? a->AS() : defaultValue;                                         \
    }
DADOZUR_GETTER(bool, getAttributeBool, asBool)
DADOZUR_GETTER(int32_t, getAttributeInt, asInt)
DADOZUR_GETTER(uint32_t, getAttributeUInt, asUInt)
DADOZUR_GETTER(long, getAttributeLong, asLong)
DADOZUR_GETTER(uint64_t, getAttributeUInt64, asInt64)
DADOZUR_GETTER(float, getAttributeFloat, asFloat)
DADOZUR_GETTER(double, getAttributeDouble, asDouble)
DADOZUR_GETTER_REF(String, getAttributeString, asString)
DADOZUR_GETTER_REF(Vec2i, getAttributeInt2, asInt2)
DADOZUR_GETTER_REF(Vec2f, getAttributeVec2f, asVec2f)
DADOZUR_GETTER_REF(Vec3f, getAttributeVec3f, asVec3f)
DADOZUR_GETTER_REF(Vec3d, getAttributeVec3d, asVec3d)
DADOZUR_GETTER_REF(Color4f, getAttributeColor4f, asColor4f)
DADOZUR_GETTER_REF(Color3f, getAttributeColor3f, asColor3f)
DADOZUR_GETTER_REF(Matrix33d, getAttributeMatrix33d, asMatrix33d)
#undef DADOZUR_GETTER
#undef DADOZUR_GETTER_REF

} // namespace dadozur
