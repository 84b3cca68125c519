// The 2D drawing export of the element kinds beside lines and bodies:
// formatted texts, texts of several lines, markers and the attribute
// elements of blocks, written by the program's export and read back by the
// program's own 2D drawing reader.
#include "commands/InputTestEnv.h"
#include "app/ErrorReport.h"
#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "graphics/Export2DProgram.h"
#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/KernelAccess.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorView.h"
#include "tests/support/Drawing2DDecoder.h"
#include "model/ProfileFixture.h"
#include "kernel/SectionTestKit.h"
#include "kernel/module_body.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "support/FlatFormText.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/FontNumbers.h"
#include "store/PktMem.h"
#include "support/UnitBoxSymbol.h"
#include "tests/support/TempFile.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The natural line height of a face at a character height (1/100 mm): its
// Windows ascent and descent (OS/2 table) over its em (head table), read
// from the font file fontconfig names for the face; 0 when it is not found.
double NaturalLineHeight(const std::string& face, double height) {
  std::string path;
  if (std::FILE* p = ::popen(("fc-match -f '%{file}' '" + face + "'").c_str(), "r")) {
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, p)) path += buffer;
    ::pclose(p);
  }
  std::ifstream in(path, std::ios::binary);
  const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto u16 = [&](std::size_t at) {
    return at + 2 <= font.size() ? (static_cast<uint8_t>(font[at]) << 8) | static_cast<uint8_t>(font[at + 1]) : 0;
  };
  const auto u32 = [&](std::size_t at) { return (static_cast<uint32_t>(u16(at)) << 16) | static_cast<uint32_t>(u16(at + 2)); };
  std::size_t head = 0, os2 = 0;
  for (int i = 0, n = u16(4); i < n; ++i) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
    if (record + 16 > font.size()) return 0;
    const std::string tag = font.substr(record, 4);
    if (tag == "head") head = u32(record + 8);
    if (tag == "OS/2") os2 = u32(record + 8);
  }
  const int em = head ? u16(head + 18) : 0;
  if (em <= 0 || os2 == 0) return 0;
  return (u16(os2 + 74) + u16(os2 + 76)) * height / em;
}

class Export2DKinds : public InputTest {
 protected:
  // Exports the model as the view kind (0 top view, 8 floor plan) in the
  // document's mode "Normal" (5066) with the libraries (5059); the status,
  // and the pending message left by the export in message.
  int32_t Export(const std::filesystem::path& path, int32_t viewKind, int& message) {
    SetParI(5066, 3);
    SetParI(5059, 2);
    CALLG.view.kind = viewKind;
    int32_t status = -1;
    ClearPendingError();
    {
      std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
      Export2DProgramScope scope;
      const int32_t handle = CadFileAttach(file.get());
      SICH2DZNG(handle, 1, status);
      CadFileDetach(handle);
    }
    message = GetPendingErrorId();
    ClearPendingError();
    return status;
  }

  // The drawing exported to the file of that name in the view kind and
  // read into the emptied document; the export's message in `message`.
  ::testing::AssertionResult ExportedAndReadBack(const std::string& name, int32_t viewKind, int& message) {
    const std::filesystem::path path = dir / name;
    if (const int32_t status = Export(path, viewKind, message); status != 0)
      return ::testing::AssertionFailure() << "the export ended with " << status;
    ResetDrawingDocument();
    const DrawingFileResult read = InsertDrawing2d(path, 0, 0);
    if (read.code != 0) return ::testing::AssertionFailure() << "read back: " << read.code << " " << read.value;
    return ::testing::AssertionSuccess();
  }

  // The drawing exported to the file of that name in the view kind, as
  // the decoder of the format reads it.
  d2::Drawing Exported(const std::string& name, int32_t viewKind) {
    const std::filesystem::path path = dir / name;
    int message = -1;
    EXPECT_EQ(Export(path, viewKind, message), 0);
    return d2::Decode(d2::FileBytes(path.string()));
  }

