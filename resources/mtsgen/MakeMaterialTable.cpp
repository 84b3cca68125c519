// Writes the material table file the program ships from its readable source:
//   tirk_make_material_table SOURCE OUTPUT_FILE
// The source's form is described at its head (resources/materials).
#include "resources/mtsgen/MaterialTableSource.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tirk_make_material_table SOURCE OUTPUT_FILE\n";
    return 2;
  }
  std::ifstream source(argv[1], std::ios::binary);
  if (!source) {
    std::cerr << "tirk_make_material_table: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  std::string bytes, error;
  if (!tirk::mtsgen::MaterialTableFromSource(text, bytes, error)) {
    std::cerr << "tirk_make_material_table: " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << "tirk_make_material_table: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
