#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// RIFF AVI 1.0 files of one video stream: the writer of the films the
// program makes and the reader of the films it combines.
//
// Layout written: RIFF 'AVI ' { LIST 'hdrl' { avih, LIST 'strl' { strh,
// strf } }, LIST 'movi' { one '00dc' chunk per frame }, idx1 }. Every frame
// is a key frame. The index holds the frames' offsets from the 'movi' tag.
// Files stay below 1 GB: an AVI 1.0 index cannot place frames beyond it in
// every reader, so the writer refuses a frame that would cross it.

namespace avi {

// A stdio file, closed when it goes.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

inline constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
inline constexpr uint32_t kVideo = FourCC('v', 'i', 'd', 's');
inline constexpr uint32_t kMjpeg = FourCC('M', 'J', 'P', 'G');
// Uncompressed frames.
inline constexpr uint32_t kRgb = 0;
inline constexpr uint32_t kKeyFrame = 0x10;
// The largest file the writer makes.
inline constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

// The picture header of the frames (a device-independent bitmap's header,
// 40 bytes in the file): rows bottom-up, each padded to 4 bytes.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = kRgb;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};
inline constexpr uint32_t kBitmapInfoBytes = 40;

// Bytes of one padded row and of a whole uncompressed picture.
uint32_t RowBytes(int32_t width, int bitCount);
uint32_t ImageBytes(const BitmapInfoHeader& header);
// The header of uncompressed frames of width x height pixels.
BitmapInfoHeader FrameHeader(int32_t width, int32_t height, int bitCount = 24);
// The header's bytes in the file's order, and back (false: fewer than 40 bytes).
std::vector<uint8_t> HeaderBytes(const BitmapInfoHeader& header);
bool HeaderFromBytes(const std::vector<uint8_t>& bytes, BitmapInfoHeader& header);

// What the stream header says of the video stream.
struct StreamInfo {
  uint32_t type = kVideo;
  uint32_t handler = 0;
  uint32_t scale = 1;
  uint32_t rate = 25;
  uint32_t start = 0;
  uint32_t length = 0;
  uint32_t suggestedBufferSize = 0;
  int16_t frame[4] = {};  // left, top, right, bottom
};

// Writes a new file. Every operation gives false at the first failure; the
// file is whole only after Finish.
class Writer {
 public:
  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Creates the file (replacing one of the name) with the stream's header
  // and format (the format's first 40 bytes a BitmapInfoHeader).
  bool Create(const std::filesystem::path& path, const StreamInfo& info, const std::vector<uint8_t>& format);
  // Appends one frame as a key frame. tooLarge is set when the frame would
  // take the file beyond kMaxFileBytes (nothing is written then).
  bool AddFrame(const uint8_t* data, uint32_t size, bool& tooLarge);
  // Writes the index and the counts; closes the file.
  bool Finish();
  // Closes the file as it is.
  void Close();
  uint32_t Frames() const { return static_cast<uint32_t>(m_index.size()); }

  // The size the file must stay within.
  uint64_t limit = kMaxFileBytes;

 private:
  bool Put(const void* data, std::size_t n);
  bool Put32(uint32_t v) { return Put(&v, 4); }
  // The headers (m_head) over the file's first bytes.
  bool PutHead();

  FilePtr m_file;
  struct Entry {
    uint32_t offset, size;
  };
  std::vector<Entry> m_index;
  // The headers as written by Create, up to the frames' list; Finish
  // fills in the counts and sizes.
  std::vector<uint8_t> m_head;
  uint64_t m_position = 0;
  uint32_t m_largest = 0;
  uint32_t m_rate = 25;
  uint32_t m_scale = 1;
  long m_moviTag = 0;
};

// Reads the first video stream of a file. Open reads the headers and the
// index (or, without one, walks the 'movi' list once), then walks the
// frames' lists of the extension RIFFs 'AVIX' that follow; the frames are
// read one at a time. Every length in the file is checked against what is left.
class Reader {
 public:
  enum Result { kOk = 0, kOpenFailed, kNotAvi, kNoVideo };

  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  Result Open(const std::filesystem::path& path);
  void Close();
  const StreamInfo& Info() const { return m_info; }
  // The stream's format record as stored (strf).
  const std::vector<uint8_t>& Format() const { return m_format; }
  uint32_t Frames() const { return static_cast<uint32_t>(m_frames.size()); }
  // The size of the largest frame listed; every frame lies within the file.
  uint32_t LargestFrame() const;
  // The stored bytes of frame k into buffer (at most max bytes; false when
  // the frame is larger, beyond the file or unreadable).
  bool ReadFrame(uint32_t k, std::vector<uint8_t>& buffer, uint32_t max);

 private:
  struct Frame {
    uint64_t offset;  // of the data
    uint32_t size;
  };
  bool ParseHeaders(uint64_t from, uint64_t to);
  bool ParseStreamList(uint64_t from, uint64_t to, int number);
  void ReadIndex(uint64_t from, uint32_t size);
  // The frames' list whose 'movi' tag lies at movi, up to end.
  void WalkMovi(uint64_t movi, uint64_t end);
  bool ReadAt(uint64_t offset, void* data, std::size_t n);

  FilePtr m_file;
  uint64_t m_fileSize = 0;
  StreamInfo m_info;
  std::vector<uint8_t> m_format;
  std::vector<Frame> m_frames;
  int m_stream = -1;        // number of the video stream
  uint64_t m_movi = 0;      // offset of the 'movi' tag
  uint64_t m_moviEnd = 0;
  bool m_hasVideo = false;
};

}  // namespace avi
