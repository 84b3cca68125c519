// libFuzzer entry: arbitrary bytes as the user's list of folders
// ("user-dirs.dirs" of the configuration folder) from which the documents
// folder is taken: the answer is the home folder or a folder that is there,
// never a relative name. What it finds is kept in
// tests/data/platform/fuzz_user_dirs/.
#include "platform/folders.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string home = [] {
    const std::string folder = FuzzFolder("tirk-user-dirs");
    std::filesystem::create_directories(folder + "/.config");
    std::filesystem::create_directories(folder + "/Dokumente");
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    return folder;
  }();
  std::FILE* f = std::fopen((home + "/.config/user-dirs.dirs").c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  const std::string documents = tirk::platform::DocumentsFolder();
  std::error_code ec;
  if (documents != home && (documents.empty() || documents[0] != '/' || !std::filesystem::is_directory(documents, ec)))
    std::abort();
  return 0;
}
