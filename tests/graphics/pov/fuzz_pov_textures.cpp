// libFuzzer entry: arbitrary bytes as the user's POV-Ray texture files of a
// picture folder, read as the scene writer reads them: the picture's own
// ".ini" file (its pictures converted, its declarations and texture body
// copied), the folder's "PovTex.ini" (a texture text, the panorama include
// named for a background picture) and that panorama include, copied into
// the scene. The input is two 32-bit lengths, the ".ini" file and
// "PovTex.ini" of those lengths, then the include. What it finds is kept
// in tests/data/graphics/fuzz_pov_textures/.
#include "app/PathTable.h"
#include "graphics/pov/VisitorPov.h"
#include "params/film/FilmBackground.h"
#include "platform/profile.h"
#include "tests/graphics/AmipFile.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kExportSlot = 13;
constexpr int kBackgroundSlot = 47;

void Put(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder =
      FuzzFolder("tirk-povtex-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr);
  static const bool prepared = [] {
    std::filesystem::create_directories(folder / "_tmpdib");
    // A picture of 2 x 2 pixels, which the ".ini" file's entries may name.
    WriteAmip(folder / "Eiche.MAP", 2, 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255});
    SetPfad(kExportSlot, folder.string());
    SetPfad(kBackgroundSlot, folder.string());
    return true;
  }();
  (void)prepared;
  auto length = [&](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | (at + i < size ? data[at + i] : 0);
    return static_cast<std::size_t>(v);
  };
  std::size_t at = std::min<std::size_t>(8, size);
  const std::size_t own = std::min(length(0), size - at);
  Put(folder / "Eiche.ini", data + at, own);
  at += own;
  const std::size_t povTex = std::min(length(4), size - at);
  Put(folder / "PovTex.ini", data + at, povTex);
  at += povTex;
  Put(folder / "berge.inc", data + at, size - at);
  tirk::platform::ProfileDropCache();

  VisitorPov writer;
  writer.file = std::fopen("/dev/null", "w");
  if (!writer.file) std::abort();
  PovTextureKeys.clear();
  PovNoShadowTextures.clear();
  writer.WriteUserTexture("Tex1", (folder / "Eiche.MAP").string());
  // Without a body of its own the picture's texture comes from "PovTex.ini".
  std::filesystem::remove(folder / "Eiche.ini");
  writer.WriteUserTexture("Tex2", (folder / "Eiche.MAP").string());
  FilmBackground panorama;
  panorama.kind = FilmBackground::kPanorama;
  panorama.panoramaFile = "berge.jpg";
  writer.WriteBackground(panorama);
  std::fclose(writer.file);
  writer.file = nullptr;
  return 0;
}
