#include "io/library/Bibliothek.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "platform/codepage.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMsgBadName = 10002;
constexpr int32_t kMsgNoSymbol = 10033;
constexpr int32_t kMsgNoLibrary = 10034;
constexpr int32_t kMsgEmbedded = 10044;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgRead = 10092;

constexpr int32_t kWordNext = 3;
constexpr int32_t kWordEmbedding = 4;
constexpr int32_t kOemNameBytes = 12;

LibraryServices g_services;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string TrimEnd(std::u16string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  using tirk::platform::Utf16ToUpper;
  return Utf16ToUpper(a) == Utf16ToUpper(b);
}

// The file's blocks: the chain of a damaged file cannot be longer.
int64_t BlockCount(Bibliothek::FileBib& file) {
  const int64_t here = file.Tell();
  const int64_t end = file.SeekEnd();
  file.Seek(here);
  return end / Bibliothek::kBlockBytes;
}

}  // namespace

int32_t Bibliothek::s_block[kBlockWords];

Bibliothek::~Bibliothek() = default;

// A library without 3D scenes has no pictures to make; the program's, Bibliothek3D,
// renders them.
int32_t Bibliothek::MakePicture(std::u16string_view, std::u16string_view, WaitDialog*) { return 0; }
std::string Bibliothek::GetPicturePath(const std::u16string*, const std::u16string*) { return {}; }

std::filesystem::path Bibliothek::MakeFileName(std::u16string_view library) {
  if (library.empty()) return {};
  const std::string name = tirk::platform::Utf16ToUtf8(library);
  // A name from a parameter or a drawing never leaves the library folder.
  if (!IsPlainFileName(name)) return {};
  const std::string folder = GetPfad(GetPathSlot());
  const std::string file = IsFileExt(name, GetExtension()) ? name : name + "." + GetExtension();
  // Libraries made elsewhere may name their files in another case.
  const std::string found = FindFileNoCase(folder, file);
  if (!found.empty()) return found;
  return JoinPath(folder, file);
}

int Bibliothek::OpenFile(const std::filesystem::path& name, int mode, int fullPath) {
  std::filesystem::path path = name;
  if (!fullPath) path = MakeFileName(tirk::platform::Utf8ToUtf16(name.string()));
  m_file.reset();
  if (path.empty()) return -1;
  if (mode == 0) {
    auto file = std::make_unique<FileBib>(path, "rb", 1);
    if (!file->IsOpen()) return -1;
    m_file = std::move(file);
    return 1;
  }
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  auto file = std::make_unique<FileBib>(path, "rb+", 1);
  // Only a library that is not there yet is made anew: an existing one is
  // never cut short.
  if (!file->IsOpen() && !existed) file = std::make_unique<FileBib>(path, "wb+", 1);
  if (!file->IsOpen()) return -1;
  m_file = std::move(file);
  return existed ? 1 : 0;
}

int Bibliothek::OpenFile(std::u16string_view library, int mode) {
  const std::filesystem::path path = MakeFileName(library);
  if (path.empty()) {
    m_file.reset();
    return -1;
  }
  return OpenFile(path, mode, 1);
}

void Bibliothek::CloseFile() { m_file.reset(); }

void Bibliothek::SeekBlock(int32_t block) { m_file->Seek(static_cast<int64_t>(block - 1) * kBlockBytes); }

void Bibliothek::ReadBlock(int32_t block) {
  if (block < 1) BinFile::ThrowError(*m_file, BinFile::kDamaged, block);
  SeekBlock(block);
  m_file->ReadInts(s_block, kBlockWords);
}

void Bibliothek::WriteBlock(int32_t block) {
  SeekBlock(block);
  m_file->WriteInts(s_block, kBlockWords);
}

int32_t Bibliothek::ReadEntry(int32_t header, std::u16string& name, int32_t& next, int32_t& embedding) {
  next = 0;
  embedding = 0;
  name.clear();
  if (!m_file) return kMsgOpen;
  ReadBlock(header);
  next = s_block[kWordNext];
  embedding = s_block[kWordEmbedding];
  const int32_t version = GetVersion();
  if (HasWideName(version)) {
    ReadBlock(header + 1);
    char16_t units[kNameUnits];
    std::memcpy(units, s_block, sizeof units);
    std::size_t n = 0;
    while (n < static_cast<std::size_t>(kNameUnits) && units[n] != 0) ++n;
    name.assign(units, n);
  } else {
    char bytes[kOemNameBytes];
    std::memcpy(bytes, s_block, sizeof bytes);
    std::size_t n = 0;
    while (n < sizeof bytes && bytes[n] != 0) ++n;
    const int codePage = HasOemName(version) ? tirk::platform::kOemCodePage : tirk::platform::kAnsiCodePage;
    name = tirk::platform::BytesToUtf16(std::string_view(bytes, n), codePage);
  }
  name = TrimEnd(std::move(name));
  return 0;
}

