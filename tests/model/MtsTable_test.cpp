// The material table file: the shipped one, damaged and old files, and the
// records a 2D drawing carries.
#include "model/MtsTable.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/shell/FreshSettings.h"
#include "model/MatTable.h"
#include "store/CadFile.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The file's bytes as the format has them, little-endian.
struct MtsBytes {
  explicit MtsBytes(int32_t version, const char* tag = "MTS ") : block(version == 1 ? 512 : 1024) {
    bytes.assign(tag, 4);
    Int(version);
  }
  void Int(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  // Count, then each record at the start of its block.
  std::string With(const std::vector<std::vector<int32_t>>& records, int32_t count = -1) {
    Int(count < 0 ? static_cast<int32_t>(records.size()) : count);
    for (const auto& r : records) {
      bytes.resize(bytes.size() + (block - bytes.size() % block) % block, '\0');
      Int(static_cast<int32_t>(r.size()));
      for (int32_t w : r) Int(w);
    }
    bytes.resize(bytes.size() + (block - bytes.size() % block) % block, '\0');
    return bytes;
  }
  size_t block;
  std::string bytes;
};

// Twelve UTF-16 units (six words) or twelve bytes (three words).
std::vector<int32_t> Units(const std::u16string& s) {
  std::vector<int32_t> w;
  for (size_t i = 0; i < 12; i += 2) {
    const uint32_t lo = i < s.size() ? s[i] : u' ', hi = i + 1 < s.size() ? s[i + 1] : u' ';
    w.push_back(static_cast<int32_t>(lo | (hi << 16)));
  }
  return w;
}
std::vector<int32_t> Bytes(const std::string& s) {
  std::vector<int32_t> w(3, 0);
  for (size_t i = 0; i < 12; ++i)
    w[i / 4] |= static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(i < s.size() ? s[i] : ' '))
                                     << (8 * (i % 4)));
  return w;
}
std::vector<int32_t> Join(std::vector<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
std::vector<int32_t> Material(const std::u16string& name, std::vector<int32_t> tokens = {3, 1, 2, 3, 0}) {
  return Join({Units(name), tokens});
}

class MtsTableTest : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    MtsTable::Free();
    MatTable::Reset();
    ClearPendingError();
  }
  void TearDown() override {
    MtsTable::Free();
    FreshSettings::TearDown();
  }
  // Loads a file of these bytes through the settings key.
  int LoadBytes(const std::string& bytes) {
    const std::string path = (dir / "VOVU2D.MTS").string();
    std::ofstream(path, std::ios::binary) << bytes;
    IniSetMtsFile(path);
    MtsTable::Free();
    return MtsTable::Load();
  }
  std::vector<std::u16string> Keys() {
    std::vector<std::u16string> keys;
    for (int32_t k = 0; k < MtsTable::Count(); ++k) keys.push_back(MtsTable::Key(MtsTable::Record(k)));
    return keys;
  }
  TempDir dir{"mts"};
};

// The program finds its table where it keeps its other data files (the
// start folder is the data folder of TIRKPFAD.INI): a dozen materials with
// German names, sorted by name.
TEST_F(MtsTableTest, TheShippedTableLoadsFromTheDataFolder) {
  const std::string start = GetPfad(kPfadStart);
  SetPfad(kPfadStart, TIRK_DATA_DIR);
  EXPECT_EQ(IniGetMtsFile(), std::string(TIRK_DATA_DIR) + "/VOVU2D.MTS");
  ASSERT_EQ(MtsTable::Load(), 1) << GetPendingMessage().id;
  SetPfad(kPfadStart, start);
  const std::vector<std::u16string> keys = Keys();
  ASSERT_EQ(keys.size(), 12u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (const char16_t* name : {u"Beton", u"Mauerwerk", u"Dämmung", u"Holz"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), name), keys.end()) << std::string(name, name + 3);
  for (const auto& key : keys) EXPECT_LE(key.size(), 12u);
}

