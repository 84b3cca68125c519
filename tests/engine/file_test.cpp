#include "File/File.h"
#include "Status/Exception.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace dadozur;
namespace fs = std::filesystem;

namespace {

class FileTest : public TempDirTest {
protected:
    std::string path(const char* name) const { return (folder / name).string(); }

    std::string contents(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void put(const char* name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

};

FileException* openFails(const std::string& p, int mode)
{
    try {
        File f(p.c_str(), mode);
    } catch (FileException* e) {
        return e;
    }
    return nullptr;
}

} // namespace

TEST_F(FileTest, OpenModesAndFolderChain)
{
    File closed(path("x").c_str(), 0);
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.close(), 0);

    ExceptionPtr missing(openFails(path("missing.bin"), File::kRead));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getDetails(), "Can not open file.");
    EXPECT_EQ(missing->getLine(), 69);
    ExceptionPtr badMode(openFails(path("x.bin"), 7));
    ASSERT_TRUE(badMode);

    const std::string deep = path("a/b/c/out.bin");
    {
        File f(deep.c_str(), File::kWrite);
        EXPECT_TRUE(f.isOpen());
        f.writeLine("</scene>");
        EXPECT_EQ(f.size(), 9);
    }
    EXPECT_EQ(contents("a/b/c/out.bin"), "</scene>\n");
}

TEST_F(FileTest, BinaryValuesRoundTrip)
{
    {
        File f(path("v.bin").c_str(), File::kWrite);
        f.writeBool(true, true);
        f.writeInt8(-5, true);
        f.writeUInt16(65535, true);
        f.writeInt(-123456, true);
        f.writeUInt(4000000000u, true);
        f.writeFloat(0.1f, true);
        f.writeDouble(1e-300, true);
        f.writeVec3d(Vec3d(1, 2, 3), true);
        f.writeVec2i(Vec2i(-1, 7), true);
    }
    EXPECT_EQ(fs::file_size(path("v.bin")), 1u + 1 + 2 + 4 + 4 + 4 + 8 + 24 + 8);
    File f(path("v.bin").c_str(), File::kRead);
    EXPECT_TRUE(f.readBool(true));
    EXPECT_EQ(f.readInt8(true), -5);
    EXPECT_EQ(f.readUInt16(true), 65535);
    EXPECT_EQ(f.readInt(true), -123456);
    EXPECT_EQ(f.readUInt(true), 4000000000u);
    EXPECT_EQ(f.readFloat(true), 0.1f);
    EXPECT_EQ(f.readDouble(true), 1e-300);
    EXPECT_EQ(f.readVec3d(true), Vec3d(1, 2, 3));
    EXPECT_EQ(f.readVec2i(true), Vec2i(-1, 7));
    EXPECT_EQ(f.bytesLeft(), 0);
    // Past the end: the read failure names the path and the count.
    try {
        f.readInt(true);
        FAIL();
    } catch (FileException* e) {
        ExceptionPtr owned(e);
        EXPECT_EQ(e->getDetails(), path("v.bin") + " File::read(4) failed.");
        EXPECT_EQ(e->getLine(), 132);
        EXPECT_EQ(e->getFile(), &f);
    }
    char none;
    EXPECT_EQ(f.read(0, &none), 0);
}

TEST_F(FileTest, StoredNonZeroByteReadsAsTrue)
{
    put("b.bin", std::string("\x07", 1));
    File f(path("b.bin").c_str(), File::kRead);
    EXPECT_TRUE(f.readBool(true));
}

