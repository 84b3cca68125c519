#include "File/TempFolder.h"

#include "File/File.h"
#include "File/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace dadozur {

String makeTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    // Name and folder are made in one step, so no other process can take the name in between.
    std::string name = folder + "VEXAXXXXXX";
    if (!::mkdtemp(name.data()))
        return String();
    return String(name);
}

String makeScratchFolder()
{
    const String folder = makeTempFolder();
    if (folder.length() != 0)
        return folder;
    std::string fresh = "_tmpXXXXXX";
    if (!::mkdtemp(fresh.data()))
        return String();
    return String(fresh);
}

namespace {

// One folder of the walk: its names, the next one to handle, and the folder's
// identity, so that the way back up through ".." can be checked.
struct Level {
    std::vector<std::string> names;
    size_t next = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

bool listFolder(int folderFd, Level& level)
{
    struct stat st;
    if (::fstat(folderFd, &st) != 0)
        return false;
    level.device = st.st_dev;
    level.inode = st.st_ino;
    const int listFd = ::dup(folderFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return false;
    }
    while (const dirent* d = ::readdir(dir))
        level.names.emplace_back(d->d_name);
    ::closedir(dir);
    return true;
}

// Deletes everything in the open folder but the entries whose names begin
// with '.'. The names are taken as the folder lists them and are opened
// relative to it, so the walk never leaves the tree, never comes back to a
// folder and never follows a link. It keeps one folder open at a time and
// climbs back through "..", checked against the folder it came from, so no
// depth of folders exhausts the stack or the open files.
bool deleteFolderContents(int startFd)
{
    int fd = ::dup(startFd);
    if (fd < 0)
        return false;
    std::vector<Level> levels(1);
    bool ok = listFolder(fd, levels.back());
    while (ok) {
        Level& level = levels.back();
        if (level.next == level.names.size()) {
            levels.pop_back();
            if (levels.empty())
                break;
            // Back up to the parent, which must be the folder the walk came from.
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(fd);
            fd = parent;
            struct stat st;
            const Level& up = levels.back();
            ok = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == up.device && st.st_ino == up.inode
                && ::unlinkat(fd, up.names[up.next - 1].c_str(), AT_REMOVEDIR) == 0;
            continue;
        }
        const std::string& name = level.names[level.next++];
        // Covers "." and ".." as well.
        if (name[0] == '.')
            continue;
        struct stat st;
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
        } else if (!S_ISDIR(st.st_mode)) {
            ok = ::unlinkat(fd, name.c_str(), 0) == 0;
        } else {
            const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                ok = false;
            } else {
                ::close(fd);
                fd = child;
                levels.emplace_back();
                ok = listFolder(fd, levels.back());
            }
        }
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

bool deletePath(const char* path)
{
    if (!path || !*path)
        return false;
    String p(path);
    p.replace('\\', '/');
    // A trailing separator names the folder itself.
    String bare = p;
    while (bare.length() > 1 && bare.endsWith("/"))
        bare = bare.substring(0, static_cast<int32_t>(bare.length()) - 1);
    struct stat st;
    if (::lstat(bare.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(bare.c_str()) == 0;

    const int fd = ::open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool emptied = deleteFolderContents(fd);
    ::close(fd);
    return emptied && ::rmdir(bare.c_str()) == 0;
}

bool deletePath(const String& path)
{
    return deletePath(path.c_str());
}

void copyFile(File& source, File& target)
{
    constexpr int block = 1048576;
    const int32_t size = source.size();
    const bool sourceWasOpen = source.isOpen();
    const bool targetWasOpen = target.isOpen();
    if (!sourceWasOpen)
        source.open(File::kRead);
    if (!targetWasOpen)
        target.open(File::kWrite);
    std::vector<char> buffer(block);
    source.seekFromBegin(0);
    int32_t left = size;
    while (left > block) {
        source.read(block, buffer.data());
        target.write(block, buffer.data());
        left -= block;
    }
    if (left > 0) {
        source.read(left, buffer.data());
        target.write(left, buffer.data());
    }
    if (!sourceWasOpen)
        source.close();
    if (!targetWasOpen)
        target.close();
}

void touchFile(const char* path)
{
    if (!path || pathExists(path))
        return;
    if (FILE* fp = std::fopen(path, "ab"))
        std::fclose(fp);
}

void touchFile(const String& path)
{
    touchFile(path.c_str());
}

} // namespace dadozur