int32_t Bibliothek::WalkChain(std::u16string_view symbol) {
  int32_t format = 0, first = 0, nextFree = 0, last = 0;
  if (ReadFileHeader(format, first, nextFree, last) != 0) return 0;
  // A chain that visits more headers than the file has blocks runs in a circle.
  int64_t steps = BlockCount(*m_file);
  for (int32_t b = first; b > 0 && steps-- > 0;) {
    std::u16string name;
    int32_t next = 0, embedding = 0;
    if (ReadEntry(b, name, next, embedding) != 0) return 0;
    if (SameName(name, symbol)) return b;
    b = next;
  }
  return 0;
}

int32_t Bibliothek::FindSymbolBlock(std::u16string_view symbol) { return WalkChain(symbol); }

Bibliothek::SymbolBlocks Bibliothek::IndexSymbolBlocks() {
  SymbolBlocks index;
  int32_t format = 0, first = 0, nextFree = 0, last = 0;
  if (ReadFileHeader(format, first, nextFree, last) != 0) return index;
  try {
    int64_t steps = BlockCount(*m_file);
    for (int32_t b = first; b > 0 && steps-- > 0;) {
      std::u16string name;
      int32_t next = 0, embedding = 0;
      if (ReadEntry(b, name, next, embedding) != 0) break;
      index.m_byName.try_emplace(tirk::platform::Utf16ToUpper(name), b);
      b = next;
    }
  } catch (const BinFile::Error&) {
    index.m_stop = std::current_exception();
  }
  return index;
}

int32_t Bibliothek::SymbolBlocks::Find(std::u16string_view symbol) const {
  const auto found = m_byName.find(tirk::platform::Utf16ToUpper(symbol));
  if (found != m_byName.end()) return found->second;
  if (m_stop) std::rethrow_exception(m_stop);
  return 0;
}

int32_t Bibliothek::FindSymbol(std::u16string_view library, std::u16string_view symbol, int searchLoaded) {
  if (searchLoaded) {
    const int32_t n = Biblist::Find(library, symbol);
    if (n > 0) return n;
  }
  if (library.empty()) return 0;
  const std::filesystem::path path = MakeFileName(library);
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return 0;
  if (OpenFile(path, 0, 1) <= 0) return 0;
  int32_t b = 0;
  try {
    b = WalkChain(symbol);
  } catch (const BinFile::Error&) {
    b = 0;
  }
  CloseFile();
  return -b;
}

int32_t Bibliothek::GetSymbolFrame(std::u16string_view library, std::u16string_view symbol, Punkt3D& reference,
                                   Punkt3D& minimum, Punkt3D& maximum, int searchLoaded) {
  int32_t n = searchLoaded ? Biblist::Find(library, symbol) : 0;
  if (n <= 0) n = FindSymbol(library, symbol, 0);
  if (n == 0) return 1;
  if (n > 0) {
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(n, lower, upper, base, members);
    PktMemGetPunkt(lower, minimum);
    PktMemGetPunkt(upper, maximum);
    PktMemGetPunkt(base, reference);
    return 0;
  }
  if (OpenFile(library, 0) <= 0) return 1;
  int32_t result = 0;
  try {
    ReadBlock(-n);
    GetFramePoints(reference, minimum, maximum);
  } catch (const BinFile::Error&) {
    result = kMsgRead;
  }
  CloseFile();
  return result;
}

int32_t Bibliothek::LoadSymbol(std::u16string_view library, std::u16string_view symbol, int32_t& obj) {
  // Anonymous group names read with the symbol get numbers above the
  // drawing's own; what is read afterwards keeps its numbers again.
  const SymbolMergeScope merge;
  obj = 0;
  const std::filesystem::path path = MakeFileName(library);
  std::error_code ec;
  if (library.empty() || path.empty() || !std::filesystem::exists(path, ec)) return kMsgNoLibrary;
  if (OpenFile(path, 0, 1) < 0) return kMsgOpen;
  int32_t result = 0;
  try {
    const int32_t b = WalkChain(symbol);
    result = b > 0 ? ReadSymbol(library, symbol, b, obj) : kMsgNoSymbol;
  } catch (const BinFile::Error&) {
    result = kMsgRead;
  }
  CloseFile();
  return result;
}

