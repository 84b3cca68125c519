#include "Status/ExceptionGuard.h"
#include "Status/MemoryStatus.h"
#include "Status/Reporter.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>

using namespace dadozur;

TEST(ProgressLine, ShowsOnlyChangedValues)
{
    ProgressLine line(0);
    const char* text = line.update(0.5f, 0.5f, 0.5f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(" 50%  50%  50% ") + std::string(15, '\b'));
    EXPECT_EQ(line.update(0.5f, 0.5f, 0.5f), nullptr);
    EXPECT_EQ(line.update(0.504f, 0.5f, 0.5f), nullptr);

    ProgressLine two(2);
    const std::string shown = two.update(0.12345f, 0, 0);
    EXPECT_EQ(shown.substr(0, 8), " 12.35% ");
}

TEST(ProgressLine, BadArgumentsRaise)
{
    try {
        ProgressLine tooMany(6);
        FAIL();
    } catch (InvalidOperationException* e) {
        EXPECT_EQ(e->getLine(), 32);
        delete e;
    }
    ProgressLine line(1);
    try {
        line.getFraction(3);
        FAIL();
    } catch (InvalidOperationException* e) {
        EXPECT_EQ(e->getLine(), 42);
        delete e;
    }
}

TEST(SimpleReporter, JobTaskLineAndSteps)
{
    std::ostringstream out;
    SimpleReporter r(8, nullptr);
    r.setConsoleStream(&out);
    r.beginTask(0, 3);
    r.beginJob(0);
    r.beginStep("Photons", 0);
    EXPECT_EQ(out.str().substr(0, 10), "J(1/3) T()");
    r.setProgress(0.25f);
    EXPECT_NE(out.str().find(" 25%"), std::string::npos);
    r.endStep();
    EXPECT_NE(out.str().find("done.       \n"), std::string::npos);
    EXPECT_EQ(r.getDepth(), 0);
}

TEST(SimpleReporter, FileReporterWritesNoPercentagesAndDeepLevelsAreSilent)
{
    const TempFile tempFile("reporter", ".log");
    const std::string path = tempFile.Name();
    {
        SimpleReporter r(1, path.c_str());
        r.beginStep("Outer", 0);
        r.setProgress(0.5f);
        r.beginStep("Inner", 0); // at the maximum depth: no output, still counted
        EXPECT_EQ(r.getDepth(), 2);
        r.endStep();
        r.endStep();
        r.printInt("count", 3); // depth 0 again
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    EXPECT_EQ(s.find('%'), std::string::npos);
    EXPECT_EQ(s.find("Inner"), std::string::npos);
    EXPECT_EQ(s.find('\b'), std::string::npos);
    EXPECT_NE(s.find("Outer"), std::string::npos);
    EXPECT_NE(s.find("done.       \n"), std::string::npos);
    EXPECT_NE(s.find("count ....."), std::string::npos);
}

TEST(MemoryStatus, FiguresArePlausible)
{
    EXPECT_GT(getTotalPhysicalMemory(), 0);
    EXPECT_GT(getAvailableMemory(), 0);
    EXPECT_LE(getAvailablePhysicalMemory(), getTotalPhysicalMemory());
    std::ostringstream out;
    EXPECT_TRUE(writeMemoryStatus(out));
    int tabs = 0;
    for (char c : out.str())
        tabs += c == '\t';
    EXPECT_EQ(tabs, 6);
    volatile double x = 0;
    for (int i = 0; i < 2000000; ++i)
        x = x + i;
    EXPECT_GT(getProcessCpuTime(), 0u);
}

TEST(ExceptionGuard, NothingLeavesAGuardedFunction)
{
    testing::internal::CaptureStderr();
    const int r = guardExported(-1, []() -> int { throw new OutOfMemoryException("APIs/Test", 5); });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(guardExported(-1, [] { return 7; }), 7);
    EXPECT_EQ(guardExported(-1, []() -> int { throw std::runtime_error("x"); }), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[OutOfMemoryException in APIs/Test, line 5] "), std::string::npos);
}

TEST(ProgressLine, NonFiniteFractionsAreShownAsZero)
{
    ProgressLine line(0);
    const char* text = line.update(std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.0f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text).substr(0, 5), "  0% ");
}
