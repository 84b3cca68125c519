#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class BlocksBehind;

// The binary file stream of the program's own files: typed little-endian
// records and length-prefixed string records over one standard I/O stream
// opened with the share rule. A short read or write throws BinFile::Error.
// Every record operation is virtual so that the drawing-file stream and the
// symbol-library stream can replace single record kinds.
//
// String record: int16 length L, then L > 0: L bytes of 8-bit text in the
// stream's code page; L < 0: -L bytes of UTF-16LE text; L = 0: empty. No
// terminator in either form.
class BinFile {
 public:
  // code: errno of a failed read or write, or a negative message id for
  // damaged content; offset: where the failed record starts; value: a detail.
  struct Error {
    int32_t code = 0;
    int32_t offset = 0;
    int32_t value = 0;
  };

  struct XY {
    double x = 0;
    double y = 0;
  };

  // Longest texts a string record can hold.
  static constexpr int kMaxStringBytes = 32767;
  static constexpr int kMaxStringChars = kMaxStringBytes / 2;
  // Code of a damaged record or a count beyond the bytes left (message 10092).
  static constexpr int32_t kDamaged = -10092;

  // mode: "rb", "wb", "rb+", "wb+", "w+b". Opening never throws: check IsOpen and OpenError.
  BinFile(const std::filesystem::path& path, const char* mode, int throwOnError = 1);
  // A stream on a file already open (a new temporary file): the stream owns
  // the descriptor from here on, and closes it even when it cannot be made
  // (bad descriptor or mode: check IsOpen). path names the file for
  // messages and for deleting it on close.
  BinFile(int fd, const std::filesystem::path& path, const char* mode, int throwOnError = 1);
  virtual ~BinFile();
  BinFile(const BinFile&) = delete;
  BinFile& operator=(const BinFile&) = delete;

  int IsOpen() const { return m_file != nullptr; }
  // 0 after a successful open, else the errno of the failure (EINVAL for an empty path).
  int OpenError() const { return m_openError; }
  void SetDeleteOnClose(int flag) { m_deleteOnClose = flag; }
  void SetThrowOnError(int flag) { m_throwOnError = flag; }
  const std::filesystem::path& Path() const { return m_path; }
  // The open file's descriptor, for what concerns the file rather than its
  // bytes (its permissions); -1 when none is open.
  int Descriptor() const { return m_file ? fileno(m_file) : -1; }
  // Tells the system the whole file will be read from start to end, so that
  // it reads the disk ahead of the stream while the reader works. A large
  // file opened to be read (also one open for writing as well) is read ahead
  // on a thread of its own: the reads then take whole blocks that thread has
  // read, until the stream seeks or writes.
  void AdviseWholeRead();
  // Tells the stream that a long run of writes follows: once a buffer's
  // worth is gathered, the blocks reach the file on a thread of its own
  // while the writer goes on. Anything else done with the stream (a seek, a
  // read, a flush, the close) first waits until that thread has written
  // every block. A failed write shows at the next block handed over or at
  // the next flush, which throws (or returns 0) as a failed write does.
  void WriteBehind() { m_writeBehind = true; }
  int CodePage() const { return m_codePage; }
  // The stream's own byte position.
  int64_t Offset() const { return m_offset; }
  // Bytes from the current position to the end of the file.
  int64_t BytesLeft();
  // Throws Error {kDamaged, offset, count} unless 0 <= count and count
  // elements of elementSize bytes fit in the bytes left: readers check every
  // count they take from a file before they allocate for it.
  void CheckCount(int64_t count, int64_t elementSize);

  virtual int64_t Rewind();
  virtual int64_t Seek(int64_t pos);
  virtual int64_t SeekEnd();
  virtual int64_t Tell();
  // Hands what is buffered to the system (and with sync to the disk); a
  // failure throws Error like a short write. Writers call it before they
  // count a file as saved: an error of the last buffered block would
  // otherwise only show when the stream is closed, where nothing reports it.
  void Flush(bool sync = false);
  // One block of n bytes; 1 on success, 0 on a short transfer when errors are not thrown.
  virtual int Write(const void* data, std::size_t n);
  virtual int Read(void* buffer, std::size_t n);

