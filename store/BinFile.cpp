#include "store/BinFile.h"

#include "store/BlocksBehind.h"
#include "platform/codepage.h"
#include "platform/sharedfile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// Records are written as the host holds them: the formats are little-endian.
static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

namespace {

using tirk::platform::BytesToUtf16;
using tirk::platform::Utf16ToBytes;

int32_t ClampOffset(int64_t offset) { return static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX)); }

std::size_t Length(const char16_t* text) {
  std::size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// A cut must not leave half of a surrogate pair behind.
std::size_t CutUnits(std::u16string_view text, std::size_t max) {
  if (text.size() <= max) return text.size();
  if (max > 0 && text[max - 1] >= 0xD800 && text[max - 1] < 0xDC00) return max - 1;
  return max;
}

}  // namespace

// A thread reads the file from a position on, block after block, into a
// ring of a few blocks, each as soon as the stream has taken it; it stops at
// the end of the file, at the first failed read or when told. The stream
// takes the blocks in turn while their positions follow on from its own;
// anything else (a seek, a write, a failure) stops the thread, and the
// stream reads on by itself from where it stands, as it would have anyway.
class BinFile::BlocksAhead {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr int kBlocks = 4;

  BlocksAhead(int fd, int64_t from) : m_fd(fd) {
    for (auto& block : m_ring) block.data = std::make_unique_for_overwrite<char[]>(kBlock);
    m_thread = std::thread([this, from] { Run(from); });
  }
  ~BlocksAhead() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
  }
  BlocksAhead(const BlocksAhead&) = delete;
  BlocksAhead& operator=(const BlocksAhead&) = delete;

  // The next block when it starts at offset and holds bytes: its data is
  // exchanged for buffer (of kBlock bytes) and length gets its size.
  bool Take(int64_t offset, std::unique_ptr<char[]>& buffer, std::size_t& length) {
    Block& block = m_ring[m_next];
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return block.full || m_ended; });
    if (!block.full || block.offset != offset || block.length == 0) return false;
    std::swap(block.data, buffer);
    length = block.length;
    block.full = false;
    lock.unlock();
    m_changed.notify_all();
    m_next = (m_next + 1) % kBlocks;
    return true;
  }

 private:
  struct Block {
    std::unique_ptr<char[]> data;
    int64_t offset = 0;
    std::size_t length = 0;
    bool full = false;
  };

  void Run(int64_t at) {
    ReadBlocks(at);
    {
      std::lock_guard lock(m_mutex);
      m_ended = true;
    }
    m_changed.notify_all();
  }

  void ReadBlocks(int64_t at) {
    // Advice only: a system that ignores it reads as before.
    posix_fadvise(m_fd, 0, 0, POSIX_FADV_WILLNEED);
    for (int i = 0;; i = (i + 1) % kBlocks) {
      Block& block = m_ring[i];
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || !block.full; });
        if (m_stop) return;
      }
      // The block is this thread's until it is marked full.
      std::size_t length = 0;
      bool failed = false;
      while (length < kBlock) {
        const ssize_t got = ::pread(m_fd, block.data.get() + length, kBlock - length, at + static_cast<int64_t>(length));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
          failed = got < 0;
          break;
        }
        length += static_cast<std::size_t>(got);
      }
      {
        std::lock_guard lock(m_mutex);
        block.offset = at;
        // A failed read hands nothing: the stream meets the failure itself.
        block.length = failed ? 0 : length;
        block.full = true;
      }
      m_changed.notify_all();
      if (failed || length < kBlock) return;
      at += static_cast<int64_t>(length);
    }
  }

  int m_fd;
  Block m_ring[kBlocks];
  int m_next = 0;
  bool m_stop = false;
  // No block follows the ones marked full.
  bool m_ended = false;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_thread;
};

BinFile::BinFile(const std::filesystem::path& path, const char* mode, int throwOnError)
    : m_path(path), m_throwOnError(throwOnError), m_codePage(tirk::platform::kAnsiCodePage) {
  if (path.empty()) {
    m_openError = EINVAL;
    return;
  }
  m_file = tirk::platform::OpenShared(path, mode, &m_openError);
  // Opened to read an existing file ("rb", "rb+", "r+b"): a stream that may
  // also write stops its blocks read ahead at its first write.
  m_readsExisting = mode != nullptr && mode[0] == 'r';
  if (m_file) m_offset = ftello(m_file);
  // Drawings run to many megabytes: larger blocks mean fewer system calls.
  if (m_file) std::setvbuf(m_file, nullptr, _IOFBF, kWriteBuffer);
}

