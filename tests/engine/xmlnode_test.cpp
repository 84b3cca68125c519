#include "APIs/TirkPerContextData.h"
#include "APIs/TirkReporter.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace dadozur;

namespace {

template <class E, class Body> ExceptionPtr raised(Body body)
{
    try {
        body();
    } catch (E* e) {
        return ExceptionPtr(e);
    }
    return nullptr;
}

// a, b, a below one root, held by a Pointer like a loader does.
Pointer<XmlNode> threeChildren()
{
    Pointer<XmlNode> root(new XmlNode("root"));
    for (const char* name : {"a", "b", "a"}) {
        auto* child = new XmlNode(name);
        child->setAttribute("tag", std::string(name) + std::to_string(root->getChildCount()));
        root->addChild(child);
    }
    return root;
}

std::string tagOf(const XmlNode* n) { return n ? n->getAttributeString("tag", "").c_str() : "null"; }

} // namespace

TEST(XmlNode, ChildStepsByNameIndexAndPosition)
{
    Pointer<XmlNode> root = threeChildren();
    struct Case {
        const char* step;
        const char* tag;
    } cases[] = {{"a", "a0"},    {"a[1]", "a2"}, {"a[2]", "null"}, {"c", "null"}, {"[1]", "b1"},
                 {"[3]", "null"}, {"[-1]", "null"}, {"b[0]", "b1"}, {"a[1", "null"}};
    for (const Case& c : cases)
        EXPECT_EQ(tagOf(root->getChild(c.step)), c.tag) << c.step;
}

TEST(XmlNode, FindDescendsAndRefusesEmptySteps)
{
    Pointer<XmlNode> root(new XmlNode("scene"));
    auto* a = new XmlNode("tirkPerContextData");
    auto* b = new XmlNode("textureManager");
    auto* c = new XmlNode("memoryStatistics");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(root->find("tirkPerContextData/textureManager/memoryStatistics"), c);
    EXPECT_EQ(root->find("tirkPerContextData/[0]"), b);
    EXPECT_EQ(root->find("tirkPerContextData//memoryStatistics"), nullptr);
    EXPECT_EQ(root->find("tirkPerContextData/"), nullptr);
    EXPECT_EQ(root->find("/tirkPerContextData"), nullptr);
}

TEST(NaryNode, ChildIndexWrapsAroundTheCount)
{
    Pointer<NaryNode> group(new GroupNode);
    EXPECT_EQ(group->getChildAt(0), nullptr);
    NodeInterface* kids[3];
    for (auto*& k : kids) {
        k = new LeafNode;
        group->addChild(k);
    }
    EXPECT_EQ(group->getChildAt(5), kids[2]);
    testing::internal::CaptureStderr();
    ExceptionPtr e = raised<IndexOutOfRangeException>([&] { group->getChildAt(-1); });
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(e);
    EXPECT_EQ(kids[0]->getReferenceCount(), 1);
}

TEST(XmlNode, AttributeReplacementReleasesTheOldNode)
{
    Pointer<XmlNode> n(new XmlNode("e"));
    n->setAttribute("id", "1");
    Pointer<XmlAttributeNode> first(n->getAttribute("id"));
    EXPECT_EQ(first->getReferenceCount(), 2);
    n->setAttribute("id", "2");
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(n->getAttributeInt("id", 0), 2);
    EXPECT_EQ(n->getAttributeCount(), 1);
}