  // A formatted text of the lines (one paragraph, a line break between
  // them) in the font, 3 mm high, 30 mm wide, laid out by the installed
  // rich-text engine as the text input stores it (text, then layout); 0 when
  // it was not laid out.
  static int32_t MakeLaidOutText(double x, double y, const std::u16string& lines, int16_t font) {
    auto d = std::make_unique<TirkEditDocument>();
    FillOneParagraph(*d, lines, font);
    d->width = 3000;
    const FormTextServices& s = GetFormTextServices();
    if (!s.rewrapText || !s.textBounds || !s.layoutEndY || !s.layoutFirstBaseline) return 0;
    s.rewrapText(*d);
    // Stored before the layout, which prepares the document's lines in place.
    FormText3D t;
    t.StoreText(*d);
    if (!s.textBounds(*d, t.box)) {
      t.text.FreeBlobs();
      return 0;
    }
    t.layer = 2;
    t.width = d->width;
    t.endY = s.layoutEndY();
    t.baseline = s.layoutFirstBaseline();
    return PutFlat(t, x, y);
  }

  // A text line at (x, y) at the height z, one unit long and a quarter high.
  static int32_t MakeTextLine(double x, double y, const std::u16string& text, int32_t font = 1, double z = 0) {
    const double at[6][2] = {{x, y}, {x + 1, y}, {x + 1, y + 0.25}, {x, y + 0.25}, {x, y}, {x + 1, y}};
    int32_t points[6];
    for (int i = 0; i < 6; ++i) points[i] = PktMemNew(at[i][0], at[i][1], z);
    Ao::Text t;
    t.StoreChars(text);
    int32_t obj = 0;
    PUTTEXTOBJ(obj, 1, font, 1, 0, 0.25, points, 6, 0, static_cast<int32_t>(text.size()), t.chars, t.wordCount);
    return obj;
  }

  // A profile of a 1 by 0.5 rectangle swept from (0, 0) to (5, 0), in the
  // drawing; 0 when none was made.
  static int32_t AddStraightProfile() {
    RecordingServices shape;
    profiletest::ShapeParameters(shape, 1);
    KernelServices* previous = SetKernelServices(&shape);
    const int32_t profile = profiletest::MakeProfile(profiletest::Section({profiletest::Rect(0, 0, 1, 0.5)}),
                                                     profiletest::Path({{0, 0, 0}, {5, 0, 0}}));
    SetKernelServices(previous);
    if (profile > 0) ADDOBJ(profile);
    return profile;
  }

  static std::vector<int32_t> ObjectsOf(int32_t cls, int32_t type) {
    std::vector<int32_t> found;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == cls && e.type == type && e.act > 0) found.push_back(obj);
    }
    return found;
  }

  TempDir dir{"export2d_kinds"};
};

// In the floor plan a block's attribute element is written in the block's
// record and comes back in the block's attribute list with its values and
// texts.
TEST_F(Export2DKinds, ABlocksAttributeElementReadsBackWithTheBlock) {
  int32_t name = 0, value = 0;
  MemPutWString(name, u"Tür");
  MemPutWString(value, u"T30");
  const int32_t bat = PUTBAT(11, name, 0, value, 22);
  int32_t label = 0;
  PUTETXT(label, 1, LISPUSH(0, MakeTextLine(0, 0, u"T1")), 0);
  int32_t block = 0;
  PUTVBLK(block, LISPUSH(0, label), LISPUSH(0, bat), 0, 0, 0);
  ADDOBJ(block);
  SETFENSTER(-10, -10, 10, 10);

  int message = -1;
  ASSERT_TRUE(ExportedAndReadBack("block.2d", 8, message));
  // (The floor plan finds no material table here: 10095 stays pending.)
  EXPECT_NE(message, 10333);
  const std::vector<int32_t> blocks = ObjectsOf(Ao::VBlock::kObjClass, Ao::VBlock::kTypeCode);
  ASSERT_EQ(blocks.size(), 1u);
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, v = 0;
  GETVBLK(ReadObj(blocks[0]).rec, members, attributes, macro, owner, v);
  const std::vector<int32_t> attached = ListValues(attributes);
  ASSERT_EQ(attached.size(), 1u);
  int32_t first = 0, t[3] = {}, last = 0;
  GETBAT(ReadObj(attached[0]).rec, first, t[0], t[1], t[2], last);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(last, 22);
  EXPECT_EQ(MemGetString(t[0]), u"Tür");
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(MemGetString(t[2]), u"T30");
}

