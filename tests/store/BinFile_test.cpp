#include "store/BinFile.h"

#include "StreamFiles.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

class BinFileTest : public ::testing::Test {
 protected:
  StreamFiles files{"binfile_test"};
};

// The byte layout of every record kind, written from the record table.
std::vector<uint8_t> EveryRecordKindFixture() {
  std::vector<uint8_t> v;
  PutBytes(v, {0xAB});                          // byte
  PutI16(v, -2);                                // short
  PutI32(v, 0x12345678);                        // int
  PutBytes(v, {0x00, 0x00, 0xC0, 0x3F});        // float 1.5
  PutU64(v, 0x400921FB54442D18ULL);             // double pi
  PutI32(v, 1); PutI32(v, -1);                  // array of 2 ints
  PutU64(v, 0x3FF0000000000000ULL); PutU64(v, 0xC000000000000000ULL);  // XY (1, -2)
  PutI16(v, 3); PutBytes(v, {'G', 0xF6, 'n'});  // 8-bit string record "Gön" (ANSI)
  PutI16(v, -6); PutBytes(v, {'G', 0, 0xF6, 0, 'n', 0});  // UTF-16 string record "Gön"
  PutI16(v, 0);                                 // empty string record
  PutBytes(v, {'a', 0, 'b', 0});                // 2 UTF-16 units
  PutBytes(v, {1, 2, 3});                       // 3 bytes
  return v;
}

TEST_F(BinFileTest, WritesEveryRecordKindByteExactlyAndReadsItBack) {
  const auto path = files.Path("records.bin");
  {
    BinFile f(path, "wb");
    ASSERT_TRUE(f.IsOpen());
    f.WriteByte(0xAB);
    f.WriteShort(-2);
    f.WriteInt(0x12345678);
    f.WriteFloat(1.5);
    f.WriteDouble(3.14159265358979311600);
    const int32_t ints[] = {1, -1};
    f.WriteInts(ints, 2);
    f.WriteXY({1.0, -2.0});
    f.WriteStringA("G\xF6n");
    f.WriteStringW(u"Gön");
    f.WriteStringW(u"");
    f.WriteWChars(u"ab", 2);
    const uint8_t three[] = {1, 2, 3};
    f.WriteBytes(three, 3);
    EXPECT_EQ(f.Offset(), static_cast<int64_t>(EveryRecordKindFixture().size()));
  }
  EXPECT_EQ(StreamFiles::Bytes(path), EveryRecordKindFixture());

  BinFile f(files.Write("fixture.bin", EveryRecordKindFixture()), "rb");
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(f.ReadByte(), 0xAB);
  EXPECT_EQ(f.ReadShort(), -2);
  EXPECT_EQ(f.ReadInt(), 0x12345678);
  EXPECT_EQ(f.ReadFloat(), 1.5);
  EXPECT_EQ(f.ReadDouble(), 3.14159265358979311600);
  int32_t ints[2];
  f.ReadInts(ints, 2);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[1], -1);
  BinFile::XY xy;
  f.ReadXY(xy);
  EXPECT_EQ(xy.x, 1.0);
  EXPECT_EQ(xy.y, -2.0);
  EXPECT_EQ(f.ReadString(), u"Gön");  // 8-bit form converted from ANSI
  char a[16];
  EXPECT_EQ(f.ReadStringA(a, 16), 3);  // UTF-16 form converted to ANSI
  EXPECT_STREQ(a, "G\xF6n");
  EXPECT_EQ(f.ReadString(), u"");
  char16_t w[2];
  f.ReadWChars(w, 2);
  EXPECT_EQ(std::u16string(w, 2), u"ab");
  uint8_t b[3];
  f.ReadBytes(b, 3);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(f.BytesLeft(), 0);
}