BinFile::BinFile(int fd, const std::filesystem::path& path, const char* mode, int throwOnError)
    : m_path(path), m_throwOnError(throwOnError), m_codePage(tirk::platform::kAnsiCodePage) {
  if (fd < 0 || mode == nullptr || *mode == '\0') {
    if (fd >= 0) ::close(fd);
    m_openError = fd < 0 ? EBADF : EINVAL;
    return;
  }
  m_file = ::fdopen(fd, mode);
  if (!m_file) {
    m_openError = errno;
    ::close(fd);
    return;
  }
  m_readsExisting = mode[0] == 'r';
  m_offset = ftello(m_file);
  std::setvbuf(m_file, nullptr, _IOFBF, kWriteBuffer);
}

void BinFile::AdviseWholeRead() {
  const int fd = Descriptor();
  if (fd < 0) return;
  // Advice only: a system that ignores it reads as before.
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // Small files are read as they are: a thread would cost more than it saves.
  constexpr int64_t kThreadFrom = int64_t{4} << 20;
  if (!m_readsExisting || m_blocksAhead || m_lastOp == LastOp::Write || BytesLeft() < kThreadFrom) {
    posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    return;
  }
  const int64_t from = ftello(m_file);
  try {
    if (from >= 0) m_blocksAhead = std::make_unique<BlocksAhead>(fd, from);
  } catch (const std::exception&) {
    // No thread or memory to spare: the stream reads by itself.
  }
  if (!m_blocksAhead) posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
}

bool BinFile::TakeBlockAhead() {
  if (!m_blocksAhead) return false;
  const int64_t at = ftello(m_file);
  if (m_readCapacity < BlocksAhead::kBlock) {
    m_readBuffer = std::make_unique_for_overwrite<char[]>(BlocksAhead::kBlock);
    m_readCapacity = BlocksAhead::kBlock;
  }
  std::size_t length = 0;
  if (at < 0 || !m_blocksAhead->Take(at, m_readBuffer, length) ||
      fseeko(m_file, at + static_cast<int64_t>(length), SEEK_SET) != 0) {
    StopBlocksAhead();
    return false;
  }
  m_readPos = 0;
  m_readLength = length;
  return true;
}

void BinFile::StopBlocksAhead() { m_blocksAhead.reset(); }

BinFile::~BinFile() {
  StopBlocksAhead();
  if (!m_file) return;
  StopWrites();
  std::fclose(m_file);
  m_file = nullptr;
  if (m_deleteOnClose) {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
}

int64_t BinFile::BytesLeft() {
  if (!m_file) return 0;
  // Asked before every counted read: take the size from the file system
  // rather than seeking to the end, which would drop the read buffer.
  if (m_lastOp == LastOp::Write) {  // the size must hold what is still buffered
    errno = 0;
    if (!StopWrites() || std::fflush(m_file) != 0) KeepWriteError();
  }
  struct stat st;
  const int64_t here = ftello(m_file) - Unread();
  if (here < 0 || fstat(fileno(m_file), &st) != 0) return 0;
  return std::max<int64_t>(0, static_cast<int64_t>(st.st_size) - here);
}

void BinFile::CheckCount(int64_t count, int64_t elementSize) {
  if (count < 0 || elementSize < 0) ThrowBadCount(count);
  if (elementSize > 0 && count > BytesLeft() / elementSize) ThrowBadCount(count);
}

void BinFile::ThrowBadCount(int64_t count) {
  ThrowError(*this, kDamaged, static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX)));
}

int64_t BinFile::Rewind() { return Seek(0); }

int64_t BinFile::Seek(int64_t pos) { return SeekFrom(pos, SEEK_SET); }

int64_t BinFile::SeekEnd() { return SeekFrom(0, SEEK_END); }

