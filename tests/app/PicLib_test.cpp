#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/MessageRecorder.h"
#include "app/MessageService.h"
#include "app/PicLib.h"

namespace {

class PicLib : public ::testing::Test {
 protected:
  void TearDown() override {
    FreePicLib();
    SetPicCodecLibrary(nullptr);
    SetMessageService(nullptr);
  }
  std::filesystem::path Path(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".bmp");
  }
};

TEST_F(PicLib, UnboundWrappersReportTheMissingCodec) {
  MessageRecorder boxes;
  PicCodec old;
  old.majorVersion = 2;
  SetPicCodecLibrary(&old);
  LoadPicLib();
  EXPECT_FALSE(PicLibLoaded());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  int32_t w = 5, h = 5, bits = 5;
  uint32_t error = 0;
  EXPECT_EQ(PicFileGetInfo("x.bmp", w, h, bits, error), 0);
  EXPECT_EQ(error, 10310u);
  EXPECT_EQ(w, 0);
  uint8_t pixel[4] = {};
  EXPECT_EQ(PicFileRead("x.bmp", pixel, 4, nullptr, 0, error), 0);
  EXPECT_EQ(error, 10310u);
}

TEST_F(PicLib, ErrorsBecomeMessageIds) {
  const uint32_t table[][2] = {{0, 0},       {1, 10091},  {2, 10092},  {3, 10090},  {10, 10001}, {11, 10001},
                               {20, 10093}, {21, 10094}, {22, 10197}, {23, 10197}, {77, 77}};
  for (const auto& row : table) EXPECT_EQ(PicErrorToMessage(row[0]), row[1]) << row[0];
  EXPECT_EQ(PicRowBytes(5, 1), 4);
  EXPECT_EQ(PicRowBytes(5, 8), 8);
  EXPECT_EQ(PicRowBytes(5, 24), 16);
  EXPECT_EQ(PicRowBytes(5, 32), 20);
}

TEST_F(PicLib, StandInCodecWritesReadsConvertsAndScales) {
  LoadPicLib();
  ASSERT_TRUE(PicLibLoaded());
  // A 3 x 2 picture of 24 bits: pixel (x, y) has blue x, green y, red 9.
  const int32_t row = PicRowBytes(3, 24);
  std::vector<uint8_t> pixels(static_cast<std::size_t>(row) * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      pixels[y * row + 3 * x] = static_cast<uint8_t>(x);
      pixels[y * row + 3 * x + 1] = static_cast<uint8_t>(y);
      pixels[y * row + 3 * x + 2] = 9;
    }
  PicBitmapHeader header;
  header.width = 3;
  header.height = 2;
  const auto path = Path("piclib");
  uint32_t error = 1;
  ASSERT_EQ(PicFileWrite(path, header, pixels.data(), error), 1);
  EXPECT_EQ(error, 0u);
  int32_t w = 0, h = 0, bits = 0;
  ASSERT_EQ(PicFileGetInfo(path, w, h, bits, error), 1);
  EXPECT_EQ(w * 100 + h * 10, 320);
  EXPECT_EQ(bits, 24);
  // Read into a buffer sized for 32 bits, then converted in place.
  std::vector<uint8_t> buffer(static_cast<std::size_t>(PicRowBytes(3, 32)) * 2);
  ASSERT_EQ(PicFileRead(path, buffer.data(), static_cast<int32_t>(buffer.size()), nullptr, 0, error), 1);
  ASSERT_EQ(PicDibConvert(3, 2, nullptr, 0, buffer.data(), static_cast<int32_t>(buffer.size()), 24, buffer.data(),
                          static_cast<int32_t>(buffer.size()), 32, error),
            1);
  EXPECT_EQ(buffer[PicRowBytes(3, 32) + 4 * 2], 2);      // blue of (2, 1)
  EXPECT_EQ(buffer[PicRowBytes(3, 32) + 4 * 2 + 1], 1);  // green of (2, 1)
  std::vector<uint8_t> thumb(static_cast<std::size_t>(PicRowBytes(6, 24)) * 4);
  ASSERT_EQ(PicFileGetThumbnail24(path, 6, 4, thumb.data(), static_cast<int32_t>(thumb.size()), error), 1);
  EXPECT_EQ(thumb[3 * 5], 2);  // the last column shows the picture's last column
  EXPECT_EQ(PicFileGetInfo(Path("missing"), w, h, bits, error), 0);
  EXPECT_EQ(error, 10091u);
  std::filesystem::remove(path);
}

}  // namespace