// A profile is written as its path and the bodies swept along it: the
// drawing read back holds the path's line and the bodies' edges.
TEST_F(Export2DKinds, AProfileIsWrittenWithItsPathAndBodies) {
  const int32_t profile = AddStraightProfile();
  ASSERT_GT(profile, 0);

  int message = -1;
  ASSERT_TRUE(ExportedAndReadBack("profile.2d", 0, message));
  EXPECT_EQ(message, 0);
  int lines = 0;
  bool pathFound = false;
  for (int32_t obj : ObjectsOf(Ao::Poly::kObjClass, Ao::Poly::kTypeCode)) {
    const Ao::ByObject<Ao::Poly> poly(obj);
    for (int32_t fig : ListValues(poly.object.figureList)) {
      const ObjEntry f = ReadObj(fig);
      if (f.cls != 1 || f.type != Ao::Line::kTypeCode) continue;
      ++lines;
      const Ao::ByHandle<Ao::Line> line(f.rec);
      Punkt3D a, b;
      PktMemGetPunkt(line.object.points[0], a);
      PktMemGetPunkt(line.object.points[1], b);
      pathFound = pathFound || (std::fabs(a.x) < 1e-9 && std::fabs(a.y) < 1e-9 && std::fabs(b.x - 5) < 1e-9 &&
                                std::fabs(b.y) < 1e-9);
    }
  }
  EXPECT_TRUE(pathFound);
  EXPECT_GT(lines, 1) << "the swept bodies wrote no edges";
}