int64_t BinFile::SeekFrom(int64_t pos, int whence) {
  if (!m_file) return m_offset;
  StopBlocksAhead();
  errno = 0;
  if (!StopWrites()) KeepWriteError();
  m_readPos = m_readLength = 0;
  m_lastOp = LastOp::None;
  // The stream empties its own buffer first: a failure there is a write's.
  if (fseeko(m_file, pos, whence) != 0 && std::ferror(m_file)) KeepWriteError();
  m_offset = ftello(m_file);
  return m_offset;
}

int64_t BinFile::Tell() {
  if (!m_file) return -1;
  // Behind the stream the blocks' end is known without waiting for them.
  if (m_blocksBehind) return m_blocksBehind->End() + static_cast<int64_t>(m_writeLength);
  errno = 0;
  if (!DrainWrites()) KeepWriteError();
  return ftello(m_file) - Unread();
}

void BinFile::DropReadAhead() {
  if (Unread() > 0 && m_file) fseeko(m_file, -Unread(), SEEK_CUR);
  m_readPos = m_readLength = 0;
}

bool BinFile::DrainWrites() {
  if (m_writeLength == 0 || !m_file) return true;
  const std::size_t n = m_writeLength;
  m_writeLength = 0;
  if (m_blocksBehind) {
    const int error = m_blocksBehind->Hand(m_writeBuffer, n, m_writeCapacity);
    if (error != 0) {
      errno = error;
      return false;
    }
    m_writeCapacity = BlocksBehind::kBlock;
    return true;
  }
  return fwrite_unlocked(m_writeBuffer.get(), n, 1, m_file) == 1;
}

bool BinFile::StopWrites() {
  bool ok = DrainWrites();
  if (!m_blocksBehind) return ok;
  const int error = m_blocksBehind->Finish();
  const int64_t end = m_blocksBehind->End();
  m_blocksBehind.reset();
  // The large block goes back: the stream writes on in small ones.
  if (m_writeCapacity != kWriteBuffer) {
    BlocksBehind::Keep(std::move(m_writeBuffer));
    m_writeBuffer.reset();
    m_writeCapacity = kWriteBuffer;
  }
  // The blocks were written at their offsets: the stream moves after them.
  if (fseeko(m_file, end, SEEK_SET) != 0) ok = false;
  if (error != 0) {
    if (m_writeError == 0) m_writeError = error;
    errno = error;
    ok = false;
  }
  return ok;
}

void BinFile::StartBlocksBehind() {
  // After a failure behind the stream it writes on by itself.
  if (m_writeError != 0 || std::fflush(m_file) != 0) return;
  const int fd = fileno(m_file);
  const int64_t at = ftello(m_file);
  const int flags = fcntl(fd, F_GETFL);
  // The blocks are written at their offsets, which a stream that appends
  // would not keep.
  if (at < 0 || flags < 0 || (flags & O_APPEND) != 0) return;
  try {
    m_blocksBehind = std::make_unique<BlocksBehind>(fd, at);
  } catch (const std::exception&) {
    // No thread or memory to spare: the stream writes by itself.
  }
}

bool BinFile::DrainFull() {
  if (m_writeBehind && !m_blocksBehind && m_writeLength == m_writeCapacity) StartBlocksBehind();
  return DrainWrites();
}

bool BinFile::PutBehind(const void* data, std::size_t n) {
  if (!m_writeBuffer) m_writeBuffer = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
  const char* from = static_cast<const char*>(data);
  while (n > 0) {
    if (m_writeLength == m_writeCapacity && !DrainFull()) return false;
    const std::size_t taken = std::min(n, m_writeCapacity - m_writeLength);
    std::memcpy(m_writeBuffer.get() + m_writeLength, from, taken);
    m_writeLength += taken;
    from += taken;
    n -= taken;
  }
  return true;
}

void BinFile::Switch(LastOp op) {
  if (op != LastOp::Read) StopBlocksAhead();
  if (m_lastOp != op && m_lastOp != LastOp::None && m_file) {
    errno = 0;
    if (m_lastOp == LastOp::Write && !StopWrites()) {
      KeepWriteError();
      if (m_throwOnError) throw Error{m_writeError, ClampOffset(m_offset), 0};
    }
    if (m_lastOp == LastOp::Read) DropReadAhead();
    if (fseeko(m_file, 0, SEEK_CUR) != 0 && std::ferror(m_file)) KeepWriteError();
  }
  m_lastOp = op;
}