  virtual int ReadByte();
  // The typed values are read and written here, in the header, so that a
  // caller holding the final stream class gets them inlined.
  virtual int ReadShort() {
    int16_t v = 0;
    if (!TakeFast(&v, 2)) Read(&v, 2);
    return v;
  }
  virtual int32_t ReadInt() {
    int32_t v = 0;
    if (!TakeFast(&v, 4)) Read(&v, 4);
    return v;
  }
  // An int32 or a double from the block read ahead, when it holds one: false
  // (nothing read) sends the caller through ReadInt or ReadDouble.
  bool TakeInt(int32_t& v) { return TakeFast(&v, 4); }
  bool TakeDouble(double& v) { return TakeFast(&v, 8); }
  // The bytes read ahead and not yet taken, for a reader that takes a run
  // of values in one check (bytes gets their number; null and 0 when none
  // are at hand). The reader takes what it used with TakeAhead, before any
  // other read of the stream.
  const char* Ahead(std::size_t& bytes) const {
    if (m_lastOp != LastOp::Read || m_readPos >= m_readLength) {
      bytes = 0;
      return nullptr;
    }
    bytes = m_readLength - m_readPos;
    return m_readBuffer.get() + m_readPos;
  }
  void TakeAhead(std::size_t n) {
    m_readPos += n;
    m_offset += static_cast<int64_t>(n);
  }
  virtual double ReadFloat();
  virtual double ReadDouble() {
    double v = 0;
    if (!TakeFast(&v, 8)) Read(&v, 8);
    return v;
  }
  virtual int ReadBytes(uint8_t* buffer, int n);
  virtual int ReadWChars(char16_t* buffer, int n);
  // A string record into text, cut to max characters.
  virtual int ReadCString(std::u16string& text, int max);
  // A string record into a buffer of capacity characters, always terminated.
  virtual int ReadStringW(char16_t* buffer, int capacity);
  // A string record into a buffer of capacity bytes in the stream's code page,
  // always terminated; returns the bytes stored.
  virtual int ReadStringA(char* buffer, int capacity);
  virtual int ReadBytes(char* buffer, int n);
  virtual int ReadWChars(uint16_t* buffer, int n);
  virtual int ReadInts(int32_t* buffer, int n);
  virtual int ReadInts(uint32_t* buffer, int n);
  virtual int ReadDoubles(double* buffer, int n);

  virtual int WriteByte(int value);
  virtual int WriteShort(int value) {
    const int16_t v = static_cast<int16_t>(value);
    return PutFast(&v, 2) ? 1 : Write(&v, 2);
  }
  virtual int WriteInt(int32_t value) { return PutFast(&value, 4) ? 1 : Write(&value, 4); }
  virtual int WriteFloat(double value);
  virtual int WriteDouble(double value) { return PutFast(&value, 8) ? 1 : Write(&value, 8); }
  virtual int WriteBytes(const uint8_t* data, int n);
  virtual int WriteWChars(const char16_t* data, int n);
  // UTF-16 string record of the text up to its terminator.
  virtual int WriteStringW(const char16_t* text);
  // 8-bit string record of the text up to its terminator.
  virtual int WriteStringA(const char* text);
  virtual int WriteBytes(const char* data, int n);
  virtual int WriteWChars(const uint16_t* data, int n);
  virtual int WriteInts(const int32_t* data, int n);
  virtual int WriteInts(const uint32_t* data, int n);
  // WriteInts of a small block whose size is known where it is written, in
  // line when it fits the block at hand (the 2D export writes a block for
  // every line).
  template <int N>
  int WriteIntBlock(const int32_t (&data)[N]) {
    static_assert(N >= 1 && N <= 16, "a small block");
    return PutFast(data, sizeof data) ? 1 : WriteInts(data, N);
  }
  virtual int WriteDoubles(const double* data, int n);
  virtual int WriteXY(const XY& point);
  virtual int ReadXY(XY& point);

  // Whole texts, for callers that hold std::u16string.
  std::u16string ReadString();
  void WriteString(std::u16string_view text);