// With a storey height range on the display, a polygon wholly above it is
// left out of the top view; one inside and one that crosses its lower
// bound are written. Without the range all three are.
TEST_F(Export2DKinds, PolygonsOutsideTheHeightRangeAreLeftOut) {
  const auto polygon = [](double x, double z1, double z2) {
    const int32_t points[2] = {PktMemNew(x, 0, z1), PktMemNew(x, 5, z2)};
    int32_t line = 0;
    PUTLIN(line, 1, 1, points);
    int32_t obj = 0;
    PUTPOLY(obj, 1, LISPUSH(0, line), 0, 0);
    ADDOBJ(obj);
  };
  // The height test measures the polygons as they are drawn.
  InstallModelDrawOps();
  polygon(1, 0.5, 0.5);   // inside
  polygon(2, 5.0, 5.0);   // above
  polygon(3, -1.0, 1.0);  // across the lower bound
  const auto written = [&](bool ranged) {
    const StoreyHeightRange saved = CurrentStoreyHeightRange();
    SetStoreyBand({ranged ? 1 : 0, 0.0, 2.0});
    const d2::Drawing d = Exported("range.2d", 0);
    SetStoreyBand(saved);
    std::vector<double> xs;
    for (const d2::Element& e : d.elements)
      if (e.cls == 1 && e.kind == 1) xs.push_back(e.figure.points[0].x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  EXPECT_EQ(written(true), (std::vector<double>{1, 3}));
  EXPECT_EQ(written(false), (std::vector<double>{1, 2, 3}));
}

// With a storey height range on the display, a text line above it (another
// storey's text, which the view does not draw) is left out of the 2D
// drawing, one on its lower bound is written as the view draws it; without
// the range all lines are written.
TEST_F(Export2DKinds, TextsOutsideTheHeightRangeAreLeftOut) {
  const auto text = [](const std::u16string& line, double z) {
    int32_t set = 0;
    PUTETXT(set, 1, LISPUSH(0, MakeTextLine(0, 0, line, 1, z)), 0);
    ADDOBJ(set);
  };
  // A formatted text, named by its first placement point's x.
  const auto formatted = [](const std::u16string& line, double x, double z) {
    FormText3D t;
    t.StoreText(*OneParagraph(line));
    LayOut(t, {0, -300, 1000, 0}, 1000, -300, -250);
    ADDOBJ(PutFlat(t, x, 0, z));
  };
  text(u"Unten", 1.0);
  text(u"Boden", 0.0);
  text(u"Oben", 3.8);
  formatted(u"F-Unten", 10, 1.0);
  formatted(u"F-Oben", 20, 3.8);
  formatted(u"F-Keller", 30, -2.5);
  const auto written = [&](bool ranged) {
    const StoreyHeightRange saved = CurrentStoreyHeightRange();
    SetStoreyBand({ranged ? 1 : 0, 0.0, 2.8});
    const d2::Drawing d = Exported("texts.2d", 0);
    SetStoreyBand(saved);
    EXPECT_EQ(d.error, "");
    std::vector<std::u16string> texts;
    for (const d2::Element& e : d.elements) {
      if (e.cls == 1 && e.kind == 7) texts.push_back(e.text.text);
      if (e.cls == 6 && e.kind == 9) texts.push_back(u"F" + std::u16string(1, char16_t(u'0' + std::lround(e.text.points[0].x / 10))));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  EXPECT_EQ(written(true), (std::vector<std::u16string>{u"Boden", u"F1", u"Unten"}));
  EXPECT_EQ(written(false), (std::vector<std::u16string>{u"Boden", u"F1", u"F2", u"F3", u"Oben", u"Unten"}));
}

}  // namespace

namespace {

// In the floor plan the diagonals of a profile's bodies below the cut show
// in the pen and line type of what lies below it (5097, 5098), and with
// those at 0 in its connection style (pen 5, line type 2 here), as the plan
// draws them, also
// where the faces are flat and the diagonals are otherwise hidden (as the
// top view leaves them); after the export every figure of the bodies has
// its own style again.
TEST_F(Export2DKinds, TheFloorPlanShowsAProfilesDiagonalsInItsConnectionStyle) {
  const int32_t profile = AddStraightProfile();
  ASSERT_GT(profile, 0);
  SETFENSTER(-10, -10, 10, 10);
  // Pen and line type of every figure of the bodies' faces.
  const auto styles = [&] {
    std::vector<std::pair<int32_t, int32_t>> s;
    const Ao::ByObject<Ao::Profil> p(profile);
    for (int32_t bodies : ListValues(p.object.bodyLists))
      for (int32_t body : ListValues(bodies))
        for (int32_t face : ListValues(GETATT(body, 12)))
          for (int32_t fig : ListValues(GETATT(face, 11))) s.emplace_back(GETATT(fig, 2), GETATT(fig, 3));
    return s;
  };
  const auto before = styles();
  const auto diagonals = [&](int32_t viewKind) {
    const d2::Drawing d = Exported("diagonals.2d", viewKind);
    EXPECT_EQ(d.error, "");
    std::vector<std::pair<int32_t, int32_t>> found;
    for (const d2::Element& e : d.elements) {
      if (e.cls != 1 || e.kind != 1 || e.figure.points.size() != 2) continue;
      const d2::Point& a = e.figure.points[0];
      const d2::Point& b = e.figure.points[1];
      if (std::fabs(a.x - b.x) > 1e-9 && std::fabs(a.y - b.y) > 1e-9)
        found.emplace_back(e.figure.pen, e.figure.lineType);
    }
    return found;
  };
  EXPECT_TRUE(diagonals(0).empty());
  // A storey cut at 1.0: the profile lies below the cut and is seen from
  // above.
  const int32_t current = g_CurStoreyTable->GetCurrent();
  AddGroundFloor();
  const double range[2] = {g_StoreySectionRange[0], g_StoreySectionRange[1]};
  g_StoreySectionRange[0] = 1.0;
  g_StoreySectionRange[1] = 1.5;
  // What lies below the cut takes the pen and line type of 5097 and 5098,
  // and keeps its own with them at 0.
  SetParI(5097, 7);
  SetParI(5098, 3);
  const auto belowStyle = diagonals(8);
  SetParI(5097, 0);
  SetParI(5098, 0);
  const auto plan = diagonals(8);
  g_StoreySectionRange[0] = range[0];
  g_StoreySectionRange[1] = range[1];
  g_CurStoreyTable->DeleteStorey(g_CurStoreyTable->GetCount() - 1);
  g_CurStoreyTable->SetCurrent(current);
  // The top and the bottom face's diagonal.
  EXPECT_EQ(belowStyle, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {7, 3}}));
  EXPECT_EQ(plan, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {5, 2}}));
  EXPECT_EQ(styles(), before);
}

