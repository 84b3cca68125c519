#pragma once

// The files a fuzzer kept in a folder under tests/data/, in name order, for
// the unit tests that replay them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace corpus {

inline std::vector<std::filesystem::path> Files(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / folder;
  if (std::filesystem::is_directory(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace corpus
