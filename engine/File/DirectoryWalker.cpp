#include "File/DirectoryWalker.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace dadozur {

namespace {

struct Entry {
    std::string name;
    bool directory;
};

// Ascending without regard to case (as the platform's directory search
// delivered them); names equal but for case keep a fixed order.
bool comesBefore(const Entry& a, const Entry& b)
{
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a.name[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b.name[i]));
        if (ca != cb)
            return ca < cb;
    }
    if (a.name.size() != b.name.size())
        return a.name.size() < b.name.size();
    return a.name < b.name;
}

std::vector<Entry> listFolder(const std::string& folder, const char* pattern)
{
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        if (::fnmatch(pattern, name.c_str(), 0) != 0)
            continue;
        struct stat st;
        // A link to a folder is not entered: the walk stays inside its tree.
        const bool directory = ::lstat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({name, directory});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), comesBefore);
    return entries;
}

} // namespace

struct DirectoryWalker::State {
    struct Level {
        std::string folder; // ending in '/'
        std::vector<Entry> entries;
        size_t next = 0; // index of the entry after the current one
    };
    std::vector<Level> levels;
};

DirectoryWalker::DirectoryWalker(const char* pattern, const char* folder)
    : m_pattern(pattern ? pattern : "*"), m_startFolder(folder ? folder : ""), m_state(std::make_unique<State>())
{
    m_startFolder.replace('\\', '/');
    if (!m_startFolder.endsWith("/"))
        m_startFolder += '/';
    m_state->levels.push_back({m_startFolder.toStdString(), listFolder(m_startFolder.toStdString(), m_pattern.c_str()), 0});
    advance();
}

DirectoryWalker::~DirectoryWalker() = default;

bool DirectoryWalker::advance()
{
    auto& levels = m_state->levels;
    while (!levels.empty()) {
        State::Level& level = levels.back();
        if (level.next >= level.entries.size()) {
            // This folder is done: back to the one above (the start folder stays).
            if (levels.size() == 1)
                break;
            levels.pop_back();
            continue;
        }
        const Entry& entry = level.entries[level.next++];
        if (!entry.directory) {
            m_valid = true;
            return true;
        }
        if (entry.name[0] == '.')
            continue;
        const std::string folder = level.folder + entry.name + "/";
        levels.push_back({folder, listFolder(folder, m_pattern.c_str()), 0});
    }
    m_valid = false;
    return false;
}

bool DirectoryWalker::next()
{
    if (!m_valid)
        return false;
    return advance();
}

String DirectoryWalker::getName() const
{
    if (!m_valid)
        return String();
    const State::Level& level = m_state->levels.back();
    return String(level.entries[level.next - 1].name);
}

String DirectoryWalker::getDirectory() const
{
    if (!m_valid)
        return m_startFolder;
    return String(m_state->levels.back().folder);
}

bool DirectoryWalker::isDirectory() const
{
    if (!m_valid)
        return false;
    const State::Level& level = m_state->levels.back();
    return level.entries[level.next - 1].directory;
}

} // namespace dadozur