TEST_F(BinFileTest, EmptyWideTextIsTwoZeroBytesForBothReaders) {
  const auto path = files.Path("empty.bin");
  {
    BinFile f(path, "wb");
    f.WriteStringW(u"");
    f.WriteStringW(nullptr);
  }
  EXPECT_EQ(StreamFiles::Bytes(path), (std::vector<uint8_t>{0, 0, 0, 0}));
  BinFile f(path, "rb");
  char16_t w[4] = {u'x', u'x'};
  char a[4] = {'x', 'x'};
  f.ReadStringW(w, 4);
  EXPECT_EQ(w[0], u'\0');
  EXPECT_EQ(f.ReadStringA(a, 4), 0);
  EXPECT_EQ(a[0], '\0');
}

TEST_F(BinFileTest, LongStringRecordsAreCutToTheBufferAndConsumedWhole) {
  const auto path = files.Path("long.bin");
  {
    BinFile f(path, "wb");
    f.WriteStringW(u"abcdefghijklmnopqrst");  // 20 characters
    f.WriteStringA("ABCDEFGHIJKLMNOPQRST");
    f.WriteStringW(u"äöüäöü");
    f.WriteInt(77);
  }
  BinFile f(path, "rb");
  char16_t w[10];
  f.ReadStringW(w, 10);
  EXPECT_EQ(std::u16string(w), u"abcdefghi");
  EXPECT_EQ(f.Offset(), 42);
  char a[5];
  EXPECT_EQ(f.ReadStringA(a, 5), 4);
  EXPECT_STREQ(a, "ABCD");
  EXPECT_EQ(f.Offset(), 64);
  EXPECT_EQ(f.ReadStringA(a, 5), 4);
  EXPECT_STREQ(a, "\xE4\xF6\xFC\xE4");
  EXPECT_EQ(f.ReadInt(), 77);
}

TEST_F(BinFileTest, WideWriterStoresNegativeTwiceCharacterCount) {
  const auto path = files.Path("neg.bin");
  {
    BinFile f(path, "wb");
    f.WriteStringW(u"Maß");
  }
  EXPECT_EQ(StreamFiles::Bytes(path), (std::vector<uint8_t>{0xFA, 0xFF, 'M', 0, 'a', 0, 0xDF, 0}));
}

TEST_F(BinFileTest, OverlongTextsAreCutToWhatTheLengthFieldHolds) {
  const auto path = files.Path("over.bin");
  {
    BinFile f(path, "wb");
    f.WriteString(std::u16string(20000, u'x'));
    f.WriteStringA(std::string(40000, 'y').c_str());
    f.WriteInt(5);
  }
  BinFile f(path, "rb");
  EXPECT_EQ(f.ReadString().size(), static_cast<std::size_t>(BinFile::kMaxStringChars));
  EXPECT_EQ(f.ReadString().size(), static_cast<std::size_t>(BinFile::kMaxStringBytes));
  EXPECT_EQ(f.ReadInt(), 5);
}

// A short string takes room for what it holds, not for the longest a
// record could hold; the cut to the caller's maximum stays.
TEST_F(BinFileTest, StringsTakeRoomForWhatTheyHold) {
  const auto path = files.Path("short-strings.bin");
  {
    BinFile f(path, "wb");
    f.WriteStringA("abc");
    f.WriteStringW(u"Gön");
    f.WriteStringW(u"abcdef");
  }
  BinFile f(path, "rb");
  std::u16string text;
  EXPECT_EQ(f.ReadCString(text, BinFile::kMaxStringBytes), 3);
  EXPECT_EQ(text, u"abc");
  EXPECT_LT(text.capacity(), 256u);
  EXPECT_EQ(f.ReadString(), u"Gön");
  EXPECT_EQ(f.ReadCString(text, 4), 4);
  EXPECT_EQ(text, u"abcd");
  EXPECT_LT(text.capacity(), 256u);
}