TEST_F(FileTest, TextValuesAndTokens)
{
    {
        File f(path("t.txt").c_str(), File::kWrite);
        f.writeFloat(0.1f, false);
        f.write(" ");
        f.writeDouble(1e-7, false);
        f.write(" ");
        f.writeVec3f(Vec3f(1, 2.5f, -3), false);
        f.write(" ");
        f.writeVec2i(Vec2i(800, 600), false);
        f.write(" ");
        f.writeBool(true, false);
    }
    EXPECT_EQ(contents("t.txt"), "0.100000 0.000000 V3f( 1.000000 2.500000 -3.000000 ) V2i( 800 600 ) true");
    File f(path("t.txt").c_str(), File::kRead);
    EXPECT_FLOAT_EQ(f.readFloat(false), 0.1f);
    EXPECT_EQ(f.readDouble(false), 0.0);
    EXPECT_EQ(f.readVec3f(false), Vec3f(1, 2.5f, -3));
    // The vector reader skips nothing before its prefix: here a blank stands first.
    EXPECT_EQ(f.readChar(), ' ');
    EXPECT_EQ(f.readVec2i(false), Vec2i(800, 600));
    EXPECT_TRUE(f.readBool(false));
}

// Every vector kind: its text, its bytes and its attribute, and the first
// two read back.
TEST_F(FileTest, EveryVectorKindInTextBinaryAndAttributes)
{
    const Vec2i a(-1, 7);
    const Vec2f b(0.5f, -2);
    const Vec2d c(1.25, 3);
    const Vec3i d(1, -2, 3);
    const Vec3f e(0.25f, 0, -1);
    const Vec3d g(-0.5, 2, 1e6);
    for (const bool binary : {false, true}) {
        const char* name = binary ? "v.bin" : "v.txt";
        {
            File f(path(name).c_str(), File::kWrite);
            f.writeVec2i(a, binary);
            f.writeVec2f(b, binary);
            f.writeVec2d(c, binary);
            f.writeVec3i(d, binary);
            f.writeVec3f(e, binary);
            f.writeVec3d(g, binary);
        }
        if (binary)
            EXPECT_EQ(contents(name).size(), 8u + 8u + 16u + 12u + 12u + 24u);
        else
            EXPECT_EQ(contents(name), "V2i( -1 7 )V2f( 0.500000 -2.000000 )V2d( 1.250000 3.000000 )V3i( 1 -2 3 )"
                                      "V3f( 0.250000 0.000000 -1.000000 )V3d( -0.500000 2.000000 1000000.000000 )");
        File f(path(name).c_str(), File::kRead);
        EXPECT_EQ(f.readVec2i(binary), a) << binary;
        EXPECT_EQ(f.readVec2f(binary), b) << binary;
        EXPECT_EQ(f.readVec2d(binary), c) << binary;
        EXPECT_EQ(f.readVec3i(binary), d) << binary;
        EXPECT_EQ(f.readVec3f(binary), e) << binary;
        EXPECT_EQ(f.readVec3d(binary), g) << binary;
    }
    {
        File f(path("v.xml").c_str(), File::kWrite);
        f.writeAttribute("a", a);
        f.writeAttribute("b", b);
        f.writeAttribute("c", c);
        f.writeAttribute("d", d);
        f.writeAttribute("e", e);
        f.writeAttribute("g", g);
        f.writeAttribute("rgb", Color3f(1, 0.5f, 0));
        f.writeAttribute("rgba", Color4f(0, 0.25f, 0.5f, 1));
    }
    EXPECT_EQ(contents("v.xml"), "a=\"-1 7\" b=\"0.500000 -2.000000\" c=\"1.250000 3.000000\" d=\"1 -2 3\" "
                                 "e=\"0.250000 0.000000 -1.000000\" g=\"-0.500000 2.000000 1000000.000000\" "
                                 "rgb=\"1.000000 0.500000 0.000000\" rgba=\"0.000000 0.250000 0.500000 1.000000\" ");
}

TEST_F(FileTest, TokensSkipLeadingDelimitersAndEndAtTheFileEnd)
{
    put("n.txt", "12,34 \n,, 56");
    File f(path("n.txt").c_str(), File::kRead);
    EXPECT_EQ(f.readInt(false), 12);
    EXPECT_EQ(f.readInt(false), 34);
    EXPECT_EQ(f.readInt(false), 56);
    EXPECT_EQ(f.readInt(false), 0);

    put("bools.txt", "true True t 1 yes false");
    File b(path("bools.txt").c_str(), File::kRead);
    const bool expected[] = {true, true, true, false, false, false};
    for (bool e : expected)
        EXPECT_EQ(b.readBool(false), e);

    put("long.txt", std::string(1000, '7') + " 5");
    File l(path("long.txt").c_str(), File::kRead);
    EXPECT_EQ(std::string(l.readToken()).size(), 255u);
    EXPECT_EQ(l.readInt(false), 5);
}

