#pragma once

// Lookup by a path of child names ("a/b/c"), shared by the XML nodes and the
// registry keys.

#include <cstring>
#include <string>

namespace dadozur {

// The node at path below node, or null where a step is missing. Node has
// getChild(const char*) const giving Node* (or null).
template <typename Node>
Node* findByPath(const Node& node, const char* path)
{
    if (!path)
        return nullptr;
    const Node* at = &node;
    for (const char* slash = std::strchr(path, '/'); slash; slash = std::strchr(path, '/')) {
        const std::string head(path, static_cast<size_t>(slash - path));
        at = at->getChild(head.c_str());
        if (!at)
            return nullptr;
        path = slash + 1;
    }
    return at->getChild(path);
}

} // namespace dadozur
