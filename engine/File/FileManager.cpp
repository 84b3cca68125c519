#include "File/FileManager.h"

#include "File/File.h"
#include "File/Path.h"
#include "Status/Exception.h"

#include <cctype>
#include <cstring>

namespace dadozur {

namespace {

const char* const source = "File/FileManager";

String asFolder(const char* text)
{
    String folder(text ? text : "");
    if (folder.isNotEmpty()) {
        folder.replace('\\', '/');
        if (!folder.endsWith("/"))
            folder += '/';
    }
    return folder;
}

} // namespace

bool isNameInsideFolder(const char* name)
{
    if (!name || !*name)
        return false;
    if (name[0] == '/' || name[0] == '\\')
        return false;
    if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return false;
    // Every step between separators must be a plain name.
    const char* step = name;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            const size_t n = static_cast<size_t>(p - step);
            if ((n == 1 && step[0] == '.') || (n == 2 && step[0] == '.' && step[1] == '.'))
                return false;
            if (*p == '\0')
                return true;
            step = p + 1;
        }
    }
}

// ---------------------------------------------------------------- FileSystemFileManager

FileSystemFileManager::FileSystemFileManager(const char* folder)
{
    setFolder(folder);
}

FileSystemFileManager::FileSystemFileManager(const String& folder) : FileSystemFileManager(folder.c_str()) {}

void FileSystemFileManager::setFolder(const char* folder)
{
    m_folder = asFolder(folder);
    if (m_folder.isNotEmpty())
        makeDirectories(m_folder);
}

File* FileSystemFileManager::openFile(const Url& url)
{
    return openFile((url.getDirectory() + url.getFileName()).c_str());
}

File* FileSystemFileManager::openFile(const char* name)
{
    return new File(Url(getPath(name)), File::kNoOpen);
}

File* FileSystemFileManager::openFile(const String& name)
{
    return openFile(name.c_str());
}

String FileSystemFileManager::getPath(const Url& url) const
{
    return getPath((url.getDirectory() + url.getFileName()).c_str());
}

String FileSystemFileManager::getPath(const String& name) const
{
    return getPath(name.c_str());
}

String FileSystemFileManager::getPath(const char* name) const
{
    // Names come from scene files: none may reach outside the folder.
    if (!isNameInsideFolder(name))
        throw new FileException(source, 70, String("invalid file name: ") + (name ? name : ""), nullptr);
    return m_folder + name;
}

// ---------------------------------------------------------------- ResourceFileFileManager

ResourceFileFileManager::ResourceFileFileManager(const String& path)
    : m_path(path), m_file(new ResourceFile(path)), m_entries(m_file->getEntries())
{
}

ResourceFileFileManager::~ResourceFileFileManager()
{
    delete m_file;
}

File* ResourceFileFileManager::openFile(const Url&)
{
    return nullptr;
}

File* ResourceFileFileManager::openFile(const char*)
{
    return nullptr;
}

File* ResourceFileFileManager::openFile(const String&)
{
    return nullptr;
}

} // namespace dadozur