TEST_F(BinFileTest, ReadPastTheEndThrowsWithTheRecordsOffset) {
  BinFile f(files.Write("short.bin", {1, 2, 3, 4, 5, 6}), "rb");
  EXPECT_EQ(f.ReadInt(), 0x04030201);
  try {
    f.ReadInt();
    FAIL() << "no error";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.offset, 4);
    // The end of the file sets no errno; it is reported as a damaged file.
    EXPECT_EQ(e.code, BinFile::kDamaged);
    EXPECT_EQ(e.value, 0);
  }
  EXPECT_EQ(f.Offset(), 4);
}

TEST_F(BinFileTest, TruncatedStringRecordThrows) {
  std::vector<uint8_t> v;
  PutI16(v, -200);
  PutBytes(v, {'a', 0});
  BinFile f(files.Write("trunc.bin", v), "rb");
  EXPECT_THROW(f.ReadString(), BinFile::Error);
}

TEST_F(BinFileTest, ShortReadWithoutThrowingReportsZero) {
  BinFile f(files.Write("s.bin", {1}), "rb", 0);
  int32_t v;
  EXPECT_EQ(f.Read(&v, 4), 0);
  EXPECT_EQ(f.Offset(), 4);
}

TEST_F(BinFileTest, FailedWriteThrowsErrno) {
  BinFile f("/dev/full", "wb");
  ASSERT_TRUE(f.IsOpen());
  std::vector<char> big(1 << 16, 'x');
  try {
    f.WriteBytes(big.data(), static_cast<int>(big.size()));
    f.WriteBytes(big.data(), static_cast<int>(big.size()));
    FAIL() << "no error";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, ENOSPC);
  }
}

TEST_F(BinFileTest, CountsBeyondTheBytesLeftAreRefused) {
  BinFile f(files.Write("c.bin", std::vector<uint8_t>(16, 0)), "rb");
  EXPECT_NO_THROW(f.CheckCount(4, 4));
  EXPECT_NO_THROW(f.CheckCount(0, 8));
  for (int64_t count : {int64_t{5}, int64_t{-1}, int64_t{1} << 40}) {
    try {
      f.CheckCount(count, 4);
      FAIL() << count;
    } catch (const BinFile::Error& e) {
      EXPECT_EQ(e.code, BinFile::kDamaged);
    }
  }
  int32_t buf[1];
  EXPECT_THROW(f.ReadInts(buf, -3), BinFile::Error);
}

TEST_F(BinFileTest, OpenFailuresAndShareRule) {
  BinFile none("", "rb");
  EXPECT_FALSE(none.IsOpen());
  EXPECT_EQ(none.OpenError(), EINVAL);
  BinFile missing(files.Path("missing.bin"), "rb");
  EXPECT_EQ(missing.OpenError(), ENOENT);

  const auto path = files.Write("shared.bin", {1, 2, 3, 4});
  {
    BinFile a(path, "rb");
    BinFile b(path, "rb");
    EXPECT_TRUE(a.IsOpen());
    EXPECT_TRUE(b.IsOpen());
  }
  BinFile held(path, "rb+");
  ASSERT_TRUE(held.IsOpen());
  BinFile second(path, "rb");
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(second.OpenError(), EACCES);
}

TEST_F(BinFileTest, DeleteOnCloseLeavesNoFile) {
  const auto path = files.Path("tmp.bin");
  {
    BinFile f(path, "wb+");
    f.WriteInt(1);
    f.SetDeleteOnClose(1);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BinFileTest, SeekAndTell) {
  BinFile f(files.Write("seek.bin", {1, 0, 0, 0, 2, 0, 0, 0}), "rb");
  EXPECT_EQ(f.SeekEnd(), 8);
  EXPECT_EQ(f.Seek(4), 4);
  EXPECT_EQ(f.ReadInt(), 2);
  EXPECT_EQ(f.Tell(), 8);
  EXPECT_EQ(f.Rewind(), 0);
  EXPECT_EQ(f.ReadInt(), 1);
}

TEST_F(BinFileTest, ThrowErrorCarriesCurrentOffset) {
  BinFile f(files.Write("t.bin", {1, 0, 0, 0}), "rb");
  f.ReadInt();
  try {
    BinFile::ThrowError(f, -10229, 3);
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, -10229);
    EXPECT_EQ(e.offset, 4);
    EXPECT_EQ(e.value, 3);
  }
}

