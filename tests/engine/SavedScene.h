#pragma once

// The scene-file text the engine's savers write, for tests.

#include "File/File.h"
#include "File/FileManager.h"
#include "Xml/Storable.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vexatest {

// The file at path written by what.save(context), the context on that file
// with the payloads' file manager when one is given, and its text read back.
template <class Saved>
std::string savedSceneText(Saved& what, const std::string& path, dadozur::FileManager* files = nullptr)
{
    {
        dadozur::File file(path.c_str(), 2);
        dadozur::SaveContext context;
        context.file = &file;
        context.fileManager = files;
        what.save(context);
        file.close();
    }
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vexatest
