// The light mapper's reporter: the console text of its base, the record its
// hook sees (phase, fractions, counters, start times), the next reporter
// receiving every call once, and the host's cancel answer; its weighting
// reporter's plain calls; and the texture references of the scene file.

#include "engine/TestImages.h"

#include "APIs/TirkPerContextData.h"
#include "APIs/TirkReporter.h"
#include "Core/CoreXmlHelpers.h"
#include "Image/VexaImage.h"
#include "PhotonMapping/PhotonMappingReporter.h"
#include "Status/Exception.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

std::vector<TirkReporter::ReportRecord> g_seen;
int g_answer = 0;

int recordHook(TirkReporter::ReportRecord& record)
{
    g_seen.push_back(record);
    return g_answer;
}

// A section of figures of every kind.
void figures(Reporter& r)
{
    r.beginSection("photon map");
    r.printInt("stored", 1200);
    r.printDouble("radius", 0.125);
    r.printPercent("absorbed", 0.25);
    r.printVector3("centre", 1, 2, 3);
    r.printVector4("power", 1, 0.5f, 0.25f, 0);
    r.endSection();
}

// A light-mapper run as the photon mapper reports it.
void photonRun(Reporter& r)
{
    r.setTaskCount(2);
    r.beginTask(0, 3);
    r.beginJob(1);
    r.beginStep("shooting photons", 0);
    r.setProgress(0.5f, 0.25f, 0.125f);
    r.setProgress(0.75f);
    figures(r);
    r.endStep();
    r.endJob();
    r.endTask();
    r.endTasks();
}

class Reporting : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen.clear();
        g_answer = 0;
    }
};

} // namespace

TEST_F(Reporting, PrintsWhatItsBasePrintsAndPassesEveryCallOnOnce)
{
    std::ostringstream plainText, ownText, nextText;
    SimpleReporter plain(8, nullptr);
    plain.setConsoleStream(&plainText);
    photonRun(plain);

    TirkReporter reporter;
    reporter.setConsoleStream(&ownText);
    SimpleReporter next(8, nullptr);
    next.setConsoleStream(&nextText);
    reporter.setNext(&next);
    photonRun(reporter);

    ASSERT_FALSE(plainText.str().empty());
    EXPECT_NE(plainText.str().find("J(2/3) T(1/2)"), std::string::npos) << plainText.str();
    EXPECT_NE(plainText.str().find("photon map :"), std::string::npos);
    EXPECT_EQ(ownText.str(), plainText.str());
    EXPECT_EQ(nextText.str(), plainText.str());
    EXPECT_EQ(next.getDepth(), 0);
}

// The light mapper's weighting reporter passes what it does not weigh on
// as it was.
TEST_F(Reporting, TheWeightingReporterPassesTheCallsItDoesNotWeighOnUnchanged)
{
    auto run = [](Reporter& r) {
        r.setTaskCount(2);
        r.beginTask(1, 3);
        r.beginJob(2);
        r.setProgress(0.5f, 0.25f, 0.125f);
        figures(r);
        r.endJob();
    };
    std::ostringstream plainText, innerText;
    SimpleReporter plain(8, nullptr), inner(8, nullptr);
    plain.setConsoleStream(&plainText);
    inner.setConsoleStream(&innerText);
    run(plain);
    PhotonMappingReporter reporter(&inner);
    run(reporter);
    EXPECT_NE(plainText.str().find("radius ..."), std::string::npos) << plainText.str();
    EXPECT_EQ(innerText.str(), plainText.str());
    EXPECT_EQ(inner.getTaskCount(), 2);
    EXPECT_EQ(inner.getJobIndex(), 2);
    reporter.endTask();
    EXPECT_EQ(inner.getJobCount(), 0);
    reporter.endTasks();
    EXPECT_EQ(inner.getTaskCount(), 0);
}

TEST_F(Reporting, TaskNamesGiveThePhasesAndOtherNamesNone)
{
    const std::pair<const char*, int32_t> names[] = {
        {"analyzing triangles 1", 7}, {"analyzing triangles 2", 7}, {"building structure", 4},
        {"shooting photons", 5},      {"balancing photon map", 6},  {"counting triangles", 8},
        {"processing planes", 9},     {"creating textures", 10},    {"rendering", 0},
        {"Shooting photons", 0},      {"shooting photons ", 0},     {"", 0},
    };
    for (const auto& [name, phase] : names)
        EXPECT_EQ(TirkReporter::phaseOf(name), phase) << name;
    EXPECT_EQ(TirkReporter::phaseOf(nullptr), 0);
}

