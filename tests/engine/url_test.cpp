#include "DataStructures/Url.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace dadozur;

namespace {
std::string streamed(const Url& u)
{
    std::ostringstream out;
    out << u;
    return out.str();
}
} // namespace

TEST(Url, WindowsPathBecomesAFileUrl)
{
    const Url u("C:\\tex\\white.png");
    EXPECT_TRUE(u.isValid());
    EXPECT_EQ(u.getProtocol(), "FILE");
    EXPECT_TRUE(u.isFile());
    EXPECT_EQ(u.getHost(), "");
    EXPECT_EQ(u.getPort(), 0);
    EXPECT_EQ(u.getDirectory(), "C:/tex/");
    EXPECT_EQ(u.getFileName(), "white.png");
    EXPECT_EQ(u.toString(), "FILE://C:/tex/white.png");
    EXPECT_EQ(u.getExtension(), ".png");
    EXPECT_EQ(u.getBaseName(), "white");
}

TEST(Url, BareNameEmptyTextAndOtherProtocols)
{
    const Url bare("b.png");
    EXPECT_EQ(bare.getDirectory(), "");
    EXPECT_EQ(bare.getFileName(), "b.png");
    const Url empty("");
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.toString(), "");
    EXPECT_EQ(streamed(empty), "Invalid URL");
    const Url ftp("ftp://h/a/b.png");
    EXPECT_TRUE(ftp.hasNoKind());
    EXPECT_EQ(ftp.getProtocol(), "FTP");
    EXPECT_EQ(ftp.getHost(), "h");
    EXPECT_EQ(ftp.getPort(), 0);
    EXPECT_EQ(ftp.getDirectory(), "/a/");
    const Url noExt("dir/readme");
    EXPECT_EQ(noExt.getExtension(), "");
    EXPECT_EQ(noExt.getBaseName(), "readme");
}

TEST(Url, WebLocators)
{
    const Url web("http://h/a/b.png");
    EXPECT_TRUE(web.isHttp());
    EXPECT_EQ(web.getPort(), 80);
    EXPECT_EQ(web.getDirectory(), "/a/");
    EXPECT_EQ(web.getFileName(), "b.png");
    EXPECT_EQ(web.toString(), "HTTP://h:80//a/b.png");
    EXPECT_EQ(streamed(web), "HTTP://h:80/a/b.png");

    const Url port("http://h:8080/a/b.png");
    EXPECT_EQ(port.getPort(), 8080);
    EXPECT_EQ(port.getDirectory(), "a/");
    EXPECT_EQ(port.toString(), "HTTP://h:8080/a/b.png");
}

TEST(Url, SetPathAndDirectory)
{
    Url u("x/y.png");
    u.setPath("z.png");
    EXPECT_EQ(u.getDirectory(), "x/");
    EXPECT_EQ(u.getFileName(), "z.png");
    u.setPath("a\\b\\c.raw");
    EXPECT_EQ(u.getDirectory(), "a/b/");
    EXPECT_EQ(u.getFileName(), "c.raw");
    u.setDirectory("d\\e\\");
    EXPECT_EQ(u.getPath(), "d/e/c.raw");
    const Url copy(u);
    EXPECT_EQ(copy.hash(), u.hash());
}