int32_t Bibliothek::StoreSymbol(std::u16string_view library, std::u16string_view symbol, int32_t minimum,
                                int32_t maximum, int32_t reference, int32_t elements, int32_t attributes) {
  const int r = OpenFile(library, 1);
  if (r < 0) return kMsgOpen;
  int32_t format = kFormat, first = 2, nextFree = 2, last = 0;
  int32_t result = 0;
  try {
    if (r == 1) {
      result = ReadFileHeader(format, first, nextFree, last);
      if (result != 0) {
        CloseFile();
        return result;
      }
    }
    // The tables the symbol data carry: the layers, line types and fonts
    // that the elements and attribute definitions use.
    ClearFontMarks();
    const int32_t lists[2] = {elements, attributes};
    if (g_services.markUsedLayers) g_services.markUsedLayers(lists, 2);
    int32_t both = KOPLIS(elements);
    AppendList(both, KOPLIS(attributes));
    LineTypes().MarkForWrite(both, 0);
    DELLIS(both);
    const int32_t h = nextFree;
    WriteSymbolHeader(h, symbol, minimum, maximum, reference);
    WriteSymbolData(elements, attributes);
    const int64_t p = m_file->Tell();
    const int32_t newNext = static_cast<int32_t>((p + kBlockBytes - 1) / kBlockBytes) + 1;
    const int64_t fill = static_cast<int64_t>(newNext - 1) * kBlockBytes - p;
    if (fill > 0) {
      const std::vector<char> zeros(static_cast<std::size_t>(fill), 0);
      m_file->WriteBytes(zeros.data(), static_cast<int>(fill));
    }
    if (h > 2 && last > 0) {
      ReadBlock(last);
      s_block[kWordNext] = h;
      WriteBlock(last);
    }
    result = WriteFileHeader(format, first, newNext, h);
    m_file->Flush();
  } catch (const BinFile::Error&) {
    result = kMsgWrite;
  }
  CloseFile();
  return result;
}

bool Bibliothek::FollowingBlocksMove(int32_t deleted, int32_t next) {
  int32_t format = 0, first = 0, nextFree = 0, last = 0;
  if (ReadFileHeader(format, first, nextFree, last) != 0) return false;
  const int64_t blocks = BlockCount(*m_file);
  if (next <= deleted) return false;
  for (int32_t s = next; s > 0;) {
    ReadBlock(s);
    const int32_t t = s_block[kWordNext];
    const int64_t end = t > 0 ? t : nextFree;
    if (end <= s || end - 1 > blocks) return false;
    s = t;
  }
  return true;
}

// The library file opened for a change in place: 0, or the message that
// refuses it.
int32_t Bibliothek::OpenForChange(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return kMsgNoLibrary;
  if (OpenFile(path, 1, 1) > 0) return 0;
  CloseFile();
  return kMsgOpen;
}