// With a storey height range on the display, the members of a placed
// symbol are measured where the placement puts them: the member of the
// symbol placed within the range is written, that of the one placed above
// it is not. Without the range both are.
TEST_F(Export2DKinds, PlacedSymbolMembersAreMeasuredWhereThePlacementPutsThem) {
  InstallModelDrawOps();
  // The definition: the unit box with one line at height 0.5.
  const int32_t ends[2] = {PktMemNew(0.2, 0.2, 0.5), PktMemNew(0.8, 0.8, 0.5)};
  int32_t line = 0;
  PUTLIN(line, 1, 1, ends);
  int32_t member = 0;
  PUTPOLY(member, 1, LISPUSH(0, line), 0, 0);
  const int32_t symbol = UnitBoxSymbol(member);
  // Placed unscaled at (x, 0) on the elevation.
  const auto place = [&](double x, double elevation) {
    int32_t corners[8];
    const double at[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) corners[i] = PktMemNew(x + at[i][0], at[i][1], elevation + at[i][2]);
    int32_t quad = 0;
    PUTBIBQUAD(quad, 1, 1, 1, symbol, corners, 0);
    ADDOBJ(quad);
  };
  place(10, 0.0);
  place(20, 5.0);
  const auto written = [&](bool ranged) {
    const StoreyHeightRange saved = CurrentStoreyHeightRange();
    SetStoreyBand({ranged ? 1 : 0, 0.0, 2.0});
    const d2::Drawing d = Exported("placed.2d", 0);
    SetStoreyBand(saved);
    EXPECT_EQ(d.error, "");
    std::vector<std::pair<double, double>> starts;
    for (const d2::Element& e : d.elements)
      if (e.cls == 1 && e.kind == 1 && e.figure.points.size() == 2)
        starts.emplace_back(e.figure.points[0].x, e.figure.points[0].y);
    std::sort(starts.begin(), starts.end());
    return starts;
  };
  using Starts = std::vector<std::pair<double, double>>;
  EXPECT_EQ(written(true), (Starts{{10.2, 0.2}}));
  EXPECT_EQ(written(false), (Starts{{10.2, 0.2}, {20.2, 0.2}}));
}

