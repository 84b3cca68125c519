#include "io/film/AviFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace avi {

namespace {

constexpr uint32_t kRiff = FourCC('R', 'I', 'F', 'F');
constexpr uint32_t kAvi = FourCC('A', 'V', 'I', ' ');
constexpr uint32_t kAvix = FourCC('A', 'V', 'I', 'X');
constexpr uint32_t kList = FourCC('L', 'I', 'S', 'T');
constexpr uint32_t kHdrl = FourCC('h', 'd', 'r', 'l');
constexpr uint32_t kAvih = FourCC('a', 'v', 'i', 'h');
constexpr uint32_t kStrl = FourCC('s', 't', 'r', 'l');
constexpr uint32_t kStrh = FourCC('s', 't', 'r', 'h');
constexpr uint32_t kStrf = FourCC('s', 't', 'r', 'f');
constexpr uint32_t kMovi = FourCC('m', 'o', 'v', 'i');
constexpr uint32_t kIdx1 = FourCC('i', 'd', 'x', '1');
constexpr uint32_t kRec = FourCC('r', 'e', 'c', ' ');
constexpr uint32_t kFrameChunk = FourCC('0', '0', 'd', 'c');
constexpr uint32_t kHasIndex = 0x10;

// Where the writer's header fields lie in the file.
constexpr long kRiffSize = 4;
constexpr long kTotalFrames = 48;
constexpr long kMainSuggested = 60;
constexpr long kStreamLength = 140;
constexpr long kStreamSuggested = 144;
// Formats beyond this are not a picture header of a video stream.
constexpr uint32_t kMaxFormatBytes = 1 << 16;

uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

void Put32At(std::vector<uint8_t>& b, std::size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Two-digit stream numbers of chunk ids.
int StreamOfChunk(uint32_t id) {
  const char a = static_cast<char>(id & 0xFF), b = static_cast<char>((id >> 8) & 0xFF);
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// The rows of a picture header's height (negative: top-down rows), the most
// negative height too.
uint32_t Rows(int32_t height) {
  return height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
}

}  // namespace

uint32_t RowBytes(int32_t width, int bitCount) {
  const uint64_t bits = static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(bitCount, 0));
  return static_cast<uint32_t>(((bits + 31) / 32) * 4);
}

uint32_t ImageBytes(const BitmapInfoHeader& h) { return RowBytes(h.width, h.bitCount) * Rows(h.height); }

BitmapInfoHeader FrameHeader(int32_t width, int32_t height, int bitCount) {
  BitmapInfoHeader h;
  h.width = width;
  h.height = height;
  h.bitCount = static_cast<uint16_t>(bitCount);
  h.sizeImage = ImageBytes(h);
  return h;
}

namespace {

// The picture header's fields in the file's order; header may be const.
template <class Header, class Field>
constexpr void EachHeaderField(Header& h, Field field) {
  field(h.size);
  field(h.width);
  field(h.height);
  field(h.planes);
  field(h.bitCount);
  field(h.compression);
  field(h.sizeImage);
  field(h.xPelsPerMeter);
  field(h.yPelsPerMeter);
  field(h.clrUsed);
  field(h.clrImportant);
}

constexpr uint32_t HeaderFieldBytes() {
  BitmapInfoHeader h;
  uint32_t n = 0;
  EachHeaderField(h, [&n](const auto& v) { n += sizeof v; });
  return n;
}
static_assert(HeaderFieldBytes() == kBitmapInfoBytes, "the picture header's fields fill its 40 bytes");

}  // namespace

std::vector<uint8_t> HeaderBytes(const BitmapInfoHeader& h) {
  std::vector<uint8_t> b(kBitmapInfoBytes);
  uint8_t* p = b.data();
  EachHeaderField(h, [&p](const auto& v) {
    std::memcpy(p, &v, sizeof v);
    p += sizeof v;
  });
  return b;
}

bool HeaderFromBytes(const std::vector<uint8_t>& b, BitmapInfoHeader& h) {
  if (b.size() < kBitmapInfoBytes) return false;
  const uint8_t* p = b.data();
  EachHeaderField(h, [&p](auto& v) {
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
  });
  return true;
}

// --- Writer --------------------------------------------------------------------

void Writer::Close() {
  m_file.reset();
  m_index.clear();
  m_head.clear();
  m_position = 0;
  m_largest = 0;
}

bool Writer::Put(const void* data, std::size_t n) {
  if (!m_file || std::fwrite(data, 1, n, m_file.get()) != n) return false;
  m_position += n;
  return true;
}

bool Writer::PutHead() {
  if (std::fflush(m_file.get()) != 0) return false;
  const int fd = ::fileno(m_file.get());
  for (std::size_t at = 0; at < m_head.size();) {
    const ssize_t n = ::pwrite(fd, m_head.data() + at, m_head.size() - at, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// The file for writing from its start, emptied only when it holds
// something: truncating even an empty file makes ext4 write all of it out
// when it is closed, which would hold up the close.
std::FILE* OpenEmpty(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::FILE* file = nullptr;
  if (::fstat(fd, &st) == 0 && (st.st_size == 0 || ::ftruncate(fd, 0) == 0)) file = ::fdopen(fd, "wb");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

bool Writer::Create(const std::filesystem::path& path, const StreamInfo& info, const std::vector<uint8_t>& format) {
  Close();
  BitmapInfoHeader picture;
  if (!HeaderFromBytes(format, picture) || format.size() > kMaxFormatBytes) return false;
  m_file.reset(OpenEmpty(path));
  if (!m_file) return false;
  m_rate = std::max<uint32_t>(info.rate, 1);
  m_scale = std::max<uint32_t>(info.scale, 1);
  const auto formatBytes = static_cast<uint32_t>(format.size());
  const uint32_t formatPadded = formatBytes + (formatBytes & 1);
  const uint32_t strl = 4 + 8 + 56 + 8 + formatPadded;
  const uint32_t hdrl = 4 + 8 + 56 + 8 + strl;

  std::vector<uint8_t> h;
  auto u32 = [&h](uint32_t v) {
    const std::size_t at = h.size();
    h.resize(at + 4);
    Put32At(h, at, v);
  };
  auto u16 = [&h](uint16_t v) {
    h.push_back(static_cast<uint8_t>(v & 0xFF));
    h.push_back(static_cast<uint8_t>(v >> 8));
  };
  u32(kRiff);
  u32(0);  // patched by Finish
  u32(kAvi);
  u32(kList);
  u32(hdrl);
  u32(kHdrl);
  // Main header.
  u32(kAvih);
  u32(56);
  // Microseconds per frame, as many as the field holds (a damaged source's
  // header may give a frame days).
  u32(static_cast<uint32_t>(std::min(1000000.0 * m_scale / m_rate + 0.5, 4294967295.0)));
  u32(0);  // bytes per second
  u32(0);  // padding granularity
  u32(kHasIndex);
  u32(0);  // total frames, patched
  u32(0);  // initial frames
  u32(1);  // streams
  u32(0);  // suggested buffer size, patched
  u32(static_cast<uint32_t>(picture.width));
  u32(Rows(picture.height));
  for (int i = 0; i < 4; ++i) u32(0);
  // Stream list.
  u32(kList);
  u32(strl);
  u32(kStrl);
  u32(kStrh);
  u32(56);
  u32(kVideo);
  u32(info.handler);
  u32(0);  // flags
  u16(0);  // priority
  u16(0);  // language
  u32(0);  // initial frames
  u32(m_scale);
  u32(m_rate);
  u32(0);  // start
  u32(0);  // length, patched
  u32(0);  // suggested buffer size, patched
  u32(0xFFFFFFFF);  // quality: the codec's default
  u32(0);           // sample size: frames vary
  for (int16_t v : info.frame) u16(static_cast<uint16_t>(v));
  u32(kStrf);
  u32(formatBytes);
  h.insert(h.end(), format.begin(), format.end());
  if (formatBytes & 1) h.push_back(0);
  // The frames' list.
  u32(kList);
  u32(0);  // patched
  m_moviTag = static_cast<long>(h.size());
  u32(kMovi);
  static_assert(kTotalFrames == 48 && kStreamLength == 140);
  if (!Put(h.data(), h.size())) {
    Close();
    return false;
  }
  m_head = std::move(h);
  return true;
}

bool Writer::AddFrame(const uint8_t* data, uint32_t size, bool& tooLarge) {
  tooLarge = false;
  if (!m_file) return false;
  const uint64_t padded = size + (size & 1);
  // The frame, its index entry and the index's own header must fit.
  const uint64_t after = m_position + 8 + padded + 8 + 16 * (uint64_t{m_index.size()} + 1);
  if (after > limit) {
    tooLarge = true;
    return false;
  }
  const auto offset = static_cast<uint32_t>(m_position - static_cast<uint64_t>(m_moviTag));
  static const uint8_t kZero = 0;
  if (!Put32(kFrameChunk) || !Put32(size) || (size > 0 && !Put(data, size)) || ((size & 1) && !Put(&kZero, 1)))
    return false;
  m_index.push_back({offset, size});
  m_largest = std::max(m_largest, size);
  return true;
}

bool Writer::Finish() {
  if (!m_file) return false;
  const uint64_t moviEnd = m_position;
  // The index in one piece: its header and 16 bytes a frame.
  std::vector<uint8_t> index(8 + 16 * m_index.size());
  Put32At(index, 0, kIdx1);
  Put32At(index, 4, static_cast<uint32_t>(16 * m_index.size()));
  for (std::size_t k = 0; k < m_index.size(); ++k) {
    Put32At(index, 8 + 16 * k, kFrameChunk);
    Put32At(index, 12 + 16 * k, kKeyFrame);
    Put32At(index, 16 + 16 * k, m_index[k].offset);
    Put32At(index, 20 + 16 * k, m_index[k].size);
  }
  bool ok = Put(index.data(), index.size());
  const uint64_t end = m_position;
  const auto frames = static_cast<uint32_t>(m_index.size());
  // The counts and sizes into the headers as written, rewritten at once.
  Put32At(m_head, kRiffSize, static_cast<uint32_t>(end - 8));
  Put32At(m_head, kTotalFrames, frames);
  Put32At(m_head, kMainSuggested, m_largest + 8);
  Put32At(m_head, kStreamLength, frames);
  Put32At(m_head, kStreamSuggested, m_largest);
  Put32At(m_head, static_cast<std::size_t>(m_moviTag - 4), static_cast<uint32_t>(moviEnd - static_cast<uint64_t>(m_moviTag)));
  ok = ok && PutHead();
  ok = std::fflush(m_file.get()) == 0 && ok;
  ok = std::fclose(m_file.release()) == 0 && ok;
  Close();
  return ok;
}

// --- Reader --------------------------------------------------------------------

void Reader::Close() {
  m_file.reset();
  m_format.clear();
  m_frames.clear();
  m_info = StreamInfo{};
  m_stream = -1;
  m_movi = m_moviEnd = 0;
  m_hasVideo = false;
}

bool Reader::ReadAt(uint64_t offset, void* data, std::size_t n) {
  if (!m_file || offset > m_fileSize || n > m_fileSize - offset) return false;
  if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(data, 1, n, m_file.get()) == n;
}

Reader::Result Reader::Open(const std::filesystem::path& path) {
  Close();
  m_file.reset(std::fopen(path.c_str(), "rb"));
  if (!m_file) return kOpenFailed;
  if (fseeko(m_file.get(), 0, SEEK_END) != 0) {
    Close();
    return kOpenFailed;
  }
  m_fileSize = static_cast<uint64_t>(ftello(m_file.get()));
  uint8_t head[12];
  if (!ReadAt(0, head, 12) || Get32(head) != kRiff || Get32(head + 8) != kAvi) {
    Close();
    return kNotAvi;
  }
  const uint64_t riffEnd = std::min<uint64_t>(m_fileSize, 8 + uint64_t{Get32(head + 4)});
  // The top-level chunks: the header list, the frames' list, the index.
  uint64_t at = 12;
  uint64_t index = 0;
  uint32_t indexSize = 0;
  while (at + 8 <= riffEnd) {
    uint8_t c[12];
    if (!ReadAt(at, c, 8)) break;
    const uint32_t id = Get32(c), size = Get32(c + 4);
    const uint64_t data = at + 8;
    const uint64_t end = std::min<uint64_t>(riffEnd, data + size);
    if (id == kList && end >= data + 4 && ReadAt(data, c + 8, 4)) {
      const uint32_t kind = Get32(c + 8);
      if (kind == kHdrl && !m_hasVideo) ParseHeaders(data + 4, end);
      if (kind == kMovi && m_movi == 0) {
        m_movi = data;
        m_moviEnd = end;
      }
    } else if (id == kIdx1 && index == 0) {
      index = data;
      indexSize = static_cast<uint32_t>(end - data);
    }
    at = data + size + (size & 1);
  }
  if (!m_hasVideo) {
    Close();
    return kNoVideo;
  }
  if (index != 0 && m_movi != 0) ReadIndex(index, indexSize);
  if (m_frames.empty() && m_movi != 0) WalkMovi(m_movi, m_moviEnd);
  // Other writers' films beyond 1 GB go on in extension RIFFs ('AVIX'), each
  // with a frames' list of its own outside the index: their frames follow.
  for (uint64_t next = riffEnd + (riffEnd & 1); next + 12 <= m_fileSize;) {
    uint8_t x[12];
    if (!ReadAt(next, x, 12) || Get32(x) != kRiff || Get32(x + 8) != kAvix) break;
    const uint64_t end = std::min<uint64_t>(m_fileSize, next + 8 + uint64_t{Get32(x + 4)});
    for (uint64_t at = next + 12; at + 12 <= end;) {
      uint8_t c[12];
      if (!ReadAt(at, c, 12)) break;
      const uint32_t size = Get32(c + 4);
      if (Get32(c) == kList && Get32(c + 8) == kMovi) WalkMovi(at + 8, std::min<uint64_t>(end, at + 8 + size));
      at += 8 + uint64_t{size} + (size & 1);
    }
    next = end + (end & 1);
  }
  return kOk;
}

bool Reader::ParseHeaders(uint64_t from, uint64_t to) {
  int number = 0;
  for (uint64_t at = from; at + 8 <= to;) {
    uint8_t c[12];
    if (!ReadAt(at, c, 8)) return false;
    const uint32_t id = Get32(c), size = Get32(c + 4);
    const uint64_t data = at + 8;
    const uint64_t end = std::min<uint64_t>(to, data + size);
    if (id == kList && end >= data + 4 && ReadAt(data, c + 8, 4) && Get32(c + 8) == kStrl) {
      if (ParseStreamList(data + 4, end, number)) return true;
      ++number;
    }
    at = data + size + (size & 1);
  }
  return false;
}

bool Reader::ParseStreamList(uint64_t from, uint64_t to, int number) {
  StreamInfo info;
  bool video = false;
  std::vector<uint8_t> format;
  for (uint64_t at = from; at + 8 <= to;) {
    uint8_t c[8];
    if (!ReadAt(at, c, 8)) return false;
    const uint32_t id = Get32(c), size = Get32(c + 4);
    const uint64_t data = at + 8;
    const uint64_t end = std::min<uint64_t>(to, data + size);
    const auto n = static_cast<std::size_t>(end - data);
    if (id == kStrh && n >= 48) {
      uint8_t s[56] = {};
      if (!ReadAt(data, s, std::min<std::size_t>(n, 56))) return false;
      info.type = Get32(s);
      info.handler = Get32(s + 4);
      info.scale = Get32(s + 20);
      info.rate = Get32(s + 24);
      info.start = Get32(s + 28);
      info.length = Get32(s + 32);
      info.suggestedBufferSize = Get32(s + 36);
      for (int i = 0; i < 4; ++i) std::memcpy(&info.frame[i], s + 48 + 2 * i, 2);
      video = info.type == kVideo;
    } else if (id == kStrf && n <= kMaxFormatBytes) {
      format.resize(n);
      if (n > 0 && !ReadAt(data, format.data(), n)) return false;
    }
    at = data + size + (size & 1);
  }
  if (!video) return false;
  m_info = info;
  m_format = std::move(format);
  m_stream = number;
  m_hasVideo = true;
  return true;
}

void Reader::ReadIndex(uint64_t from, uint32_t size) {
  const uint32_t entries = size / 16;
  // Offsets count from the 'movi' tag, or in some writers' files from the
  // file's start: the first entry of the stream tells which.
  bool absolute = false;
  bool decided = false;
  constexpr uint32_t kBatch = 4096;
  std::vector<uint8_t> block;
  for (uint32_t first = 0; first < entries; first += kBatch) {
    const uint32_t n = std::min(kBatch, entries - first);
    block.resize(std::size_t{n} * 16);
    if (!ReadAt(from + uint64_t{first} * 16, block.data(), block.size())) break;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* e = block.data() + std::size_t{i} * 16;
      const uint32_t id = Get32(e);
      if (StreamOfChunk(id) != m_stream) continue;
      const uint32_t offset = Get32(e + 8), length = Get32(e + 12);
      if (!decided) {
        uint8_t c[4];
        absolute = !(ReadAt(m_movi + offset, c, 4) && Get32(c) == id) && ReadAt(offset, c, 4) && Get32(c) == id;
        decided = true;
      }
      const uint64_t chunk = (absolute ? 0 : m_movi) + offset;
      const uint64_t data = chunk + 8;
      if (data > m_fileSize || length > m_fileSize - data) continue;
      m_frames.push_back({data, length});
    }
  }
}

void Reader::WalkMovi(uint64_t movi, uint64_t end) {
  for (uint64_t at = movi + 4; at + 8 <= end;) {
    uint8_t c[12];
    if (!ReadAt(at, c, 8)) return;
    const uint32_t id = Get32(c), size = Get32(c + 4);
    const uint64_t data = at + 8;
    if (id == kList && ReadAt(data, c + 8, 4) && Get32(c + 8) == kRec) {
      at = data + 4;  // the chunks of a record list lie inside it
      continue;
    }
    if (StreamOfChunk(id) == m_stream && data + size <= end) m_frames.push_back({data, size});
    at = data + size + (size & 1);
  }
}

uint32_t Reader::LargestFrame() const {
  uint32_t largest = 0;
  for (const Frame& f : m_frames) largest = std::max(largest, f.size);
  return largest;
}

bool Reader::ReadFrame(uint32_t k, std::vector<uint8_t>& buffer, uint32_t max) {
  if (k >= m_frames.size()) return false;
  const Frame& f = m_frames[k];
  if (f.size > max) return false;
  buffer.resize(f.size);
  return f.size == 0 || ReadAt(f.offset, buffer.data(), f.size);
}

}  // namespace avi
