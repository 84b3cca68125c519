// The geometry cell in the light-map scene file: the "corecell" element with
// its sets, clusters and payload files, written, parsed and read back; and
// damaged payloads and names.

#include "Core/CoreCell.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/PerfectMirrorQuad.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Vexa/MessageBox.h"
#include "Xml/XmlParser.h"
#include "CorePayloadScenes.h"
#include "SavedScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

struct Parsed {
  explicit Parsed(const char* text) {
    XmlParser parser;
    node = parser.createAsgFromMemory(text);
    if (node) node->addRef();
  }
  ~Parsed() {
    if (node) node->release();
  }
  XmlNode* element() const { return dynamic_cast<XmlNode*>(node); }
  NodeInterface* node;
};

std::string raisedName(const std::function<void()>& f) {
  try {
    f();
  } catch (Exception* e) {
    const std::string name = e->getName().toStdString();
    delete e;
    return name;
  }
  return "";
}

}  // namespace

namespace {

std::vector<std::string> boxes;

void recordBox(const char* text, const char* title) { boxes.push_back(std::string(title) + "|" + text); }

class CellXml : public testing::Test {
 protected:
  void SetUp() override {
    folder = makeTempFolder().toStdString();
    ASSERT_FALSE(folder.empty());
    manager = std::make_unique<FileSystemFileManager>(folder.c_str());
    cell = new CoreCell(nullptr);
    cell->addRef();
    loaded = new CoreCell(nullptr);
    loaded->addRef();
    boxes.clear();
    previousHandler = setMessageBoxHandler(recordBox);
  }
  void TearDown() override {
    setMessageBoxHandler(previousHandler);
    if (root) root->release();
    cell->release();
    loaded->release();
    deletePath(folder.c_str());
  }

  std::string path(const std::string& name) const { return manager->getPath(name.c_str()).toStdString(); }

  std::string save(CoreCell* what) { return vexatest::savedSceneText(*what, path("scene.xml"), manager.get()); }

  XmlNode* parse() {
    XmlParser parser;
    NodeInterface* node = parser.createAsg(path("scene.xml").c_str());
    root = node;
    if (root) root->addRef();
    return dynamic_cast<XmlNode*>(node);
  }

  void load(XmlNode* element) {
    SaveContext context;
    context.node = element;
    context.fileManager = manager.get();
    loaded->initFromXml(context);
  }

  // The text of the scene file with one attribute value replaced.
  void rewriteScene(const std::string& from, const std::string& to) {
    std::ifstream in(path("scene.xml"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path("scene.xml")) << text;
  }

  std::string payloadOf(const std::string& text, const char* attribute) {
    const std::string key = std::string(attribute) + "=\"";
    const size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos);
    const size_t start = at + key.size();
    return text.substr(start, text.find('"', start) - start);
  }

  std::string folder;
  std::unique_ptr<FileSystemFileManager> manager;
  CoreCell* cell = nullptr;
  CoreCell* loaded = nullptr;
  NodeInterface* root = nullptr;
  MessageBoxHandler previousHandler = nullptr;
};

CoreTriangleF triF(int32_t id, float x, float alpha = 1.0f) {
  CoreTriangleF t(id, Vec3f(x, 0.25f, 0), Vec3f(x + 1, 0, 0.5f), Vec3f(x, 1, 0), Color4f(0.5f, 0.25f, 1, alpha));
  t.v[1].t = Vec2f(0.5f, 0.75f);
  t.v[2].t2 = Vec2f(0.125f, 1);
  return t;
}

void expectSameTriangle(const CoreTriangleF& a, const CoreTriangleF& b) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(a.v[k].p, b.v[k].p);
    EXPECT_EQ(a.v[k].c, b.v[k].c);
    EXPECT_EQ(a.v[k].n, b.v[k].n);
    EXPECT_EQ(a.v[k].t, b.v[k].t);
    EXPECT_EQ(a.v[k].t2, b.v[k].t2);
    EXPECT_EQ(a.v[k].id, b.v[k].id);
  }
}

}  // namespace