TEST_F(BinFileTest, FontReaderReadsThrowAtTheEnd) {
  int err = -1;
  std::FILE* s = OpenFileShared(files.Write("font.bin", {0xFE, 0xFF, 7, 0, 0}), "rb", &err);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(FReadInt16(s), -2);
  EXPECT_THROW(FReadInt32(s), BinFile::Error);
  std::fclose(s);
}

}  // namespace

namespace {

TEST_F(BinFileTest, FlushReportsAWriteErrorOfTheBufferedData) {
  BinFile f("/dev/full", "wb");
  ASSERT_TRUE(f.IsOpen());
  f.WriteInt(1);  // only buffered
  try {
    f.Flush();
    FAIL() << "no error";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, ENOSPC);
  }
}

TEST_F(BinFileTest, UpdateStreamsSwitchBetweenWritingAndReading) {
  const auto path = files.Write("upd.bin", {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
  BinFile f(path, "rb+");
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(f.ReadInt(), 1);
  f.WriteInt(20);
  EXPECT_EQ(f.ReadInt(), 3);
  f.Flush(true);
  BinFile g(files.Path("upd.bin"), "rb", 1);
  EXPECT_FALSE(g.IsOpen());  // still held by the update stream
  EXPECT_EQ(f.Rewind(), 0);
  EXPECT_EQ(f.ReadInt(), 1);
  EXPECT_EQ(f.ReadInt(), 20);
}

}  // namespace

namespace {

TEST_F(BinFileTest, OddUtf16RecordKeepsWholeCharactersAndIsConsumedWhole) {
  std::vector<uint8_t> v;
  PutI16(v, -5);
  PutBytes(v, {'a', 0, 'b', 0, 'c'});
  PutI16(v, -5);
  PutBytes(v, {'a', 0, 'b', 0, 'c'});
  PutI32(v, 11);
  BinFile f(files.Write("odd.bin", v), "rb");
  EXPECT_EQ(f.ReadString(), u"ab");
  char a[8];
  EXPECT_EQ(f.ReadStringA(a, 8), 2);
  EXPECT_STREQ(a, "ab");
  EXPECT_EQ(f.ReadInt(), 11);
}

}  // namespace

namespace {

// Values written one by one gather in blocks; positions, the bytes left and
// reads across block ends stay those of the file.
TEST_F(BinFileTest, SmallValuesAcrossBlocksKeepPositionsAndBytes) {
  const auto path = files.Path("blocks.bin");
  constexpr int kInts = 50000;
  {
    BinFile f(path, "wb");
    ASSERT_TRUE(f.IsOpen());
    f.WriteByte(7);  // every later value lies off its natural alignment
    for (int i = 0; i < kInts; ++i) f.WriteInt(i);
    EXPECT_EQ(f.Tell(), 1 + 4 * kInts);
    std::vector<int32_t> big(40000, -1);  // written straight, past the gathered values
    f.WriteInts(big.data(), static_cast<int>(big.size()));
    f.WriteDouble(2.5);
    EXPECT_EQ(f.Offset(), 1 + 4 * kInts + 4 * 40000 + 8);
    f.Flush();
  }
  BinFile f(path, "rb");
  const int64_t size = 1 + 4 * kInts + 4 * 40000 + 8;
  EXPECT_EQ(f.BytesLeft(), size);
  EXPECT_EQ(f.ReadByte(), 7);
  EXPECT_EQ(f.BytesLeft(), size - 1);
  for (int i = 0; i < kInts; ++i) ASSERT_EQ(f.ReadInt(), i) << i;
  EXPECT_EQ(f.Tell(), 1 + 4 * kInts);
  std::vector<int32_t> big(40000);
  f.ReadInts(big.data(), static_cast<int>(big.size()));
  EXPECT_EQ(big.front(), -1);
  EXPECT_EQ(big.back(), -1);
  EXPECT_EQ(f.ReadDouble(), 2.5);
  EXPECT_EQ(f.BytesLeft(), 0);
  EXPECT_THROW(f.ReadInt(), BinFile::Error);
  // Back to a position inside a block read ahead.
  EXPECT_EQ(f.Seek(1 + 4 * 1000), 1 + 4 * 1000);
  EXPECT_EQ(f.ReadInt(), 1000);
  EXPECT_EQ(f.Tell(), 1 + 4 * 1001);
}

// A large file read whole (as a drawing is) is read ahead on a thread in
// blocks: values inside and across blocks, counted reads, runs taken from
// the block at hand, positions, the end (one whose size is a whole number of
// blocks as well) and a seek back read as a stream without it reads them.
TEST_F(BinFileTest, LargeFilesReadWholeGiveTheSameValuesPositionsAndEnd) {
  constexpr int64_t kMiB = int64_t{1} << 20;
  for (const int64_t size : {6 * kMiB, 6 * kMiB + 3, 5 * kMiB - 1}) {
    SCOPED_TRACE(size);
    const auto path = files.Path("whole.bin");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7919) >> 3);
    files.Write("whole.bin", bytes);
    const auto intAt = [&](int64_t at) {
      int32_t v = 0;
      std::memcpy(&v, bytes.data() + at, 4);
      return v;
    };
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(ahead);
      BinFile f(path, "rb");
      ASSERT_TRUE(f.IsOpen());
      if (ahead) f.AdviseWholeRead();
      EXPECT_EQ(f.ReadByte(), bytes[0]);
      int64_t at = 1;
      // Single values over the first blocks' seams.
      for (; at + 4 <= 2 * kMiB + 100; at += 4) ASSERT_EQ(f.ReadInt(), intAt(at)) << at;
      EXPECT_EQ(f.Tell(), at);
      EXPECT_EQ(f.BytesLeft(), size - at);
      f.CheckCount(size - at, 1);
      EXPECT_THROW(f.CheckCount(size - at + 1, 1), BinFile::Error);
      // A run from the block at hand.
      std::size_t held = 0;
      const char* run = f.Ahead(held);
      ASSERT_NE(run, nullptr);
      ASSERT_GE(held, 8u);
      EXPECT_EQ(std::memcmp(run, bytes.data() + at, 8), 0);
      f.TakeAhead(8);
      at += 8;
      // A counted read over several blocks.
      std::vector<int32_t> many(static_cast<std::size_t>((size - at) / 4 - 100));
      f.ReadInts(many.data(), static_cast<int>(many.size()));
      ASSERT_EQ(std::memcmp(many.data(), bytes.data() + at, 4 * many.size()), 0);
      at += static_cast<int64_t>(4 * many.size());
      EXPECT_EQ(f.Offset(), at);
      EXPECT_EQ(f.Tell(), at);
      // The rest, then the end.
      std::vector<uint8_t> rest(static_cast<std::size_t>(size - at));
      f.ReadBytes(rest.data(), static_cast<int>(rest.size()));
      EXPECT_TRUE(std::equal(rest.begin(), rest.end(), bytes.begin() + at));
      EXPECT_EQ(f.BytesLeft(), 0);
      try {
        f.ReadInt();
        FAIL() << "no error";
      } catch (const BinFile::Error& e) {
        EXPECT_EQ(e.offset, size);
        EXPECT_EQ(e.code, BinFile::kDamaged);
      }
      // Back into the middle.
      EXPECT_EQ(f.Seek(3 * kMiB + 1), 3 * kMiB + 1);
      EXPECT_EQ(f.ReadInt(), intAt(3 * kMiB + 1));
      EXPECT_EQ(f.Tell(), 3 * kMiB + 5);
    }
  }
}

