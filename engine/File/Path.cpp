#include "File/Path.h"

#include "DataStructures/Url.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace dadozur {

namespace {

// Separators unified, a trailing separator dropped (but the root kept).
String normalised(const char* path)
{
    String p(path);
    p.replace('\\', '/');
    if (p.length() > 1 && p[static_cast<int32_t>(p.length()) - 1] == '/')
        p = p.substring(0, static_cast<int32_t>(p.length()) - 1);
    return p;
}

bool statPath(const char* path, struct stat& st)
{
    if (!path || !*path)
        return false;
    const String p = normalised(path);
    return ::stat(p.c_str(), &st) == 0;
}

} // namespace

void makeDirectories(const char* path)
{
    if (!path || !*path || pathExists(path))
        return;
    String p(path);
    p.replace('\\', '/');
    if (!p.endsWith("/"))
        p += '/';
    for (int32_t i = 1; i < static_cast<int32_t>(p.length()); ++i) {
        if (p[i] != '/')
            continue;
        const String prefix = p.substring(0, i);
        if (!pathExists(prefix))
            ::mkdir(prefix.c_str(), 0777);
    }
}

void makeDirectories(const String& path) { makeDirectories(path.c_str()); }

bool pathExists(const char* path)
{
    struct stat st;
    return statPath(path, st);
}

bool pathExists(const String& path) { return pathExists(path.c_str()); }
bool pathExists(const Url& url) { return pathExists(url.getDirectory() + url.getFileName()); }

bool pathIsDirectory(const char* path)
{
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool pathIsDirectory(const String& path) { return pathIsDirectory(path.c_str()); }

int32_t fileSize(const char* path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return 0;
    // Sizes beyond the 32-bit range are reported as the largest 32-bit size.
    return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

int32_t fileSize(const String& path) { return fileSize(path.c_str()); }

} // namespace dadozur
