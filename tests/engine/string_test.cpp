#include "DataStructures/String.h"
#include "Status/Exception.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace dadozur;

TEST(String, ConstructionCapacities)
{
    String empty;
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.capacity(), 4);
    EXPECT_STREQ(empty.c_str(), "");
    String fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.capacity(), 0);
    EXPECT_STREQ(fromNull.c_str(), "");
    String copy(String("hello"));
    EXPECT_EQ(copy.capacity(), 5);
    EXPECT_EQ(String("abcdef", 3), "abc");
}

TEST(String, NumberFormsUseTheCLocale)
{
    EXPECT_EQ(String(int32_t(-12)), "-12");
    EXPECT_EQ(String(uint32_t(4000000000u)), "4000000000");
    EXPECT_EQ(String(uint64_t(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(String(0.5f), "0.500000");
    // Even when the host switched to a decimal-comma locale.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(String(1.25), "1.250000");
        EXPECT_DOUBLE_EQ(String("2.5").toDouble(), 2.5);
        std::setlocale(LC_NUMERIC, "C");
    }
    // Huge values are formatted whole instead of overrunning a work area.
    const String huge(1e300);
    EXPECT_EQ(huge.length(), 301u + 7u);
}

TEST(String, IndexOutOfRangeAnswersFirstCharacter)
{
    String s("hello");
    testing::internal::CaptureStderr();
    char& c = s[5];
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "String::operator[5] out of range\n");
    EXPECT_EQ(c, 'h');
}

TEST(String, AppendGrowsExactlyAndWritesInPlaceWhenRoomIsLeft)
{
    String s("ab");
    s += "cd";
    EXPECT_EQ(s.capacity(), 4);
    String e; // capacity 4
    const char* before = e.c_str();
    e += 'x';
    EXPECT_EQ(e.c_str(), before);
    EXPECT_EQ(e, "x");
    String b;
    b.appendBytes("a\0b", 3);
    EXPECT_EQ(b.length(), 3u);
    EXPECT_EQ(std::memcmp(b.c_str(), "a\0b", 4), 0);
    s += s;
    EXPECT_EQ(s, "abcdabcd");
    EXPECT_EQ("<" + String("x") + ">", "<x>");
}

TEST(String, Comparison)
{
    EXPECT_TRUE(String() == String(""));
    EXPECT_FALSE(String("") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(String("ab") != "abc");
}

TEST(String, Search)
{
    const String s("hello");
    EXPECT_EQ(s.find("lo"), 3);
    EXPECT_EQ(s.find("lo", 4), -1);
    EXPECT_EQ(s.find('l', 3), 3);
    EXPECT_EQ(s.find('o', 5), -1);
    EXPECT_EQ(s.findLast('l'), 3);
    EXPECT_EQ(s.findLast('l', 2), 2);
    EXPECT_EQ(s.findLast('h', -1), -1);
    EXPECT_EQ(s.findLast("l"), 3);
    EXPECT_EQ(s.findNot('h'), 1);
    EXPECT_EQ(s.findLastNot('o'), 3);
    EXPECT_EQ(s.findNot("he"), 1);
    EXPECT_TRUE(s.endsWith(""));
    EXPECT_TRUE(s.startsWith("he"));
    EXPECT_FALSE(s.startsWith("hello!"));

    testing::internal::CaptureStderr();
    EXPECT_EQ(s.find(""), -1);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(String, SubstringAndSlice)
{
    const String abc("abc");
    EXPECT_EQ(abc.substring(2), "c");
    EXPECT_EQ(abc.substring(3), "");
    EXPECT_EQ(abc.substring(3).capacity(), 4);
    EXPECT_EQ(abc.substring(1, 1), "");
    EXPECT_EQ(abc.substring(2, 5), "");
    const String abcd("abcd");
    struct Case {
        const char* pattern;
        const char* result;
    } cases[] = {{"1:-1", "bc"}, {"-10:", "abcd"}, {"3:1", ""}, {"2:5", "cd"}, {":3", "abc"},
                 {"-3:", "bcd"}, {":-1", "abc"},  {"5", ""},    {"a:b", ""},  {"--1:", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(abcd.slice(c.pattern), c.result) << c.pattern;
    EXPECT_EQ(abcd.slice(nullptr), "");
}

TEST(String, EditingAndConversion)
{
    String s("a-b-c");
    s.replace('-', '+');
    EXPECT_EQ(s, "a+b+c");
    String t("xaaax");
    t.replaceAll("aa", "b");
    EXPECT_EQ(t, "xbax");
    String u("MiXeD");
    u.toLower();
    EXPECT_EQ(u, "mixed");
    EXPECT_TRUE(String("true").toBool());
    EXPECT_FALSE(String("False").toBool());
    EXPECT_TRUE(String("7").toBool());
    EXPECT_FALSE(String("x").toBool());
    EXPECT_EQ(String("12abc").toInt(), 12);
    EXPECT_FLOAT_EQ(String("0.25").toFloat(), 0.25f);
    EXPECT_EQ(String("abc").hash(), 0x352441C2u);
    std::ostringstream out;
    out << String("x") << String();
    EXPECT_EQ(out.str(), "x");
}

TEST(NameTable, EqualNamesShareOneCopy)
{
    const char* a = internName("photonCount");
    std::string other = "photon";
    other += "Count";
    EXPECT_EQ(internName(other.c_str()), a);
    EXPECT_STREQ(a, "photonCount");
    EXPECT_EQ(internName(nullptr), nullptr);
}

TEST(NameTable, NamesWithTheSameChecksumStayApart)
{
    // "plumless" and "buckeroo" have the same CRC-32.
    ASSERT_EQ(String("plumless").hash(), String("buckeroo").hash());
    const char* a = internName("plumless");
    const char* b = internName("buckeroo");
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, "plumless");
    EXPECT_STREQ(b, "buckeroo");
    EXPECT_EQ(internName("buckeroo"), b);
}

TEST(Exception, DescribeNamesSourceLineAndDetails)
{
    IndexOutOfRangeException e("f", 7, -1);
    EXPECT_EQ(e.describe(), "[IndexOutOfRangeException in f, line 7] index: -1");
    OutOfMemoryException m("Vexa/Object", 121);
    EXPECT_EQ(m.describe(), "[OutOfMemoryException in Vexa/Object, line 121] ");
    EXPECT_EQ(UnknownImageColorTypeException("i", 1, 42).getName(), "UnknownImageColorTypeException");
    EXPECT_EQ(UnknownImageColorTypeException("i", 1, 42).getDetails(), "42");
    EXPECT_EQ(UnknownParameterException("c", 1, "gamma").getDetails(), "parameter name: gamma");
    EXPECT_EQ(CgException("s", 1, "bad").getDetails(), "description: bad");
    EXPECT_EQ(MemoryLeakException("s", 1, nullptr).getName(), "MemoryLeakException");
    EXPECT_TRUE(MemoryLeakException("s", 1, nullptr).getDetails().startsWith("pointer: "));
    std::ostringstream out;
    out << SemaphoreTimeoutException("t", 2, "waiting");
    EXPECT_EQ(out.str(), "[SemaphoreTimeoutException in t, line 2] waiting");
}

TEST(Exception, DeletingThroughTheBaseFreesTheSubclass)
{
    // Run under the sanitizer preset this shows no leak of the argument text.
    try {
        throw new InvalidArgumentException("x", 1, String("a long argument text that lives on the heap"));
    } catch (Exception* e) {
        ExceptionPtr owned(e);
        EXPECT_EQ(owned->getDetails(), "a long argument text that lives on the heap");
    }
}

TEST(Exception, LogToFileAppendsOneLine)
{
    const TempDir temp("exception_log");
    const std::filesystem::path& dir = temp.Path();
    ASSERT_FALSE(dir.empty());
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    TodoException("Image/VexaImage", 3).logToFile();
    NullPointerException("Vexa/Pointer", 81).logToFile();
    std::filesystem::current_path(previous);
    std::ifstream in(dir / "exceptions.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[TodoException in Image/VexaImage, line 3] \n"
                          "[NullPointerException in Vexa/Pointer, line 81] \n");
}
