#pragma once

#include "DataStructures/String.h"

#include <cstdint>

// Path helpers shared by the file stream and the file managers. Paths use
// '/' between folder levels; '\' is accepted as well.
namespace dadozur {

class Url;

// Creates the folder and every missing folder above it; failures are not reported.
void makeDirectories(const char* path);
void makeDirectories(const String& path);
bool pathExists(const char* path);
bool pathExists(const String& path);
bool pathExists(const Url& url);
bool pathIsDirectory(const char* path);
bool pathIsDirectory(const String& path);
// 0 when the path cannot be examined.
int32_t fileSize(const char* path);
int32_t fileSize(const String& path);

} // namespace dadozur