TEST_F(Reporting, TheHookSeesPhaseFractionsCountersAndStartTimes)
{
    std::ostringstream quiet;
    TirkReporter reporter;
    reporter.setConsoleStream(&quiet);
    reporter.setHook(recordHook);
    reporter.setTaskCount(4);
    reporter.beginTask(2, 6);
    reporter.beginJob(3);
    reporter.beginStep("shooting photons", 0);
    reporter.setProgress(0.5, 0.25, 0.1);
    ASSERT_EQ(g_seen.size(), 1u);
    const TirkReporter::ReportRecord& r = g_seen[0];
    EXPECT_EQ(r.phase, 5);
    EXPECT_FLOAT_EQ(r.level1, 0.5f);
    EXPECT_FLOAT_EQ(r.level2, 0.25f);
    EXPECT_FLOAT_EQ(r.level3, 0.1f);
    EXPECT_EQ(r.jobIndex, 3);
    EXPECT_EQ(r.jobCount, 6);
    EXPECT_EQ(r.taskIndex, 2);
    EXPECT_EQ(r.taskCount, 4);
    for (int level = 0; level < 3; ++level)
        EXPECT_GT(r.wallStart[level], 0) << level;

    // A level that ends has no start times any more.
    reporter.endJob();
    EXPECT_EQ(reporter.getRecord().wallStart[0], 0);
    EXPECT_EQ(reporter.getRecord().cpuStart[0], 0);
    EXPECT_GT(reporter.getRecord().wallStart[1], 0);
    reporter.endStep();

    // A task of no phase never reaches the host, and the record keeps the
    // last fractions.
    reporter.beginStep("rendering", 0);
    reporter.setProgress(0.9f, 0.9f, 0.9f);
    reporter.setProgress(0.95f);
    EXPECT_EQ(g_seen.size(), 1u);
    EXPECT_FLOAT_EQ(reporter.getRecord().level1, 0.5f);
    reporter.endStep();
}

TEST_F(Reporting, TheHostsCancelEndsTheThreeLevelsAndBreaksTheRun)
{
    std::ostringstream quiet, nextText;
    TirkReporter reporter;
    reporter.setConsoleStream(&quiet);
    SimpleReporter next(8, nullptr);
    next.setConsoleStream(&nextText);
    reporter.setNext(&next);
    reporter.setHook(recordHook);
    reporter.setTaskCount(2);
    reporter.beginTask(1, 2);
    reporter.beginJob(1);
    reporter.beginStep("balancing photon map", 0);
    reporter.setProgress(0.1f);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].phase, 6);

    g_answer = kProgressCancel;
    bool broke = false;
    try {
        reporter.setProgress(0.2f, 0.2f, 0.2f);
    } catch (UserBreakException* e) {
        broke = true;
        delete e;
    }
    EXPECT_TRUE(broke);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(reporter.getRecord().wallStart[level], 0) << level;
        EXPECT_EQ(reporter.getRecord().cpuStart[level], 0) << level;
    }
    // The ends reached the base and the next reporter.
    EXPECT_EQ(reporter.getTaskCount(), 0);
    EXPECT_EQ(reporter.getJobCount(), 0);
    EXPECT_EQ(next.getTaskCount(), 0);
    EXPECT_EQ(next.getJobCount(), 0);
}

// A texture is referred to by its handle; anything but a "texRef" element,
// a missing handle and an unknown one give the default texture.
TEST_F(Reporting, TextureReferencesResolveThroughTheTextureManager)
{
    ensureRuntime();
    Pointer<VexaImage> image = vexatest::solidImage(ColorType::rgb_3x8bit, 2, 2, Color4f(1, 0, 0, 1));
    Pointer<Texture2d> texture = createTexture2d(image.get(), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    const std::string handle = std::to_string(TextureManager::getHandle(texture.get()));
    const std::pair<std::string, CoreTexture*> cases[] = {
        {"<texRef id=\"" + handle + "\"/>", texture.get()},
        {"<texture id=\"" + handle + "\"/>", getNoTexture()},
        {"<texRef/>", getNoTexture()},
        {"<texRef id=\"99999\"/>", getNoTexture()},
    };
    for (const auto& [text, expected] : cases) {
        XmlParser parser;
        NodeInterface* node = parser.createAsgFromMemory(text.c_str());
        ASSERT_NE(node, nullptr) << text;
        node->addRef();
        EXPECT_EQ(readTexRef(dynamic_cast<XmlNode*>(node)), expected) << text;
        node->release();
    }
    EXPECT_EQ(readTexRef(nullptr), getNoTexture());
}
