#include "File/File.h"
#include "Xml/Registry.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace dadozur;
namespace fs = std::filesystem;

namespace {

class XmlFiles : public TempDirTest {
protected:
    std::string write(const char* name, const std::string& text) const
    {
        const std::string p = (folder / name).string();
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

};

} // namespace

TEST_F(XmlFiles, SingleRootGivesAnXmlNodeAndACommentAGroup)
{
    XmlParser parser;
    Pointer<NodeInterface> single(
        parser.createAsg(write("a.xml", "<scene v=\"1\"><world><corecell n=\"2\"/></world></scene>").c_str()));
    auto* root = dynamic_cast<XmlNode*>(single.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "scene");
    EXPECT_EQ(root->getAttributeInt("v", 0), 1);
    EXPECT_EQ(root->find("world/corecell")->getAttributeInt("n", 0), 2);
    EXPECT_EQ(single->getReferenceCount(), 1);

    Pointer<NodeInterface> commented(parser.createAsg(write("b.xml", "<!-- c --><scene/>").c_str()));
    auto* group = dynamic_cast<GroupNode*>(commented.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getChildCount(), 1);
    EXPECT_EQ(dynamic_cast<const XmlNode*>(group->getChildAt(0))->getName(), "scene");
}

TEST_F(XmlFiles, TextIsDroppedAndTheLastCdataIsKept)
{
    XmlParser parser;
    Pointer<NodeInterface> n(parser.createAsg(
        write("c.xml", "<e>text<![CDATA[first]]><![CDATA[<second & more>]]></e>").c_str()));
    auto* e = dynamic_cast<XmlNode*>(n.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getAttributeCount(), 1);
    EXPECT_EQ(e->getAttributeString("cdata", ""), "<second & more>");

    Pointer<NodeInterface> t(parser.createAsg(write("d.xml", "<e>only text</e>").c_str()));
    EXPECT_EQ(dynamic_cast<XmlNode*>(t.get())->getAttributeCount(), 0);
}

TEST_F(XmlFiles, BrokenOrMissingFilesAnswerNull)
{
    XmlParser parser;
    const std::string missing = (folder / "none.xml").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(parser.createAsg(missing.c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "XmlParser::createAsg(" + missing + "): error!\n");
    const char* broken[] = {"<a><b></a>", "<a x=\"1\" x=\"2\"/>", "", "<a>&undefined;</a>", "\xff\xfe<"};
    for (const char* text : broken) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(parser.createAsg(write("broken.xml", text).c_str()), nullptr) << text;
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(parser.createAsg(nullptr), nullptr);
}

TEST_F(XmlFiles, ExternalEntitiesAreNeverRead)
{
    const std::string secret = write("secret.txt", "SECRET");
    const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x SYSTEM \"file://" + secret +
                            "\">]><e a=\"1\">&x;</e>";
    XmlParser parser;
    testing::internal::CaptureStdout();
    Pointer<NodeInterface> n(parser.createAsg(write("xxe.xml", doc).c_str()));
    testing::internal::GetCapturedStdout();
    if (auto* e = dynamic_cast<XmlNode*>(n.get())) {
        e->forEachAttribute([](const XmlAttributeNode& a) { EXPECT_EQ(a.getValue().find("SECRET"), std::string::npos); });
    }
}

TEST_F(XmlFiles, EntityExpansionBombIsRefused)
{
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i)
        doc += "<!ENTITY a" + std::to_string(i) + " \"" + std::string() +
               [&] {
                   std::string r;
                   for (int k = 0; k < 10; ++k)
                       r += "&a" + std::to_string(i - 1) + ";";
                   return r;
               }() +
               "\">";
    doc += "]><e v=\"&a9;\"/>";
    XmlParser parser;
    testing::internal::CaptureStdout();
    EXPECT_EQ(parser.createAsg(write("bomb.xml", doc).c_str()), nullptr);
    testing::internal::GetCapturedStdout();
}

// Deep enough to run the stack out in any recursive walk of the tree; the
// scene reader, the reader from memory and the registry all refuse such
// documents.
TEST_F(XmlFiles, DeepNestingIsRefusedNotACrash)
{
    for (int levels : {5000, 300000}) {
        std::string doc;
        for (int i = 0; i < levels; ++i)
            doc += "<a>";
        doc += "x";
        for (int i = 0; i < levels; ++i)
            doc += "</a>";
        XmlParser parser;
        testing::internal::CaptureStdout();
        if (levels < 10000) { // the deepest one is slow to parse: the registry alone takes it
            EXPECT_EQ(parser.createAsg(write("deep.xml", doc).c_str()), nullptr) << levels;
            EXPECT_EQ(parser.createAsgFromMemory(doc.c_str()), nullptr) << levels;
        }
        Registry registry;
        registry.load(write("deep.xml", doc).c_str());
        testing::internal::GetCapturedStdout();
        int depth = 0;
        for (RegistryKey* k = registry.getRoot(); k; k = k->getChild("a"))
            ++depth;
        EXPECT_EQ(depth, 1) << levels; // nothing of the refused file is kept
    }
}

// The library looks for each new name of a document among all before it:
// documents of more distinct element or attribute names than any scene or
// registry file uses (20,000, in UTF-8 and in UTF-16) are refused by the
// scene reader, the reader from memory and the registry before the library
// works through them; 2,000 such names are read.
TEST_F(XmlFiles, DocumentsOfTooManyDistinctNamesAreRefused)
{
    auto elements = [](int n) {
        std::string doc = "<r>";
        for (int i = 0; i < n; ++i)
            doc += "<e" + std::to_string(i) + "/>";
        return doc + "</r>";
    };
    auto attributes = [](int n) {
        std::string doc = "<r";
        for (int i = 0; i < n; ++i)
            doc += " k" + std::to_string(i) + "=\"1\"";
        return doc + "/>";
    };
    auto utf16 = [](const std::string& text) {
        std::string wide = "\xFF\xFE";
        for (char c : text)
            wide += std::string{c, '\0'};
        return wide;
    };
    XmlParser parser;
    testing::internal::CaptureStdout();
    for (const std::string& doc : {elements(20000), attributes(20000)}) {
        EXPECT_EQ(parser.createAsg(write("names.xml", doc).c_str()), nullptr);
        EXPECT_EQ(parser.createAsgFromMemory(doc.c_str()), nullptr);
        EXPECT_EQ(parser.createAsg(write("names16.xml", utf16(doc)).c_str()), nullptr);
        Registry registry;
        registry.load(write("names.xml", doc).c_str());
        EXPECT_EQ(registry.getRoot()->getChild("r"), nullptr);
    }
    Pointer<NodeInterface> read(parser.createAsg(write("names.xml", elements(2000)).c_str()));
    Pointer<NodeInterface> wide(parser.createAsg(write("names16.xml", utf16(attributes(2000))).c_str()));
    testing::internal::GetCapturedStdout();
    auto* root = dynamic_cast<XmlNode*>(read.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildCount(), 2000);
    auto* attributed = dynamic_cast<XmlNode*>(wide.get());
    ASSERT_NE(attributed, nullptr);
    EXPECT_EQ(attributed->getAttributeInt("k1999", 0), 1);
}

TEST(XmlParser, FromMemory)
{
    XmlParser parser;
    EXPECT_EQ(parser.createAsgFromMemory(nullptr), nullptr);
    EXPECT_EQ(parser.createAsgFromMemory("<!-- c --><e/>"), nullptr);
    Pointer<NodeInterface> n(parser.createAsgFromMemory("<e k=\"v &amp; w\"><f/></e>"));
    auto* e = dynamic_cast<XmlNode*>(n.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getAttributeString("k", ""), "v & w");
    EXPECT_EQ(e->getChildCount(), 1);
    EXPECT_EQ(parser.createAsgFromMemory("<unclosed>"), nullptr);
}

TEST(XmlParser, EscapedTextRoundTripsThroughTheWriterAndParser)
{
    const TempFile tempFile("roundtrip", ".xml");
    const auto& path = tempFile.Path();
    const std::string nasty = "a<b>&\"c\" 'd'\ttab";
    {
        File f(path.string().c_str(), File::kWrite);
        f.write("<e ");
        f.writeAttribute("name", String(nasty.c_str()));
        f.writeLine("/>");
    }
    XmlParser parser;
    Pointer<NodeInterface> n(parser.createAsg(path.string().c_str()));
    auto* e = dynamic_cast<XmlNode*>(n.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getAttributeString("name", ""), nasty.c_str());
}

TEST(Registry, SetAndGetByPath)
{
    Registry r;
    r.setInt("display/width", 800);
    EXPECT_EQ(r.getRoot()->find("display")->getValue(), "");
    EXPECT_EQ(r.getRoot()->find("display/width")->getValue(), "800");
    EXPECT_EQ(r.getInt("display/width"), 800);
    EXPECT_EQ(r.getInt("display"), 0);
    EXPECT_EQ(r.getInt("display/height"), 0);
    r.getRoot()->set("display/height", "5");
    EXPECT_EQ(r.getInt("display/height"), 5); // nothing was cached by the miss

    r.setBool("flags/on", true);
    EXPECT_EQ(r.getRoot()->find("flags/on")->getValue(), "true");
    r.getRoot()->set("flags/one", "1");
    r.getRoot()->set("flags/cap", "True");
    EXPECT_TRUE(r.getBool("flags/one"));
    EXPECT_FALSE(r.getBool("flags/cap"));
    r.setDouble("g/d", 0.25);
    EXPECT_EQ(r.getRoot()->find("g/d")->getValue(), "0.250000");
    r.setString("g/s", "text");
    EXPECT_EQ(r.getString("g/s"), "text");
}

TEST(Registry, CachedValuesStayAfterTreeEdits)
{
    Registry r;
    r.getRoot()->set("a/b", "5");
    EXPECT_EQ(r.getInt("a/b"), 5);
    r.getRoot()->find("a/b")->setValue("6");
    EXPECT_EQ(r.getInt("a/b"), 5);
    EXPECT_DOUBLE_EQ(r.getDouble("a/b"), 6.0);
}

TEST(Registry, KeyTextForm)
{
    RegistryKey k("k", "");
    k.addChild(new RegistryKey("a", "1"));
    k.addChild(new RegistryKey("b", ""));
    std::ostringstream out;
    out << k;
    EXPECT_EQ(out.str(), "<k a = \"1\">\n<b/>\n</k>\n");
    RegistryKey esc("e", "");
    esc.addChild(new RegistryKey("v", "a\"<&"));
    std::ostringstream o2;
    o2 << esc;
    EXPECT_EQ(o2.str(), "<e v = \"a&quot;&lt;&amp;\"/>\n");
}

TEST_F(XmlFiles, RegistryLoadsElementsAndAttributes)
{
    const std::string p =
        write("reg.xml", "<!-- c --><settings top=\"x\"><screen width=\"800\"><width>child</width></screen>"
                         "<screen height=\"600\"/></settings>");
    Registry r;
    r.load(p.c_str());
    // The later sibling of the same name replaces the earlier one.
    EXPECT_EQ(r.getInt("settings/screen/height"), 600);
    EXPECT_EQ(r.getRoot()->find("settings/screen/width"), nullptr);
    EXPECT_EQ(r.getRoot()->find("settings/top"), nullptr);
    EXPECT_NE(r.getRoot()->getChild("#comment"), nullptr);

    Registry r2;
    r2.load(write("reg2.xml", "<settings><screen width=\"800\"/></settings>").c_str());
    EXPECT_EQ(r2.getInt("settings/screen/width"), 800);

    Registry broken;
    testing::internal::CaptureStdout();
    broken.load(write("bad.xml", "<settings><a").c_str());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("): error!"), std::string::npos);
}

TEST(XmlParser, FuzzFixturesParseOrFailCleanly)
{
    XmlParser parser;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TIRK_TEST_DATA_DIR) / "engine" / "xml")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        Pointer<NodeInterface> root(parser.createAsgFromMemory(s.str().c_str()));
        if (auto* node = dynamic_cast<XmlNode*>(root.get())) {
            node->forEachAttribute([&](const XmlAttributeNode& a) {
                try {
                    node->getAttributeMatrix33d(a.getName().c_str(), Matrix33d());
                    node->getAttributeColor4f(a.getName().c_str(), Color4f());
                    node->getAttributeDouble(a.getName().c_str(), 0);
                } catch (Exception* e) {
                    delete e;
                }
            });
        }
        ++files;
    }
    EXPECT_GE(files, 4);
}
