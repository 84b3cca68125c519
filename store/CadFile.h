#pragma once

#include "store/BinFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

// The drawing-file stream: BinFile plus what depends on the drawing's format
// generation (how fixed-length texts are encoded), the numbered 2D point
// record with its mapping of file point numbers to points of the point
// store, and a placement applied to 2D points while a drawing is inserted.
//
// 2D point record (20 bytes): double x, double y, int32 file point number.
// Numbers start at 1 and each new one is the highest so far plus 1; a known
// number refers back to the point read first.
// Nothing derives from it: calls through a CadFile are direct.
class CadFile final : public BinFile {
 public:
  // Fixed-length text encodings by version v: v <= oemUpTo OEM bytes,
  // v <= utf16Above ANSI bytes, above UTF-16.
  CadFile(const std::filesystem::path& path, const char* mode, int throwOnError = 1);
  // On a file already open; the stream owns the descriptor (as BinFile's).
  CadFile(int fd, const std::filesystem::path& path, const char* mode, int throwOnError = 1);

  // The farthest a coordinate read from a drawing may lie (1e100, as for the
  // DXF import): what the program derives from one beyond (an arc's radius,
  // squared; a point placed on a layer's height) would be no number, and the
  // drawing could not be saved.
  static constexpr double kLargestCoordinate = 1e100;
  ~CadFile() override;

  // fileType 0 or 2: 2D drawings; 1: 3D drawings and symbol libraries;
  // others keep the thresholds. Returns fileType.
  int SetFormat(int fileType, int version);
  int FileType() const { return m_fileType; }
  int Version() const { return m_version; }
  int OemUpTo() const { return m_oemUpTo; }
  int Utf16Above() const { return m_utf16Above; }
  int ThirdThreshold() const { return m_thirdThreshold; }

  // int16 in which the stored 0 stands for -1.
  int ReadShortOpt();
  int WriteShortOpt(int value);
  // A double when level > 1, else an int32.
  double ReadNumber(int level);

  // A fixed-length text of n characters into a buffer of capacity
  // characters, always terminated (cut to capacity - 1); the whole record is
  // consumed. Returns 0.
  int ReadFixStringW(char16_t* buffer, int capacity, int n);
  // The same into a text, up to its first NUL; returns the length.
  int ReadFixString(std::u16string& text, int n);
  void SkipFixString(int n);
  // As ReadFixStringW, but 8-bit texts are read in the current text code page
  // (older OEM texts are turned into ANSI bytes first).
  int ReadFixStringConv(char16_t* buffer, int capacity, int n);

  void ResetPunktNr() { m_highestPointNumber = 0; }
  int HighestPointNumber() const { return m_highestPointNumber; }
  // Placement: an offset set with SetOffset is off until switched on.
  void SetOffset(double x, double y, double z);
  int SetPlacementOn(int on);
  void SetDefaultZ(double z) { m_defaultZ = z; }

  // Reads a 2D point record and returns a point of the point store: the one
  // made for a known number (with one more reference and use), else a new
  // one, mapped to the number when keepMap is set.
  int32_t ReadPunkt(int keepMap);
  // Reads a 2D point record: placed coordinates, no point made; returns the number.
  int32_t ReadPunktXYZ(double& outX, double& outY, double& outZ);
  // Reads a 2D point record: raw x and y.
  void SkipPunkt(double& outX, double& outY);

 private:
  // Checks a file point number: 1 <= n <= highest + 1, and usable as a store index.
  void CheckPointNumber(int32_t n);
  // Reads the raw x and y of a point record; either one not finite throws
  // Error {kDamaged}.
  void ReadPointCoordinates(double& x, double& y);
  // Reads raw x, y and the checked number of a point record that makes no
  // point; a new number is noted as read without a point.
  int32_t ReadPointWithoutPoint(double& x, double& y);
  bool Utf16Texts() const { return m_version > m_utf16Above; }
  int ReadFixText(char16_t* buffer, int capacity, int n, bool inTextCodePage);

  int32_t m_oemUpTo = 0;
  int32_t m_utf16Above = 0;
  int32_t m_thirdThreshold = 0;
  int32_t m_highestPointNumber = 0;
  double m_offsetX = 0, m_offsetY = 0, m_offsetZ = 0;
  double m_defaultZ = 0;
  int32_t m_placementMode = 0;  // 0 none; -1 offset set but off; +1 on
  int32_t m_fileType = 0;
  int32_t m_version = 0;
};

// Message of a bad point number: path and number.
inline constexpr const char* kBadPointIndexText = "Fehlerhafte Datei: [%s] !\nFalscher Punktindex: %d\n";

// Opens a drawing-file stream by mode index: 0 "rb", 1 "wb", 2 "rb+" (a file
// that does not exist yet is made with "wb+"), 3 "rb+". None when it fails.
std::unique_ptr<CadFile> CadFileOpen(const std::filesystem::path& path, int modeIndex);