void BinFile::Flush(bool sync) {
  if (!m_file) return;
  errno = 0;
  if (!StopWrites() || std::fflush(m_file) != 0 || (sync && ::fsync(fileno(m_file)) != 0))
    throw Error{errno ? errno : EIO, ClampOffset(m_offset), 0};
  if (m_writeError != 0) throw Error{m_writeError, ClampOffset(m_offset), 0};
  // The stream's own mark of a failed write, where no call above saw it.
  if (std::ferror(m_file)) throw Error{EIO, ClampOffset(m_offset), 0};
}

void BinFile::KeepWriteError() {
  if (m_writeError == 0) m_writeError = errno ? errno : EIO;
}

int BinFile::Write(const void* data, std::size_t n) {
  if (n == 0) return 1;
  Switch(LastOp::Write);
  errno = 0;
  // The stream belongs to this object alone: small values gather in the
  // write buffer, larger blocks go straight on (unlocked: no lock per call).
  bool ok = m_file != nullptr;
  if (ok && m_writeBehind) {
    ok = PutBehind(data, n);
  } else if (ok && n >= kWriteBuffer / 4) {
    ok = DrainWrites() && fwrite_unlocked(data, n, 1, m_file) == 1;
  } else if (ok) {
    if (m_writeLength + n > kWriteBuffer) ok = DrainFull();
    if (!m_writeBuffer) m_writeBuffer = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
    std::memcpy(m_writeBuffer.get() + m_writeLength, data, n);
    m_writeLength += n;
  }
  if (!ok) {
    if (m_throwOnError) throw Error{errno ? errno : EIO, ClampOffset(m_offset), 0};
    m_offset += static_cast<int64_t>(n);
    return 0;
  }
  m_offset += static_cast<int64_t>(n);
  return 1;
}

int BinFile::Read(void* buffer, std::size_t n) {
  if (n == 0) return 1;
  Switch(LastOp::Read);
  errno = 0;
  bool ok = m_file != nullptr;
  if (ok && n <= static_cast<std::size_t>(Unread())) {
    std::memcpy(buffer, m_readBuffer.get() + m_readPos, n);
    m_readPos += n;
  } else if (ok) {
    // What is left of the block first, then the rest from the stream:
    // straight for a large rest, else through the next block.
    auto* out = static_cast<char*>(buffer);
    const auto have = static_cast<std::size_t>(Unread());
    if (have > 0) std::memcpy(out, m_readBuffer.get() + m_readPos, have);
    m_readPos = m_readLength = 0;
    out += have;
    std::size_t rest = n - have;
    // The blocks the thread read ahead, while it has them.
    while (rest > 0 && TakeBlockAhead()) {
      const std::size_t taken = std::min(rest, m_readLength);
      std::memcpy(out, m_readBuffer.get(), taken);
      m_readPos = taken;
      out += taken;
      rest -= taken;
    }
    if (rest == 0) {
    } else if (rest >= kWriteBuffer / 4) {
      ok = fread_unlocked(out, rest, 1, m_file) == 1;
    } else {
      if (!m_readBuffer) {
        m_readBuffer = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
        m_readCapacity = kWriteBuffer;
      }
      m_readLength = fread_unlocked(m_readBuffer.get(), 1, kWriteBuffer, m_file);
      ok = m_readLength >= rest;
      if (ok) {
        std::memcpy(out, m_readBuffer.get(), rest);
        m_readPos = rest;
      } else {
        m_readLength = 0;
      }
    }
  }
  if (!ok) {
    // The end of the file sets no errno: a truncated file is a damaged one.
    if (m_throwOnError) throw Error{errno ? errno : kDamaged, ClampOffset(m_offset), 0};
    m_offset += static_cast<int64_t>(n);
    return 0;
  }
  m_offset += static_cast<int64_t>(n);
  return 1;
}

int BinFile::ReadByte() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

double BinFile::ReadFloat() {
  float v = 0;
  Read(&v, 4);
  return v;
}

int BinFile::ReadValues(void* buffer, int n, std::size_t size) {
  if (n < 0) ThrowBadCount(n);
  Read(buffer, size * static_cast<std::size_t>(n));
  return n;
}

int BinFile::TakeValues(void* buffer, int n, std::size_t size) {
  if (n < 0) ThrowBadCount(n);
  const std::size_t bytes = size * static_cast<std::size_t>(n);
  if (!TakeFast(buffer, bytes)) Read(buffer, bytes);
  return n;
}

