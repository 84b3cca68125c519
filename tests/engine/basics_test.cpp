#include "OrbelOld/Basics/Crc32.h"
#include "OrbelOld/Basics/Elementary.h"
#include "OrbelOld/Basics/Functions.h"
#include "OrbelOld/Basics/Primes.h"
#include "OrbelOld/Basics/Registrations.h"
#include "OrbelOld/Basics/StreamUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace dadozur;

TEST(Crc32, KnownChecksums)
{
    EXPECT_EQ(crc32("abc", 3), 0x352441C2u);
    EXPECT_EQ(crc32("", 0), 0u);
    EXPECT_EQ(crc32Text("abc"), 0x352441C2u);
    EXPECT_EQ(crc32Text("123456789"), 0xCBF43926u);
}

TEST(Crc32, AccumulatorMatchesOneShotAndSmallStepsAgree)
{
    Crc32 c;
    c.update("12345", 5);
    c.update("6789");
    EXPECT_EQ(c.value(), 0xCBF43926u);

    // Two 4-bit steps equal one 8-bit step; four 2-bit steps as well.
    for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t reg = 0x12345678u ^ (b * 0x01010101u);
        const uint32_t by8 = crc32Step8(reg, b);
        EXPECT_EQ(crc32Step4(crc32Step4(reg, b & 0xF), b >> 4), by8);
        uint32_t r2 = reg;
        for (int k = 0; k < 4; ++k)
            r2 = crc32Step2(r2, (b >> (2 * k)) & 3);
        EXPECT_EQ(r2, by8);
    }
    checkCrc32Tables(); // returns: the tables are consistent

    std::ostringstream out;
    Crc32 fresh;
    fresh.writeLittleEndian(out);
    EXPECT_EQ(out.str(), std::string(4, '\xFF'));
}

TEST(Primes, TableGrowsOnDemand)
{
    EXPECT_EQ(primeAt(3), 7u);
    EXPECT_EQ(primeAt(9), 29u);
    EXPECT_DOUBLE_EQ(reciprocalPrimeAt(1), 1.0 / 3.0);
    EXPECT_EQ(primeAt(300), 1993u); // the 301st prime
    EXPECT_EQ(primeTableCapacity(), 512);
    // Every stored entry is prime and the list is increasing.
    for (int i = 1; i < 301; ++i) {
        const uint32_t p = primeAt(i);
        EXPECT_GT(p, primeAt(i - 1));
        for (uint32_t d = 2; d * d <= p; ++d)
            ASSERT_NE(p % d, 0u) << p;
    }
}

TEST(Primes, HaltonSteps)
{
    EXPECT_DOUBLE_EQ(haltonNext(0.5, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(haltonNext(0.5, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(haltonNext(0.5, 0.25), 0.75);
    // Base 3: 0, 1/3, 2/3, 1/9, 4/9, 7/9
    double v = 0;
    const double expected[] = {1.0 / 3, 2.0 / 3, 1.0 / 9, 4.0 / 9, 7.0 / 9};
    for (double e : expected) {
        v = haltonNextForPrime(1, v);
        EXPECT_NEAR(v, e, 1e-12);
    }
}

TEST(Functions, MinMaxClampAndFriends)
{
    EXPECT_EQ(max3(1.0, 3.0, 2.0), 3.0);
    EXPECT_EQ(clampTo(5.0, 0.0, 1.0), 1.0);
    EXPECT_EQ(clampTo(0.5, 1.0, 0.0), 1.0);
    EXPECT_EQ(signOf(int16_t(-7)), int16_t(-1));
    EXPECT_EQ(absOf(-3), 3);
    EXPECT_EQ(cube(2.0f), 8.0f);
    EXPECT_TRUE(isNearZero(1e-16));
    EXPECT_FALSE(isNearZero(1e-6f));
    EXPECT_TRUE(isHuge(3e9f));
    EXPECT_EQ(roundHalfUp(-0.5), 0.0);
    uint32_t integer = 0;
    double fraction = 0;
    splitReal(-1.25, integer, fraction);
    EXPECT_EQ(integer, 0xFFFFFFFEu);
    EXPECT_DOUBLE_EQ(fraction, 0.75);
}

TEST(StreamUtils, MatchLiteralBlankAcceptsOneWhiteSpace)
{
    std::istringstream ok("a\tb");
    EXPECT_TRUE(matchLiteral(ok, "a b"));
    std::istringstream twoBlanks("a  b");
    EXPECT_FALSE(matchLiteral(twoBlanks, "a b"));
    std::istringstream vertex("CoreTriangleF(1");
    EXPECT_TRUE(matchLiteral(vertex, "CoreTriangleF("));
    EXPECT_EQ(vertex.get(), '1');
}

TEST(StreamUtils, ReadIdentifier)
{
    char buffer[256];
    std::istringstream in("_ab1 c");
    EXPECT_TRUE(readIdentifier(in, buffer));
    EXPECT_STREQ(buffer, "_ab1");
    EXPECT_EQ(in.get(), ' ');
    std::istringstream tooLong(std::string(300, 'x'));
    EXPECT_FALSE(readIdentifier(tooLong, buffer));
}

TEST(Registrations, LoadTimeEntriesAndTracerGroups)
{
    ErrorRegistration* r = findErrorRegistration("Memory_errors");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getExitCode(), -1);
    EXPECT_EQ(r->setExitCode(3), -1);
    EXPECT_EQ(r->setExitCode(-1), 3);
    Tracer* t = findTracer("Crc32_constructors");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isEnabled()); // its group is off
    t->getParent()->setLevel(1);
    EXPECT_TRUE(t->isEnabled());
    t->getParent()->setLevel(0);
}

TEST(Elementary, ValuesInsideTheDomain)
{
    EXPECT_NEAR(orbelAcos(0.0), 1.5707963267948966, 1e-15);
    EXPECT_NEAR(orbelAtan(1.0), 0.7853981633974483, 1e-15);
    EXPECT_NEAR(orbelSin(2.5 * 3.14159265358979323846), 1.0, 1e-12);
    EXPECT_NEAR(orbelLog10(1000.0), 3.0, 1e-12);
    EXPECT_NEAR(orbelPow(2.0, 10.0), 1024.0, 1e-9);
    EXPECT_EQ(orbelPow(0.0, 3.0), 0.0);
    EXPECT_EQ(orbelPow(5.0, 0.0), 1.0);
    EXPECT_NEAR(orbelTanh(0.5), std::tanh(0.5), 1e-15);
}

TEST(ElementaryDeathTest, DomainErrorsEndTheProcess)
{
    EXPECT_EXIT(orbelAsin(1.5), testing::ExitedWithCode(255), "Argument out of range in asin: 1.500000");
    EXPECT_EXIT(orbelExp(-200.0), testing::ExitedWithCode(255), "Overflow in exponent of -2.000000e\\+02");
    EXPECT_EXIT(orbelLog(-1.0), testing::ExitedWithCode(255), "log of a negative number: -1.000000");
}
