#include "File/ResourceFile.h"

#include "File/DirectoryWalker.h"
#include "File/FileManager.h"
#include "File/Path.h"
#include "Status/Exception.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace dadozur {

namespace {

const char* const source = "File/ResourceFile";

[[noreturn]] void raiseDamaged(const String& path, int32_t line, const char* what)
{
    throw new FileException(source, line, path + ": damaged resource file: " + what, nullptr);
}

#define damaged(path, what) raiseDamaged(path, __LINE__, what)

bool readWord(FILE* fp, uint32_t& value)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, fp) != 4)
        return false;
    value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool writeWord(FILE* fp, uint32_t value)
{
    const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return std::fwrite(b, 1, 4, fp) == 4;
}

// Empty members have no buffer (an empty vector's data() may be null, which
// fwrite and fread must not be given even for a length of zero).
bool writeAll(FILE* fp, const void* bytes, size_t length)
{
    return length == 0 || std::fwrite(bytes, 1, length, fp) == length;
}

bool readAll(FILE* fp, void* bytes, size_t length)
{
    return length == 0 || std::fread(bytes, 1, length, fp) == length;
}

struct Table {
    std::vector<ResourceEntry> entries;
    long lastSizeField = -1; // file position of the last entry's size
};

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A member is a file: its name has no empty step and does not end in a
// separator ('\' counts as one, as in resource files written elsewhere).
bool namesAFile(const std::string& name)
{
    for (size_t i = 0; i < name.size(); ++i)
        if (isSeparator(name[i]) && (i + 1 == name.size() || isSeparator(name[i + 1])))
            return false;
    return true;
}

// Reads and checks the table from the start of the file: every count, name,
// size and offset must fit the file, and every name must stay inside the
// folder it is unpacked into.
Table readTableOf(FILE* fp, const String& path)
{
    Table table;
    struct stat st;
    if (::fstat(fileno(fp), &st) != 0)
        damaged(path, "no size");
    const uint64_t fileLength = static_cast<uint64_t>(st.st_size);
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        damaged(path, "cannot seek");
    uint32_t count = 0;
    if (!readWord(fp, count))
        damaged(path, "no entry count");
    // Each entry takes at least 12 bytes of table.
    if (4 + uint64_t{count} * 12 > fileLength)
        damaged(path, "entry count beyond the file");
    uint64_t position = 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0;
        if (!readWord(fp, nameLength) || position + 12 + uint64_t{nameLength} > fileLength)
            damaged(path, "entry name beyond the file");
        std::string name(nameLength, '\0');
        if (nameLength > 0 && std::fread(name.data(), 1, nameLength, fp) != nameLength)
            damaged(path, "entry name beyond the file");
        if (name.find('\0') != std::string::npos || !isNameInsideFolder(name.c_str()))
            damaged(path, ("entry name leaves its folder: " + name).c_str());
        if (!namesAFile(name))
            damaged(path, ("entry name names no file: " + name).c_str());
        const long sizeField = std::ftell(fp);
        uint32_t size = 0, offset = 0;
        if (!readWord(fp, size) || !readWord(fp, offset))
            damaged(path, "entry beyond the file");
        position += 12 + uint64_t{nameLength};
        if (uint64_t{offset} + size > fileLength || size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
            || offset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            damaged(path, ("entry data beyond the file: " + name).c_str());
        ResourceEntry entry;
        entry.name = String(name);
        entry.size = static_cast<int32_t>(size);
        entry.offset = static_cast<int32_t>(offset);
        table.entries.push_back(entry);
        table.lastSizeField = sizeField;
    }
    // Data never overlaps the table.
    for (const ResourceEntry& e : table.entries)
        if (e.size > 0 && static_cast<uint64_t>(e.offset) < position)
            damaged(path, ("entry data inside the table: " + e.name.toStdString()).c_str());
    return table;
}

String asFolder(const String& folder)
{
    String f = folder;
    f.replace('\\', '/');
    if (!f.endsWith("/"))
        f += '/';
    return f;
}

} // namespace

// ---------------------------------------------------------------- ResourceFile

ResourceFile::ResourceFile(const char* path) : m_path(path), m_stream(nullptr)
{
    reopen();
}

ResourceFile::ResourceFile(const String& path) : ResourceFile(path.c_str()) {}

ResourceFile::~ResourceFile()
{
    if (m_stream)
        std::fclose(m_stream);
}

void ResourceFile::reopen()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = std::fopen(m_path.c_str(), "rb");
    try {
        readTable();
    } catch (...) {
        // A damaged table leaves the file closed (the constructor's caller
        // never gets an object to destroy).
        std::fclose(m_stream);
        m_stream = nullptr;
        throw;
    }
}

void ResourceFile::readTable()
{
    m_entries.clear();
    m_index.clear();
    // A file that could not be opened has an empty table.
    if (!m_stream)
        return;
    const Table table = readTableOf(m_stream, m_path);
    for (const ResourceEntry& entry : table.entries) {
        m_entries.push(entry);
        m_index.insert(internName(entry.name.c_str()), entry);
    }
}

ResourceEntry& ResourceFile::find(const char* name)
{
    return m_index[internName(name)];
}

