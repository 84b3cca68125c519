#include "store/CadFile.h"

#include "app/ErrorReport.h"
#include "app/TextConv.h"
#include "platform/codepage.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

namespace {

using tirk::platform::BytesToUtf16;
using tirk::platform::Utf16ToBytes;

constexpr int kOemCodePageArg = 1;
constexpr int kAnsiCodePageArg = 0;

// Reads and drops n bytes in small pieces: nothing is allocated for a length from a file.
void Drop(BinFile& f, int64_t n) {
  char chunk[4096];
  while (n > 0) {
    const int64_t piece = std::min<int64_t>(n, sizeof chunk);
    f.Read(chunk, static_cast<std::size_t>(piece));
    n -= piece;
  }
}

}  // namespace

namespace cadfile_detail {
int32_t g_lastHandle = 0;
CadFile* g_lastStream = nullptr;
}  // namespace cadfile_detail

CadFile::CadFile(const std::filesystem::path& path, const char* mode, int throwOnError)
    : BinFile(path, mode, throwOnError) {}

CadFile::CadFile(int fd, const std::filesystem::path& path, const char* mode, int throwOnError)
    : BinFile(fd, path, mode, throwOnError) {}

CadFile::~CadFile() {
  // A stream that goes while a handle still names it is not read through it.
  if (cadfile_detail::g_lastStream == this) {
    cadfile_detail::g_lastStream = nullptr;
    cadfile_detail::g_lastHandle = 0;
  }
}

int CadFile::SetFormat(int fileType, int version) {
  switch (fileType) {
    case 0:
    case 2:
      m_oemUpTo = 16;
      m_utf16Above = 19;
      m_thirdThreshold = 20;
      break;
    case 1:
      m_oemUpTo = 1699;
      m_utf16Above = 1999;
      m_thirdThreshold = 2159;
      break;
    default:
      break;
  }
  m_fileType = fileType;
  m_version = version;
  return fileType;
}

int CadFile::ReadShortOpt() {
  const int v = ReadShort();
  return v == 0 ? -1 : v;
}

int CadFile::WriteShortOpt(int value) { return WriteShort(value == -1 ? 0 : value); }

double CadFile::ReadNumber(int level) { return level > 1 ? ReadDouble() : static_cast<double>(ReadInt()); }

int CadFile::ReadFixText(char16_t* buffer, int capacity, int n, bool inTextCodePage) {
  if (capacity > 0) buffer[0] = u'\0';
  if (n <= 0) return 0;
  const std::size_t room = capacity > 0 ? static_cast<std::size_t>(capacity) - 1 : 0;
  if (Utf16Texts()) {
    CheckCount(n, 2);
    // A text longer than the buffer is cut; the record is still read whole.
    const std::size_t taken = std::min(room, static_cast<std::size_t>(n));
    if (taken > 0) ReadWChars(buffer, static_cast<int>(taken));
    Drop(*this, 2 * (static_cast<int64_t>(n) - static_cast<int64_t>(taken)));
    if (capacity > 0) buffer[taken] = u'\0';
    return 0;
  }
  CheckCount(n, 1);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ReadBytes(bytes.data(), n);
  if (capacity <= 0) return 0;
  const bool oem = m_version <= m_oemUpTo;
  std::size_t count = 0;
  if (inTextCodePage) {
    if (oem) bytes = Utf16ToBytes(BytesToUtf16(bytes, kOemCodePageArg), kAnsiCodePageArg);
    count = static_cast<std::size_t>(
        TextBytesToWide(bytes.data(), static_cast<int>(bytes.size()), buffer, static_cast<int>(room)));
  } else {
    const std::u16string wide = BytesToUtf16(bytes, oem ? kOemCodePageArg : kAnsiCodePageArg);
    count = std::min(room, wide.size());
    std::copy_n(wide.data(), count, buffer);
  }
  buffer[count] = u'\0';
  return 0;
}

int CadFile::ReadFixStringW(char16_t* buffer, int capacity, int n) { return ReadFixText(buffer, capacity, n, false); }

int CadFile::ReadFixStringConv(char16_t* buffer, int capacity, int n) { return ReadFixText(buffer, capacity, n, true); }

int CadFile::ReadFixString(std::u16string& text, int n) {
  if (n < 1) {
    text.clear();
    return 0;
  }
  CheckCount(n, Utf16Texts() ? 2 : 1);
  text.assign(static_cast<std::size_t>(n) + 1, u'\0');
  ReadFixStringW(text.data(), n + 1, n);
  text.resize(text.find(u'\0'));
  return static_cast<int>(text.size());
}

void CadFile::SkipFixString(int n) {
  if (n <= 0) return;
  const int unit = Utf16Texts() ? 2 : 1;
  CheckCount(n, unit);
  Drop(*this, static_cast<int64_t>(n) * unit);
}

