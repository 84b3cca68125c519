#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tirk::platform {

// Makes a new empty file with a unique name in the folder and returns its
// full path: the folder, '/', the first three characters of the prefix, a
// hexadecimal number of up to four digits and ".TMP". The number starts from
// the clock and counts up until the name is free; the file is created
// exclusively, so two processes never get the same name. No value when the
// folder cannot be written or every number is taken.
std::optional<std::string> CreateUniqueTempFile(const std::string& folder, std::string_view prefix);

}  // namespace tirk::platform