int BinFile::ReadBytes(uint8_t* buffer, int n) { return ReadValues(buffer, n, 1); }
int BinFile::ReadBytes(char* buffer, int n) { return ReadValues(buffer, n, 1); }
int BinFile::ReadWChars(char16_t* buffer, int n) { return ReadValues(buffer, n, 2); }
int BinFile::ReadWChars(uint16_t* buffer, int n) { return ReadValues(buffer, n, 2); }
int BinFile::ReadInts(int32_t* buffer, int n) { return TakeValues(buffer, n, 4); }
int BinFile::ReadInts(uint32_t* buffer, int n) { return TakeValues(buffer, n, 4); }
int BinFile::ReadDoubles(double* buffer, int n) { return TakeValues(buffer, n, 8); }

int BinFile::ReadCString(std::u16string& text, int max) {
  max = std::max(max, 0);
  const int len = ReadShort();
  // Room for what the record holds: a byte form gives at most one unit per
  // byte, the UTF-16 form one per two bytes.
  const std::size_t holds = len > 0 ? static_cast<std::size_t>(len) : static_cast<std::size_t>(-len) / 2;
  text.assign(std::min(static_cast<std::size_t>(max), holds) + 1, u'\0');
  ReadStringBody(len, text.data(), static_cast<int>(text.size()));
  text.resize(Length(text.c_str()));
  return static_cast<int>(text.size());
}

int BinFile::ReadStringW(char16_t* buffer, int capacity) { return ReadStringBody(ReadShort(), buffer, capacity); }

int BinFile::ReadStringBody(int len, char16_t* buffer, int capacity) {
  if (len > 0) {
    std::string bytes(static_cast<std::size_t>(len), '\0');
    Read(bytes.data(), bytes.size());
    // The conversion stops at the first NUL byte.
    bytes.resize(std::strlen(bytes.c_str()));
    if (capacity < 1) return 0;
    std::u16string wide = BytesToUtf16(bytes, m_codePage);
    const std::size_t n = CutUnits(wide, static_cast<std::size_t>(capacity) - 1);
    std::copy_n(wide.data(), n, buffer);
    buffer[n] = u'\0';
    return static_cast<int>(n);
  }
  // UTF-16 form; an odd byte count (never written) keeps whole characters only.
  const std::size_t bytes = static_cast<std::size_t>(-len);
  const std::size_t room = capacity > 0 ? 2 * (static_cast<std::size_t>(capacity) - 1) : 0;
  const std::size_t taken = std::min(room, bytes) & ~std::size_t{1};
  if (taken > 0) Read(buffer, taken);
  if (bytes > taken) {
    char drop[BinFile::kMaxStringBytes + 1];
    Read(drop, bytes - taken);
  }
  if (capacity < 1) return 0;
  const std::size_t n = CutUnits(std::u16string_view(buffer, taken / 2), taken / 2);
  buffer[n] = u'\0';
  return static_cast<int>(n);
}

int BinFile::ReadStringA(char* buffer, int capacity) {
  const int len = ReadShort();
  if (len >= 0) {
    const std::size_t room = capacity > 0 ? static_cast<std::size_t>(capacity) - 1 : 0;
    const std::size_t taken = std::min(room, static_cast<std::size_t>(len));
    if (taken > 0) Read(buffer, taken);
    if (static_cast<std::size_t>(len) > taken) {
      char drop[BinFile::kMaxStringBytes + 1];
      Read(drop, static_cast<std::size_t>(len) - taken);
    }
    if (capacity < 1) return 0;
    buffer[taken] = '\0';
    return static_cast<int>(taken);
  }
  const std::size_t bytes = static_cast<std::size_t>(-len);
  std::u16string wide(bytes / 2, u'\0');
  if (!wide.empty()) Read(wide.data(), 2 * wide.size());
  if (bytes % 2) ReadByte();
  wide.resize(Length(wide.c_str()));
  if (capacity < 1) return 0;
  // Whole characters only: drop from the end while the text does not fit.
  std::string out;
  for (std::size_t i = 0; i < wide.size();) {
    std::size_t units = 1;
    if (wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size()) units = 2;
    std::string piece = Utf16ToBytes(std::u16string_view(wide).substr(i, units), m_codePage);
    if (out.size() + piece.size() + 1 > static_cast<std::size_t>(capacity)) break;
    out += piece;
    i += units;
  }
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = '\0';
  return static_cast<int>(out.size());
}

