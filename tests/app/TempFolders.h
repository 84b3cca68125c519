#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/ScopedEnv.h"
#include "support/TempFile.h"
#include "support/FileBytes.h"

// A fresh folder tree for one test: a home with its settings folder, a program
// data folder and a start folder, wired through the environment the program
// reads. Everything is removed afterwards, and the environment and the
// working folder are as they were.
class TempFolders {
 public:
  TempFolders()
      : root_(dir_.Path().string()),
        config_("XDG_CONFIG_HOME", root_ + "/config"),
        data_("TIRK_DATA_DIR", Program()),
        tmp_("TMPDIR", Temp()) {
    std::filesystem::create_directories(Program());
    std::filesystem::create_directories(Start());
    std::filesystem::create_directories(Temp());
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(Start());
  }
  ~TempFolders() { std::filesystem::current_path(oldCwd_); }
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  std::string Root() const { return root_; }
  std::string Settings() const { return root_ + "/config/Tirk3d"; }
  std::string Program() const { return root_ + "/program"; }
  std::string Start() const { return root_ + "/start"; }
  std::string Temp() const { return root_ + "/tmp"; }
  // The program's private folder inside Temp().
  std::string PrivateTemp() const { return Temp() + "/Tirk3d-" + std::to_string(::geteuid()); }

  static void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    return FileBytes(path);
  }

 private:
  // Made in the temporary folder of the test's process, before TMPDIR
  // points into it.
  TempDir dir_{"tirk-settings"};
  std::string root_;
  ScopedEnv config_, data_, tmp_;
  std::filesystem::path oldCwd_;
};
