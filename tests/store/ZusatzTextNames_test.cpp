#include "store/ZusatzTextNames.h"

#include "store/CadFile.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ZusatzTexts : public ::testing::Test {
 protected:
  void SetUp() override { ResetZusatzTextNames(); }
  void TearDown() override { ResetZusatzTextNames(); }
  std::string Written() {
    TempFile file("zusatz_out", ".bin");
    {
      CadFile out(file.Path(), "wb");
      out.SetFormat(1, 2203);
      WriteZusatzTextNames(out);
    }
    return file.Get();
  }
  // Reads what Written gave (after its tag 22) through the reader.
  void Read(const std::string& bytes, void (*reader)(CadFile&)) {
    TempFile file("zusatz_in", ".bin");
    file.Put(bytes.substr(4) + std::string("\x4d\0\0\0", 4));
    CadFile in(file.Path(), "rb");
    in.SetFormat(1, 2203);
    reader(in);
    EXPECT_EQ(in.ReadInt(), 77);
  }
  static int32_t Int(const std::string& bytes, std::size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
};

TEST_F(ZusatzTexts, OnlyNamedRowsAreWrittenAndNothingWithoutNames) {
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(GetZusatzTextLabel(4), u"Zusatz 4");
  EXPECT_EQ(HasZusatzTextName(4), 0);
  EXPECT_EQ(ZusatzTextNames()[4].valueId, 5524);
  EXPECT_EQ(ZusatzTextNames()[4].labelId, 4272);

  SetZusatzTextName(2, u"Nutzung");
  SetZusatzTextName(7, u"Bodenbelag aus Eiche");  // 20 characters: 12 kept
  EXPECT_EQ(GetZusatzTextLabel(7), u"Bodenbelag a");
  const std::string bytes = Written();
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(Int(bytes, 0), 22);
  EXPECT_EQ(Int(bytes, 4), 3);
  EXPECT_EQ(Int(bytes, bytes.size() - 4), 0);

  ResetZusatzTextNames();
  Read(bytes, ReadZusatzTextNames);
  EXPECT_EQ(GetZusatzTextLabel(2), u"Nutzung");
  EXPECT_EQ(GetZusatzTextLabel(7), u"Bodenbelag a");
  EXPECT_EQ(HasZusatzTextName(7), 1);
  EXPECT_EQ(Written(), bytes);

  ResetZusatzTextNames();
  Read(bytes, SkipZusatzTextNames);
  EXPECT_EQ(HasZusatzTextName(2), 0);
}

TEST_F(ZusatzTexts, AnInsertedDrawingFillsOnlyTheRowsLeftEmpty) {
  SetZusatzTextName(0, u"Mieter");
  SetZusatzTextName(1, u"Nutzung");
  const std::string inserted = Written();
  ResetZusatzTextNames();
  SetZusatzTextName(1, u"Belag");
  BackupZusatzTextNames();
  Read(inserted, ReadZusatzTextNames);
  RestoreZusatzTextNames();
  EXPECT_EQ(GetZusatzTextLabel(0), u"Mieter");
  EXPECT_EQ(GetZusatzTextLabel(1), u"Belag");
  EXPECT_EQ(GetZusatzTextLabel(2), u"Zusatz 2");
}

TEST_F(ZusatzTexts, RowNumbersOutsideTheTenAreReadPast) {
  SetZusatzTextName(9, u"Zehn");
  std::string bytes = Written();
  // Row 10 renumbered to 11 and to 0x7fffffff: no row takes it.
  for (int32_t row : {11, 0x7fffffff}) {
    std::memcpy(bytes.data() + 4, &row, 4);
    ResetZusatzTextNames();
    Read(bytes, ReadZusatzTextNames);
    for (int32_t i = 0; i < kZusatzTexts; ++i) EXPECT_EQ(HasZusatzTextName(i), 0) << row;
  }
}

}  // namespace
