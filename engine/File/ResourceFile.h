#pragma once

// The resource file that holds a saved scene: a count, a table of (name,
// size, offset) entries and the members' bytes back to back, all integers
// unsigned 32-bit little-endian. The last entry is also the last block of
// data, so it can be replaced by a block of any length in place.

#include "DataStructures/DynamicArray.h"
#include "DataStructures/HashTable.h"
#include "DataStructures/String.h"

#include <cstdint>
#include <cstdio>

namespace dadozur {

struct ResourceEntry {
    String name; // relative to the packed folder, '/' between levels
    int32_t size = 0;
    int32_t offset = 0;

    bool operator==(const ResourceEntry& other) const
    {
        return name == other.name && size == other.size && offset == other.offset;
    }
};

// Reads a resource file. A table whose counts, names, sizes or offsets do not
// fit the file, or whose names would leave the folder they unpack into,
// raises FileException; a file that cannot be opened has an empty table.
class ResourceFile {
public:
    explicit ResourceFile(const char* path);
    explicit ResourceFile(const String& path);
    ~ResourceFile();
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    void readTable();
    void reopen();
    // The entry of that name; a name not in the table gets an empty entry.
    ResourceEntry& find(const char* name);
    // Writes every entry as a file below the folder.
    void extractTo(const String& folder);

    bool isOpen() const { return m_stream != nullptr; }
    const DynamicArray<ResourceEntry>& getEntries() const { return m_entries; }

private:
    String m_path;
    FILE* m_stream;
    DynamicArray<ResourceEntry> m_entries;
    HashTable<const char*, ResourceEntry> m_index;
};

// Writes every file below the folder into one resource file at the target;
// the target is replaced only once the new file is complete. False when it
// could not be written.
bool packFolder(const String& target, const String& folder);
// Replaces the data of the last entry in place; false on any failure.
bool replaceLastResource(const char* path, int32_t length, const void* bytes);
// Copies at most length bytes of the last entry's data; false on any failure
// (also for an empty table).
bool readLastResource(const char* path, int32_t length, void* buffer);

} // namespace dadozur