// Kernel file handles: 0 means no stream.
CadFile* CadFileFromHandle(int32_t handle);
// A kernel routine's step on the stream of a handle: error is code, and 0
// once the step has ended without a stream error; without a stream the
// step does not run.
template <typename Step>
void StepOnCadFile(int32_t handle, int32_t& error, int32_t code, Step step) {
  error = code;
  CadFile* file = CadFileFromHandle(handle);
  if (!file) return;
  try {
    step(*file);
    error = 0;
  } catch (const BinFile::Error&) {
  }
}
// Gives a stream the object-oriented part owns a handle for kernel routines;
// CADCLOSE or CadFileDetach releases the handle, not the stream.
int32_t CadFileAttach(CadFile* file);
void CadFileDetach(int32_t handle);
// A handle that owns an open stream, as CADOPEN's own: CADCLOSE closes it.
// 0 (and the stream closed) when the stream is not open.
int32_t CadFileAdopt(std::unique_ptr<CadFile> file);

// Kernel wrappers: every argument by reference, no exception escapes; err is
// 0 on success and 1 when the stream failed (out values then stay unchanged).
// Character arguments are followed by their declared length.
void CADOPEN(int32_t& file, const char16_t* path, const int32_t& modeIndex);
void CADCLOSE(int32_t& file);
void CADKILL(const int32_t& file);
void CADREADISlow(const int32_t& file, int32_t& value, int32_t& err);
void CADREADDSlow(const int32_t& file, double& value, int32_t& err);
// The stream the last read went to, for the reads of single values: a
// reader takes millions of them one after another from the same handle.
namespace cadfile_detail {
extern int32_t g_lastHandle;
extern CadFile* g_lastStream;
}  // namespace cadfile_detail
inline void CADREADI(const int32_t& file, int32_t& value, int32_t& err) {
  CadFile* f = cadfile_detail::g_lastStream;
  if (f && file == cadfile_detail::g_lastHandle && f->TakeInt(value)) [[likely]] {
    err = 0;
    return;
  }
  CADREADISlow(file, value, err);
}
inline void CADREADD(const int32_t& file, double& value, int32_t& err) {
  CadFile* f = cadfile_detail::g_lastStream;
  if (f && file == cadfile_detail::g_lastHandle && f->TakeDouble(value)) [[likely]] {
    err = 0;
    return;
  }
  CADREADDSlow(file, value, err);
}
// A run of values a reader takes straight from the block read ahead of the
// stream behind a kernel handle, checked once: it holds when that stream is
// the one the last single-value read went to and its block has at least
// need bytes at hand (else the reader takes its values one by one). Values
// come in file order; Left says how many bytes are still at hand. What was
// taken counts as read at Done and at the end of the run, which must come
// before any other read of the stream.
class CadReadRun {
 public:
  CadReadRun(int32_t handle, std::size_t need) {
    CadFile* f = cadfile_detail::g_lastStream;
    if (f == nullptr || handle != cadfile_detail::g_lastHandle) return;
    std::size_t bytes = 0;
    const char* at = f->Ahead(bytes);
    if (at == nullptr || bytes < need) return;
    m_file = f;
    m_taken = m_at = at;
    m_end = at + bytes;
  }
  ~CadReadRun() { Done(); }
  CadReadRun(const CadReadRun&) = delete;
  CadReadRun& operator=(const CadReadRun&) = delete;

  explicit operator bool() const { return m_file != nullptr; }
  std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }
  // The next int without taking it.
  int32_t PeekInt() const {
    int32_t v;
    std::memcpy(&v, m_at, sizeof v);
    return v;
  }
  int32_t Int() {
    int32_t v;
    std::memcpy(&v, m_at, sizeof v);
    m_at += sizeof v;
    return v;
  }
  void Doubles(double* values, int n) {
    std::memcpy(values, m_at, sizeof(double) * static_cast<std::size_t>(n));
    m_at += sizeof(double) * static_cast<std::size_t>(n);
  }
  void Done() {
    if (m_file == nullptr) return;
    m_file->TakeAhead(static_cast<std::size_t>(m_at - m_taken));
    m_taken = m_at;
  }

 private:
  CadFile* m_file = nullptr;
  const char* m_taken = nullptr;
  const char* m_at = nullptr;
  const char* m_end = nullptr;
};

void CADREADC(const int32_t& file, char* chars, int32_t charsLen, const int32_t& n, int32_t& err);
void CADREADIA(const int32_t& file, int32_t* array, const int32_t& n, int32_t& err);
void CADREADDA(const int32_t& file, double* array, const int32_t& n, int32_t& err);
void CADSEEK(const int32_t& file, const int32_t& position, int32_t& err);
int32_t CADTELL(const int32_t& file);
void CADWRITEI(const int32_t& file, const int32_t& value, int32_t& err);
void CADWRITES(const int32_t& file, const int16_t& value, int32_t& err);
void CADWRITED(const int32_t& file, const double& value, int32_t& err);
void CADWRITEC(const int32_t& file, const char* chars, int32_t charsLen, const int32_t& n, int32_t& err);
void CADWRITEIA(const int32_t& file, const int32_t* array, const int32_t& n, int32_t& err);
void CADWRITEDA(const int32_t& file, const double* array, const int32_t& n, int32_t& err);
