#pragma once

// The location file of the sun dialog: a 51-byte text area ("TIRK Ortsdaten
// 10 97" and zeros), the format number 100, the state count, the 97-byte
// state records (two spare words, the place count and the absolute offset
// of the state's first place, the name in 81 bytes) and, state after state,
// the 105-byte place records (the name in 81 bytes, longitude, latitude and
// time zone as doubles), all little-endian; names in the OEM code page.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace locationfile {

constexpr std::size_t kTextBytes = 51;
constexpr std::size_t kNameBytes = 81;
constexpr std::size_t kHeaderBytes = 59;
constexpr std::size_t kStateBytes = 97;
constexpr std::size_t kPlaceBytes = 105;
constexpr int32_t kFormat = 100;
inline constexpr char kText[] = "TIRK Ortsdaten 10 97";

// Names as the file's bytes (OEM code page), shorter than 81 bytes.
struct Place {
  std::string name;
  double longitude = 0, latitude = 0, zone = 0;
};
struct State {
  std::string name;
  std::vector<Place> places;
};

template <class T>
void Put(std::string& out, T value) {
  char b[sizeof(T)];
  std::memcpy(b, &value, sizeof(T));
  out.append(b, sizeof(T));
}

// A field of size bytes: the bytes, then zeros.
inline void PutField(std::string& out, const std::string& bytes, std::size_t size) {
  std::string field(size, '\0');
  field.replace(0, bytes.size(), bytes);
  out += field;
}

// The file of the states; the text, the format number and the state count
// written (a negative count: the states' own) can be set otherwise.
inline std::string Encode(const std::vector<State>& states, const std::string& text = kText,
                          int32_t format = kFormat, int32_t stateCount = -1) {
  std::string out;
  PutField(out, text, kTextBytes);
  Put<int32_t>(out, format);
  Put<int32_t>(out, stateCount < 0 ? static_cast<int32_t>(states.size()) : stateCount);
  std::size_t offset = kHeaderBytes + kStateBytes * states.size();
  for (const State& s : states) {
    Put<int32_t>(out, 0);
    Put<int32_t>(out, static_cast<int32_t>(s.places.size()));
    Put<int32_t>(out, 0);
    Put<int32_t>(out, static_cast<int32_t>(offset));
    PutField(out, s.name, kNameBytes);
    offset += kPlaceBytes * s.places.size();
  }
  for (const State& s : states)
    for (const Place& p : s.places) {
      PutField(out, p.name, kNameBytes);
      Put(out, p.longitude);
      Put(out, p.latitude);
      Put(out, p.zone);
    }
  return out;
}

}  // namespace locationfile
