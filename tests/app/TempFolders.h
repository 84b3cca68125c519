#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh folder tree for one test: a home with its settings folder, a program
// data folder and a start folder, wired through the environment the program
// reads. Everything is removed afterwards.
class TempFolders {
 public:
  TempFolders() {
    char tmpl[] = "/tmp/tirk-settings-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    std::filesystem::create_directories(root_ + "/program");
    std::filesystem::create_directories(root_ + "/start");
    oldCwd_ = std::filesystem::current_path();
    Save("XDG_CONFIG_HOME", oldConfig_);
    Save("TIRK_DATA_DIR", oldData_);
    Save("TMPDIR", oldTmp_);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    ::setenv("TIRK_DATA_DIR", Program().c_str(), 1);
    std::filesystem::create_directories(root_ + "/tmp");
    ::setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    std::filesystem::current_path(Start());
  }
  ~TempFolders() {
    std::filesystem::current_path(oldCwd_);
    Restore("XDG_CONFIG_HOME", oldConfig_);
    Restore("TIRK_DATA_DIR", oldData_);
    Restore("TMPDIR", oldTmp_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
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
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  struct Env {
    bool set = false;
    std::string value;
  };
  static void Save(const char* name, Env& e) {
    const char* v = std::getenv(name);
    e.set = v != nullptr;
    if (v) e.value = v;
  }
  static void Restore(const char* name, const Env& e) {
    if (e.set)
      ::setenv(name, e.value.c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::string root_;
  std::filesystem::path oldCwd_;
  Env oldConfig_, oldData_, oldTmp_;
};
