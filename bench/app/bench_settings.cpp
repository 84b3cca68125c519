// Settings reads happen on every drawing of markers and options; writes on
// every options change. These measure a read of a parsed file (a stat and a
// lookup), the cached marker colour, and one write with its atomic rename.
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "platform/profile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Folder {
  Folder() {
    char tmpl[] = "/tmp/tirk-bench-settings-XXXXXX";
    root = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    std::filesystem::create_directories(root + "/Tirk3d");
    std::ofstream out(root + "/Tirk3d/Tirk3d.ini");
    out << "[Einstellungen]\n";
    for (int i = 0; i < 200; ++i) out << "Key" << i << "=" << i << "\n";
    out << "[Tirk3d]\nMouseWheel=1\n";
    InitSettingsFiles();
  }
  ~Folder() { std::filesystem::remove_all(root); }
  std::string root;
};

Folder& TheFolder() {
  static Folder f;
  return f;
}

void BM_ReadIntOfParsedFile(benchmark::State& state) {
  TheFolder();
  for (auto _ : state) benchmark::DoNotOptimize(IniReadEinstellungenInt("Key150", 0));
}
BENCHMARK(BM_ReadIntOfParsedFile);

void BM_ReadCachedMarkerColour(benchmark::State& state) {
  TheFolder();
  for (auto _ : state) benchmark::DoNotOptimize(IniReadMarkierFarbe());
}
BENCHMARK(BM_ReadCachedMarkerColour);

void BM_WriteKey(benchmark::State& state) {
  TheFolder();
  int v = 0;
  for (auto _ : state) IniWriteEinstellungenInt("Key100", ++v);
}
BENCHMARK(BM_WriteKey);

}  // namespace
