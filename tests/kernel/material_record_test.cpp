#include "ElementTestEnv.h"
#include "support/AnsweredFileDialog.h"
#include "support/KeptBoxes.h"
#include "app/PathTable.h"
#include "kernel/material_record.h"
#include "kernel/material_search.h"
#include "kernel/texture_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

namespace {

class MaterialRecordTest : public ElementTest {
 protected:
  static int32_t Map(const std::u16string& name, double width = 1.0, double angle = 0.0) {
    TexturMap map;
    map.name = name;
    map.width = width;
    map.angle = angle;
    map.arrangement = 3;
    map.directionX = 1;
    return map.Store();
  }
  // A triangle area whose material has a texture map of that name.
  int32_t TexturedArea(const std::u16string& name, double width) {
    const int32_t p[3] = {Pt(0, 0, 0), Pt(1, 0, 0), Pt(0, 1, 0)};
    std::vector<int32_t> figs;
    for (int i = 0; i < 3; ++i) figs.push_back(Line(p[i], p[(i + 1) % 3]));
    const int32_t face = Face(1, figs);
    PUTATT(face, 20, Material(1, Map(name, width)));
    return face;
  }
  static int32_t Material(int16_t red, int32_t texture, int16_t structure = 0) {
    AoPar::FlMat m;
    m.SetColour(red, 20, 30);
    m.transparency = 40;
    m.reflection = 5;
    m.structure = structure;
    m.structureScale = 0.5f;
    m.structureDepth = 0.25f;
    m.texture = texture;
    return m.Store();
  }
  // The words of a counted record.
  static std::vector<int32_t> Words(int32_t record) {
    std::vector<int32_t> w(TexturMap::kMaxWords);
    int32_t n = 0;
    MEMGETI(record, w.data(), TexturMap::kMaxWords, n);
    w.resize(static_cast<std::size_t>(n));
    return w;
  }
  // Raw bytes as a drawing file of the given version, opened for reading.
  void OpenBytes(const std::vector<char>& bytes, int version) {
    SetBytes(bytes);
    OpenFile(0);
    file_->SetFormat(1, version);
  }
  template <typename T>
  static void Put(std::vector<char>& bytes, T value) {
    const char* p = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
  }
};

TEST_F(MaterialRecordTest, KernelRoutinesKeepTheRecordsApart) {
  int16_t v[6];
  int32_t texture = -1;
  GETFLMAT(0, v, texture);
  EXPECT_EQ(std::vector<int16_t>(v, v + 6), (std::vector<int16_t>{255, 255, 255, 0, 0, 0}));
  EXPECT_EQ(texture, 0);

  // PUTFLMAT leaves the structure smooth whatever the caller had.
  const int16_t five[5] = {1, 2, 3, 4, 5};
  int32_t plain = 0;
  PUTFLMAT(plain, five, 0);
  AoPar::FlMat m(plain);
  EXPECT_EQ(m.structure, 0);
  EXPECT_EQ(m.structureScale, 0.0f);
  GETFLMAT(plain, v, texture);
  EXPECT_EQ(std::vector<int16_t>(v, v + 6), (std::vector<int16_t>{1, 2, 3, 4, 5, 0}));

  // A copy has its own texture map: deleting either keeps the other's.
  int32_t first = Material(10, Map(u"ZIEGEL"));
  int32_t copy = first;
  COPYFLMAT(copy);
  const AoPar::FlMat a(first), b(copy);
  ASSERT_NE(copy, first);
  ASSERT_NE(b.texture, a.texture);
  DELFLMAT(first);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(TexturMap(b.texture).name, u"ZIEGEL");
  int32_t none = 0;
  COPYFLMAT(none);
  DELFLMAT(none);
  EXPECT_EQ(none, 0);
}

TEST_F(MaterialRecordTest, EqualityComparesFieldsAndTextureNameAngleArrangement) {
  struct Case {
    const char* what;
    int32_t a, b;
    int32_t equal;
  } cases[] = {
      {"both none", 0, 0, 1},
      {"one none", Material(10, 0), 0, 0},
      {"same fields, no texture", Material(10, 0), Material(10, 0), 1},
      {"other red", Material(10, 0), Material(11, 0), 0},
      {"other structure", Material(10, 0, 1), Material(10, 0, 2), 0},
      {"texture names differ", Material(10, Map(u"A")), Material(10, Map(u"B")), 0},
      {"names differ in case", Material(10, Map(u"ziegel")), Material(10, Map(u"ZIEGEL")), 0},
      {"only width differs", Material(10, Map(u"A", 1.0)), Material(10, Map(u"A", 2.0)), 1},
      {"angles differ", Material(10, Map(u"A", 1.0, 0.0)), Material(10, Map(u"A", 1.0, 0.5)), 0},
      {"one textured", Material(10, Map(u"A")), Material(10, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VERGLFLMAT(c.a, c.b), c.equal) << c.what;
}

TEST_F(MaterialRecordTest, TextureMapRecordLayout) {
  // Four characters take two words after the 17; five take three, the last
  // padded with a blank that loading drops.
  const int32_t four = Map(u"ABCD"), five = Map(u"ABCDE");
  EXPECT_EQ(Words(four).size(), 19u);
  const std::vector<int32_t> w = Words(five);
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[17], static_cast<int32_t>(u'A' | (u'B' << 16)));
  EXPECT_EQ(w[19], static_cast<int32_t>(u'E' | (u' ' << 16)));
  EXPECT_EQ(w[16], 3);
  double x = 0;
  std::memcpy(&x, &w[0], sizeof x);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(TexturMap(five).name, u"ABCDE");

  TexturMap empty;
  EXPECT_EQ(empty.Store(), 0);
  EXPECT_EQ(empty.handle, 0);

  // The placement is rewritten in place; a name of another word count is not.
  double values[8] = {0, 1, 0, 0.25, 2, 3, 0.1, 0.2};
  PUTMAPPAR(five, 6, values);
  int32_t arrangement = 0;
  double back[8];
  GETMAPPAR(five, arrangement, back);
  EXPECT_EQ(arrangement, 6);
  EXPECT_EQ(std::vector<double>(back, back + 8), std::vector<double>(values, values + 8));
  TexturMap longer(five);
  longer.name = u"ABCDEFGHIJ";
  longer.Update();
  EXPECT_EQ(TexturMap(five).name, u"ABCDE");

  EXPECT_EQ(StrukturBitmapId(0), 188);
  EXPECT_EQ(StrukturBitmapId(1), 188);
  EXPECT_EQ(StrukturBitmapId(6), 193);
  EXPECT_EQ(StrukturPovName(3), "dents");
  EXPECT_EQ(StrukturPovName(7), "");
  EXPECT_EQ(StrukturBitmapPath(7), "");
}

TEST_F(MaterialRecordTest, MaterialBlockWrittenAndReadBackByteExact) {
  const int32_t textured = Material(200, Map(u"HOLZ"), 4);
  const int32_t plain = Material(7, 0);
  OpenFile(1);
  EXPECT_EQ(SICHFLMAT(textured), 0);
  EXPECT_EQ(SICHFLMAT(plain), 0);
  EXPECT_EQ(SICHFLMAT(0), 0);
  CloseFile();
  const std::vector<char> first = Bytes();

  OpenFile(0);
  int32_t r[3];
  for (int32_t& h : r) EXPECT_GE(LESFLMAT(h), 0);
  CloseFile();
  EXPECT_EQ(r[2], 0);
  EXPECT_EQ(VERGLFLMAT(r[0], textured), 1);
  EXPECT_EQ(VERGLFLMAT(r[1], plain), 1);
  const AoPar::FlMat back(r[0]);
  EXPECT_EQ(back.structureDepth, 0.25f);
  EXPECT_EQ(TexturMap(back.texture).arrangement, 3);

  OpenFile(1);
  for (int32_t h : r) EXPECT_EQ(SICHFLMAT(h), 0);
  CloseFile();
  EXPECT_EQ(Bytes(), first);

  // Skipping reads exactly one block each.
  OpenFile(0);
  for (int i = 0; i < 3; ++i) AoPar::FlMat::Skip(*file_);
  EXPECT_EQ(file_->Tell(), static_cast<int64_t>(first.size()));
  CloseFile();
}

TEST_F(MaterialRecordTest, OlderBlocksByVersion) {
  {  // 2100: one double stands for the two floats and no reserved bytes.
    std::vector<char> b;
    Put<int32_t>(b, 1);
    for (int16_t v : {1, 2, 3, 4, 5, 2}) Put<int16_t>(b, v);
    Put<double>(b, 7.5);
    Put<int32_t>(b, 0);
    OpenBytes(b, 2100);
    const int32_t h = AoPar::FlMat::Read(*file_);
    CloseFile();
    const AoPar::FlMat m(h);
    EXPECT_EQ(m.structure, 2);
    EXPECT_EQ(m.structureScale, 0.0f);
    EXPECT_EQ(m.texture, 0);
  }
  {  // 1800: a texture count followed by 21 is an absent block.
    std::vector<char> b;
    Put<int32_t>(b, 1);
    for (int16_t v : {1, 2, 3, 4, 5, 0}) Put<int16_t>(b, v);
    Put<double>(b, 0);
    Put<int32_t>(b, 5);
    Put<int32_t>(b, 21);
    OpenBytes(b, 1800);
    const int32_t h = AoPar::FlMat::Read(*file_);
    const int64_t at = file_->Tell();
    CloseFile();
    EXPECT_GT(h, 0);
    EXPECT_EQ(AoPar::FlMat(h).texture, 0);
    EXPECT_EQ(at, static_cast<int64_t>(b.size()) - 4);
  }
  {  // A flag other than 0 or 1 is a bad block.
    std::vector<char> b;
    Put<int32_t>(b, 2);
    OpenBytes(b, 2203);
    EXPECT_EQ(AoPar::FlMat::Read(*file_), -1);
    CloseFile();
  }
  {  // 1500: a count of 1 and an all-zero colour word.
    std::vector<char> b;
    Put<int32_t>(b, 1);
    Put<int32_t>(b, 0);
    OpenBytes(b, 1500);
    const AoPar::FlMat m(AoPar::FlMat::Read(*file_));
    CloseFile();
    EXPECT_EQ(m.red, 128);
    EXPECT_EQ(m.blue, 128);
    EXPECT_EQ(m.transparency, 128);
    EXPECT_EQ(m.texture, 0);
  }
  {  // Below 1002 a word 0 is no material.
    std::vector<char> b;
    Put<int32_t>(b, 0);
    OpenBytes(b, 1001);
    EXPECT_EQ(AoPar::FlMat::Read(*file_), 0);
    CloseFile();
  }
  {  // 1003: the older texture layout (name length, name, angle) is converted.
    std::vector<char> b;
    Put<int32_t>(b, 2 + 2 + 2 + 1 + 8);  // colour, length, 2 name words, angle, arrangement, 4 doubles
    const int8_t colour[4] = {-128, 0, 127, -128};
    int32_t word = 0;
    std::memcpy(&word, colour, 4);
    Put<int32_t>(b, word);
    Put<int32_t>(b, 6);
    b.insert(b.end(), {'S', 'T', 'E', 'I', 'N', ' ', 0, 0});
    Put<double>(b, 0.75);  // angle
    Put<int32_t>(b, 2);    // arrangement
    for (double v : {3.0, 4.0, 0.5, 0.25}) Put<double>(b, v);
    OpenBytes(b, 1003);
    const AoPar::FlMat m(AoPar::FlMat::Read(*file_));
    CloseFile();
    EXPECT_EQ(m.red, 0);
    EXPECT_EQ(m.green, 128);
    EXPECT_EQ(m.blue, 255);
    ASSERT_GT(m.texture, 0);
    const TexturMap map(m.texture);
    EXPECT_EQ(map.name, u"STEIN");
    EXPECT_EQ(map.angle, 0.75);
    EXPECT_EQ(map.arrangement, 2);
    EXPECT_EQ(map.width, 3.0);
    EXPECT_EQ(map.offsetY, 0.25);
  }
}

struct Dialogs : MissingTextureDialogs {
  bool AskToSearch(int32_t n) override {
    asked.push_back(n);
    return answer;
  }
  bool Search(const std::u16string& name, std::u16string& newName) override {
    searched.push_back(name);
    const auto it = found.find(name);
    if (it == found.end()) return false;
    newName = it->second;
    return true;
  }
  void NotLoaded(const std::u16string& name) override { warned.push_back(name); }
  bool answer = true;
  std::map<std::u16string, std::u16string> found;
  std::vector<int32_t> asked;
  std::vector<std::u16string> searched, warned;
};

TEST_F(MaterialRecordTest, MissingPicturesAreSearchedOncePerNameAndRenamed) {
  const std::filesystem::path folder = storetest::SwapFolder() / "maps";
  std::filesystem::create_directories(folder);
  const std::string previous = GetPfad(kTextureSlot);
  SetPfad(kTextureSlot, folder.string());
  std::ofstream(folder / "DA.MAP") << "x";
  Dialogs dialogs;
  SetMissingTextureDialogs(&dialogs);

  auto area = [&](const std::u16string& name) { return TexturedArea(name, 2.5); };
  const int32_t faces[6] = {area(u"FEHLT"), area(u"fehlt"), area(u"FEHLT"), area(u"DA"), area(u"FEHLT"),
                            area(u"WEG")};
  const int32_t list = ListOf(faces, 6);
  dialogs.found[u"FEHLT"] = u"neu";
  FLMAPCHECK(list);
  EXPECT_EQ(MissingTextureCount(), 5);
  ResolveMissingTextures();
  EXPECT_EQ(MissingTextureCount(), 0);
  EXPECT_EQ(dialogs.asked, std::vector<int32_t>{3});
  EXPECT_EQ(dialogs.searched, (std::vector<std::u16string>{u"FEHLT", u"fehlt", u"WEG"}));
  EXPECT_EQ(dialogs.warned, (std::vector<std::u16string>{u"fehlt", u"WEG"}));
  auto mapOf = [](int32_t face) { return TexturMap(AoPar::FlMat(GETATT(face, 20)).texture); };
  for (int i : {0, 2, 4}) {
    EXPECT_EQ(mapOf(faces[i]).name, u"NEU");
    EXPECT_EQ(mapOf(faces[i]).width, 2.5);  // the placement stays
  }
  EXPECT_EQ(mapOf(faces[1]).name, u"fehlt");

  // Declining changes nothing; a drawing whose pictures all exist asks nothing.
  dialogs.answer = false;
  FLMAPCHECK(list);
  ResolveMissingTextures();
  EXPECT_EQ(mapOf(faces[1]).name, u"fehlt");
  EXPECT_EQ(MissingTextureCount(), 0);
  dialogs.asked.clear();
  FLMAPCHECK(ListOf(&faces[3], 1));
  ResolveMissingTextures();
  EXPECT_TRUE(dialogs.asked.empty());

  SetMissingTextureDialogs(nullptr);
  SetPfad(kTextureSlot, previous);
  std::filesystem::remove_all(folder);
}

// The program's own dialogs: the question and the warning in their texts,
// the file dialog in the texture folder, and a picture chosen elsewhere
// copied there under the name the map gets, never over another picture.
TEST_F(MaterialRecordTest, TheProgramsSearchCopiesAPictureChosenElsewhereIntoTheTextureFolder) {
  const std::filesystem::path folder = storetest::SwapFolder() / "maps2";
  const std::filesystem::path elsewhere = storetest::SwapFolder() / "elsewhere";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(elsewhere);
  const std::string previous = GetPfad(kTextureSlot);
  SetPfad(kTextureSlot, folder.string());
  std::ofstream(elsewhere / "stein.map") << "picture";
  std::ofstream(elsewhere / "ziegel.map") << "other";
  std::ofstream(folder / "ZIEGEL.MAP") << "kept";
  KeptBoxes boxes;
  AnsweredFileDialog dialog("elsewhere", "stein.map");
  dialog.folder = elsewhere.string();
  SetMissingTextureDialogs(&StandardMissingTextureDialogs());

  auto area = [&](const std::u16string& name) { return TexturedArea(name, 1.0); };
  auto mapOf = [](int32_t face) { return TexturMap(AoPar::FlMat(GETATT(face, 20)).texture); };
  const int32_t faces[2] = {area(u"FEHLT"), area(u"FEHLT")};
  FLMAPCHECK(ListOf(faces, 2));
  EXPECT_EQ(ResolveMissingTextures(), 2);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "1 Textur(en) nicht gefunden!\nWollen Sie danach suchen?");
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].title, "Suche nach Datei FEHLT.MAP");
  EXPECT_EQ(dialog.requests[0].folder, folder.string());
  for (int32_t face : faces) EXPECT_EQ(mapOf(face).name, u"STEIN");
  std::ifstream copied(folder / "STEIN.MAP");
  std::string text;
  copied >> text;
  EXPECT_EQ(text, "picture");

  // A picture of that name is already in the folder: it is not replaced,
  // and the map stays as it was with the warning.
  const int32_t other = area(u"WEG");
  dialog.fileName = "ziegel.map";
  boxes.texts.clear();
  FLMAPCHECK(ListOf(&other, 1));
  EXPECT_EQ(ResolveMissingTextures(), 0);
  EXPECT_EQ(mapOf(other).name, u"WEG");
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "Warnung ST002:\nTextur WEG nicht geladen!");
  std::ifstream kept(folder / "ZIEGEL.MAP");
  kept >> text;
  EXPECT_EQ(text, "kept");

  SetMissingTextureDialogs(nullptr);
  SetPfad(kTextureSlot, previous);
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