int32_t Bibliothek::DeleteSymbol(const std::filesystem::path& path, std::u16string_view symbol) {
  if (const int32_t refused = OpenForChange(path)) return refused;
  int32_t result = 0;
  try {
    const int32_t d = WalkChain(symbol);
    if (d <= 0) {
      CloseFile();
      return kMsgNoSymbol;
    }
    ReadBlock(d);
    const int32_t n = s_block[kWordNext];
    if (s_block[kWordEmbedding] > 0) {
      CloseFile();
      return kMsgEmbedded;
    }
    // The symbols after it move down over its blocks: their chain must run
    // up the file to the next free block, inside the file, or the moving
    // would write over blocks still to be read. Checked before anything is
    // written, so a damaged file stays as it was.
    if (n != 0 && !FollowingBlocksMove(d, n)) {
      CloseFile();
      return kMsgRead;
    }
    int32_t embedded = GetEmbeddedSymbols(d);
    for (int32_t cursor = embedded, e = 0; LISNEXT(cursor, e) != 0;) {
      // A name that is no symbol of the library has block 0: nothing to lower.
      if (e <= 0) continue;
      ReadBlock(e);
      --s_block[kWordEmbedding];
      WriteBlock(e);
    }
    DELLIS(embedded);
    int32_t format = 0, first = 0, f = 0, l = 0;
    result = ReadFileHeader(format, first, f, l);
    if (result != 0) {
      CloseFile();
      return result;
    }
    int64_t steps = BlockCount(*m_file);
    int32_t predecessor = 0;
    for (int32_t b = first; b > 0 && b != d && steps-- > 0;) {
      ReadBlock(b);
      if (s_block[kWordNext] == d) {
        predecessor = b;
        break;
      }
      b = s_block[kWordNext];
    }
    if (d == first && n == 0) {
      CloseFile();
      std::error_code ec;
      std::filesystem::remove(path, ec);
      return ec ? kMsgWrite : 0;
    }
    if (n == 0) {
      ReadBlock(predecessor);
      s_block[kWordNext] = 0;
      WriteBlock(predecessor);
      result = WriteFileHeader(format, first, d, predecessor);
    } else {
      const int32_t k = n - d;
      std::vector<int32_t> copy(kBlockWords);
      steps = BlockCount(*m_file);
      for (int32_t s = n; s > 0 && steps-- > 0;) {
        ReadBlock(s);
        const int32_t t = s_block[kWordNext];
        const int32_t end = t > 0 ? t : f;
        if (t > 0) s_block[kWordNext] = t - k;
        RelocateBlocks(k);
        WriteBlock(s - k);
        for (int32_t b = s + 1; b < end; ++b) {
          SeekBlock(b);
          m_file->ReadInts(copy.data(), kBlockWords);
          SeekBlock(b - k);
          m_file->WriteInts(copy.data(), kBlockWords);
        }
        s = t;
      }
      result = WriteFileHeader(format, first, f - k, l - k);
    }
    m_file->Flush();
  } catch (const BinFile::Error&) {
    result = kMsgWrite;
  }
  CloseFile();
  return result;
}

int32_t Bibliothek::RenameSymbol(const std::filesystem::path& path, std::u16string_view oldName,
                                 std::u16string_view newName) {
  if (const int32_t refused = OpenForChange(path)) return refused;
  int32_t result = 0;
  try {
    const int32_t b = WalkChain(oldName);
    if (b > 0) {
      ReadBlock(b);
      if (s_block[kWordEmbedding] > 0) {
        result = kMsgEmbedded;
      } else {
        const int32_t v = GetVersion();
        if (HasWideName(v)) {
          std::memset(s_block, 0, sizeof s_block);
          const std::size_t n = std::min<std::size_t>(newName.size(), kNameUnits);
          std::memcpy(s_block, newName.data(), n * sizeof(char16_t));
          WriteBlock(b + 1);
        } else {
          const int codePage = HasOemName(v) ? tirk::platform::kOemCodePage : tirk::platform::kAnsiCodePage;
          const std::string bytes = tirk::platform::Utf16ToBytes(newName, codePage);
          if (bytes.size() > static_cast<std::size_t>(kOemNameBytes)) {
            result = kMsgBadName;
          } else {
            char name[kOemNameBytes];
            std::memset(name, ' ', sizeof name);
            std::memcpy(name, bytes.data(), bytes.size());
            std::memcpy(s_block, name, sizeof name);
            WriteBlock(b);
          }
        }
      }
    }
    m_file->Flush();
  } catch (const BinFile::Error&) {
    result = kMsgWrite;
  }
  CloseFile();
  return result;
}

std::vector<std::u16string> Bibliothek::ListSymbols(const std::filesystem::path& path) {
  std::vector<std::u16string> names;
  if (OpenFile(path, 0, 1) < 0) return names;
  try {
    int32_t format = 0, first = 0, nextFree = 0, last = 0;
    if (ReadFileHeader(format, first, nextFree, last) == 0) {
      int64_t steps = BlockCount(*m_file);
      for (int32_t b = first; b > 0 && steps-- > 0;) {
        std::u16string name;
        int32_t next = 0, embedding = 0;
        if (ReadEntry(b, name, next, embedding) == 0) names.push_back(std::move(name));
        b = next;
      }
    }
  } catch (const BinFile::Error&) {
    // What was read before the damage stays.
  }
  CloseFile();
  return names;
}

void SetLibraryServices(const LibraryServices& services) { g_services = services; }
const LibraryServices& GetLibraryServices() { return g_services; }