// With a storey height range on the display, a solid above it is left out
// of the top view; the floor plan writes it all the same, seen from below
// its cut as the storey's section range shows it.
TEST_F(Export2DKinds, TheFloorPlanWritesSolidsOutsideTheHeightRange) {
  RecordingServices solid;
  solid.intParams = {{7, 1}, {16, 0}};
  KernelServices* previous = SetKernelServices(&solid);
  const sectiontest::BoxFaces b = sectiontest::BuildBox(0, 0, 5, 2, 1, 1, 3);
  int32_t faces = 0;
  for (int i = 5; i >= 0; --i) faces = LISPUSH(faces, b.faces[i]);
  int32_t obj = 0;
  VOLLNEU(faces, obj);
  SetKernelServices(previous);
  ASSERT_GT(obj, 0);
  ADDOBJ(obj);
  InstallModelDrawOps();
  SETFENSTER(-10, -10, 10, 10);
  const int32_t current = g_CurStoreyTable->GetCurrent();
  AGeschoss storey;
  storey.name = u"EG";
  storey.sectionHeight = 1.0;
  storey.to2D = storey.to3D = 7.0;
  AddCurrentStorey(storey);
  const double kept[2] = {g_StoreySectionRange[0], g_StoreySectionRange[1]};
  g_StoreySectionRange[0] = 1.0;
  g_StoreySectionRange[1] = 6.0;
  const StoreyHeightRange saved = CurrentStoreyHeightRange();
  SetStoreyBand({1, 0.0, 2.0});
  const auto lines = [&](int32_t viewKind) {
    const d2::Drawing d = Exported("solid.2d", viewKind);
    EXPECT_EQ(d.error, "");
    size_t n = 0;
    for (const d2::Element& e : d.elements) n += e.cls == 1 ? 1 : e.group.members.size();
    return n;
  };
  const size_t top = lines(0), plan = lines(8);
  SetStoreyBand(saved);
  g_StoreySectionRange[0] = kept[0];
  g_StoreySectionRange[1] = kept[1];
  g_CurStoreyTable->DeleteStorey(g_CurStoreyTable->GetCount() - 1);
  g_CurStoreyTable->SetCurrent(current);
  EXPECT_EQ(top, 0u);
  EXPECT_GE(plan, 4u);
}

// A text in a TrueType face keeps its face through the 2D drawing, also in
// a drawing never saved before: the export marks the fonts its objects use
// for the font table. (Last of the file but one: it starts the screen
// kinds for the rest of the process.)
TEST_F(Export2DKinds, ATextKeepsItsTrueTypeFace) {
  InitScreenKinds();
  ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
  InstallCadFontTable();
  const int32_t serif = FindFontByName(u"DejaVu Serif");
  ASSERT_GE(serif, 10) << "the test needs the DejaVu faces";
  ResetFontNrTable();
  int32_t block = 0;
  PUTTXTB(block, 1, LISPUSH(0, MakeTextLine(0, 30, u"Serif", serif)), 0);
  ADDOBJ(block);
  int message = -1;
  ASSERT_TRUE(ExportedAndReadBack("face.2d", 0, message));
  std::vector<int32_t> fonts;
  for (int32_t block : ListValues(GETOBJLIS()))
    for (int32_t line : ListValues(GETATT11(block))) {
      ObjRef r(line, 0);
      if (r.typeCode == Ao::Text::kTypeCode) fonts.push_back(Ao::Text(&r).font);
    }
  RemoveCadFontTable();
  CadFontShutdown();
  ResetFontNrTable();
  EXPECT_EQ(fonts, std::vector<int32_t>{serif});
}