void ResourceFile::extractTo(const String& target)
{
    const String folder = asFolder(target);
    if (!pathExists(folder))
        ::mkdir(folder.c_str(), 0777);
    if (!m_stream)
        return;
    for (const ResourceEntry& entry : m_entries) {
        std::fseek(m_stream, entry.offset, SEEK_SET);
        std::cout << std::left << std::setw(12) << entry.size << std::right << "\t" << entry.name << std::endl;
        std::vector<char> bytes(static_cast<size_t>(entry.size));
        if (!readAll(m_stream, bytes.data(), bytes.size())) {
            std::cerr << "error reading file " << entry.name << std::endl;
            continue;
        }
        // The names were checked when the table was read: they stay below the
        // folder and name files. A '\' separates folders as '/' does.
        std::string path = (folder + entry.name).toStdString();
        std::replace(path.begin() + static_cast<std::ptrdiff_t>(folder.length()), path.end(), '\\', '/');
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            // No folder longer than a path may be is ever made.
            for (size_t p = folder.length() + 1; p < path.size() && p < PATH_MAX; ++p)
                if (path[p] == '/') {
                    path[p] = '\0';
                    ::mkdir(path.c_str(), 0777);
                    path[p] = '/';
                }
            out = std::fopen(path.c_str(), "wb");
        }
        if (!out) {
            std::cerr << "error opening file " << entry.name << std::endl;
            continue;
        }
        const bool written = writeAll(out, bytes.data(), bytes.size());
        if (std::fclose(out) != 0 || !written)
            std::cerr << "error writing file " << entry.name << std::endl;
    }
}

// ---------------------------------------------------------------- packing

bool packFolder(const String& target, const String& sourceFolder)
{
    const String folder = asFolder(sourceFolder);
    const int32_t folderLength = static_cast<int32_t>(folder.length());
    std::vector<ResourceEntry> entries;
    uint64_t tableLength = 4;
    for (DirectoryWalker walker("*", folder.c_str()); walker.isValid(); walker.next()) {
        if (walker.isDirectory())
            continue;
        ResourceEntry entry;
        entry.name = walker.getDirectory() + walker.getName();
        entry.size = fileSize(entry.name);
        tableLength += 12 + (entry.name.length() - folderLength);
        entries.push_back(entry);
    }
    uint64_t offset = tableLength;
    for (ResourceEntry& entry : entries) {
        // Offsets are 32-bit fields of the format.
        if (offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            std::cerr << "packFolder: folder too large for a resource file: " << folder << std::endl;
            return false;
        }
        entry.offset = static_cast<int32_t>(offset);
        offset += static_cast<uint64_t>(entry.size);
        std::cerr << entry.name << " " << entry.size << " " << entry.offset << std::endl;
    }

    // Written beside the target and renamed over it once complete.
    std::string temporary = target.toStdString() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        std::cerr << "packFolder: cannot create " << target << std::endl;
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = writeWord(out, static_cast<uint32_t>(entries.size()));
    for (const ResourceEntry& entry : entries) {
        const String relative = entry.name.substring(folderLength);
        ok = ok && writeWord(out, relative.length())
            && std::fwrite(relative.c_str(), 1, relative.length(), out) == relative.length()
            && writeWord(out, static_cast<uint32_t>(entry.size)) && writeWord(out, static_cast<uint32_t>(entry.offset));
    }
    for (const ResourceEntry& entry : entries) {
        // An unreadable member still fills its entry (with zeros).
        std::vector<char> bytes(static_cast<size_t>(entry.size), 0);
        const String path = folder + entry.name.substring(folderLength);
        if (FILE* in = std::fopen(path.c_str(), "rb")) {
            (void)readAll(in, bytes.data(), bytes.size());
            std::fclose(in);
        } else {
            std::cerr << "error opening file: " << path << std::endl;
        }
        ok = ok && writeAll(out, bytes.data(), bytes.size());
    }
    ok = std::fflush(out) == 0 && ::fsync(fd) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    std::cerr << "packFolder: cannot write " << target << std::endl;
    return false;
}

bool replaceLastResource(const char* path, int32_t length, const void* bytes)
{
    if (!path || length < 0 || (length > 0 && !bytes))
        return false;
    try {
        FILE* in = std::fopen(path, "rb");
        if (!in)
            return false;
        Table table;
        try {
            table = readTableOf(in, String(path));
        } catch (...) {
            std::fclose(in);
            throw;
        }
        std::fclose(in);
        if (table.entries.empty())
            return false;
        const ResourceEntry& last = table.entries.back();
        FILE* io = std::fopen(path, "r+b");
        if (!io)
            return false;
        bool ok = std::fseek(io, table.lastSizeField, SEEK_SET) == 0 && writeWord(io, static_cast<uint32_t>(length))
            && std::fseek(io, last.offset, SEEK_SET) == 0
            && writeAll(io, bytes, static_cast<size_t>(length));
        ok = std::fclose(io) == 0 && ok;
        return ok;
    } catch (Exception* e) {
        delete e;
        return false;
    }
}

bool readLastResource(const char* path, int32_t length, void* buffer)
{
    if (!path || length < 0 || (length > 0 && !buffer))
        return false;
    try {
        ResourceFile file(path);
        if (!file.isOpen())
            return false;
        const ResourceEntry last = file.getEntries().last();
        FILE* in = std::fopen(path, "rb");
        if (!in)
            return false;
        const size_t n = static_cast<size_t>(last.size < length ? last.size : length);
        const bool ok = std::fseek(in, last.offset, SEEK_SET) == 0 && readAll(in, buffer, n);
        std::fclose(in);
        return ok;
    } catch (Exception* e) {
        delete e;
        return false;
    }
}

} // namespace dadozur