int BinFile::WriteByte(int value) {
  const uint8_t b = static_cast<uint8_t>(value);
  return Write(&b, 1);
}

int BinFile::WriteFloat(double value) {
  const float v = static_cast<float>(value);
  return Write(&v, 4);
}

int BinFile::WriteBytes(const uint8_t* data, int n) { return n > 0 ? Write(data, static_cast<std::size_t>(n)) : 1; }
int BinFile::WriteBytes(const char* data, int n) { return n > 0 ? Write(data, static_cast<std::size_t>(n)) : 1; }
int BinFile::WriteWChars(const char16_t* data, int n) { return n > 0 ? Write(data, 2 * static_cast<std::size_t>(n)) : 1; }
int BinFile::WriteWChars(const uint16_t* data, int n) { return n > 0 ? Write(data, 2 * static_cast<std::size_t>(n)) : 1; }
// A few values (an element's attributes, a point) go straight into the
// write buffer, as single values do.
namespace {
constexpr int kFewValues = 16;
}  // namespace

int BinFile::PutValues(const void* data, int n, std::size_t size) {
  if (n <= 0) return 1;
  const std::size_t bytes = size * static_cast<std::size_t>(n);
  return n <= kFewValues && PutFast(data, bytes) ? 1 : Write(data, bytes);
}
int BinFile::WriteInts(const int32_t* data, int n) { return PutValues(data, n, 4); }
int BinFile::WriteInts(const uint32_t* data, int n) { return PutValues(data, n, 4); }
int BinFile::WriteDoubles(const double* data, int n) { return PutValues(data, n, 8); }

int BinFile::WriteStringRecordW(std::u16string_view text) {
  // The int16 length holds at most kMaxStringChars characters; a longer text
  // is cut rather than written with a wrapped length that would wreck the file.
  const std::size_t n = CutUnits(text, kMaxStringChars);
  if (!WriteShort(-2 * static_cast<int>(n))) return 0;
  return WriteWChars(text.data(), static_cast<int>(n));
}

int BinFile::WriteStringW(const char16_t* text) { return WriteStringRecordW(std::u16string_view(text ? text : u"", Length(text))); }

int BinFile::WriteStringA(const char* text) {
  const std::size_t n = std::min<std::size_t>(text ? std::strlen(text) : 0, kMaxStringBytes);
  if (!WriteShort(static_cast<int>(n))) return 0;
  return WriteBytes(text, static_cast<int>(n));
}

int BinFile::WriteXY(const XY& point) {
  WriteDouble(point.x);
  return WriteDouble(point.y);
}

int BinFile::ReadXY(XY& point) {
  point.x = ReadDouble();
  point.y = ReadDouble();
  return 1;
}

std::u16string BinFile::ReadString() {
  std::u16string text;
  ReadCString(text, kMaxStringBytes);
  return text;
}

void BinFile::WriteString(std::u16string_view text) {
  // Up to the first NUL, as a terminated text would be written.
  const std::size_t nul = text.find(u'\0');
  WriteStringRecordW(nul == std::u16string_view::npos ? text : text.substr(0, nul));
}

void BinFile::ThrowError(const BinFile& file, int32_t code, int32_t value) {
  throw Error{code, ClampOffset(file.m_offset), value};
}

std::FILE* OpenFileShared(const std::filesystem::path& path, const char* mode, int* outError) {
  return tirk::platform::OpenShared(path, mode, outError);
}

void FReadOrJump(std::FILE* stream, void* buffer, std::size_t n) {
  const int64_t at = stream ? ftello(stream) : 0;
  errno = 0;
  if (n > 0 && (!stream || std::fread(buffer, n, 1, stream) != 1))
    throw BinFile::Error{errno ? errno : BinFile::kDamaged, ClampOffset(at), 0};
}

int32_t FReadInt32(std::FILE* stream) {
  int32_t v = 0;
  FReadOrJump(stream, &v, 4);
  return v;
}

int FReadInt16(std::FILE* stream) {
  int16_t v = 0;
  FReadOrJump(stream, &v, 2);
  return v;
}