TEST_F(CellXml, EmptyCellWritesSixEmptySetElements) {
  const std::string text = save(cell);
  EXPECT_EQ(text,
            "<corecell \nvisible=\"0\" empty=\"true\" >\n"
            "<trianglesF>\n</trianglesF>\n<trianglesD>\n</trianglesD>\n<linesF>\n</linesF>\n"
            "<linesD>\n</linesD>\n<pointsF>\n</pointsF>\n<pointsD>\n</pointsD>\n</corecell>\n");
  XmlNode* element = parse();
  ASSERT_NE(element, nullptr);
  loaded->addTriangle(CoreTriangleClusterProperties(), triF(1, 0));
  load(element);
  EXPECT_TRUE(loaded->isEmpty());
  GeometryStatistics s;
  EXPECT_EQ(loaded->addStatistics(s).total(), 0);
}

TEST_F(CellXml, SaveAndLoadRoundTripTheGeometry) {
  cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x23)), triF(1, 0));
  cell->addTriangle(CoreTriangleClusterProperties(), triF(2, 2));
  cell->addTriangle(CoreTriangleClusterProperties(nullptr, CullingMode(0x32)), triF(3, 4, 0.5f));
  cell->addTriangle(CoreTriangleClusterProperties(), triF(3, 6, 0.25f));
  CoreTriangleD d(4, Vec3d(1e6 + 0.125, 2, 3), Vec3d(1e6 + 1, 2, 3), Vec3d(1e6, 3, 3), Color4f(1, 1, 1, 1));
  cell->addTriangle(CoreTriangleClusterProperties(), d);
  cell->addLine(CoreLineClusterProperties(3.0f, true),
                CoreLineD(5, Vec3d(0, 0, 0), Vec3d(1, 2, 3), Color4f(0, 1, 0, 1)));
  cell->addLine(CoreLineClusterProperties(2.0f), CoreLineF(6, Vec3f(0, 0, 0), Vec3f(1, 0, 0), Color4f(0, 1, 0, 0.5f)));
  cell->addPoint(CorePointClusterProperties(4.0f, true, true), CorePointF(Vec3f(1, 2, 3), Color4f(1, 0, 0, 1)));
  cell->visible = 3;

  const std::string text = save(cell);
  EXPECT_NE(text.find("<triangleCluster file=\"cluster"), std::string::npos);
  EXPECT_NE(text.find("<coreTriangleClusterProperties cullingMode=\"35\" >"), std::string::npos);
  EXPECT_NE(text.find("<coreLineClusterProperties width=\"3.000000\" smooth=\"true\"  />"), std::string::npos);
  EXPECT_NE(text.find("<corePointClusterProperties radius=\"4.000000\" smooth=\"true\" attenuation=\"true\"  />"),
            std::string::npos);
  // The transparent line is written inline.
  EXPECT_NE(text.find("<line>"), std::string::npos);
  EXPECT_NE(text.find("<vertex p=\"0.000000 0.000000 0.000000\" c=\"0.000000 1.000000 0.000000 0.500000\" "),
            std::string::npos);

  // Payloads: version, count and the records as they lie in memory.
  const std::string transparent = payloadOf(text, "filename");
  std::ifstream tp(path(transparent), std::ios::binary);
  const std::string tbytes((std::istreambuf_iterator<char>(tp)), std::istreambuf_iterator<char>());
  EXPECT_EQ(tbytes.size(), 4u + 2u * 196u);

  XmlNode* element = parse();
  ASSERT_NE(element, nullptr);
  load(element);
  EXPECT_FALSE(loaded->isEmpty());
  EXPECT_EQ(loaded->visible, 3);

  GeometryStatistics a, b;
  cell->addStatistics(a);
  loaded->addStatistics(b);
  EXPECT_EQ(b.triangleCount, a.triangleCount);
  EXPECT_EQ(b.transparentTriangleCount, 2);
  EXPECT_EQ(b.lineCount, 1);  // the transparent line is not read back
  EXPECT_EQ(b.pointCount, 1);

  ASSERT_EQ(loaded->trianglesF.getClusterCount(), cell->trianglesF.getClusterCount());
  for (int c = 0; c < cell->trianglesF.getClusterCount(); ++c) {
    const auto& original = cell->trianglesF.getCluster(c);
    const auto& back = loaded->trianglesF.getCluster(c);
    EXPECT_EQ(back.properties, original.properties);
    ASSERT_EQ(back.getPrimitiveCount(), original.getPrimitiveCount());
    for (int i = 0; i < original.getPrimitiveCount(); ++i)
      expectSameTriangle(back.getPrimitive(i), original.getPrimitive(i));
  }
  ASSERT_EQ(loaded->trianglesF.getTransparentCount(), 2);
  for (int i = 0; i < 2; ++i) {
    expectSameTriangle(loaded->trianglesF.getStoredPrimitive(i), cell->trianglesF.getStoredPrimitive(i));
    // A null texture is written as handle 0 and read as the default texture.
    const auto& original = cell->trianglesF.getStoredProperties(i);
    const auto& back = loaded->trianglesF.getStoredProperties(i);
    EXPECT_EQ(back.cullingMode, original.cullingMode);
    EXPECT_EQ(back.getTexture(), original.getTexture() ? original.getTexture() : coreDefaultTexture());
  }
  // Transparent triangles are filed under their ids again and can be edited.
  loaded->deleteObject(3);
  EXPECT_EQ(loaded->trianglesF.getTransparentCount(), 0);

  ASSERT_EQ(loaded->trianglesD.getClusterCount(), 1);
  EXPECT_EQ(loaded->trianglesD.getCluster(0).getPrimitive(0).v[0].p, d.v[0].p);
  // Line and point clusters come back with default properties.
  EXPECT_EQ(loaded->linesD.getCluster(0).properties, CoreLineClusterProperties());
  EXPECT_EQ(loaded->pointsF.getCluster(0).properties, CorePointClusterProperties());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CellXml, UnknownPayloadVersionWarnsAndLeavesTheClusterEmpty) {
  cell->addLine(CoreLineClusterProperties(), CoreLineD(5, Vec3d(0, 0, 0), Vec3d(1, 2, 3), Color4f(0, 1, 0, 1)));
  const std::string text = save(cell);
  {
    std::fstream payload(path(payloadOf(text, "file")), std::ios::in | std::ios::out | std::ios::binary);
    const int32_t two = 2;
    payload.write(reinterpret_cast<const char*>(&two), 4);
  }
  load(parse());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Warning!|CoreLineClusterF::initFromXml() unknown version number 2");
  EXPECT_EQ(loaded->linesD.getCluster(0).getPrimitiveCount(), 0);
}

