// Writes the location file of the sun dialog from its readable source:
//   tirk_make_location_file SOURCE OUTPUT_FILE
// The source's form is described at its head (resources/locations). The
// file: a 51-byte text area ("TIRK Ortsdaten 10 97" and a zero), the format
// number 100, the state count, the 97-byte state records (two spare words,
// the place count and the absolute offset of the state's first place, the
// name in 81 bytes) and, state after state, the 105-byte place records (the
// name in 81 bytes, longitude, latitude and time zone as doubles), all
// little-endian; names in the OEM code page.
#include "platform/codepage.h"
#include "resources/SourceText.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kNameBytes = 81;
constexpr std::size_t kHeaderBytes = 59;
constexpr std::size_t kStateBytes = 97;
constexpr std::size_t kPlaceBytes = 105;

struct Place {
  std::string name;
  double longitude = 0, latitude = 0, zone = 0;
};
struct State {
  std::string name;
  std::vector<Place> places;
};

std::string Quoted(std::istringstream& in) {
  std::string word;
  in >> std::ws;
  if (in.peek() != '"') throw std::runtime_error("a quoted name is missing");
  in.get();
  std::getline(in, word, '"');
  return word;
}

template <class T>
void Put(std::string& out, T value) {
  char b[sizeof(T)];
  std::memcpy(b, &value, sizeof(T));
  out.append(b, sizeof(T));
}

void PutName(std::string& out, const std::string& utf8) {
  const std::string bytes =
      tirk::platform::Utf16ToBytes(FromUtf8(utf8), tirk::platform::kOemCodePage);
  if (bytes.size() >= kNameBytes) throw std::runtime_error("longer than 80 characters: " + utf8);
  std::string field(kNameBytes, '\0');
  field.replace(0, bytes.size(), bytes);
  out += field;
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
        states.push_back({Quoted(words), {}});
      } else if (keyword == "place") {
        if (states.empty()) throw std::runtime_error("a place before any state");
        Place p;
        p.name = Quoted(words);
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

std::string Encode(const std::vector<State>& states) {
  std::string out;
  std::string text(51, '\0');
  const char magic[] = "TIRK Ortsdaten 10 97";
  std::memcpy(text.data(), magic, sizeof magic);
  out += text;
  Put<int32_t>(out, 100);
  Put<int32_t>(out, static_cast<int32_t>(states.size()));
  std::size_t offset = kHeaderBytes + kStateBytes * states.size();
  for (const State& s : states) {
    Put<int32_t>(out, 0);
    Put<int32_t>(out, static_cast<int32_t>(s.places.size()));
    Put<int32_t>(out, 0);
    Put<int32_t>(out, static_cast<int32_t>(offset));
    PutName(out, s.name);
    offset += kPlaceBytes * s.places.size();
  }
  for (const State& s : states)
    for (const Place& p : s.places) {
      PutName(out, p.name);
      Put(out, p.longitude);
      Put(out, p.latitude);
      Put(out, p.zone);
    }
  return out;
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
    const std::string bytes = Encode(ReadSource(in));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
