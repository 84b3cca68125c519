#include "Xml/XmlParser.h"

#include "Status/Exception.h"
#include "Xml/Registry.h"
#include "Xml/XmlNode.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

XERCES_CPP_NAMESPACE_USE

namespace dadozur {

namespace {

constexpr const char* kSource = "Xml/XmlParser";
// Deeper documents are refused instead of exhausting the stack.
constexpr int kMaximumDepth = 512;
// Entity expansions per document: enough for any scene file, too few for an expansion bomb.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

// The engine's 8-bit texts are UTF-8.
std::string toText(const XMLCh* text)
{
    if (!text)
        return std::string();
    TranscodeToStr utf8(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(utf8.str()), utf8.length());
}

std::string messageOf(const XMLException& e) { return toText(e.getMessage()); }

[[noreturn]] void tooDeep()
{
    throw new InvalidArgumentException(kSource, 0, "XML document nested too deeply");
}

// Distinct element and attribute names a document may use. The library
// keeps a document's names in a table of fixed size and looks for each new
// name among those before it, so a document of n distinct names costs n
// squared (1.5 MB of them took seconds, larger files minutes). Scene and
// registry files use a few hundred.
constexpr std::size_t kMaximumNames = 8192;

bool isNameUnit(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '.' || c == '-' || c >= 0x80;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the document uses more distinct names than the limit. A name is
// a run of name characters after "<" or "</", or before "=": text that
// looks so counts as well, so the count is never below the names the
// library keeps. A document in UTF-16 (its mark, or a zero byte among its
// first two) is read by its units.
bool tooManyNames(const unsigned char* data, std::size_t size)
{
    bool wide = false, big = false;
    if (size >= 2) {
        if ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0 && data[1] != 0))
            wide = big = true;
        else if ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] != 0 && data[1] == 0))
            wide = true;
    }
    const std::size_t step = wide ? 2 : 1, count = size / step;
    auto unit = [&](std::size_t i) -> char32_t {
        if (!wide)
            return data[i];
        const std::size_t at = 2 * i;
        return big ? (char32_t(data[at]) << 8 | data[at + 1]) : (char32_t(data[at + 1]) << 8 | data[at]);
    };
    std::unordered_set<std::u32string> names;
    std::u32string name;
    for (std::size_t i = 0; i < count;) {
        if (!isNameUnit(unit(i))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < count && isNameUnit(unit(i)))
            ++i;
        std::size_t before = start;
        if (before > 0 && unit(before - 1) == '/')
            --before;
        bool counted = before > 0 && unit(before - 1) == '<';
        for (std::size_t k = i; !counted && k < count; ++k) {
            if (unit(k) == '=')
                counted = true;
            else if (!isBlank(unit(k)))
                break;
        }
        if (!counted)
            continue;
        name.clear();
        for (std::size_t k = start; k < i; ++k)
            name.push_back(unit(k));
        if (names.insert(name).second && names.size() > kMaximumNames)
            return true;
    }
    return false;
}

[[noreturn]] void tooManyNamesError()
{
    throw new InvalidArgumentException(kSource, 0, "XML document of too many distinct names");
}

// The file's bytes checked before the library reads it; a file that cannot
// be read is left to the library to report.
void checkNamesOfFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (tooManyNames(bytes.data(), bytes.size()))
        tooManyNamesError();
}

// True when some node lies deeper than the limit below the document. Walked
// without recursion: the library's own tree operations (normalize) recurse,
// so a deeper document must be refused before any of them runs.
bool tooDeepDocument(DOMNode* root)
{
    int depth = 0;
    DOMNode* node = root;
    while (node) {
        if (DOMNode* child = node->getFirstChild()) {
            if (++depth > kMaximumDepth + 2)
                return true;
            node = child;
            continue;
        }
        while (node != root && !node->getNextSibling()) {
            node = node->getParentNode();
            --depth;
        }
        node = node == root ? nullptr : node->getNextSibling();
    }
    return false;
}

} // namespace

XmlParser::XmlParser()
{
    try {
        XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale, nullptr, nullptr, nullptr);
        m_initialised = true;
    } catch (const XMLException& e) {
        std::cerr << "Error during Xerces-c Initialization.\n"
                  << "  Exception message:" << messageOf(e) << std::endl;
        return;
    }
    m_parser = new XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
    // Scene and registry files are self-contained: nothing outside the file
    // is ever loaded, and entity expansion is bounded.
    m_security = std::make_unique<SecurityManager>();
    m_security->setEntityExpansionLimit(kEntityExpansionLimit);
    m_parser->setSecurityManager(m_security.get());
    m_parser->setLoadExternalDTD(false);
    m_parser->setDisableDefaultEntityResolution(true);
    m_parser->setValidationScheme(XercesDOMParser::Val_Never);
}

XmlParser::~XmlParser()
{
    delete m_parser;
    m_parser = nullptr;
    if (!m_initialised)
        return;
    try {
        XMLPlatformUtils::Terminate();
    } catch (const XMLException& e) {
        std::cerr << "Error during Xerces-c shutdown.\n"
                  << "  Exception message:" << messageOf(e) << std::endl;
    }
}

