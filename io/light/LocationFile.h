#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BinFile;

// The location file TIRKRT.ORT of the program folder, which the sun dialog
// offers as a choice of places grouped by state. Read-only and fixed-size:
// a 51-byte text area beginning "TIRK Ortsdaten 10 97" and a zero byte, the
// format number 100, the state count (at least 1), the state records
// (StaatSatz, 97 bytes: a spare word, the place count, a spare word, the
// absolute offset of the state's first place record, the name in 81 OEM
// bytes) and the place records of each state one after the other (OrtSatz,
// 105 bytes: the name, eastern longitude, northern latitude and time zone in
// hours as doubles). Each selection reads again what it needs; only the
// state count is kept.
class LocationFile {
 public:
  // Failure codes of the reading.
  enum Code : int32_t {
    kNotOpened = 0,
    kWrongText = 2,
    kWrongFormat = 3,
    kNoStates = 4,
    kReadFailed = 5,
  };
  static constexpr int64_t kHeaderBytes = 59;
  static constexpr int64_t kStateBytes = 97;
  static constexpr int64_t kPlaceBytes = 105;

  struct Place {
    std::u16string name;
    double longitude = 0.0;  // degrees
    double latitude = 0.0;
    double zone = 0.0;  // hours east of Greenwich
  };

  LocationFile();
  ~LocationFile();
  LocationFile(const LocationFile&) = delete;
  LocationFile& operator=(const LocationFile&) = delete;

  // The file of the program folder.
  static std::filesystem::path DefaultPath();

  // Opens the file and checks its header: true, or false with the code.
  bool Open(const std::filesystem::path& path, int32_t& code);
  bool IsOpen() const { return m_file != nullptr; }
  int32_t StateCount() const { return m_states; }
  void Close();

  // The state names in file order; false (code 5) on a failed read.
  bool StateNames(std::vector<std::u16string>& names, int32_t& code);
  // The place names of state i (none for a place count below 1).
  bool PlaceNames(int32_t state, std::vector<std::u16string>& names, int32_t& code);
  // Place j of state i, read with the places before it.
  bool PlaceAt(int32_t state, int32_t place, Place& out, int32_t& code);

 private:
  bool StateRecord(int32_t state, int32_t& places, int64_t& offset, std::u16string* name);
  bool PlaceRecord(Place& out);

  std::unique_ptr<BinFile> m_file;
  int32_t m_states = 0;
};

// The time zone split into hours (towards zero) and minutes (rounded, at
// most 59), as the sun dialog shows it.
void SplitZone(double zone, int32_t& hours, int32_t& minutes);
