#include "model/MatTable.h"

#include <gtest/gtest.h>

#include "store/CadFile.h"
#include "store/StoreTestEnv.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

class MatTableTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    MATINIT();
  }
  static std::u16string Name(int32_t number) {
    const MatEntry* e = GetMatEntry(number);
    return e ? std::u16string(e->name) : u"<none>";
  }
  std::filesystem::path path_ = storetest::SwapFolder() / "materials.bin";
};

// A name is one material in any case and with trailing blanks, by its first
// twelve characters; blanks alone and nothing are the empty name, 0.
TEST_F(MatTableTest, NamesOfOneMaterialGiveOneNumber) {
  const int32_t beton = MatTable::FindOrAdd(u"Beton");
  EXPECT_EQ(beton, 1);
  for (const char16_t* same : {u"BETON", u"beton  ", u"BeToN"}) EXPECT_EQ(MatTable::FindOrAdd(same), beton);
  EXPECT_EQ(Name(beton), u"BETON");
  EXPECT_EQ(MatTable::FindOrAdd(u"Kalksandstein"), 2);
  EXPECT_EQ(MatTable::FindOrAdd(u"KALKSANDSTEIX"), 2);  // differs in the 13th character only
  EXPECT_EQ(Name(2), u"KALKSANDSTEI");
  EXPECT_EQ(MatTable::FindOrAdd(u"Ziegel \u00e4"), 3);
  EXPECT_EQ(Name(3), u"ZIEGEL \u00c4");
  for (const char16_t* empty : {u"", u"   "}) EXPECT_EQ(MatTable::FindOrAdd(empty), 0);
  EXPECT_EQ(MatTable::GetCount(), 4);
  EXPECT_EQ(GetMatEntry(4), nullptr);
  EXPECT_EQ(GetMatEntry(-1), nullptr);
}

TEST_F(MatTableTest, NumbersStayValidWhileTheTableGrows) {
  const auto numbered = [](int i) {
    std::u16string name = u"M";
    for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
    return name;
  };
  for (int i = 1; i <= 150; ++i) EXPECT_EQ(MatTable::FindOrAdd(numbered(i)), i);
  EXPECT_EQ(MatTable::GetCount(), 151);
  for (int i : {1, 99, 100, 101, 150}) EXPECT_EQ(Name(i), numbered(i));
  MATINIT();
  EXPECT_EQ(MatTable::GetCount(), 1);
  EXPECT_EQ(Name(0), u"");
}

// Names travel by name: written as count and UTF-16 units, read back to the
// same number after the table started anew; the point files' OEM form is 14
// blank-padded bytes.
TEST_F(MatTableTest, NamesGoThroughFilesByName) {
  const int32_t beton = MatTable::FindOrAdd(u"Beton");
  const int32_t ziegel = MatTable::FindOrAdd(u"Ziegel \u00e4");
  {
    CadFile file(path_, "wb+");
    const int32_t handle = CadFileAttach(&file);
    EXPECT_EQ(MATWRITE(handle, beton), 0);
    EXPECT_EQ(MATWRITE(handle, 0), 0);
    EXPECT_EQ(MATWRITE(handle, ziegel), 0);
    int32_t error = 1;
    MATWRITEOEM(handle, ziegel, error);
    EXPECT_EQ(error, 0);
    MATWRITEOEM(handle, 0, error);
    CadFileDetach(handle);
  }
  std::string bytes;
  {
    std::ifstream in(path_, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(bytes.size(), 4u + 10u + 4u + 4u + 16u + 28u);
  EXPECT_EQ(bytes.substr(4, 10), std::string("B\0E\0T\0O\0N\0", 10));
  EXPECT_EQ(bytes.substr(38, 14), "ZIEGEL \x8e      ");  // CP850 A umlaut
  EXPECT_EQ(bytes.substr(52, 14), std::string(14, ' '));

  MATINIT();
  MatTable::FindOrAdd(u"Holz");
  CadFile file(path_, "rb");
  file.SetFormat(1, 2203);
  const int32_t handle = CadFileAttach(&file);
  int32_t number = -1, error = 1;
  MATREAD(handle, number, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Name(number), u"BETON");
  MATREAD(handle, number, error);
  EXPECT_EQ(number, 0);
  MATREAD(handle, number, error);
  EXPECT_EQ(Name(number), u"ZIEGEL \u00c4");
  // A stream that ends: error 1 and no material.
  file.Seek(file.SeekEnd());
  MATREAD(handle, number, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(number, 0);
  CadFileDetach(handle);
}

}  // namespace
