// Writes the location file of the sun dialog from its readable source:
//   tirk_make_location_file SOURCE OUTPUT_FILE
// The source's form is described at its head (resources/locations); the
// file's layout is in LocationFileLayout.h.
#include "platform/codepage.h"
#include "resources/SourceText.h"
#include "resources/ortgen/LocationFileLayout.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using locationfile::Place;
using locationfile::State;

std::string Quoted(std::istringstream& in) {
  std::string word;
  in >> std::ws;
  if (in.peek() != '"') throw std::runtime_error("a quoted name is missing");
  in.get();
  std::getline(in, word, '"');
  return word;
}

// A name in the file's bytes.
std::string OemName(const std::string& utf8) {
  const std::string bytes =
      tirk::platform::Utf16ToBytes(FromUtf8(utf8), tirk::platform::kOemCodePage);
  if (bytes.size() >= locationfile::kNameBytes) throw std::runtime_error("longer than 80 characters: " + utf8);
  return bytes;
}

std::vector<State> ReadSource(std::istream& in) {
  std::vector<State> states;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      std::istringstream words(line);
      std::string keyword;
      if (!(words >> keyword) || keyword[0] == '#') continue;
      if (keyword == "state") {
        states.push_back({OemName(Quoted(words)), {}});
      } else if (keyword == "place") {
        if (states.empty()) throw std::runtime_error("a place before any state");
        Place p;
        p.name = OemName(Quoted(words));
        if (!(words >> p.longitude >> p.latitude >> p.zone)) throw std::runtime_error("a place lacks its values");
        states.back().places.push_back(p);
      } else {
        throw std::runtime_error("unknown keyword " + keyword);
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (states.empty()) throw std::runtime_error("no state");
  return states;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tirk_make_location_file SOURCE OUTPUT_FILE\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::string bytes = locationfile::Encode(ReadSource(in));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