TEST_F(CellXml, DamagedPayloadsAndNamesGiveTheFileException) {
  cell->addTriangle(CoreTriangleClusterProperties(), triF(1, 0));
  cell->addTriangle(CoreTriangleClusterProperties(), triF(2, 2, 0.5f));
  const std::string text = save(cell);
  const std::string cluster = payloadOf(text, "file");
  const std::string transparent = payloadOf(text, "filename");

  struct Case {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"count beyond the cluster payload",
       [&] {
         std::fstream f(path(cluster), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4);
         const int32_t huge = 0x7fffffff;
         f.write(reinterpret_cast<const char*>(&huge), 4);
       }},
      {"negative count",
       [&] {
         std::fstream f(path(cluster), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4);
         const int32_t negative = -1;
         f.write(reinterpret_cast<const char*>(&negative), 4);
       }},
      {"count beyond the transparent payload",
       [&] {
         std::fstream f(path(transparent), std::ios::in | std::ios::out | std::ios::binary);
         const int32_t two = 2;
         f.write(reinterpret_cast<const char*>(&two), 4);
       }},
      {"payload name leaving the folder", [&] { rewriteScene(cluster, "../" + cluster); }},
      {"absolute payload name", [&] { rewriteScene(transparent, "/etc/passwd"); }},
  };
  for (const Case& c : cases) {
    save(cell);
    c.damage();
    XmlNode* element = parse();
    ASSERT_NE(element, nullptr) << c.what;
    bool raised = false;
    try {
      load(element);
    } catch (Exception* e) {
      raised = e->getName() == "FileException";
      delete e;
    }
    EXPECT_TRUE(raised) << c.what;
    root->release();
    root = nullptr;
  }
}

TEST_F(CellXml, CancelledContextWritesNothing) {
  cell->addTriangle(CoreTriangleClusterProperties(), triF(1, 0));
  File scene(path("scene.xml").c_str(), 2);
  SaveContext context;
  context.file = &scene;
  context.fileManager = manager.get();
  context.cancelled = true;
  cell->save(context);
  scene.close();
  EXPECT_EQ(scene.size(), 0);
}