// A formatted text comes back with its points, characters, face and layout
// (that of its lines in its face, as the rich-text engine made it), a text of two
// lines as a text block of both lines, a lone text line as a text set, and
// a marker between them keeps the records after it readable; the export
// names nothing it left out.
TEST_F(Export2DKinds, FormattedTextsTextLinesAndMarkersReadBack) {
  // The screen's kinds with the rich-text engine, and the program's fonts
  // (taken away again after the test).
  InitScreenKinds();
  const struct WithFonts {
    int32_t loaded = CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt");
    WithFonts() {
      InstallCadFontTable();
      ResetFontNrTable();
    }
    ~WithFonts() {
      RemoveCadFontTable();
      CadFontShutdown();
      ResetFontNrTable();
    }
  } withFonts;
  ASSERT_EQ(withFonts.loaded, 0);
  const int32_t sans = FindFontByName(u"DejaVu Sans");
  ASSERT_GE(sans, 10) << "the test needs the DejaVu faces";
  // Two lines of 3 mm: twice the face's natural line height.
  const double lineHeight = NaturalLineHeight("DejaVu Sans", 300);
  ASSERT_GT(lineHeight, 300);
  const int32_t made = MakeLaidOutText(3, 4, u"Raum\vFlur", static_cast<int16_t>(sans - 10));
  ASSERT_GT(made, 0);
  {
    ObjRef r(made, 0);
    EXPECT_NEAR(FormText3D(&r).endY, -2 * lineHeight, 2);
  }
  ADDOBJ(made);
  int32_t lines = LISPUSH(LISPUSH(0, MakeTextLine(0, 1, u"Zweite")), MakeTextLine(0, 2, u"Erste"));
  int32_t text = 0;
  PUTETXT(text, 1, lines, 0);
  ADDOBJ(text);
  int32_t marker = 0;
  PUTMARKER(marker, 1, 0, 3, 2, PktMemNew(7, 8, 0), 0.5);
  ADDOBJ(marker);
  ADDOBJ(MakeLaidOutText(-2, 6, u"Raum\vFlur", static_cast<int16_t>(sans - 10)));
  ADDOBJ(MakeTextLine(0, 30, u"Allein"));

  int message = -1;
  ASSERT_TRUE(ExportedAndReadBack("kinds.2d", 0, message));
  EXPECT_EQ(message, 0) << "the export left out some kind";
  const std::vector<int32_t> formatted = ObjectsOf(FormText3D::kObjClass, FormText3D::kTypeCode);
  ASSERT_EQ(formatted.size(), 2u);
  std::vector<double> origins;
  for (int32_t obj : formatted) {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    Punkt3D p0, p1, p2;
    t.GetPoints(0, p0, p1, p2);
    origins.push_back(p0.x);
    EXPECT_NEAR(p1.x - p0.x, 1, 1e-9);
    EXPECT_NEAR(p1.y - p0.y, 0, 1e-9);
    EXPECT_NEAR(p2.y - p0.y, 1, 1e-9);
    // Its face kept, its layout that of its two lines in that face.
    EXPECT_EQ(t.width, 3000);
    EXPECT_NEAR(t.endY, -2 * lineHeight, 2);
    auto d = std::make_unique<TirkEditDocument>();
    t.LoadText(*d);
    EXPECT_EQ(std::u16string(d->text, d->text + d->length), u"Raum\vFlur");
    ASSERT_EQ(d->charFormatCount, 1);
    EXPECT_EQ(d->charFormats[0].font + 10, sans);
  }
  std::sort(origins.begin(), origins.end());
  EXPECT_NEAR(origins[0], -2, 1e-9);
  EXPECT_NEAR(origins[1], 3, 1e-9);

  const std::vector<int32_t> blocks = ObjectsOf(Ao::TxtB::kObjClass, Ao::TxtB::kTypeCode);
  ASSERT_EQ(blocks.size(), 1u);
  const Ao::ByObject<Ao::TxtB> block(blocks[0]);
  std::vector<std::u16string> texts;
  for (int32_t t : ListValues(block.object.figureList))
    texts.push_back(Ao::ByHandle<Ao::Text>(ReadObj(t).rec).object.String());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Erste", u"Zweite"}));

  // The text line on its own comes back as a text set of its one line.
  const std::vector<int32_t> sets = ObjectsOf(Ao::ETxt::kObjClass, Ao::ETxt::kTypeCode);
  ASSERT_EQ(sets.size(), 1u);
  const Ao::ByObject<Ao::ETxt> set(sets[0]);
  const std::vector<int32_t> alone = ListValues(set.object.figureList);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(Ao::ByHandle<Ao::Text>(ReadObj(alone[0]).rec).object.String(), u"Allein");
}

}  // namespace
