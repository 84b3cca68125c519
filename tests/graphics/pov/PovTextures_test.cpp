// Texture declarations of materials with texture maps: the picture as a TGA
// file of the scene's picture folder, the user's own texture text from the
// picture's ".ini" file or the folder's "PovTex.ini".

#include "../AmipFile.h"
#include "PovSceneEnv.h"

#include <sys/stat.h>

#include <set>

#include "app/film/FindPovRay.h"
#include "kernel/texture_map.h"
#include "params/ParamIds.h"
#include "tests/support/RunCapture.h"

namespace {

class PovTextures : public PovSceneTest {
 protected:
  void SetUp() override {
    PovSceneTest::SetUp();
    previousTextures = GetPfad(kTextureSlot);
    SetPfad(kTextureSlot, textures.Path().string());
    std::filesystem::create_directories(textures / "Holz");
    // Two rows: blue-ish bottom, red top.
    WriteAmip(textures / "Holz" / "Eiche.MAP", 2, 2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    std::filesystem::create_directories(folder / "_tmpdib");
  }
  void TearDown() override {
    SetPfad(kTextureSlot, previousTextures);
    PovTextureKeys.clear();
    PovNoShadowTextures.clear();
    PovSceneTest::TearDown();
  }
  // The material of a map of the name, with transparency.
  static AoPar::FlMat Material(const std::u16string& name, int16_t transparency) {
    TexturMap map;
    map.name = name;
    map.arrangement = 1;
    AoPar::FlMat m;
    m.texture = map.Store();
    m.transparency = transparency;
    return m;
  }
  std::vector<std::string> Declare(const std::vector<AoPar::FlMat>& materials, bool tempNames = false) {
    TempFile out("decl", ".pov");
    VisitorPov v;
    // The visitor takes the switch from the settings; the test's own after it.
    if (tempNames) SetParInt(kParPovTempTextureNames, 2);
    v.file = std::fopen(out.Name().c_str(), "w");
    for (const AoPar::FlMat& m : materials) v.DeclareTexture(m, 1);
    std::fclose(v.file);
    v.file = nullptr;
    return Lines(out.Name());
  }
  TempDir textures{"povtextures"};
  std::string previousTextures;
};

// A map's picture goes into "_tmpdib" as a TGA of its own rows, the top row
// first, named after the map's key; its declaration is an image map.
TEST_F(PovTextures, MapBecomesATgaImageMap) {
  AoPar::FlMat plain;
  plain.SetColour(1, 2, 3);
  const std::vector<std::string> lines = Declare({plain, Material(u"Holz/Eiche", 30)});
  const int tex = Find(lines, "#declare Tex2 = texture{");
  ASSERT_GE(tex, 0);
  EXPECT_EQ(lines[static_cast<size_t>(tex + 1)],
            "  uv_mapping pigment { image_map { tga \"_tmpdib/$holz$eiche.tga\" transmit all 0.30 interpolate 2 } }");
  EXPECT_EQ(lines[static_cast<size_t>(tex + 3)], "     finish { ambient F_AT diffuse F_DT }");
  const std::vector<uint8_t> tga = [&] {
    std::ifstream in(folder / "_tmpdib" / "$holz$eiche.tga", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  ASSERT_EQ(tga.size(), 18u + 16);
  EXPECT_EQ(tga[17], 0x28);
  EXPECT_EQ(tga[18 + 2], 255) << "the top row first: red";
  EXPECT_EQ(tga[18 + 8], 255) << "then the bottom row: blue";

  // Named after the identifier with the temporary names switched on; a map
  // whose picture is missing is a plain grey of its transparency.
  PovTextureKeys.clear();
  const std::vector<std::string> again = Declare({Material(u"Holz/Eiche", 0), Material(u"Fehlt", 50)}, true);
  EXPECT_EQ(again[2], "  uv_mapping pigment { image_map { tga \"_tmpdib/Tex1.tga\"  interpolate 2 } }");
  EXPECT_EQ(again[Find(again, "#declare Tex2 = texture{") + 1],
            "  pigment { color rgbt<0.500000, 0.500000, 0.500000, 0.500000> }");
}

// A map named with umlauts and double quotes: its picture file takes a name
// POV-Ray reads, and the real POV-Ray renders the texture from it.
TEST_F(PovTextures, MapOfAnUnreadableNameRendersInPovRay) {
  WriteAmip(textures / "Holz" / "Küche \"alt\".MAP", 2, 2, 2,
            {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  const std::vector<std::string> lines = Declare({Material(u"Holz/Küche \"alt\"", 0)});
  const int tex = Find(lines, "#declare Tex1 = texture{");
  ASSERT_GE(tex, 0);
  EXPECT_EQ(lines[static_cast<size_t>(tex + 1)],
            "  uv_mapping pigment { image_map { tga \"_tmpdib/$holz$kueche _alt__920f4029.tga\"  interpolate 2 } }");
  ASSERT_TRUE(std::filesystem::exists(folder / "_tmpdib" / "$holz$kueche _alt__920f4029.tga"));
  if (FindPovRay().empty()) GTEST_SKIP() << "no POV-Ray";
  const std::filesystem::path scene = folder / "probe.pov";
  {
    std::ofstream out(scene);
    out << "#version 3.7;\ncamera { location <0, 0, -3> look_at 0 }\n"
           "light_source { <0, 0, -5> color rgb 1 }\n#declare F_AT = 1;\n#declare F_DT = 0;\n";
    for (const std::string& line : lines) out << line << "\n";
    out << "sphere { 0, 1 texture { Tex1 } }\n";
  }
  int status = -1;
  const std::string log = RunCapture({FindPovRay(), "+L" + folder.Path().string(), "-D", "-GA", "+W8", "+H8", "+FT",
                                      "+I" + scene.string(), "+O" + (folder / "probe.tga").string()},
                                     status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_TRUE(std::filesystem::exists(folder / "probe.tga"));
}

// Two maps whose names spell the same for POV-Ray ("Küche", "Kueche") have
// pictures of their own: each declaration names its file, and each file
// holds its map's rows (the second map's picture took the first's place).
TEST_F(PovTextures, MapsWhoseNamesSpellTheSameKeepTheirPictures) {
  // One red map, one blue.
  WriteAmip(textures / "Holz" / "Küche.MAP", 2, 2, 2, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  WriteAmip(textures / "Holz" / "Kueche.MAP", 2, 2, 2,
            {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
  const std::vector<std::string> lines = Declare({Material(u"Holz/Küche", 0), Material(u"Holz/Kueche", 0)});
  std::vector<std::string> files;
  for (const char* tex : {"#declare Tex1 = texture{", "#declare Tex2 = texture{"}) {
    const int at = Find(lines, tex);
    ASSERT_GE(at, 0) << tex;
    const std::string& line = lines[static_cast<size_t>(at + 1)];
    const std::size_t from = line.find("_tmpdib/"), to = line.find(".tga\"");
    ASSERT_NE(from, std::string::npos) << line;
    ASSERT_NE(to, std::string::npos) << line;
    files.push_back(line.substr(from + 8, to + 4 - from - 8));
  }
  EXPECT_EQ(files[1], "$holz$kueche.tga") << "a readable name stays as it is";
  ASSERT_NE(files[0], files[1]);
  EXPECT_EQ(files[0].rfind("$holz$kueche_", 0), 0u) << files[0];
  const auto firstPixel = [&](const std::string& file) {
    std::ifstream in(folder / "_tmpdib" / file, std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return v.size() >= 22 ? std::vector<uint8_t>(v.begin() + 18, v.begin() + 21) : std::vector<uint8_t>();
  };
  EXPECT_EQ(firstPixel(files[0]), (std::vector<uint8_t>{0, 0, 255})) << "Küche is red";
  EXPECT_EQ(firstPixel(files[1]), (std::vector<uint8_t>{255, 0, 0})) << "Kueche is blue";
}

// The spelt names: a readable name as it is; one spelt anew with eight hex
// digits of its own, different for names that spell the same.
TEST(PovReadableNames, SpeltNamesStayApart) {
  EXPECT_EQ(PovReadableName("Haus 1"), "Haus 1");
  EXPECT_EQ(PovReadableName(""), "");
  const std::vector<std::string> odd = {"Küche", "Kuche\\", "Kueche\"", "Kü\"che", "Straße", "Strasse\x01"};
  std::set<std::string> spelt;
  for (const std::string& name : odd) {
    const std::string s = PovReadableName(name);
    spelt.insert(s);
    ASSERT_GE(s.size(), 9u) << name;
    EXPECT_EQ(s[s.size() - 9], '_') << s;
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef", s.size() - 8), std::string::npos) << s;
    for (const char c : s) EXPECT_TRUE(c >= 0x20 && c < 0x7f && c != '"' && c != '\\') << s;
    EXPECT_EQ(PovReadableName(name), s) << "the same name spells the same";
  }
  EXPECT_EQ(spelt.size(), odd.size());
  EXPECT_EQ(PovReadableName("Küche").substr(0, 7), "Kueche_");
}

// The picture's ".ini" file: its pictures converted, its declarations
// copied, its texture body in place of the generated one, its no-shadow
// mark; without a body "PovTex.ini" of the folder is asked.
TEST_F(PovTextures, UsersTextureFilesReplaceTheDeclaration) {
  std::ofstream(textures / "Holz" / "Eiche.ini")
      << "vorher ignoriert\n[PovTextur]\n; Kommentar\n=ohne Namen\nleer=\nrinde = \"Eiche.MAP\"\n"
      << "[povdeclare]\n#declare Maserung = 0.3;\n[POVBEGIN] Rumpf\ntexture { pigment { image_map { tga \"rinde.tga\" } } }\n"
      << "[povnoshadow]\ngilt nicht\n";
  const std::vector<std::string> lines = Declare({Material(u"Holz/Eiche", 0)});
  EXPECT_EQ(lines, (std::vector<std::string>{"", "#declare Maserung = 0.3;",
                                             "#declare Tex1 = texture { pigment { image_map { tga \"rinde.tga\" } } }"}));
  EXPECT_TRUE(std::filesystem::exists(folder / "_tmpdib" / "rinde.tga"));
  EXPECT_EQ(PovNoShadowTextures.count("Tex1"), 1u);

  // Only entries and declarations: the folder's "PovTex.ini" gives the body.
  std::ofstream(textures / "Holz" / "Eiche.ini") << "[povdeclare]\n#declare Eins = 1;\n";
  std::ofstream(textures / "Holz" / "PovTex.ini") << "[PovTex]\nEiche=pigment { rgb 1 }\n";
  PovTextureKeys.clear();
  EXPECT_EQ(Declare({Material(u"Holz/Eiche", 0)}),
            (std::vector<std::string>{"", "#declare Eins = 1;", "#declare Tex1 = texture{ pigment { rgb 1 } }"}));
  // And when it has no entry, the generated declaration follows.
  std::ofstream(textures / "Holz" / "PovTex.ini") << "[PovTex]\nBuche=pigment { rgb 1 }\n";
  PovTextureKeys.clear();
  const std::vector<std::string> generated = Declare({Material(u"Holz/Eiche", 0)});
  ASSERT_GE(generated.size(), 3u);
  EXPECT_EQ(generated[1], "#declare Eins = 1;");
  EXPECT_EQ(generated[2], "#declare Tex1 = texture{");
}

// A picture entry of the texture file that names a pipe is not converted
// (no one writes it: the conversion would wait for ever); the rest of the
// file is taken.
TEST_F(PovTextures, APictureEntryThatIsNoPlainFileIsLeftOut) {
  ASSERT_EQ(::mkfifo((textures / "Holz" / "rohr.MAP").c_str(), 0600), 0);
  std::ofstream(textures / "Holz" / "Eiche.ini")
      << "[PovTextur]\nrohr = rohr.MAP\nrinde = Eiche.MAP\n[POVBEGIN]\ntexture { pigment { rgb 1 } }\n";
  const std::vector<std::string> lines = Declare({Material(u"Holz/Eiche", 0)});
  EXPECT_EQ(lines, (std::vector<std::string>{"", "#declare Tex1 = texture { pigment { rgb 1 } }"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "_tmpdib" / "rohr.tga"));
  EXPECT_TRUE(std::filesystem::exists(folder / "_tmpdib" / "rinde.tga"));
}

}  // namespace