TEST(CoreTriangleClusterPropertiesXml, ReadsCullingModeAndTextureWithDefaults) {
  struct Case {
    const char* xml;
    int32_t culling;
    const char* messages;
  } cases[] = {
      {"<coreTriangleClusterProperties cullingMode=\"35\" />", 0x23, ""},
      {"<coreTriangleClusterProperties />", 33, ""},
      {"<coreTriangleClusterProperties cullingMode=\"0\"><texRef id=\"0\"/></coreTriangleClusterProperties>", 0x11,
       "Wrong CullingMode at setCM(int)!\nWrong LM_CullingMode at setCM(int)!\n"},
  };
  for (const Case& c : cases) {
    Parsed parsed(c.xml);
    ASSERT_NE(parsed.element(), nullptr) << c.xml;
    CoreTriangleClusterProperties props(nullptr, CullingMode(0x44));
    SaveContext context;
    context.node = parsed.element();
    testing::internal::CaptureStderr();
    props.initFromXml(context);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages) << c.xml;
    EXPECT_EQ(props.cullingMode.getCM(), c.culling) << c.xml;
    EXPECT_EQ(props.getTexture(), coreDefaultTexture()) << c.xml;
  }
}

// Attributes the readers do not know are passed over; a missing payload name
// reads as the empty name, which names no payload file.
TEST_F(CellXml, UnknownAttributesAreIgnoredAndAMissingPayloadNameReadsAsEmpty) {
  {
    std::ofstream payload(path("a"), std::ios::binary);
    const int32_t header[2] = {1, 0};
    payload.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  const struct {
    const char* xml;
    const char* exception;
  } cases[] = {
      {"<corecell visible=\"0\" colour=\"red\"/>", ""},
      {"<corecell><linesD><lineClusterSet size=\"2\"><clusters><lineCluster file=\"a\" size=\"3\"/></clusters>"
       "</lineClusterSet></linesD></corecell>",
       ""},
      {"<corecell><trianglesF><triangleClusterSet><clusters><triangleCluster file=\"a\">"
       "<coreTriangleClusterProperties cullingMode=\"35\" shade=\"1\"><texRef id=\"0\" kind=\"x\"/>"
       "</coreTriangleClusterProperties></triangleCluster></clusters></triangleClusterSet></trianglesF></corecell>",
       ""},
      {"<corecell><trianglesF><triangleClusterSet><clusters><triangleCluster/></clusters>"
       "</triangleClusterSet></trianglesF></corecell>",
       "FileException"},
      {"<corecell><trianglesD><triangleClusterSet><transparentV2/></triangleClusterSet></trianglesD></corecell>",
       "FileException"},
  };
  for (const auto& c : cases) {
    Parsed parsed(c.xml);
    ASSERT_NE(parsed.element(), nullptr) << c.xml;
    Pointer<CoreCell> target(new CoreCell(nullptr));
    SaveContext context;
    context.node = parsed.element();
    context.fileManager = manager.get();
    EXPECT_EQ(raisedName([&] { target->initFromXml(context); }), c.exception) << c.xml;
  }
}

// The payload fuzzer's fixtures: the first byte picks the reader, the rest is
// the payload. Valid ones load; damaged ones raise the file exception.
TEST_F(CellXml, PayloadFixturesLoadOrRaiseTheFileException) {
  const std::string dir = std::string(TIRK_TEST_DATA_DIR) + "/engine/core/";
  const char* const files[] = {
      "payload_triF_valid.bin",
      "payload_triD_valid.bin",
      "payload_lineF_valid.bin",
      "payload_pointD_valid.bin",
      "payload_transV2_valid.bin",
      "payload_transOld_valid.bin",
      "payload_triF_truncated.bin",
      "payload_triD_count_beyond_file.bin",
      "payload_transV2_negative_count.bin",
      "payload_pointD_header_only.bin",
      "payload_lineF_empty.bin",
  };
  for (const char* name : files) {
    std::ifstream in(dir + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << name;
    std::ofstream(path("p"), std::ios::binary) << bytes.substr(1);
    Parsed parsed(vexa_test::payloadScene(static_cast<unsigned char>(bytes[0])));
    Pointer<CoreCell> target(new CoreCell(nullptr));
    SaveContext context;
    context.node = parsed.element();
    context.fileManager = manager.get();
    const std::string raised = raisedName([&] { target->initFromXml(context); });
    GeometryStatistics stats;
    target->addStatistics(stats);
    if (std::string(name).find("_valid") != std::string::npos) {
      EXPECT_EQ(raised, "") << name;
      EXPECT_GT(stats.total(), 0) << name;
    } else {
      EXPECT_EQ(raised, "FileException") << name;
    }
  }
}

// A perfect mirror among the cell's shapes is written and read back with
// its corners, normals, both coordinate sets, colour, transparency,
// reflectivity, culling and switch, and enters the mirror registry; an
// element that lacks a corner or holds a value that is no number is refused.
TEST_F(CellXml, PerfectMirrorsRoundTripAndDamagedOnesAreRefused) {
  MirrorRegistry::instance().clear();
  Pointer<PerfectMirrorQuad> quad(new PerfectMirrorQuad());
  quad->objectId = 17;
  for (int i = 0; i < 4; ++i) {
    quad->p[i] = Vec3d(i == 1 || i == 2 ? 2.5 : 0.0, i >= 2 ? 1.5 : 0.0, 0.25);
    quad->n[i] = Vec3d(0, 0, 1);
    quad->t[i] = Vec2f(0.5f * i, 0.25f);
    quad->t2[i] = Vec2f(0.125f, 0.5f * i);
  }
  quad->color = Color4f(0.5f, 0.25f, 1.0f, 0.75f);
  quad->reflectivity = 0.5f;
  quad->cullingMode = CullingMode(0x23);
  quad->enabled = false;
  cell->addShape(quad.get());
  save(cell);
  load(parse());
  ASSERT_EQ(loaded->getShapeCount(), 1);
  auto* back = dynamic_cast<PerfectMirrorQuad*>(loaded->getShape(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getObjectId(), 17);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back->p[i], quad->p[i]) << i;
    EXPECT_EQ(back->n[i], quad->n[i]) << i;
    EXPECT_EQ(back->t[i], quad->t[i]) << i;
    EXPECT_EQ(back->t2[i], quad->t2[i]) << i;
  }
  EXPECT_EQ(back->color, quad->color);
  EXPECT_FLOAT_EQ(back->color.a, 0.75f);
  EXPECT_FLOAT_EQ(back->reflectivity, 0.5f);
  EXPECT_EQ(back->cullingMode.getCM(), 0x23);
  EXPECT_FALSE(back->enabled);
  EXPECT_EQ(MirrorRegistry::instance().size(), 1);
  MirrorRegistry::instance().clear();

  // Defaults: white, opaque unless "tirkTransparency" says otherwise,
  // enabled, the element's normal for corners without one.
  {
    Parsed minimal(
        "<perfectMirrorQuad tirkTransparency=\"0.5\" normal=\"0 1 0\"><vertex p=\"0 0 0\"/>"
        "<vertex p=\"1 0 0\" n=\"0 0 1\"/><vertex p=\"1 0 1\"/><vertex/></perfectMirrorQuad>");
    Pointer<ShapeInterface> shape(shapeFromElement(minimal.element()));
    shape->release();  // the reference shapeFromElement handed over
    auto* m = dynamic_cast<PerfectMirrorQuad*>(shape.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, Color4f(1, 1, 1, 0.5f));
    EXPECT_TRUE(m->enabled);
    EXPECT_EQ(m->n[0], Vec3d(0, 1, 0));
    EXPECT_EQ(m->n[1], Vec3d(0, 0, 1));
    EXPECT_EQ(m->p[3], Vec3d(0, 0, 0));
    MirrorRegistry::instance().clear();
  }
  EXPECT_EQ(shapeFromElement(nullptr), nullptr);
  {
    Parsed other("<triangle/>");
    EXPECT_EQ(shapeFromElement(other.element()), nullptr);
  }

  const char* damaged[] = {
      "<perfectMirrorQuad><vertex/><vertex/><vertex/></perfectMirrorQuad>",
      "<perfectMirrorQuad><vertex/><vertex/><vertex/><corner/></perfectMirrorQuad>",
      "<perfectMirrorQuad><vertex p=\"0 0\"/><vertex/><vertex/><vertex/></perfectMirrorQuad>",
      "<perfectMirrorQuad><vertex p=\"nan 0 0\"/><vertex/><vertex/><vertex/></perfectMirrorQuad>",
      "<perfectMirrorQuad reflectivity=\"inf\"><vertex/><vertex/><vertex/><vertex/></perfectMirrorQuad>",
  };
  for (const char* text : damaged) {
    Parsed bad(text);
    ASSERT_NE(bad.element(), nullptr) << text;
    EXPECT_EQ(raisedName([&] {
                ShapeInterface* shape = shapeFromElement(bad.element());
                if (shape) shape->release();
              }),
              "InvalidArgumentException")
        << text;
  }
  EXPECT_EQ(MirrorRegistry::instance().size(), 0);
}