TEST(XmlNode, TypedGettersAndDefaults)
{
    Pointer<XmlNode> n(new XmlNode("e"));
    const char* bools[] = {"true", "True", "1", "false"};
    const bool expected[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        n->setAttribute("b", bools[i]);
        EXPECT_EQ(n->getAttributeBool("b", true), expected[i]) << bools[i];
    }
    EXPECT_EQ(n->getAttributeInt("absent", 7), 7);
    n->setAttribute("i", "12abc");
    EXPECT_EQ(n->getAttributeInt("i", 0), 12);
    n->setAttribute("u", "4000000000");
    EXPECT_EQ(n->getAttributeUInt("u", 0), 4000000000u);
    n->setAttribute("big", "18446744073709551615");
    EXPECT_EQ(n->getAttributeUInt64("big", 0), 18446744073709551615ull);
    n->setAttribute("c", "0.5 0.25 1");
    EXPECT_EQ(n->getAttributeColor4f("c", Color4f()), Color4f(0.5f, 0.25f, 1, 1));
    n->setAttribute("c", "0.5 0.25 1 0");
    EXPECT_EQ(n->getAttributeColor4f("c", Color4f()), Color4f(0.5f, 0.25f, 1, 0));
    EXPECT_EQ(n->getAttributeColor3f("c", Color3f()), Color3f(0.5f, 0.25f, 1));
    n->setAttribute("v", "1  2 3");
    EXPECT_EQ(n->getAttributeVec3f("v", Vec3f()), Vec3f(1, 0, 2));
    n->setAttribute("s", "800 600");
    EXPECT_EQ(n->getAttributeInt2("s", Vec2i()), Vec2i(800, 600));
    n->setAttribute("m", "1 4 7 2 5 8 3 6 9");
    const Matrix33d m = n->getAttributeMatrix33d("m", Matrix33d());
    EXPECT_EQ(m, Matrix33d(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(n->getAttributeString("absent", "d"), "d");
}

TEST(XmlNode, MalformedValuesRaiseTheEnginesException)
{
    Pointer<XmlNode> n(new XmlNode("e"));
    struct Case {
        const char* value;
        int kind; // 0 Color4f, 1 Int2, 2 Double, 3 Int, 4 Float, 5 UInt, 6 Matrix
    } cases[] = {{"0.5", 0}, {"800", 1}, {"nan", 2}, {"inf", 2}, {"99999999999", 3},
                 {"1e39", 4}, {"-1", 5},  {"1 2 3", 6}};
    for (const Case& c : cases) {
        n->setAttribute("x", c.value);
        ExceptionPtr e = raised<InvalidArgumentException>([&] {
            switch (c.kind) {
            case 0: n->getAttributeColor4f("x", Color4f()); break;
            case 1: n->getAttributeInt2("x", Vec2i()); break;
            case 2: n->getAttributeDouble("x", 0); break;
            case 3: n->getAttributeInt("x", 0); break;
            case 4: n->getAttributeFloat("x", 0); break;
            case 5: n->getAttributeUInt("x", 0); break;
            default: n->getAttributeMatrix33d("x", Matrix33d()); break;
            }
        });
        ASSERT_TRUE(e) << c.value;
        EXPECT_TRUE(e->getDetails().startsWith("attribute x=")) << e->getDetails().c_str();
    }
}

namespace {

class Thing : public virtual VexaObject, public Storable {
public:
    VEXA_CLASS_NAME(Thing)
    void save(SaveContext& context) override
    {
        File* file = TirkReporter::saveStep(context);
        if (!file)
            return;
        file->write("<thing ");
        file->writeAttribute("name", String(name.c_str()));
        file->writeLine("/>");
    }
    void initFromXml(SaveContext& context) override
    {
        if (XmlNode* node = TirkReporter::loadStep(context, "thing"))
            name = node->getAttributeString("name", "").c_str();
    }
    std::string name;
};

int g_calls = 0;
int g_answer = 0;
int recordProgress(int32_t phase, double*)
{
    EXPECT_EQ(phase, 11);
    ++g_calls;
    return g_answer;
}

// A save in phase 11 whose host callback counts its calls.
class SaveProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.setProgressCallback(recordProgress);
        c.engineContext = &engine;
        c.setPhase(11);
        g_calls = 0;
        g_answer = 0;
    }
    TirkPerContextData engine;
    SaveContext c;
};

} // namespace

TEST_F(SaveProgress, MovesAThousandthAndCancels)
{
    SaveContext none;
    EXPECT_EQ(TirkReporter::report(none, -1), 0);
    EXPECT_EQ(none.progress, 0.0);

    TirkReporter::report(c, -1);
    EXPECT_DOUBLE_EQ(c.progress, 0.001);
    TirkReporter::report(c, -1);
    EXPECT_DOUBLE_EQ(c.progress, 0.001999);
    TirkReporter::report(c, -1);
    EXPECT_DOUBLE_EQ(c.progress, 0.002997001);
    EXPECT_EQ(g_calls, 3);
    g_answer = kProgressCancel;
    EXPECT_EQ(TirkReporter::report(c, 0.5), kProgressCancel);
    EXPECT_TRUE(c.cancelled);
}

// Every element's first step moves the progress on while the save or load
// runs, and answers the file or the element to use, or null.
TEST_F(SaveProgress, AnElementsFirstStepMovesItAndAnswersWhatToUse)
{
    EXPECT_EQ(TirkReporter::saveStep(c), nullptr) << "no file to write";
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(TirkReporter::loadStep(c, "thing"), nullptr) << "no element";
    EXPECT_EQ(g_calls, 1);
    Pointer<XmlNode> other(new XmlNode("world")), thing(new XmlNode("thing"));
    c.node = other.get();
    EXPECT_EQ(TirkReporter::loadStep(c, "thing"), nullptr) << "another element";
    c.node = thing.get();
    EXPECT_EQ(TirkReporter::loadStep(c, "thing"), thing.get());
    EXPECT_EQ(g_calls, 3);
    EXPECT_DOUBLE_EQ(c.progress, 0.002997001);

    g_answer = kProgressCancel;
    EXPECT_EQ(TirkReporter::loadStep(c, "thing"), thing.get()) << "the step that is cancelled is done";
    EXPECT_TRUE(c.cancelled);
    EXPECT_EQ(TirkReporter::loadStep(c, "thing"), nullptr);
    EXPECT_EQ(g_calls, 4) << "nothing moves once cancelled";
}

TEST(SaveContext, WriteElementAndCancelledSave)
{
    const TempFile tempFile("storable", ".xml");
    const auto& path = tempFile.Path();
    Thing thing;
    thing.name = "a&b";
    {
        File f(path.string().c_str(), File::kWrite);
        SaveContext c;
        c.file = &f;
        writeElement("world", nullptr, c); // nothing
        writeElement("world", &thing, c);
        saveIfStorable(&thing, c);
        c.cancelled = true;
        writeElement("world", &thing, c); // only the wrapper lines; the object writes nothing
        VexaObject plain;
        saveIfStorable(&plain, c);
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "<world>\n<thing name=\"a&amp;b\" />\n</world>\n<thing name=\"a&amp;b\" />\n"
                       "<world>\n</world>\n");

    Pointer<XmlNode> root(new XmlNode("world"));
    auto* child = new XmlNode("thing");
    child->setAttribute("name", "x");
    root->addChild(child);
    SaveContext load;
    load.node = root.get();
    Thing back;
    {
        SaveContextNodeScope scope(load, root->find("[0]"));
        back.initFromXml(load);
    }
    EXPECT_EQ(load.node, root.get());
    EXPECT_EQ(back.name, "x");
}