// Without an error handler the library reports a document that is not
// well-formed (or a missing file) only through its error count.
DOMDocument* XmlParser::parsedDocument()
{
    DOMDocument* document = m_parser->getDocument();
    if (!document || m_parser->getErrorCount() > 0)
        throw new InvalidArgumentException(kSource, 0, "XML document not well-formed");
    if (tooDeepDocument(document))
        tooDeep();
    return document;
}

DOMDocument* XmlParser::parseFile(const char* path)
{
    if (!m_parser)
        throw new InvalidOperationException(kSource, 0);
    m_parser->resetDocumentPool(); // each parse replaces the previous document
    checkNamesOfFile(path);
    m_parser->parse(path);
    return parsedDocument();
}

XmlNode* XmlParser::createNode(DOMNode* node) { return createNode(node, 0); }

XmlNode* XmlParser::createNode(DOMNode* node, int depth)
{
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE)
        return nullptr;
    if (depth > kMaximumDepth)
        tooDeep();
    XmlNode* element = new (std::nothrow) XmlNode(toText(node->getNodeName()));
    if (!element)
        throw new OutOfMemoryException(kSource, 224);
    // Held while it is filled, so a failure below frees it.
    Pointer<XmlNode> hold(element);
    if (DOMNamedNodeMap* attributes = node->getAttributes()) {
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            DOMNode* a = attributes->item(i);
            element->setAttribute(toText(a->getNodeName()), toText(a->getTextContent()));
        }
    }
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        child->normalize();
        switch (child->getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            element->addChild(createNode(child, depth + 1));
            break;
        case DOMNode::CDATA_SECTION_NODE:
            element->setAttribute("cdata", toText(child->getNodeValue()));
            break;
        default:
            break;
        }
    }
    // Handed over with count 0, as the callers expect.
    XmlNode* result = hold.detach();
    result->dropReference();
    return result;
}

NodeInterface* XmlParser::createAsg(const char* path)
{
    if (!path)
        return nullptr;
    try {
        DOMNodeList* children = parseFile(path)->getChildNodes();
        if (children->getLength() == 1)
            return createNode(children->item(0));
        Pointer<GroupNode> group(new (std::nothrow) GroupNode);
        if (!group)
            throw new OutOfMemoryException(kSource, 0);
        for (XMLSize_t i = 0; i < children->getLength(); ++i) {
            DOMNode* child = children->item(i);
            child->normalize();
            group->addChild(createNode(child));
        }
        GroupNode* result = group.detach();
        result->dropReference();
        return result;
    } catch (Exception* e) {
        delete e;
    } catch (...) {
    }
    std::cout << "XmlParser::createAsg(" << path << "): error!" << std::endl;
    return nullptr;
}

NodeInterface* XmlParser::createAsgFromMemory(const char* text)
{
    if (!text || !m_parser)
        return nullptr;
    try {
        if (tooManyNames(reinterpret_cast<const unsigned char*>(text), std::strlen(text)))
            tooManyNamesError();
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), std::strlen(text), "foobar", false);
        m_parser->resetDocumentPool();
        m_parser->parse(source);
        DOMDocument* document = parsedDocument();
        DOMNodeList* children = document->getChildNodes();
        if (children->getLength() == 0)
            return nullptr;
        return createNode(children->item(0));
    } catch (Exception* e) {
        delete e;
    } catch (...) {
    }
    return nullptr;
}

void XmlParser::parse(const char* path, RegistryKey* key)
{
    if (!path || !key)
        return;
    try {
        DOMNodeList* children = parseFile(path)->getChildNodes();
        for (XMLSize_t i = 0; i < children->getLength(); ++i) {
            DOMNode* child = children->item(i);
            child->normalize();
            auto* top = new (std::nothrow) RegistryKey(toText(child->getNodeName()), std::string());
            if (!top)
                throw new OutOfMemoryException(kSource, 87);
            key->addChild(top);
            fillKey(child, top, 0);
        }
        return;
    } catch (Exception* e) {
        delete e;
    } catch (...) {
    }
    std::cout << "XmlParser::parse(" << path << "): error!" << std::endl;
}

void XmlParser::fillKey(DOMNode* node, RegistryKey* key) { fillKey(node, key, 0); }

void XmlParser::fillKey(DOMNode* node, RegistryKey* key, int depth)
{
    if (!node || !key)
        return;
    if (depth > kMaximumDepth)
        tooDeep();
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        child->normalize();
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        auto* sub = new (std::nothrow) RegistryKey(toText(child->getNodeName()), std::string());
        if (!sub)
            throw new OutOfMemoryException(kSource, 115);
        key->addChild(sub);
        if (DOMNamedNodeMap* attributes = child->getAttributes()) {
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
                DOMNode* a = attributes->item(i);
                auto* value = new (std::nothrow) RegistryKey(toText(a->getNodeName()), toText(a->getTextContent()));
                if (!value)
                    throw new OutOfMemoryException(kSource, 115);
                sub->addChild(value);
            }
        }
        fillKey(child, sub, depth + 1);
    }
}

} // namespace dadozur
