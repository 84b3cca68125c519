#pragma once

// Walks a folder tree depth first and stands, after each step, on one file
// whose name matches a pattern ("*": all). A folder's names come in ascending
// order compared without regard to case; sub-folders are entered where their
// name comes, so their files appear at that point. Folders whose names begin
// with '.' are not entered.

#include "DataStructures/String.h"

#include <memory>

namespace dadozur {

class DirectoryWalker {
public:
    DirectoryWalker(const char* pattern, const char* folder);
    ~DirectoryWalker();
    DirectoryWalker(const DirectoryWalker&) = delete;
    DirectoryWalker& operator=(const DirectoryWalker&) = delete;

    // Steps to the next entry; returns whether the walker stands on one.
    bool next();
    bool isValid() const { return m_valid; }
    // The current entry's name, empty when not valid.
    String getName() const;
    // The current entry's folder (ending in '/') while valid, else the start folder.
    String getDirectory() const;
    bool isDirectory() const;

private:
    struct State;
    bool advance();

    String m_pattern;
    String m_startFolder;
    std::unique_ptr<State> m_state;
    bool m_valid = false;
};

} // namespace dadozur
