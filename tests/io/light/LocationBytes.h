#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A location file written by hand from its record layout, for the reader's
// tests and seeds: each state with its places (names as OEM bytes).
struct LocationBytes {
  struct Place {
    std::string name;
    double longitude, latitude, zone;
  };
  struct State {
    std::string name;
    std::vector<Place> places;
  };
  std::string text = "TIRK Ortsdaten 10 97";
  int32_t format = 100;
  std::vector<State> states;

  template <class T>
  static void Put(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
  }
  static void Name(std::string& out, const std::string& name) {
    std::string field(81, '\0');
    field.replace(0, name.size(), name);
    out += field;
  }
  std::string Bytes(int32_t count = -1) const {
    std::string out(51, '\0');
    out.replace(0, text.size(), text);
    Put<int32_t>(out, format);
    Put<int32_t>(out, count < 0 ? static_cast<int32_t>(states.size()) : count);
    int32_t offset = 59 + 97 * static_cast<int32_t>(states.size());
    for (const State& s : states) {
      Put<int32_t>(out, 0);
      Put<int32_t>(out, static_cast<int32_t>(s.places.size()));
      Put<int32_t>(out, 0);
      Put<int32_t>(out, offset);
      Name(out, s.name);
      offset += 105 * static_cast<int32_t>(s.places.size());
    }
    for (const State& s : states)
      for (const Place& p : s.places) {
        Name(out, p.name);
        Put(out, p.longitude);
        Put(out, p.latitude);
        Put(out, p.zone);
      }
    return out;
  }
};