  // The failure value base + n, wrapping as 32-bit words do (a tag, code or
  // count from a damaged file may lie anywhere).
  static int32_t Band(int32_t base, int32_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(n));
  }
  // Throws Error {code, the file's current offset, value}.
  [[noreturn]] static void ThrowError(const BinFile& file, int32_t code, int32_t value);

 protected:
  std::FILE* File() const { return m_file; }

 private:
  // Seek and SeekEnd: the writes ended, the read block dropped, the stream
  // moved (fseeko's whence); the new offset.
  int64_t SeekFrom(int64_t pos, int whence);
  // n values of size bytes each read (a count below 0 refused): through
  // Read, or (TakeValues) from the read block at hand when it holds them.
  int ReadValues(void* buffer, int n, std::size_t size);
  int TakeValues(void* buffer, int n, std::size_t size);
  // n values of size bytes each written, a few of them straight into the
  // write buffer; nothing for n up to 0.
  int PutValues(const void* data, int n, std::size_t size);
  int WriteStringRecordW(std::u16string_view text);
  // The rest of a string record after its length word, as ReadStringW reads it.
  int ReadStringBody(int len, char16_t* buffer, int capacity);
  [[noreturn]] void ThrowBadCount(int64_t count);

  // The common case of the typed writes and reads: the value fits the block
  // at hand. False sends the caller through Write or Read.
  bool PutFast(const void* data, std::size_t n) {
    if (m_lastOp != LastOp::Write || !m_writeBuffer || m_writeLength + n > m_writeCapacity) return false;
    std::memcpy(m_writeBuffer.get() + m_writeLength, data, n);
    m_writeLength += n;
    m_offset += static_cast<int64_t>(n);
    return true;
  }
  bool TakeFast(void* buffer, std::size_t n) {
    if (m_lastOp != LastOp::Read || n > m_readLength - m_readPos) return false;
    // An empty list may hand no buffer at all, and nothing may be read ahead.
    if (n != 0) std::memcpy(buffer, m_readBuffer.get() + m_readPos, n);
    m_readPos += n;
    m_offset += static_cast<int64_t>(n);
    return true;
  }
  // Hands the values gathered in the write buffer to the stream; false when
  // the stream took them short.
  bool DrainWrites();
  // The same, and with the writes behind the stream stopped: the thread
  // has written every block and the stream stands after them; false when a
  // write failed (errno tells how).
  bool StopWrites();
  // The write buffer is full: it goes to the thread writing behind,
  // started the first time (see WriteBehind), else to the stream.
  bool DrainFull();
  // A write of n bytes while writing behind: through the write buffer.
  bool PutBehind(const void* data, std::size_t n);
  void StartBlocksBehind();
  bool m_writeBehind = false;
  std::unique_ptr<BlocksBehind> m_blocksBehind;
  // The first write that failed where no caller could be told (behind the
  // stream, or while a seek, a position or a switch to reading emptied the
  // buffers): every later flush reports it, the file lacking what it held.
  int m_writeError = 0;
  void KeepWriteError();
  // Small writes gather here and reach the stream in blocks.
  static constexpr std::size_t kWriteBuffer = std::size_t{1} << 16;
  std::unique_ptr<char[]> m_writeBuffer;
  std::size_t m_writeLength = 0;
  // kWriteBuffer, or larger while the blocks are written behind.
  std::size_t m_writeCapacity = kWriteBuffer;
  // Reads take their values from a block read ahead; the stream stands at
  // the block's end, so the bytes not yet taken are counted back where the
  // stream's position is asked or moved.
  std::unique_ptr<char[]> m_readBuffer;
  std::size_t m_readPos = 0;
  std::size_t m_readLength = 0;
  int64_t Unread() const { return static_cast<int64_t>(m_readLength - m_readPos); }
  std::size_t m_readCapacity = 0;
  // Gives the bytes read ahead back to the stream (its position moves back).
  void DropReadAhead();
  // The blocks read on a thread ahead of the stream (see AdviseWholeRead).
  class BlocksAhead;
  std::unique_ptr<BlocksAhead> m_blocksAhead;
  // Makes the next block the thread read the block at hand and moves the
  // stream behind it; false (the thread stopped) when there is none for the
  // stream's position.
  bool TakeBlockAhead();
  void StopBlocksAhead();
  bool m_readsExisting = false;

  std::filesystem::path m_path;
  std::FILE* m_file = nullptr;
  int64_t m_offset = 0;
  // A stream open for update must be positioned between a write and a read.
  enum class LastOp { None, Read, Write } m_lastOp = LastOp::None;
  void Switch(LastOp op);
  int m_throwOnError = 1;
  int m_deleteOnClose = 0;
  int m_codePage = 0;
  int m_openError = 0;
};

// Opens a standard I/O stream with the share rule of BinFile; outError gets 0 or errno.
std::FILE* OpenFileShared(const std::filesystem::path& path, const char* mode, int* outError);
// The CAD font reader's reads: n bytes as one item, an int32, an int16
// (sign-extended); a short read throws BinFile::Error {errno or 10092's
// negative id at the end of the file, stream position, 0}.
void FReadOrJump(std::FILE* stream, void* buffer, std::size_t n);
int32_t FReadInt32(std::FILE* stream);
int FReadInt16(std::FILE* stream);
