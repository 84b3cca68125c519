#pragma once

// How the persistence code names and opens the files of a saved scene: the
// scene text, one payload file per cluster, texture images. While saving and
// loading they lie in one folder; the folder is packed into one resource file.

#include "DataStructures/DynamicArray.h"
#include "DataStructures/String.h"
#include "DataStructures/Url.h"
#include "File/ResourceFile.h"

namespace dadozur {

class File;

class FileManager {
public:
    // A new File (not yet open) that the caller opens, closes and deletes.
    virtual File* openFile(const Url& url) = 0;
    virtual File* openFile(const char* name) = 0;

protected:
    ~FileManager() = default;
};

// Serves one folder. Names come from scene files, so a name that would leave
// the folder (an absolute path, a drive, a ".." step) raises FileException.
class FileSystemFileManager : public FileManager {
public:
    // The folder (and every missing folder above it) is created.
    explicit FileSystemFileManager(const char* folder);
    explicit FileSystemFileManager(const String& folder);
    FileSystemFileManager(const FileSystemFileManager&) = delete;
    FileSystemFileManager& operator=(const FileSystemFileManager&) = delete;
    // Its owners delete it directly, and classes below it may override its virtuals.
    virtual ~FileSystemFileManager() = default;

    void setFolder(const char* folder);
    // The folder with '/' separators, ending in '/' (empty only when made from an empty text).
    const String& getFolder() const { return m_folder; }

    File* openFile(const Url& url) override;
    File* openFile(const char* name) override;
    virtual File* openFile(const String& name);
    virtual String getPath(const Url& url) const;
    virtual String getPath(const String& name) const;
    virtual String getPath(const char* name) const;

private:
    String m_folder;
};

// A manager over a resource file; the engine does not use it and it opens nothing.
class ResourceFileFileManager {
public:
    explicit ResourceFileFileManager(const String& path);
    virtual ~ResourceFileFileManager();
    ResourceFileFileManager(const ResourceFileFileManager&) = delete;
    ResourceFileFileManager& operator=(const ResourceFileFileManager&) = delete;

    virtual File* openFile(const Url& url);
    virtual File* openFile(const char* name);
    virtual File* openFile(const String& name);

    const DynamicArray<ResourceEntry>& getEntries() const { return m_entries; }

private:
    String m_path;
    ResourceFile* m_file;
    DynamicArray<ResourceEntry> m_entries;
};

// Whether a relative name stays inside its folder: not empty, not absolute,
// no drive, no "." or ".." step ('\' counts as a separator).
bool isNameInsideFolder(const char* name);

} // namespace dadozur