void CadFile::SetOffset(double x, double y, double z) {
  m_offsetX = x;
  m_offsetY = y;
  m_offsetZ = z;
  m_placementMode = -1;
}

int CadFile::SetPlacementOn(int on) {
  if (m_placementMode != 0) m_placementMode = on > 0 ? 1 : -1;
  return m_placementMode;
}

void CadFile::CheckPointNumber(int32_t n) {
  // A number may only refer back or be the next new one; and it becomes a
  // store index, so it must be one the point store takes.
  if (n < 1 || n > m_highestPointNumber + 1 || !PktMemTagNumberOk(n)) {
    const std::string path = Path().string();
    ShowErrorF(kBadPointIndexText, path.c_str(), n);
    ThrowError(*this, kDamaged, 1);
  }
}

void CadFile::ReadPointCoordinates(double& x, double& y) {
  x = ReadDouble();
  y = ReadDouble();
  // A point that is no place in the plane is damage, not a drawing; so is
  // one farther off than any drawing holds.
  if (!(std::fabs(x) <= kLargestCoordinate) || !(std::fabs(y) <= kLargestCoordinate)) ThrowError(*this, kDamaged, 0);
}

int32_t CadFile::ReadPunkt(int keepMap) {
  double x = 0, y = 0;
  ReadPointCoordinates(x, y);
  const int32_t n = ReadInt();
  CheckPointNumber(n);
  if (n <= m_highestPointNumber) {
    const int32_t p = PktMemGetTag(n, nullptr, 1);
    // The point made for the number may be gone with the element that held
    // it (a reader drops what it cannot take): a new one stands in then.
    if (p >= 1 && p <= PktMemCount() && PKTGETREF(p) > 0) {
      PktMemAddRef(p, 1, 1);
      return p;
    }
    // Read before without a point (or its point is gone): make one now.
  } else {
    m_highestPointNumber = n;
  }
  double z = m_defaultZ;
  if (m_placementMode == 1) {
    x += m_offsetX;
    y += m_offsetY;
    z += m_offsetZ;
  }
  const int32_t p = PktMemNew(x, y, z);
  PktMemSetTag(n, keepMap ? p : -1);
  return p;
}

int32_t CadFile::ReadPointWithoutPoint(double& x, double& y) {
  ReadPointCoordinates(x, y);
  const int32_t n = ReadInt();
  CheckPointNumber(n);
  if (n > m_highestPointNumber) {
    m_highestPointNumber = n;
    PktMemSetTag(n, -1);
  }
  return n;
}

int32_t CadFile::ReadPunktXYZ(double& outX, double& outY, double& outZ) {
  const int32_t n = ReadPointWithoutPoint(outX, outY);
  outZ = m_defaultZ;
  if (m_placementMode == 1) {
    outX += m_offsetX;
    outY += m_offsetY;
    outZ += m_offsetZ;
  }
  return n;
}

void CadFile::SkipPunkt(double& outX, double& outY) { ReadPointWithoutPoint(outX, outY); }

std::unique_ptr<CadFile> CadFileOpen(const std::filesystem::path& path, int modeIndex) {
  static const char* const kModes[] = {"rb", "wb", "rb+", "rb+"};
  if (modeIndex < 0 || modeIndex > 3) return nullptr;
  auto file = std::make_unique<CadFile>(path, kModes[modeIndex], 1);
  if (file->IsOpen()) return file;
  // Mode 2 makes a missing file. Only a missing one: "wb+" would empty a
  // file that exists but could not be opened for update just now.
  const bool missing = file->OpenError() == ENOENT;
  file.reset();
  if (modeIndex == 2 && missing) {
    file = std::make_unique<CadFile>(path, "wb+", 1);
    if (file->IsOpen()) return file;
  }
  return nullptr;
}

// Kernel file handles: index + 1 into a table of streams.
namespace {

// A handle's stream changed or went: the single-value reads look it up again.
void ForgetLastStream() {
  cadfile_detail::g_lastHandle = 0;
  cadfile_detail::g_lastStream = nullptr;
}

struct HandleSlot {
  CadFile* file = nullptr;
  std::unique_ptr<CadFile> owned;
};

std::vector<HandleSlot>& HandleTable() {
  static std::vector<HandleSlot> handles;
  return handles;
}

// Every kernel file access looks its stream up here.
std::vector<HandleSlot>* g_handles = nullptr;
inline std::vector<HandleSlot>& Handles() {
  if (!g_handles) [[unlikely]]
    g_handles = &HandleTable();
  return *g_handles;
}

// The stream of a handle; none for a handle out of range or closed.
inline CadFile* StreamOf(int32_t handle) {
  const auto& handles = Handles();
  if (handle < 1 || static_cast<std::size_t>(handle) > handles.size()) return nullptr;
  return handles[static_cast<std::size_t>(handle) - 1].file;
}

int32_t NewHandle(CadFile* file, std::unique_ptr<CadFile> owned) {
  auto& handles = Handles();
  std::size_t i = 0;
  while (i < handles.size() && handles[i].file) ++i;
  if (i == handles.size()) handles.emplace_back();
  handles[i].file = file;
  handles[i].owned = std::move(owned);
  ForgetLastStream();
  return static_cast<int32_t>(i + 1);
}

// Runs op on the handle's stream; err 1 for no stream or a stream error.
template <class Op>
void Guarded(int32_t handle, int32_t& err, Op op) {
  CadFile* f = StreamOf(handle);
  if (!f) {
    err = 1;
    return;
  }
  try {
    op(*f);
    err = 0;
  } catch (const BinFile::Error&) {
    err = 1;
  }
}

std::filesystem::path WidePath(const char16_t* path) {
  if (!path) return {};
  const std::string utf8 = tirk::platform::Utf16ToUtf8(path);
  return std::filesystem::path(utf8);
}

}  // namespace

