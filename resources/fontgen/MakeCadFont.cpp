// Writes the vector CAD font file from Debian's Hershey stroke fonts:
//   tirk_make_cad_font HERSHEY_FOLDER OUTPUT_FILE
#include "resources/fontgen/HersheyFont.h"
#include "resources/fontgen/VectorFontFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The nine fonts in the order of their font numbers: 2D Standard, 2D Litt,
// 2D Din, 2D Simplex, 2D Complex, 2D Kursiv, 2D SansSerif, 2D Roman, 2D Gothic.
// Each with the lean of its letters.
const struct {
  const char* name;
  double slant;
} kSources[] = {{"futural", 0.0},  {"scripts", 0.25}, {"futural", 0.0}, {"rowmans", 0.0},  {"rowmand", 0.0},
                {"timesi", 0.28},  {"futuram", 0.0},  {"timesr", 0.0},  {"gothiceng", 0.0}};

bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tirk::fontgen;
  if (argc != 3) {
    std::cerr << "usage: tirk_make_cad_font HERSHEY_FOLDER OUTPUT_FILE\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path output = argv[2];
  VectorFontFile file;
  file.codePage = 3;  // ANSI
  for (const auto& [name, slant] : kSources) {
    const std::filesystem::path source = folder / (std::string(name) + ".jhf");
    std::string text, error;
    if (!ReadText(source, text)) {
      std::cerr << source << ": cannot be read\n";
      return 1;
    }
    VectorFont& font = file.fonts.emplace_back();
    if (!BuildHersheyFont(text, slant, font, error)) {
      std::cerr << source << ": " << error << "\n";
      return 1;
    }
  }
  const std::string bytes = EncodeVectorFontFile(file);
  VectorFontFile check;
  std::string error;
  if (!DecodeVectorFontFile(bytes, check, error) || !(check == file)) {
    std::cerr << "the written font file does not read back: " << error << "\n";
    return 1;
  }
  // Written beside the target and renamed, so a failed run leaves the old file.
  const std::filesystem::path temp = output.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << temp << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, output, ec);
  if (ec) {
    std::cerr << output << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
