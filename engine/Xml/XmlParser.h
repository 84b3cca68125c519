#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <memory>

// Binds the engine to the Xerces-C DOM parser: documents from a file or from
// memory become the engine's own XmlNode tree (or registry keys); the DOM
// never leaves this binding.
XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
class XercesDOMParser;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

namespace dadozur {

class NodeInterface;
class RegistryKey;
class XmlNode;

class XmlParser {
public:
    XmlParser();
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // An XmlNode, a GroupNode (several top-level nodes) or null on any
    // failure. The root comes with count 0: the caller takes a reference.
    NodeInterface* createAsg(const char* path);
    // The tree of the document's first child, or null.
    NodeInterface* createAsgFromMemory(const char* text);
    // One element and its subtree; null for a node that is not an element.
    XmlNode* createNode(XERCES_CPP_NAMESPACE::DOMNode* node);

    // Registry filling: the file's content as keys below key.
    void parse(const char* path, RegistryKey* key);
    void fillKey(XERCES_CPP_NAMESPACE::DOMNode* node, RegistryKey* key);

private:
    XERCES_CPP_NAMESPACE::DOMDocument* parsedDocument();
    // Parses the file in place of the previous document.
    XERCES_CPP_NAMESPACE::DOMDocument* parseFile(const char* path);
    XmlNode* createNode(XERCES_CPP_NAMESPACE::DOMNode* node, int depth);
    void fillKey(XERCES_CPP_NAMESPACE::DOMNode* node, RegistryKey* key, int depth);

    bool m_initialised = false;
    XERCES_CPP_NAMESPACE::XercesDOMParser* m_parser = nullptr;
    std::unique_ptr<XERCES_CPP_NAMESPACE::SecurityManager> m_security;
};

} // namespace dadozur