CadFile* CadFileFromHandle(int32_t handle) { return StreamOf(handle); }

int32_t CadFileAttach(CadFile* file) { return file ? NewHandle(file, nullptr) : 0; }

int32_t CadFileAdopt(std::unique_ptr<CadFile> file) {
  if (!file || !file->IsOpen()) return 0;
  CadFile* stream = file.get();
  return NewHandle(stream, std::move(file));
}

void CadFileDetach(int32_t handle) {
  auto& handles = Handles();
  if (handle < 1 || static_cast<std::size_t>(handle) > handles.size()) return;
  HandleSlot& slot = handles[static_cast<std::size_t>(handle) - 1];
  // Streams opened by CADOPEN are closed by CADCLOSE only.
  if (!slot.owned) slot.file = nullptr;
  ForgetLastStream();
}

void CADOPEN(int32_t& file, const char16_t* path, const int32_t& modeIndex) {
  std::unique_ptr<CadFile> f = CadFileOpen(WidePath(path), modeIndex);
  CadFile* stream = f.get();
  file = stream ? NewHandle(stream, std::move(f)) : 0;
}

void CADCLOSE(int32_t& file) {
  if (file == 0) return;
  auto& handles = Handles();
  if (file >= 1 && static_cast<std::size_t>(file) <= handles.size()) {
    HandleSlot& slot = handles[static_cast<std::size_t>(file) - 1];
    slot.owned.reset();
    slot.file = nullptr;
  }
  ForgetLastStream();
  file = 0;
}

void CADKILL(const int32_t& file) {
  if (CadFile* f = CadFileFromHandle(file)) f->SetDeleteOnClose(1);
}

void CADREADISlow(const int32_t& file, int32_t& value, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) {
    const int32_t v = f.ReadInt();
    value = v;
    cadfile_detail::g_lastHandle = file;
    cadfile_detail::g_lastStream = &f;
  });
}

void CADREADDSlow(const int32_t& file, double& value, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) {
    const double v = f.ReadDouble();
    value = v;
    cadfile_detail::g_lastHandle = file;
    cadfile_detail::g_lastStream = &f;
  });
}

void CADREADC(const int32_t& file, char* chars, int32_t charsLen, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) {
    if (n < 0) BinFile::ThrowError(f, BinFile::kDamaged, n);
    if (chars && charsLen > 0) std::fill_n(chars, charsLen, ' ');
    // Never past the declared length: the rest of the record is read and dropped.
    const int32_t taken = chars ? std::clamp(n, 0, std::max(charsLen, 0)) : 0;
    f.ReadBytes(chars, taken);
    Drop(f, static_cast<int64_t>(n) - taken);
  });
}

void CADREADIA(const int32_t& file, int32_t* array, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.ReadInts(array, n); });
}

void CADREADDA(const int32_t& file, double* array, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.ReadDoubles(array, n); });
}

void CADSEEK(const int32_t& file, const int32_t& position, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.Seek(position); });
}

int32_t CADTELL(const int32_t& file) {
  CadFile* f = CadFileFromHandle(file);
  return f ? static_cast<int32_t>(f->Tell()) : -1;
}

void CADWRITEI(const int32_t& file, const int32_t& value, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.WriteInt(value); });
}

void CADWRITES(const int32_t& file, const int16_t& value, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.WriteShort(value); });
}

void CADWRITED(const int32_t& file, const double& value, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.WriteDouble(value); });
}

void CADWRITEC(const int32_t& file, const char* chars, int32_t charsLen, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) {
    // Never more than the argument holds.
    if (n < 0 || n > charsLen || (!chars && n > 0)) BinFile::ThrowError(f, BinFile::kDamaged, n);
    f.WriteBytes(chars, n);
  });
}

void CADWRITEIA(const int32_t& file, const int32_t* array, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.WriteInts(array, n); });
}

void CADWRITEDA(const int32_t& file, const double* array, const int32_t& n, int32_t& err) {
  Guarded(file, err, [&](CadFile& f) { f.WriteDoubles(array, n); });
}
