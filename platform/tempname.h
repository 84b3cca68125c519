#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tirk::platform {

// A new file of a unique name and its descriptor, open to read and write.
// The descriptor is the file: whoever writes the file writes through it (or
// a stream made from it), and the name serves only what needs a name
// (removing the file, renaming it in place, handing it to another program).
struct UniqueTempFile {
  std::string path;
  int fd = -1;
};

// Makes a new empty file with a unique name in the folder: the folder, '/',
// the first three characters of the prefix, a hexadecimal number of up to
// four digits and ".TMP". The number starts from the clock and counts up
// until the name is free; the file is created exclusively and never through
// a link, so two processes never get the same name. The file is the owner's
// alone (0600). No value when the folder cannot be written or every number
// is taken (errno tells why).
std::optional<UniqueTempFile> OpenUniqueTempFile(const std::string& folder, std::string_view prefix);

// A standard I/O stream on the made file's descriptor, which it owns from
// here on. Without a stream (a bad mode) the descriptor is closed.
std::FILE* TempFileStream(const UniqueTempFile& made, const char* mode);

// As OpenUniqueTempFile, for a caller that needs only the name (a program
// or library that opens the file itself): the file is made and closed.
std::optional<std::string> CreateUniqueTempFile(const std::string& folder, std::string_view prefix);

// For tests: called with each new file's name right after it is made.
using UniqueTempFileHook = std::function<void(const std::string& path)>;
void SetUniqueTempFileHook(UniqueTempFileHook hook);

}  // namespace tirk::platform