// A file open for reading and writing (as a drawing the user may save is
// opened) is read ahead as well; a write stops the blocks read ahead: it
// lands where the reads stood, and the reads after it, and a read of the
// file anew, give what the file holds then.
TEST_F(BinFileTest, AWriteToAFileReadAheadLandsInPlaceAndIsReadBack) {
  constexpr int64_t kMiB = int64_t{1} << 20;
  const int64_t size = 6 * kMiB + 8;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 131) >> 2);
  const auto path = files.Write("rw.bin", bytes);
  const int64_t at = kMiB + 6;
  {
    BinFile f(path, "rb+");
    ASSERT_TRUE(f.IsOpen());
    f.AdviseWholeRead();
    std::vector<uint8_t> first(static_cast<std::size_t>(at));
    f.ReadBytes(first.data(), static_cast<int>(first.size()));
    ASSERT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));
    // Two blocks on, already read ahead by now.
    f.WriteInt(0x5A5A5A5A);
    std::memset(bytes.data() + at, 0x5A, 4);
    EXPECT_EQ(f.Tell(), at + 4);
    std::vector<uint8_t> rest(static_cast<std::size_t>(size - at - 4));
    f.ReadBytes(rest.data(), static_cast<int>(rest.size()));
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), bytes.begin() + at + 4));
    EXPECT_EQ(f.BytesLeft(), 0);
    EXPECT_EQ(f.Seek(at - 2), at - 2);
    EXPECT_EQ(f.ReadShort(), static_cast<int16_t>(bytes[at - 2] | bytes[at - 1] << 8));
    EXPECT_EQ(f.ReadInt(), 0x5A5A5A5A);
  }
  BinFile again(path, "rb");
  again.AdviseWholeRead();
  std::vector<uint8_t> all(static_cast<std::size_t>(size));
  again.ReadBytes(all.data(), static_cast<int>(all.size()));
  EXPECT_EQ(all, bytes);
}