// Damaged files leave their message and what could be loaded.
TEST_F(MtsTableTest, DamagedFilesLeaveTheirMessage) {
  struct Case {
    const char* what;
    std::string bytes;
    int result, message, value;
    size_t loaded;
  };
  std::vector<std::vector<int32_t>> many(600, Material(u"A"));
  std::string cut = MtsBytes(2).With({Material(u"Beton"), Material(u"Holz")});
  cut.resize(1024 + 20);
  const Case cases[] = {
      {"wrong tag", MtsBytes(2, "MTX ").With({Material(u"Beton")}), 0, 10229, 0, 0},
      {"wrong version", MtsBytes(3).With({Material(u"Beton")}), 0, 10229, 0, 0},
      {"600 records", MtsBytes(2).With(many), 0, 10324, 600, 512},
      {"cut short", cut, 0, 10092, 0, 0},
      {"records of 0 to 2 words", MtsBytes(2).With({{}, {1, 2}, Material(u"Holz")}), 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPendingError();
    EXPECT_EQ(LoadBytes(c.bytes), c.result);
    EXPECT_EQ(GetPendingMessage().id, c.message);
    EXPECT_EQ(GetPendingMessage().value, c.value);
    // The user reads the message's own text, never the unknown error's.
    std::string shown;
    FormatErrorMessage(shown, GetPendingMessage().id, GetPendingMessage().value, GetPendingMessage().text);
    if (c.message != 0) {
      EXPECT_EQ(shown.find("Unbekannter Fehler"), std::string::npos) << shown;
    }
    if (c.message == 10324) {
      EXPECT_EQ(shown, "Fehler MTS:\nZu viele Materialien: 600 !");
    }
    EXPECT_EQ(MtsTable::Count(), static_cast<int32_t>(c.loaded));
    // A failed load is not tried again until the table is freed.
    EXPECT_EQ(MtsTable::Load(), 1);
  }
  IniSetMtsFile((dir / "none.mts").string());
  MtsTable::Free();
  EXPECT_EQ(MtsTable::Load(), 0);
  EXPECT_EQ(GetPendingMessage().id, 10095);
}

// Version 1 keeps names and texts as OEM bytes and tokens 6, 7 and 9 for
// 1, 2 and 4; a token that would reach word 126 ends the list.
TEST_F(MtsTableTest, VersionOneRecordsBecomeVersionTwo) {
  const std::vector<int32_t> oldText = Join({Bytes("Ton\x84l")});  // "Tonäl" in code page 850
  std::vector<int32_t> late = Join({Bytes("Spaet"), {}});
  while (late.size() < 120) late.insert(late.end(), {3, 7, 7, 7});
  late.insert(late.end(), {6, 1, 2, 3, 4});
  late.insert(late.end(), oldText.begin(), oldText.end());
  ASSERT_EQ(LoadBytes(MtsBytes(1).With({Join({Bytes("M\x94rtel"), {6, 1, 2, 3, 4}, oldText, {5, 9, 8, 7, 8}}), late})),
            1);
  ASSERT_EQ(MtsTable::Count(), 2);
  EXPECT_EQ(MtsTable::Record(0), Join({Units(u"Mörtel"), {1, 1, 2, 3, 4}, Units(u"Tonäl"), {5, 9, 8, 7, 0}}));
  const std::vector<int32_t>& second = MtsTable::Record(1);
  EXPECT_EQ(MtsTable::Key(second), u"Spaet");
  EXPECT_EQ(second.back(), 0);
  EXPECT_EQ(second.size(), 6u + 30u * 4u + 1u) << "the token reaching word 126 is dropped";
}

// A wall's record goes into the 2D drawing by its material's name, found
// without regard to case; reading it back gives the same material.
TEST_F(MtsTableTest, RecordsTravelByMaterialName) {
  const std::vector<int32_t> beton = Material(u"beton  ", {1, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(LoadBytes(MtsBytes(2).With({Material(u"Holz"), beton, Material(u"BETON")})), 1);
  const int32_t material = MatTable::FindOrAdd(u"Beton");
  const int32_t unknown = MatTable::FindOrAdd(u"Lehm");
  const std::u16string path = (dir / "plan.2d").u16string();
  int32_t file = 0, error = -1;
  CADOPEN(file, path.c_str(), 1);
  ASSERT_NE(file, 0);
  for (const int32_t m : {material, 0, unknown}) {
    MTSWRITE(file, m, error);
    EXPECT_EQ(error, 0);
  }
  CADCLOSE(file);
  std::ifstream in(dir / "plan.2d", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  // Equal keys keep their file order: the first "beton" is written.
  EXPECT_EQ(words, Join({{static_cast<int32_t>(beton.size())}, beton, {0, 0}}));

  MatTable::Reset();
  CADOPEN(file, path.c_str(), 0);
  ASSERT_NE(file, 0);
  CadFileFromHandle(file)->SetFormat(0, 21);
  int32_t read = -1;
  MTSREAD(file, read, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read, MatTable::FindOrAdd(u"BETON"));
  for (int i = 0; i < 2; ++i) {
    MTSREAD(file, read, error);
    EXPECT_EQ(read, 0);
  }
  MTSREAD(file, read, error);
  EXPECT_EQ(error, 1) << "past the end";
  CADCLOSE(file);
}

}  // namespace