TEST_F(FileTest, ReadStringStopsAtZero)
{
    put("s.bin", std::string("ab\0cd", 5));
    File f(path("s.bin").c_str(), File::kRead);
    EXPECT_EQ(f.readString(), "ab");
    EXPECT_EQ(f.readChar(), 'c');
}

TEST_F(FileTest, AttributesAreEscapedAndUseTheCLocale)
{
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    {
        File f(path("a.xml").c_str(), File::kWrite);
        f.writeAttribute("size", Vec2i(800, 600));
        f.writeAttribute("alpha", 0.5f);
        f.writeAttribute("name", String("a<b & \"c\""));
        f.writeAttribute("big", uint64_t(18446744073709551615ull));
        f.writeAttribute("on", true);
        Matrix33d m(1, 2, 3, 4, 5, 6, 7, 8, 9);
        f.writeAttribute("m", m);
        f.writeAttribute("huge", 1e300);
    }
    if (german)
        std::setlocale(LC_NUMERIC, "C");
    const std::string s = contents("a.xml");
    EXPECT_EQ(s.substr(0, 15), "size=\"800 600\" ");
    EXPECT_NE(s.find("alpha=\"0.500000\" "), std::string::npos);
    EXPECT_NE(s.find("name=\"a&lt;b &amp; &quot;c&quot;\" "), std::string::npos);
    EXPECT_NE(s.find("big=\"18446744073709551615\" "), std::string::npos);
    EXPECT_NE(s.find("on=\"true\" "), std::string::npos);
    // Column by column: x[0][0], x[1][0], x[2][0], ...
    EXPECT_NE(s.find("m=\"1.000000 4.000000 7.000000 2.000000 5.000000 8.000000 3.000000 6.000000 9.000000\" "),
              std::string::npos);
    // Wider than the line buffer, written whole.
    const size_t huge = s.find("huge=\"1");
    ASSERT_NE(huge, std::string::npos);
    EXPECT_EQ(s.size() - huge, 6u + 301u + 7u + 2u);
}

TEST_F(FileTest, PathHelpers)
{
    const std::string base = path("p");
    makeDirectories((base + "/a/b/c").c_str());
    EXPECT_TRUE(pathIsDirectory(base + "/a/b/c"));
    EXPECT_TRUE(pathExists((base + "/a/b").c_str()));
    EXPECT_EQ(pathExists((base + "/a/b/").c_str()), pathExists((base + "/a/b").c_str()));
    EXPECT_TRUE(pathExists((base + "\\a\\b\\").c_str()));
    makeDirectories((base + "/a").c_str()); // exists: left alone
    put("p/a/f.bin", "12345");
    EXPECT_EQ(fileSize((base + "/a/f.bin").c_str()), 5);
    EXPECT_EQ(fileSize((base + "/none").c_str()), 0);
    EXPECT_FALSE(pathIsDirectory(base + "/a/f.bin"));
    EXPECT_TRUE(Url::exists(String((base + "/a/f.bin").c_str())));
    EXPECT_TRUE(pathExists(Url((base + "/a/f.bin").c_str())));
}

TEST_F(FileTest, SizeAndSeekFailures)
{
    File f(path("gone.bin").c_str(), 0);
    try {
        f.size();
        FAIL();
    } catch (FileException* e) {
        ExceptionPtr owned(e);
        EXPECT_EQ(e->getDetails(), path("gone.bin") + "; File::size() failed.");
    }
    put("s.bin", "abc");
    File g(path("s.bin").c_str(), File::kRead);
    try {
        g.seekFromBegin(-5);
        FAIL();
    } catch (FileException* e) {
        ExceptionPtr owned(e);
        EXPECT_EQ(e->getLine(), 119);
    }
    g.seekFromBegin(2);
    EXPECT_EQ(g.readChar(), 'c');
}