// A short file ends a read ahead where it ends, without an error of its own.
TEST_F(BinFileTest, ReadAheadStopsAtATruncatedRecord) {
  constexpr int64_t kMiB = int64_t{1} << 20;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(4 * kMiB + 2), 0x11);
  BinFile f(files.Write("cut.bin", bytes), "rb");
  f.AdviseWholeRead();
  std::vector<int32_t> all(static_cast<std::size_t>(kMiB));
  f.ReadInts(all.data(), static_cast<int>(all.size()));
  EXPECT_EQ(all.back(), 0x11111111);
  EXPECT_EQ(f.ReadShort(), 0x1111);
  EXPECT_THROW(f.ReadShort(), BinFile::Error);
  EXPECT_EQ(f.Offset(), 4 * kMiB + 2);
}

}  // namespace

namespace {

// The writes of a large file, behind the stream and by itself: single
// values over the blocks' seams, arrays larger than a block, a position
// taken on the way and the value there written anew after the end (as the
// drawing's extents are), a read back on an update stream, and the bytes
// after a flush.
TEST_F(BinFileTest, WritesBehindTheStreamGiveTheSameFile) {
  const auto writeAll = [&](const char* name, const char* mode, bool behind) {
    const auto path = files.Path(name);
    std::vector<int64_t> tells;
    {
      BinFile f(path, mode);
      EXPECT_TRUE(f.IsOpen());
      if (behind) f.WriteBehind();
      f.WriteBytes("head", 4);
      tells.push_back(f.Tell());
      f.WriteInt(0);
      for (int32_t i = 0; i < 300000; ++i) f.WriteInt(i * 3);
      tells.push_back(f.Tell());
      std::vector<double> large(200000);
      for (std::size_t i = 0; i < large.size(); ++i) large[i] = 0.5 * static_cast<double>(i);
      f.WriteDoubles(large.data(), static_cast<int>(large.size()));
      for (int32_t i = 0; i < 30000; ++i) {
        f.WriteShort(i);
        f.WriteDouble(i);
      }
      tells.push_back(f.Tell());
      const int64_t end = f.Tell();
      f.Seek(4);
      f.WriteInt(77);
      f.Seek(end);
      f.WriteStringA("Ende");
      if (std::strchr(mode, '+')) {
        f.Seek(4);
        EXPECT_EQ(f.ReadInt(), 77);
        EXPECT_EQ(f.ReadInt(), 0);
        f.SeekEnd();
        f.WriteInt(-1);
      }
      f.Flush(true);
      tells.push_back(f.Tell());
    }
    return std::pair{StreamFiles::Bytes(path), tells};
  };
  for (const char* mode : {"wb", "wb+"}) {
    SCOPED_TRACE(mode);
    const auto [plain, plainTells] = writeAll("plain.bin", mode, false);
    const auto [behind, behindTells] = writeAll("behind.bin", mode, true);
    EXPECT_GT(plain.size(), 3000000u);
    EXPECT_TRUE(plain == behind);
    EXPECT_EQ(plainTells, behindTells);
    int32_t at4 = 0;
    std::memcpy(&at4, behind.data() + 4, 4);
    EXPECT_EQ(at4, 77);
  }
}

// A write that fails behind the stream is told: by a later write or at the
// latest by the flush, also after a seek, and without throwing by the
// failed write's return of 0.
TEST_F(BinFileTest, AWriteThatFailsBehindTheStreamIsReported) {
  for (const bool throwing : {true, false}) {
    SCOPED_TRACE(throwing);
    BinFile f("/dev/full", "wb", throwing ? 1 : 0);
    ASSERT_TRUE(f.IsOpen());
    f.WriteBehind();
    int failed = 0;
    int32_t code = 0;
    try {
      // The stream runs ahead of the thread by its blocks (a few MB) at
      // most; past them it waits for the thread, which has met the failure
      // by then, however late it got to run.
      for (int32_t i = 0; i < (1 << 24) && failed == 0; ++i)
        if (f.WriteInt(i) == 0) failed = 1;
      f.Seek(0);
      f.WriteInt(1);
      f.Flush();
    } catch (const BinFile::Error& e) {
      code = e.code;
    }
    if (throwing) {
      EXPECT_EQ(code, ENOSPC);
    } else {
      EXPECT_EQ(failed, 1);
      try {
        f.Flush();
        FAIL() << "no error";
      } catch (const BinFile::Error& e) {
        EXPECT_EQ(e.code, ENOSPC);
      }
    }
  }
}

// A write that fails only while a seek empties the buffers (the file size
// limit reached on the way) has no caller to tell: the next flush reports
// it, so a save never takes the shortened file for a whole one.
TEST_F(BinFileTest, AWriteFailingWhileASeekEmptiesTheBuffersFailsTheFlush) {
  for (const bool toTheEnd : {false, true}) {
    SCOPED_TRACE(toTheEnd);
    BinFile f(files.Path(toTheEnd ? "limit_end.bin" : "limit_start.bin"), "wb", 0);
    ASSERT_TRUE(f.IsOpen());
    FileSizeLimit limit(100000);
    ASSERT_TRUE(limit.Set());
    // 120,000 bytes: the first 64 KB reach the file whole, the rest waits
    // in the buffers and runs over the limit when the seek writes it.
    int written = 1;
    for (int32_t i = 0; i < 30000; ++i) written &= f.WriteInt(i);
    if (toTheEnd) f.SeekEnd(); else f.Seek(0);
    written &= f.WriteInt(-1);
    int32_t code = 0;
    try {
      f.Flush();
    } catch (const BinFile::Error& e) {
      code = e.code;
    }
    limit.Lift();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(code, EFBIG);
  }
}

}  // namespace
