#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <sstream>

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "app/FileVersion.h"
#include "app/MessageRecorder.h"
#include "io/DrawingTestEnv.h"
#include "tests/support/FontTableFake.h"
#include "io/TextHeightConversion.h"
#include "io/Zng2d.h"
#include "io/Zng3d.h"
#include "kernel/copy_move.h"
#include "kernel/element_file.h"
#include "model/ALayerBuendel.h"
#include "model/AoArc.h"
#include "kernel/light/sun.h"
#include "model/AoBemassung.h"
#include "model/AoFBVoll.h"
#include "model/FigureKernel.h"
#include "model/RoomAreaEnv.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/LayerNameIndex.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ZngDescriptor.h"

namespace {

class DrawingFile : public DrawingFileTest {
 protected:
  void TearDown() override {
    SetMessageService(nullptr);
    DrawingFileTest::TearDown();
  }
  // The section tags a read of the file meets, in order.
  static std::vector<int> SectionsRead(const std::filesystem::path& path, DrawingFileResult& result) {
    std::FILE* log = std::tmpfile();
    SetDebugLogStream(log);
    result = OpenDrawingFile(path);
    SetDebugLogStream(nullptr);
    std::rewind(log);
    std::vector<int> tags;
    char line[256];
    while (std::fgets(line, sizeof line, log)) {
      int tag = 0;
      if (std::sscanf(line, "isect: %d", &tag) == 1) tags.push_back(tag);
    }
    std::fclose(log);
    return tags;
  }
  // Where two files first differ; -1 when they are equal.
  static long FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return -1;
    const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<long>(m.first - a.begin());
  }
  // The drawing's element section written on its own (then an int32 7) and
  // read back by skipping every element: the codes skipped, in file order.
  static std::vector<int32_t> SkipElementSection() {
    TempFile file("elements");
    {
      auto f = Open3d(file, "wb", 2203);
      Zng3d z(f.get());
      BeginKernelDataWrite();
      EXPECT_EQ(SICHKERNDATEN(GETOBJLIS()), 0);
      f->WriteInt(7);
    }
    auto f = Open3d(file, "rb", 2203);
    Zng3d z(f.get());
    BeginKernelDataRead(2203);
    std::vector<int32_t> codes;
    try {
      for (int32_t code = f->ReadInt(); code != 0; code = f->ReadInt()) {
        codes.push_back(code);
        z.SkipObject(code);
      }
      EXPECT_EQ(f->ReadInt(), 7);
    } catch (const BinFile::Error& e) {
      ADD_FAILURE() << "code " << (codes.empty() ? 0 : codes.back()) << " at " << e.offset << ": " << e.value;
    }
    return codes;
  }
  // The names of the stored 2D drawings, in the list's order.
  static std::vector<std::u16string> StoredDrawingNames() {
    std::vector<std::u16string> names;
    for (int32_t cursor = GETZNGLIS(), h = 0; LISNEXT(cursor, h) != 0;) {
      ZngDescriptor d;
      EXPECT_TRUE(d.Load(h));
      names.push_back(d.name);
    }
    return names;
  }
  // Opens the bytes as a drawing; the result.
  static DrawingFileResult OpenBytes(const std::string& bytes) {
    TempFile file("drawing_in");
    file.Put(bytes);
    return OpenDrawingFile(file.Path());
  }
};

TEST_F(DrawingFile, HouseWrittenReadAndWrittenAgainIsByteExactInSectionOrder) {
  BuildHouse();
  for (const char16_t* name : {u"GRUNDRISS EG", u"ANSICHT SUED"}) {
    ZngDescriptor d;
    d.name = name;
    d.viewKind = 5;
    d.representation = 3;  // as a floor plan's descriptor is made
    d.windowBoxes[0][2] = 10.0;
    d.Store();
    InsertZngDescriptor(d.handle);
  }
  // A bundle of the walls, the deleted layer and the slabs (3, written as 2).
  g_LayerBundles.AddShownBundle();
  LayerBuendel* bundle = g_LayerBundles.AddNew();
  bundle->name = u"Tragwerk";
  bundle->Resize(3);
  for (int32_t i = 0; i < 3; ++i) bundle->SetLayer(i, i + 1);
  const int32_t elements = ElementCount();
  TempFile first("house_a"), second("house_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));

  ResetDrawingDocument();
  GetDrawingParameters().Reset();
  DrawingFileResult read;
  const std::vector<int> tags = SectionsRead(first.Path(), read);
  ASSERT_TRUE(read) << read.code << " " << read.value;
  EXPECT_EQ(tags, (std::vector<int>{37, 38, 39, 7, 65, 4, 2, 8, 10, 1, 3, -1}));

  // What the house holds came back.
  EXPECT_EQ(StoredDrawingNames(), (std::vector<std::u16string>{u"ANSICHT SUED", u"GRUNDRISS EG"}));
  EXPECT_EQ(ElementCount(), elements);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), 3);
  EXPECT_EQ(std::u16string(g_CurStoreyTable->GetStoreyName(2)), u"OG");
  ASSERT_EQ(g_LayerTable.GetLayerCount(), 3);  // the deleted layer was not written
  EXPECT_EQ(g_LayerTable.GetLayer(2)->description, u"Decken");
  ASSERT_EQ(g_LayerBundles.GetCount(), 2);
  EXPECT_TRUE(g_LayerBundles.GetBundle(0)->IsShownBundle());
  EXPECT_EQ(g_LayerBundles.GetBundle(1)->name, u"Tragwerk");
  ASSERT_EQ(g_LayerBundles.GetBundle(1)->GetCount(), 2);
  EXPECT_EQ(g_LayerBundles.GetBundle(1)->GetLayer(0), 1);
  EXPECT_EQ(g_LayerBundles.GetBundle(1)->GetLayer(1), 2);
  EXPECT_EQ(GetDrawingParameters().GetDouble(5012), 12.5);
  EXPECT_EQ(GetDrawingParameters().GetText(5016), u"Haus am Hang");
  EXPECT_EQ(GetDrawingParameters().GetText(5190), u"Text zehn");
  EXPECT_EQ(GetDrawingParameters().GetDouble(5157), 1.0);
  EXPECT_EQ(SunSectionEntries(), (std::vector<std::vector<int32_t>>{{1, 2, 3}, {4}}));
  EXPECT_EQ(CBEFEHL.viewFlags[3], 1);
  EXPECT_EQ(CBEFEHL.viewFlags[12], 1);
  EXPECT_EQ(CBEFEHL.viewFlags[4], -1);
  EXPECT_EQ(GetDrawingTables().palette[5], (std::array<uint8_t, 3>{10, 20, 30}));
  EXPECT_EQ(GetZusatzTextLabel(3), u"Zusatz");
  // Elements on the slab layer (3 before, 2 after the deleted one went) keep it.
  int32_t onSlabs = 0;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (GETTYP(obj) == 1 || GETTYP(obj) == 2) onSlabs += GETATT(obj, 1) == 2;
  EXPECT_EQ(onSlabs, 3);

  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(second.Path()), Slurp(first.Path())), -1);
}

// Records that spill to the stores' swap files come back as they went: a
// drawing read into stores far too small for it (every store spills) is
// written again byte for byte.
TEST_F(DrawingFile, DrawingReadIntoSpillingStoresIsWrittenAgainByteExact) {
  BuildHouse();
  for (int i = 0; i < 60; ++i) {
    const double x = 20.0 + i * 2.0;
    AddOpening(AddWall(x, 0, 0, 1.5, 0.3, 2.5, 1), x + 0.4, -0.1, 0, 0.6, 0.5, 2.0);
  }
  TempFile first("roomy"), second("spilled");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  const int32_t elements = ElementCount();

  storetest::RestartStores(storetest::TinyBudget());
  ResetDrawingDocument();
  GetDrawingParameters().Reset();
  const DrawingFileResult read = OpenDrawingFile(first.Path());
  ASSERT_TRUE(read) << read.code << " " << read.value;
  EXPECT_TRUE(IdxMemFrameInfo().hasSwapFile);
  EXPECT_TRUE(MemMemFrameInfo().hasSwapFile);
  EXPECT_TRUE(PktMemFrameInfo().hasSwapFile);
  EXPECT_EQ(ElementCount(), elements);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(second.Path()), Slurp(first.Path())), -1);
}

// A save's read-back starts the model again and reads the drawing it
// wrote: the stored 2D drawings are then the file's, each once, and none is
// left over from the word store emptied before.
TEST_F(DrawingFile, DrawingReadAfterAModelResetHoldsOnlyItsOwnStoredDrawings) {
  BuildHouse();
  for (const char16_t* name : {u"/P/OG.2D", u"/P/EG.2D"}) {
    ZngDescriptor d;
    d.name = name;
    d.Store();
    InsertZngDescriptor(d.handle);
  }
  TempFile file("stored_drawings");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    INITZNGDATEN(0);
    EXPECT_EQ(GETZNGLIS(), 0);
    CadFile in(file.Path(), "rb");
    ASSERT_TRUE(in.IsOpen());
    LoadDrawing3d(&in, 0);
    EXPECT_EQ(StoredDrawingNames(), (std::vector<std::u16string>{u"/P/EG.2D", u"/P/OG.2D"}));
  }
}

TEST_F(DrawingFile, EmptyDocumentHasEveryAlwaysWrittenSection) {
  TempFile file("empty");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  const std::string bytes = Slurp(file.Path());
  Bytes expected = Header(2203);
  expected.I32(37);
  ASSERT_GE(bytes.size(), expected.Data().size());
  EXPECT_EQ(bytes.substr(0, expected.Data().size()), expected.Data());
  // Section 38 without palette and fonts, 39 without extra fonts: tag and 0 each.
  Bytes tables;
  tables.I32(38).I32(0).I32(39).I32(0).I32(7);
  EXPECT_EQ(bytes.substr(16 + 4 + 96 + 4, tables.Data().size()), tables.Data());
  // The file ends with the empty element list, the empty light list and the end tag.
  Bytes tail;
  tail.I32(1).I32(0).I32(3).I32(0).I32(-1);
  EXPECT_EQ(bytes.substr(bytes.size() - tail.Data().size()), tail.Data());
  DrawingFileResult read;
  EXPECT_EQ(SectionsRead(file.Path(), read), (std::vector<int>{37, 38, 39, 7, 65, 4, 2, 10, 1, 3, -1}));
  EXPECT_TRUE(read);
}

TEST_F(DrawingFile, RefusedFilesLeaveTheDocumentAsItWas) {
  MessageRecorder boxes;
  BuildHouse();
  const int32_t elements = ElementCount();
  TempFile good("good");
  ASSERT_TRUE(SaveDrawingFile(good.Path()));
  const std::string valid = Slurp(good.Path());

  struct Case {
    const char* what;
    std::string bytes;
    int32_t code, value;
  };
  auto withTag = [](int32_t tag) { return Header(2203).I32(tag).Data(); };
  const Case cases[] = {
      {"magic", "3d  " + valid.substr(4), -10081, 11000},
      {"too old", Header(999).I32(-1).Data(), -10049, 999},
      {"too new", Header(2204).I32(-1).Data(), -10229, 2204},
      {"tag 0", withTag(0), -10092, 14000},
      {"tag 6", withTag(6), -10092, 14006},
      {"tag 57", withTag(57), -10092, 14057},
      {"sub-tag 6", Header(2203).I32(38).I32(6).Data(), -10092, 16006},
      {"line types", Header(2203).I32(38).I32(23).Data(), -10092, 17023},
      {"views without end mark", Header(2203).I32(2).I32(0).I32(0).I32(5).I32(-1).Data(), -10092, 13002},
      {"extents without end mark", Header(2203).I32(37).Chars(std::string(96, '\0')).I32(9).Data(), -10092, 13037},
      {"unknown element", Header(2203).I32(1).I32(26).Data(), -10092, 13001},
      {"symbol definition with an unknown element",
       Header(2203).I32(14).I32(0).I32(0).I32(0).I32(1).F64(0).F64(0).F64(0).I32(2).F64(1).F64(0).F64(0).I32(3)
           .F64(0).F64(1).F64(0).I32(26).Data(),
       -10092, 20003},
      {"foreground object with an unknown figure", Header(2203).I32(58).I32(58).I32(1).I32(0).I32(26).Data(), -10092,
       13058},
      {"damaged layer bundle", Header(2203).I32(65).I32(1).I16(0).I16(-1).Data(), -10092, 13065},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawingFileResult r = OpenBytes(c.bytes);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(ElementCount(), elements);
    EXPECT_EQ(g_LayerTable.GetLayerCount(), 3);
  }
  // Counts beyond the bytes left are refused before anything is allocated.
  for (const std::string& bytes : {Header(2203).I32(2).I32(1 << 30).I32(0).Data(),
                                   Header(2203).I32(3).I32(1 << 30).Data(),
                                   Header(2203).I32(5).I32(1 << 30).Data()}) {
    const DrawingFileResult r = OpenBytes(bytes);
    EXPECT_EQ(r.code, -10092);
    EXPECT_EQ(ElementCount(), elements);
  }
  // The current view survives a refused file as it was, also where its
  // stored record is older.
  CALLG.view.windows[0][2] = 77.0;
  EXPECT_FALSE(OpenBytes(valid.substr(0, valid.size() / 2)));
  EXPECT_EQ(CALLG.view.windows[0][2], 77.0);
  // Every cut of a whole drawing fails and brings the document back.
  for (std::size_t n = 0; n < valid.size(); n += 1 + n / 8) {
    const DrawingFileResult r = OpenBytes(valid.substr(0, n));
    EXPECT_FALSE(r) << n;
    ASSERT_EQ(ElementCount(), elements) << n;
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DrawingFile, FailedSaveReportsFailureAndKeepsThePreviousFile) {
  BuildHouse();
  TempFile target("kept");
  target.Put("previous contents");
  // A parameter store that breaks off the write half way.
  struct Failing : DrawingParameters {
    double GetDouble(int32_t id) override {
      if (id == 5500) throw BinFile::Error{28, 0, 0};
      return DrawingParameters::GetDouble(id);
    }
  } failing;
  SetDrawingParameters(&failing);
  const DrawingFileResult r = SaveDrawingFile(target.Path());
  SetDrawingParameters(nullptr);
  EXPECT_EQ(r.code, 28);
  // A failure that carries no code of its own is a write failure.
  struct Silent : DrawingParameters {
    double GetDouble(int32_t id) override {
      if (id == 5500) throw BinFile::Error{0, 0, 0};
      return DrawingParameters::GetDouble(id);
    }
  } silent;
  SetDrawingParameters(&silent);
  EXPECT_EQ(SaveDrawingFile(target.Path()).code, -10090);
  SetDrawingParameters(nullptr);
  EXPECT_EQ(Slurp(target.Path()), "previous contents");
  // No temporary file is left beside it.
  int others = 0;
  for (const auto& e : std::filesystem::directory_iterator(target.Path().parent_path()))
    others += e.path().filename().string().rfind(target.Path().filename().string() + ".~", 0) == 0;
  EXPECT_EQ(others, 0);
  // An element whose record is missing (a formatted text) fails the save.
  int32_t text = 0;
  NEWOBJ(text, 2, 64, 1, 0);
  ADDOBJ(text);
  const DrawingFileResult kernel = SaveDrawingFile(target.Path());
  EXPECT_EQ(kernel.code, -10090);
  EXPECT_EQ(Slurp(target.Path()), "previous contents");
  // A folder that does not exist, or a target that is a folder: failure.
  EXPECT_FALSE(SaveDrawingFile(target.Path().parent_path() / "missing" / "x.3d"));
  const std::filesystem::path folder = target.Path().string() + ".dir";
  std::filesystem::create_directories(folder / "inside");
  EXPECT_FALSE(SaveDrawingFile(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  std::filesystem::remove_all(folder);
}

// Hand-built drawings of the older versions: layers, parameters, lights.
TEST_F(DrawingFile, OlderVersionsReadByTheirGates) {
  const int32_t versions[] = {1000, 1002, 1005, 1006, 1199, 1200, 1320, 1599, 1600, 1699, 1700,
                              1999, 2000, 2150, 2151, 2159, 2160, 2201, 2203};
  for (int32_t v : versions) {
    SCOPED_TRACE(v);
    ResetDrawingDocument();
    GetDrawingParameters().Reset();
    Bytes b = Header(v);
    // Layers: layer 0, then file layer 5 (switched on), as the version stores them.
    b.I32(7);
    for (int32_t n : {0, 5}) {
      b.I32(n);
      if (v > 2159) {
        b.I32(0).I16(1).Units(n == 0 ? u"0" : u"5").F64(1).F64(0).F64(0);
      } else {
        b.I32(0);
      }
      if (v >= 2000) {
        b.I16(4).Units(u"Wand");
      } else {
        std::string d = "Wand";
        d.resize(30, ' ');
        b.Chars(d);
      }
      if (v >= 1006) b.I16(1).I16(0).I16(1).I16(0);
    }
    b.I32(-1);
    // Parameters: text height 10 in font 1, 5513 stored as 2, layer parameter 5007 on layer 5,
    // the POV-Ray film set's radiosity quality 3.
    b.I32(4).I32(177).F64(10).I32(178).F64(4).I32(513).F64(2).I32(7).F64(5).I32(1000).F64(99).I32(817).F64(3).I32(0);
    const std::string text = "Haus";
    b.I32(1);
    if (v < 1006) {
      std::string padded = text;
      padded.resize(16, '\0');
      b.Chars(padded);
    } else if (v >= 2000) {
      b.I32(4).Units(u"Haus");
    } else {
      b.I32(4).Chars(text);
    }
    b.I32(48);  // room-label order with the letters of string 12016, permuted
    const std::string order = "BRAFUZ0123456789";
    if (v < 1006) {
      b.Chars(order);
    } else if (v >= 2000) {
      b.I32(16).Units(u"BRAFUZ0123456789");
    } else {
      b.I32(16).Chars(order);
    }
    b.I32(0).I32(0);
    // Lights: no content up to 1002.
    b.I32(3);
    if (v > 1002) b.I32(2).I32(7).I32(8).I32(0);
    b.I32(1).I32(0).I32(-1);

    // The drawing reader's fuzzer starts from one drawing of each text form
    // and of the layers by number (TIRK_WRITE_CORPUS=1 writes them).
    const char* corpus = std::getenv("TIRK_WRITE_CORPUS");
    if (corpus && std::string(corpus) == "1" && (v == 1005 || v == 1700 || v == 2150)) {
      std::ofstream out(std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / ("seed-version-" + std::to_string(v) + ".3d"),
                        std::ios::binary);
      out << b.Data();
    }
    const DrawingFileResult r = OpenBytes(b.Data());
    ASSERT_TRUE(r) << r.code << " " << r.value;
    DrawingParameters& p = GetDrawingParameters();
    EXPECT_EQ(p.GetText(5016), u"Haus");
    // Below 1006 the height loses the leading of the font (0.8 / (0.8 + 0.2)).
    EXPECT_EQ(p.GetDouble(5177), v < 1006 ? 8.0 : 10.0);
    EXPECT_EQ(p.GetDouble(5313), v < 1006 ? 0.5 : 0.0);
    EXPECT_EQ(p.GetDouble(5513), v <= 2150 ? 1.0 : 2.0);
    // Up to 2203 a stored quality stands for its eleven radiosity values.
    EXPECT_EQ(p.GetDouble(6056), 120.0);
    EXPECT_EQ(p.GetDouble(6057), 0.25);
    EXPECT_EQ(p.GetDouble(6046), 0.0) << "the single pictures' set is not touched";
    EXPECT_EQ(p.GetDouble(6000), 0.0);
    // Below 1200 the order keeps five letters and takes the rest from the
    // reference; below 1600 a letter outside string 12016 gives the reference.
    const std::u16string expectedOrder = v < 1200 ? u"BRAFUV0123456789" : v < 1600 ? u"RBAFUV0123456789"
                                                                                    : u"BRAFUZ0123456789";
    EXPECT_EQ(p.GetText(5479), expectedOrder);
    EXPECT_EQ(SunSectionEntries().size(), v > 1002 ? 1u : 0u);
    // Old files number their layers: "5" survives as the layer the parameter names.
    if (v <= 2159) {
      EXPECT_GE(g_LayerTable.FindName(u"5"), 1);
      EXPECT_LT(g_LayerTable.FindName(u"6"), 0);
    } else {
      EXPECT_EQ(g_LayerTable.GetLayer(1)->name, u"5");
    }
  }
}

TEST_F(DrawingFile, PrototypeTakesSettingsUpToItsFirstOtherSection) {
  BuildHouse();
  GetDrawingParameters().SetDouble(5041, 250.0);
  TempFile file("prototype");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  ResetDrawingDocument();
  GetDrawingParameters().Reset();
  {
    CadFile in(file.Path(), "rb");
    LoadDrawing3d(&in, 1);
  }
  EXPECT_EQ(ElementCount(), 0);  // the elements stay in the prototype
  EXPECT_EQ(g_LayerTable.GetLayerCount(), 3);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), 3);
  EXPECT_EQ(GetDrawingParameters().GetText(5016), u"Haus am Hang");
  EXPECT_EQ(GetDrawingParameters().GetDouble(5653), 250.0);
  EXPECT_EQ(GetDrawingParameters().GetDouble(5010), 1.0);
  EXPECT_TRUE(SunSectionEntries().empty());  // section 3 comes after section 1
}

TEST_F(DrawingFile, ParameterSectionRules) {
  TempFile file("params");
  DrawingParameters& p = GetDrawingParameters();
  p.SetDouble(5157, 4.0);
  p.SetDouble(5000, 3.0);
  p.SetText(5111, u"elf");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  const std::string bytes = Slurp(file.Path());
  // The numeric entries: k 0 never, 157 always 1.0, the program version under 1000.
  auto entry = [](int32_t k, double v) { return Bytes().I32(k).F64(v).Data(); };
  EXPECT_EQ(bytes.find(entry(157, 1.0)) != std::string::npos, true);
  EXPECT_NE(bytes.find(entry(1000, ProgramVersionNumber())), std::string::npos);
  // The section starts with k 4, the first number stored.
  EXPECT_NE(bytes.find(Bytes().I32(4).I32(4).Data()), std::string::npos);
  // A text entry of length 0, a numeric list ended by -1, a third list entry.
  p.SetText(5016, u"voll");
  Bytes b = Header(2203);
  b.I32(4).I32(12).F64(3).I32(-1).I32(7).I32(1).I32(-1).F64(1).F64(2).F64(3).I32(0).I32(0).I32(-1);
  ASSERT_TRUE(OpenBytes(b.Data()));
  EXPECT_EQ(p.GetDouble(5012), 3.0);
  EXPECT_EQ(p.GetText(5016), u"voll");
  Bytes c = Header(2203);
  c.I32(4).I32(0).I32(1).I32(0).I32(10).I32(2).Units(u"zn").I32(0).I32(0).I32(-1);
  ASSERT_TRUE(OpenBytes(c.Data()));
  EXPECT_EQ(p.GetText(5016), u"");
  EXPECT_EQ(p.GetText(5190), u"zn");
  EXPECT_EQ(p.GetText(5111), u"elf");
}

// The plain store, without a document: ids 5000 to 6999 only, and a new
// drawing forgets what the last one set, however often it runs.
TEST(DrawingParametersStore, HoldsItsIdsAndForgetsThemOnReset) {
  DrawingParameters p;
  // Unset values are 0 (1 for a font parameter).
  const double first = p.GetDouble(5000), last = p.GetDouble(6999);
  EXPECT_EQ(p.GetText(5100), u"");
  for (int round = 0; round < 2; ++round) {
    p.SetDouble(5000, 1.5);
    p.SetDouble(6999, -2.0);
    p.SetDouble(6999, 7.0);
    p.SetDouble(4999, 3.0);
    p.SetDouble(7000, 3.0);
    p.SetText(5111, u"elf");
    p.SetText(7000, u"fort");
    EXPECT_EQ(p.GetDouble(5000), 1.5);
    EXPECT_EQ(p.GetDouble(6999), 7.0);
    EXPECT_EQ(p.GetInt(6999), 7);
    EXPECT_EQ(p.GetDouble(4999), 0.0);
    EXPECT_EQ(p.GetDouble(7000), 0.0);
    EXPECT_EQ(p.GetText(5111), u"elf");
    EXPECT_EQ(p.GetText(7000), u"");
    p.Reset();
    EXPECT_EQ(p.GetDouble(5000), first);
    EXPECT_EQ(p.GetDouble(6999), last);
    EXPECT_EQ(p.GetText(5111), u"");
  }
}

TEST_F(DrawingFile, ValuesOfOldDrawingsTakeTodaysMeaning) {
  // (version, kernel number, stored value, value read); 82 (2.0) comes first.
  struct Case {
    int32_t version, k;
    double stored, read;
  };
  const Case cases[] = {{1400, 91, 1, 2}, {1400, 629, 0, 1}, {1400, 321, 2, 3}, {1400, 314, 0, -2},
                        {1550, 83, 3, 1.5}, {1550, 91, 0, 1}, {1550, 629, 0, 0}, {1550, 314, 0, 0},
                        {1601, 91, 1, 1}, {1601, 83, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.k);
    GetDrawingParameters().Reset();
    Bytes b = Header(c.version);
    b.I32(4).I32(82).F64(2).I32(c.k).F64(c.stored).I32(-1).I32(0).I32(-1);
    ASSERT_TRUE(OpenBytes(b.Data()));
    EXPECT_EQ(GetDrawingParameters().GetDouble(5000 + c.k), c.read);
  }
}

TEST_F(DrawingFile, TextHeightConversionOfOldDrawings) {
  struct Metrics : DrawingParameters {
    double ascent = 80, leading = 20;
    void CadFontMetrics(int32_t, double& a, double& l) override {
      a = ascent;
      l = leading;
    }
  } m;
  SetDrawingParameters(&m);
  struct Case {
    double height, ascent, leading, newHeight, extent;
  };
  for (const Case& c : {Case{10, 80, 20, 8, 0.5}, Case{0, 80, 20, 0, 9}, Case{1, 50, 50, 1, 4}}) {
    m.SetDouble(5177, c.height);
    m.SetDouble(5178, 4);
    m.SetDouble(5313, 9);
    m.SetDouble(5315, 1);
    m.ascent = c.ascent;
    m.leading = c.leading;
    ConvertOldTextHeight(5177, 5178, 5313, 5174, 5315);
    EXPECT_EQ(m.GetDouble(5177), c.newHeight);
    EXPECT_EQ(m.GetDouble(5313), c.extent);
    EXPECT_EQ(m.GetDouble(5315), 0.0);
  }
  SetDrawingParameters(nullptr);
}

TEST_F(DrawingFile, FileLayerNumbersMapToLayersByName) {
  AddLayer(u"1", u"a");
  const int32_t seven = AddLayer(u"7", u"b");
  TempFile file("layers");
  file.Put(Bytes().I32(7).I32(9).I32(9).I32(12).Data());
  auto f = Open3d(file, "rb", 2203);
  Zng3d z(f.get());
  EXPECT_EQ(z.ReadLayer(), seven);  // "7" exists
  const int32_t nine = z.ReadLayer();
  EXPECT_EQ(g_LayerTable.GetLayer(nine)->name, u"9");
  EXPECT_EQ(z.ReadLayer(), nine);  // made once, then mapped
  const int32_t count = g_LayerTable.GetLayerCount();
  z.ReadLayer();
  EXPECT_EQ(g_LayerTable.GetLayerCount(), count + 1);
}

// A reader handed another layer table maps the file's numbers into that
// table, not to the layers it made in the one before: both readers.
TEST_F(DrawingFile, FileLayersFollowTheReadersLayerTable) {
  TempFile file("layers_switch");
  file.Put(Bytes().I32(9).I32(9).Data());
  auto readTwice = [](auto& z) {
    const int32_t nine = z.ReadLayer();
    EXPECT_EQ(g_LayerTable.GetLayer(nine)->name, u"9");
    ALayerTabelle other;
    const int32_t count = other.GetLayerCount();
    z.layerTable = &other;
    const int32_t there = z.ReadLayer();
    EXPECT_EQ(other.GetLayerCount(), count + 1);
    ASSERT_NE(other.GetLayer(there), nullptr);
    EXPECT_EQ(other.GetLayer(there)->name, u"9");
  };
  {
    g_LayerTable.Reset();
    auto f = Open3d(file, "rb", 2203);
    Zng3d z(f.get());
    readTwice(z);
  }
  {
    g_LayerTable.Reset();
    CadFile f(file.Path(), "rb");
    f.SetFormat(0, 21);
    Zng2d z(&f);
    z.layerTable = &g_LayerTable;
    readTwice(z);
  }
}

// Elements that each name a file layer of their own: the work of the
// mapping grows with the elements, not with elements times layers.
TEST_F(DrawingFile, FileLayerMappingWorkGrowsLinearly) {
  auto work = [](int32_t count) {
    g_LayerTable.Reset();
    Bytes b;
    for (int32_t i = 0; i < count; ++i) b.I32(2000 + i % (count / 2)).I32(9000);
    TempFile file("layers_many");
    file.Put(b.Data());
    auto f = Open3d(file, "rb", 2203);
    Zng3d z(f.get());
    const int64_t before = LayerNameIndex::Work();
    for (int32_t i = 0; i < 2 * count; ++i) z.ReadLayer();
    EXPECT_EQ(g_LayerTable.GetLayerCount(), count / 2 + 2);
    return LayerNameIndex::Work() - before;
  };
  const int64_t small = work(500);
  const int64_t large = work(4000);
  EXPECT_GT(small, 0);  // names are looked up through the hashed index
  EXPECT_LE(large, small * 8 * 3 / 2) << small << " " << large;
}

TEST_F(DrawingFile, SkipServices) {
  TempFile file("skip");
  file.Put(Bytes().I32(0).I32(26).I32(5).I32(3).I32(-2).I32(7).Data());
  auto f = Open3d(file, "rb", 2203);
  Zng3d z(f.get());
  z.SkipObjects();
  EXPECT_EQ(f->Offset(), 4);
  try {
    z.SkipObject(f->ReadInt());
    FAIL() << "code 26 skipped";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, -10092);
    EXPECT_EQ(e.value, 22026);
  }
  z.SkipInts();
  EXPECT_EQ(f->ReadInt(), 7);
}

TEST_F(DrawingFile, WallChainsAreSkippedToTheirEnd) {
  // An empty chain, then a chain holding a code that is no wall.
  TempFile file("chain");
  file.Put(Bytes().I32(31).I32(5).I32(0).I32(31).I32(6).I32(20).Data());
  auto f = Open3d(file, "rb", 2203);
  Zng3d z(f.get());
  z.SkipObject(f->ReadInt());
  EXPECT_EQ(f->Offset(), 12);
  try {
    z.SkipObject(f->ReadInt());
    FAIL() << "a polygon in a chain was skipped";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.value, 22020);
  }
}

// The skip of every element kind the house holds reads exactly the record
// the kernel writes: walls with their faces and openings, solids with
// voids, roofs, polygons and wall chains.
TEST_F(DrawingFile, EveryWrittenElementIsSkippedToItsEnd) {
  BuildHouse();
  const std::vector<int32_t> codes = SkipElementSection();
  for (int32_t code : {61, 23, 29, 20, 31}) EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
}

// Polygon records: the extra value only above version 1400, an empty
// figure list makes nothing, an unknown figure record refuses the drawing.
TEST_F(DrawingFile, PolygonRecordsByVersion) {
  auto polygon = [](int32_t version, bool withExtra, int32_t figureCode) {
    Bytes b = Header(version);
    b.I32(1).I32(20).I32(1).I32(0).I32(4);
    if (withExtra) b.I32(77);
    if (figureCode == 27) b.I32(27).I32(2).I32(1).I32(1).I32(1).F64(1).F64(2).F64(3);
    if (figureCode > 0 && figureCode != 27) b.I32(figureCode);
    b.I32(0).I32(0).I32(-1);
    return b.Data();
  };
  struct Case {
    int32_t version;
    bool extra;
    int32_t figure;
    bool ok;
    int32_t elements, expectedExtra;
  } cases[] = {
      {1400, false, 27, true, 1, 0}, {1401, true, 27, true, 1, 77}, {2203, true, 0, true, 0, 0},
      {2203, true, 26, false, 0, 0}, {1400, true, 27, false, 0, 0},  // a 1400 file has no extra value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.figure);
    ResetDrawingDocument();
    const DrawingFileResult r = OpenBytes(polygon(c.version, c.extra, c.figure));
    EXPECT_EQ(static_cast<bool>(r), c.ok) << r.code << " " << r.value;
    if (!c.ok) continue;
    ASSERT_EQ(ElementCount(), c.elements);
    if (c.elements == 0) continue;
    const int32_t obj = ListValues(GETOBJLIS()).front();
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(obj, cls, type, act, record);
    ASSERT_EQ(type, 5);
    int32_t layer = 0, figures = 0, view = 0, extra = 0;
    GETPOLY(record, layer, figures, view, extra);
    EXPECT_EQ(view, 4);
    EXPECT_EQ(extra, c.expectedExtra);
    EXPECT_EQ(ListValues(figures).size(), 1u);
  }
}

// Wall chain records hold only walls; a hidden member is left out.
int32_t RecordOf(int32_t obj) {
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  return record;
}

TEST_F(DrawingFile, WallChainRecords) {
  const int32_t chain = AddWallChain(3.0, 0.0, 0);
  int32_t walls = 0;
  GETMZUG(RecordOf(chain), walls);
  const std::vector<int32_t> members = ListValues(walls);
  ASSERT_EQ(members.size(), 2u);
  AUSOBJ(members[1]);
  TempFile file("chain");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(file.Path()));
  ASSERT_EQ(ElementCount(), 1);
  GETMZUG(RecordOf(ListValues(GETOBJLIS()).front()), walls);
  EXPECT_EQ(ListValues(walls).size(), 1u);
  // A polygon inside a chain's record refuses the drawing.
  const DrawingFileResult r = OpenBytes(Header(2203).I32(1).I32(31).I32(1).I32(20).I32(0).I32(0).I32(-1).Data());
  EXPECT_EQ(r.code, -10092);
  EXPECT_EQ(r.value, 13001);
  EXPECT_EQ(ElementCount(), 1);
}

// A marker keeps colour, kind, layer, point and size through a file;
// attribute 5 is not written.
TEST_F(DrawingFile, MarkersRoundTrip) {
  const int32_t layer = AddLayer(u"4", u"Marken");
  const int32_t point = NewPoint(1.5, 2.5, 3.5);
  int32_t marker = 0;
  PUTMARKER(marker, layer, 9, 5, 3, point, 2.5);
  ADDOBJ(marker);
  TempFile first("marker_a"), second("marker_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  ASSERT_EQ(ElementCount(), 1);
  const int32_t read = ListValues(GETOBJLIS()).front();
  ObjRef r(read, 0);
  const Ao::Marker m(&r);
  EXPECT_EQ(m.colour, 5);
  EXPECT_EQ(m.kind, 3);
  EXPECT_EQ(m.size, 2.5);
  EXPECT_EQ(m.attribute5, 0);
  EXPECT_EQ(g_LayerTable.GetLayer(m.layer)->description, u"Marken");
  double x = 0, y = 0, z = 0;
  PKTGET(m.point, x, y, z);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(z, 3.5);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(first.Path()), Slurp(second.Path()));
  // Skipped to its end.
  EXPECT_EQ(SkipElementSection(), std::vector<int32_t>{69});
}

TEST_F(DrawingFile, SelectionWritesItsElementsAndUsedLayersOnly) {
  BuildHouse();
  const int32_t first = ListValues(GETOBJLIS()).front();
  // The element's openings go with it.
  int32_t dependents = 0;
  SUBOBJ(first, dependents);
  const int32_t expected = 1 + static_cast<int32_t>(ListValues(dependents).size());
  TempFile file("block");
  int32_t result = -1;
  {
    auto f = Open3d(file, "wb", 2203);
    Zng3d z(f.get());
    const double box[6] = {0, 0, 0, 1, 1, 1};
    result = z.WriteBlock(LISPUSH(0, first), box, box);
  }
  EXPECT_EQ(result, 0);
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(file.Path()));
  EXPECT_EQ(ElementCount(), expected);
}

}  // namespace

namespace {

// A text line of the characters at (x, y, z) with its box one unit per
// character wide and two high, made as the text input makes it.
int32_t AddTextLine(const std::u16string& text, double x, double y, double z, int32_t justification) {
  Ao::Text t;
  t.pen = 3;
  t.font = 12;
  t.justification = static_cast<int8_t>(justification);
  t.textScale = 50;
  t.spacing = 0.25;
  t.textFlags = 0x41;
  const double w = static_cast<double>(text.size());
  const double corners[6][2] = {{x, y}, {x + w, y}, {x + w, y + 2}, {x, y + 2}, {x, y}, {x + 1, y}};
  for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], z);
  t.StoreChars(text);
  return t.CreateObject();
}

std::vector<std::u16string> LinesOf(int32_t group) {
  std::vector<std::u16string> lines;
  for (int32_t line : ListValues(GETATT11(group))) {
    ObjRef r(line, 0);
    lines.push_back(Ao::Text(&r).String());
  }
  return lines;
}

}  // namespace

// A text block of two lines and a 3D text of one keep their lines, fields
// and points through a file, and are written again byte for byte.
TEST_F(DrawingFile, TextsRoundTrip) {
  TrueTypeFontsInUse fonts({u"DejaVu Sans", u"Liberation Serif", u"Ubuntu"});
  const int32_t layer = AddLayer(u"5", u"Texte");
  int32_t block = 0, single = 0;
  PUTTXTB(block, layer, List({AddTextLine(u"Wohnen", 1, 2, 0, 1), AddTextLine(u"28,5 m²", 1, 0, 0, 3)}), 5);
  ADDOBJ(block);
  PUTETXT(single, layer, List({AddTextLine(u"Küche #Ø", 10, 2, 2.5, 2)}), 0);
  ADDOBJ(single);
  TempFile first("texts_a"), second("texts_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(ReadObj(read[0]).type, Ao::TxtB::kTypeCode);
  EXPECT_EQ(ReadObj(read[1]).type, Ao::ETxt::kTypeCode);
  EXPECT_EQ(LinesOf(read[0]), (std::vector<std::u16string>{u"Wohnen", u"28,5 m²"}));
  EXPECT_EQ(LinesOf(read[1]), std::vector<std::u16string>{u"Küche #Ø"});
  EXPECT_EQ(GETATT(read[0], 5), 5);
  const int32_t line = ListValues(GETATT11(read[1])).front();
  ObjRef r(line, 0);
  const Ao::Text t(&r);
  EXPECT_EQ(t.pen, 3);
  EXPECT_EQ(t.font, 12);
  EXPECT_EQ(t.justification, 2);
  EXPECT_EQ(t.textScale, 50);
  EXPECT_EQ(t.spacing, 0.25);
  EXPECT_EQ(t.textFlags, 0x41);
  double x = 0, y = 0, z = 0;
  PKTGET(t.points[2], x, y, z);
  EXPECT_EQ(x, 18.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_EQ(z, 2.5);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(first.Path()), Slurp(second.Path())), -1);
  // Every text record is skipped to its end.
  EXPECT_EQ(SkipElementSection(), (std::vector<int32_t>{36, 35}));
}

// Damaged text records refuse the drawing and leave the document as it was:
// a block without lines, a line with a negative length, a line cut short.
TEST_F(DrawingFile, DamagedTextRecordsAreRefused) {
  const auto line = [](Bytes& b, int32_t length) {
    b.I32(34).I32(2).I32(1).I32(1).F64(50).I32(1).F64(0);
    for (int i = 0; i < 6; ++i) b.I32(i + 1).F64(i).F64(0).F64(0);
    b.I32(0).I32(length);
  };
  Bytes noLines = Header(2203);
  noLines.I32(1).I32(36).I32(1).I32(0).I32(0).I32(0).I32(0).I32(-1);
  Bytes negative = Header(2203);
  negative.I32(1).I32(36).I32(1).I32(0).I32(0);
  line(negative, -4);
  negative.I32(0).I32(0).I32(-1);
  Bytes cut = Header(2203);
  cut.I32(1).I32(36).I32(1).I32(0).I32(0);
  line(cut, 40);
  cut.I32(0x41);
  for (const Bytes& b : {noLines, negative, cut}) {
    const DrawingFileResult r = OpenBytes(b.Data());
    EXPECT_FALSE(r);
    EXPECT_EQ(ElementCount(), 0);
  }
  // The same record whole is read.
  Bytes whole = Header(2203);
  whole.I32(1).I32(36).I32(1).I32(0).I32(0);
  line(whole, 2);
  whole.Units(u"OK").I32(0).I32(0).I32(-1);
  const DrawingFileResult ok = OpenBytes(whole.Data());
  ASSERT_TRUE(ok) << ok.code << " " << ok.value;
  ASSERT_EQ(ElementCount(), 1);
  EXPECT_EQ(LinesOf(ListValues(GETOBJLIS()).front()), std::vector<std::u16string>{u"OK"});
}

namespace {

std::u16string TextOf(int32_t obj) {
  ObjRef r(obj, 0);
  return Ao::Text(&r).String();
}

}  // namespace

// Rooms with deductions, label texts and attribute records keep their
// outlines, areas, labels and owners through a file, are written again byte
// for byte, and every room record is skipped to its end.
TEST_F(DrawingFile, RoomAreasRoundTrip) {
  TrueTypeFontsInUse fonts({u"DejaVu Sans", u"Liberation Serif", u"Ubuntu"});
  using roomareas::AddRoom;
  using roomareas::Outline;
  const int32_t layer = AddLayer(u"7", u"Flächen");
  AddRoom(layer, Outline({{0, 0}, {6, 0}, {6, 5}, {0, 5}}),
          {Outline({{1, 1}, {2, 1}, {2, 2}, {1, 2}}), Outline({{4, 3}, {5.5, 3}, {5.5, 4}, {4, 4}})},
          {{0, AddTextLine(u"Raumnr.:12", 2, 3, 0, 1)}, {3, AddTextLine(u"F:27.50M2", 2, 1, 0, 1)}}, {7, -1, 99});
  AddRoom(layer, Outline({{10, 0}, {14, 0}, {10, 3}}), {}, {}, {});
  TempFile first("rooms_a"), second("rooms_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 2u);
  double area = 0, perimeter = 0;
  FLCHNETTO(GETATT(read[0], 11), GETATT(read[0], 6), area, perimeter);
  EXPECT_DOUBLE_EQ(area, 30.0 - 1.0 - 1.5);
  EXPECT_DOUBLE_EQ(perimeter, 22.0 + 4.0 + 5.0);
  const std::vector<int32_t> deductions = ListValues(GETATT(read[0], 6));
  ASSERT_EQ(deductions.size(), 2u);
  for (int32_t d : deductions) EXPECT_EQ(GETATT(d, 8), read[0]);
  FLCHNETTO(GETATT(read[1], 11), GETATT(read[1], 6), area, perimeter);
  EXPECT_DOUBLE_EQ(area, 6.0);
  int32_t layerRead = 0, second16 = 0, figures = 0, deductionList = 0, attributes = 0, labels = 0, hatch = 0;
  GETFBVOLL(Record(read[0]), layerRead, second16, figures, deductionList, attributes, labels, hatch);
  EXPECT_EQ(layerRead, layer);
  std::vector<int32_t> words(16);
  int32_t n = 0;
  MEMGETI(attributes, words.data(), 16, n);
  words.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(words, (std::vector<int32_t>{7, -1, 99}));
  std::vector<int32_t> slots(16);
  MEMGETI(labels, slots.data(), 16, n);
  ASSERT_EQ(n, 16);
  EXPECT_EQ(TextOf(slots[0]), u"Raumnr.:12");
  EXPECT_EQ(TextOf(slots[3]), u"F:27.50M2");
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 0), 14);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(first.Path()), Slurp(second.Path())), -1);
  EXPECT_EQ(SkipElementSection(), (std::vector<int32_t>{45, 45}));
}

// Circle arcs have no record of their own: they are written as the
// four-point arcs they are, so the points measured on them get file numbers.
namespace {

int32_t StoredInts(const std::vector<int32_t>& v) {
  int32_t h = 0;
  MEMPUTI(h, v.data(), static_cast<int32_t>(v.size()));
  return h;
}
int32_t StoredReals(const std::vector<double>& v) {
  std::vector<int32_t> w(2 * v.size());
  std::memcpy(w.data(), v.data(), v.size() * sizeof(double));
  return StoredInts(w);
}

// An arc of the kind about (cx, cy) at height z of radius r from angle a0
// to a1 (degrees), made as the polyline input makes it.
int32_t MakeArc(int32_t kind, double cx, double cy, double z, double r, double a0, double a1) {
  const double d = kKernelPi / 180;
  const int32_t start = PktMemNew(cx + r * std::cos(a0 * d), cy + r * std::sin(a0 * d), z);
  const int32_t end = kind == 5 ? start : PktMemNew(cx + r * std::cos(a1 * d), cy + r * std::sin(a1 * d), z);
  const int32_t pts[3] = {start, PktMemNew(cx, cy, z), end};
  int32_t obj = 0;
  PUTFIG(kind, 2, 1, pts, 0, obj);
  return obj;
}

struct ArcPoints {
  int32_t start, end;
};
ArcPoints EndsOf(int32_t arc) {
  int32_t pen = 0, lineType = 0, p[3] = {};
  GETARC(RecordOf(arc), pen, lineType, p);
  return {p[0], p[2]};
}

}  // namespace

TEST_F(DrawingFile, ArcFiguresAndTheDimensionsOnThemRoundTripByteExact) {
  // A polygon of a line and a counter-clockwise quarter circle, one of a
  // clockwise half circle, one of a full circle; an arc dimension measures
  // the quarter circle's ends.
  const int32_t quarter = MakeArc(3, 0, 0, 1.5, 2, 0, 90);
  const ArcPoints q = EndsOf(quarter);
  const int32_t leg = NewLine(NewPoint(0, 0, 1.5), q.start);
  int32_t poly = 0;
  PUTPOLY(poly, 0, List({leg, quarter}), 0, 0);
  ADDOBJ(poly);
  PUTPOLY(poly, 0, List({MakeArc(4, 10, 0, 0, 1, 180, 0)}), 0, 0);
  ADDOBJ(poly);
  PUTPOLY(poly, 0, List({MakeArc(5, 20, 0, 0, 3, 30, 30)}), 0, 0);
  ADDOBJ(poly);
  std::vector<int32_t> own;
  for (int i = 0; i < 3; ++i) own.push_back(NewPoint(i, 5, 0));
  own.push_back(q.start);
  own.push_back(q.end);
  std::vector<int32_t> style(31, 1);
  int32_t record = 0;
  PUTBK(record, 0, 0, List({NewLine(NewPoint(0, 4, 0), NewPoint(4, 4, 0))}), StoredInts(style), StoredInts(own),
        StoredReals({0, kKernelPi}), StoredInts({q.start, q.end}), StoredInts({0, 0}));
  int32_t dimension = 0;
  NEWOBJ(dimension, 2, 14, 1, record);
  ADDOBJ(dimension);

  TempFile first("arcs_a"), second("arcs_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  std::vector<int32_t> types;
  for (int32_t obj : ListValues(GETOBJLIS())) types.push_back(GETTYP(obj));
  EXPECT_EQ(types, (std::vector<int32_t>{5, 5, 5, 14}));

  // Each arc came back as one four-point arc through its thirds, in its sense.
  struct Expected {
    double cx, cy, z, r, a0, sweep;
  } expected[] = {{0, 0, 1.5, 2, 0, 90}, {10, 0, 0, 1, 180, -180}, {20, 0, 0, 3, 30, 360}};
  const std::vector<int32_t> polys = ListValues(GETOBJLIS());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    int32_t layer = 0, figures = 0, view = 0, extra = 0;
    GETPOLY(RecordOf(polys[k]), layer, figures, view, extra);
    const int32_t arc = ListValues(figures).back();
    ASSERT_EQ(GETTYP(arc), 10);
    int32_t pen = 0, lineType = 0, p[4] = {};
    GETBOGEN4P(RecordOf(arc), pen, lineType, p);
    EXPECT_EQ(pen, 2);
    const Expected& e = expected[k];
    for (int i = 0; i < 4; ++i) {
      const double t = (e.a0 + e.sweep * i / 3) * kKernelPi / 180;
      double x = 0, y = 0, z = 0;
      PKTGET(p[i], x, y, z);
      EXPECT_NEAR(x, e.cx + e.r * std::cos(t), 1e-9) << i;
      EXPECT_NEAR(y, e.cy + e.r * std::sin(t), 1e-9) << i;
      EXPECT_EQ(z, e.z);
    }
    if (k == 2) {
      EXPECT_EQ(p[3], p[0]);  // the full circle ends on its start point
    }
  }
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(second.Path()), Slurp(first.Path())), -1);
}

// A figure standing alone in the drawing has no record at the element
// level but a line's: it is kept as a polygon of that one figure.
TEST_F(DrawingFile, BareFiguresAreKeptAsPolygonsOfOneFigure) {
  TempFile target("bare");
  for (int32_t type : {2, 3, 4, 5, 10}) {
    SCOPED_TRACE(type);
    ResetDrawingDocument();
    const int32_t pts[4] = {NewPoint(1, 0, 0), NewPoint(0, 0, 0), NewPoint(0, 1, 0), NewPoint(-1, 0.5, 0)};
    int32_t fig = 0;
    PUTFIG(type, 3, 1, pts, 0, fig);
    ADDOBJ(fig);
    target.Put("previous contents");
    ASSERT_TRUE(SaveDrawingFile(target.Path()));
    const std::string written = Slurp(target.Path());
    ResetDrawingDocument();
    ASSERT_TRUE(OpenDrawingFile(target.Path()));
    const std::vector<int32_t> read = ListValues(GETOBJLIS());
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(GETTYP(read[0]), 5);
    int32_t layer = -1, figures = 0, view = 0, extra = 0;
    GETPOLY(RecordOf(read[0]), layer, figures, view, extra);
    EXPECT_EQ(layer, 0);
    ASSERT_EQ(ListValues(figures).size(), 1u);
    EXPECT_EQ(GETTYP(ListValues(figures)[0]), type == 2 ? 2 : 10);
    // What was read is written as it was read.
    ASSERT_TRUE(SaveDrawingFile(target.Path()));
    EXPECT_EQ(FirstDifference(Slurp(target.Path()), written), -1);
  }
}

// A wall's arc edge is written in its face and named again in its edge list.
TEST_F(DrawingFile, ArcEdgesOfWallsStayInTheirEdgeLists) {
  const int32_t arc = MakeArc(3, 0, 0, 0, 2, 0, 180);
  const ArcPoints ends = EndsOf(arc);
  const int32_t chord = NewLine(ends.end, ends.start);
  WallFields f;
  f.layer = 0;
  f.material = MatTable::FindOrAdd(u"MAUERWERK");
  f.faces[0] = LISPUSH(0, sectiontest::Face(1, {arc, chord}));
  f.edges[0] = LISPUSH(0, arc);
  f.edges[1] = LISPUSH(0, chord);
  ADDOBJ(Records().putWall(f));
  TempFile first("arc_wall_a"), second("arc_wall_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 1u);
  WallFields w;
  Records().getWall(RecordOf(read[0]), w);
  ASSERT_EQ(ListValues(w.edges[0]).size(), 1u);
  const int32_t edge = ListValues(w.edges[0])[0];
  EXPECT_EQ(GETTYP(edge), 10);
  // The same figure as in the face's outline.
  AreaFields face;
  Records().getArea(ListValues(w.faces[0])[0], face);
  EXPECT_EQ(ListValues(face.outline), (std::vector<int32_t>{edge, ListValues(w.edges[1])[0]}));
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(Slurp(second.Path()), Slurp(first.Path())), -1);
}

// The layer bundles and the storey tables of another drawing, read for the
// layer sheet and the storey management, go into the caller's tables and
// leave the document as it is; a file that cannot give them leaves its
// reason as the pending message.
namespace {

struct ReadAlone {
  int32_t ok = 0;
  int32_t storeys = 0;
  LayerBuendelTabelle bundles;
  ALayerTabelle layers;
  std::vector<AGeschossTabelle> tables = std::vector<AGeschossTabelle>(10);
};

void ReadBundles(const std::filesystem::path& path, ReadAlone& r) {
  auto f = CadFileOpen(path, 0);
  Zng3d z(f.get());
  r.ok = z.ReadLayerBundles(r.layers, r.bundles);
}

void ReadStoreyTablesOf(const std::filesystem::path& path, ReadAlone& r) {
  auto f = CadFileOpen(path, 0);
  Zng3d z(f.get());
  r.ok = z.ReadStoreys(r.tables.data(), 10, r.storeys);
}

}  // namespace

TEST_F(DrawingFile, BundlesAndStoreyTablesOfAnotherDrawingAreReadAlone) {
  BuildHouse();
  g_CurStoreyTable->SetName(u"Haus");
  g_LayerBundles.AddShownBundle();
  LayerBuendel* bundle = g_LayerBundles.AddNew();
  bundle->name = u"Tragwerk";
  bundle->Resize(3);
  for (int32_t i = 0; i < 3; ++i) bundle->SetLayer(i, i + 1);
  TempFile house("house_tables");
  ASSERT_TRUE(SaveDrawingFile(house.Path()));
  ResetDrawingDocument();
  const int32_t layerCount = g_LayerTable.GetLayerCount();
  const int32_t bundleCount = g_LayerBundles.GetCount();
  const int32_t storeyCount = g_CurStoreyTable->GetCount();
  ClearPendingError();

  ReadAlone b;
  ReadBundles(house.Path(), b);
  EXPECT_EQ(b.ok, 1);
  ASSERT_EQ(b.bundles.GetCount(), 2);
  const LayerBuendel& read = *b.bundles.GetBundle(1);
  EXPECT_EQ(read.name, u"Tragwerk");
  ASSERT_EQ(read.GetCount(), 2);  // the deleted layer was not written
  EXPECT_EQ(b.layers.GetDescription(read.GetLayer(0)), u"Wände");
  EXPECT_EQ(b.layers.GetDescription(read.GetLayer(1)), u"Decken");

  ReadAlone s;
  ReadStoreyTablesOf(house.Path(), s);
  EXPECT_EQ(s.ok, 1);
  ASSERT_EQ(s.storeys, 1);
  EXPECT_EQ(s.tables[0].Name(), u"Haus");
  ASSERT_EQ(s.tables[0].GetCount(), 3);
  EXPECT_EQ(std::u16string(s.tables[0].GetStoreyName(2)), u"OG");
  EXPECT_DOUBLE_EQ(s.tables[0].GetGeschoss(2)->floorLevel, 2.75);

  EXPECT_EQ(GetPendingErrorId(), 0);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layerCount);
  EXPECT_EQ(g_LayerBundles.GetCount(), bundleCount);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), storeyCount);
  EXPECT_EQ(ElementCount(), 0);

  // Damaged, foreign and too old files: nothing read, the reason pending.
  const std::string whole = Slurp(house.Path());
  const std::string header = Bytes().Chars("3D  ").I32(2159).I32(2400).I32(0).Data();
  const struct {
    const char* what;
    std::string bytes;
    int bundleId;
    int storeyId;
  } cases[] = {
      {"cut short", whole.substr(0, 40), 10092, 10092},
      {"foreign", std::string("PK\3\4") + whole.substr(4), 10081, 10081},
      {"older than bundles", header + Bytes().I32(-1).Data(), 10448, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile file("tables_in");
    file.Put(c.bytes);
    ClearPendingError();
    ReadAlone bad;
    ReadBundles(file.Path(), bad);
    EXPECT_EQ(bad.ok, 0);
    EXPECT_EQ(GetPendingErrorId(), c.bundleId);
    EXPECT_EQ(GetPendingMessage().text, file.Path().string());
    ClearPendingError();
    ReadAlone badStoreys;
    ReadStoreyTablesOf(file.Path(), badStoreys);
    EXPECT_EQ(badStoreys.ok, c.storeyId == 0 ? 1 : 0);
    EXPECT_EQ(badStoreys.storeys, 0);
    EXPECT_EQ(GetPendingErrorId(), c.storeyId);
  }
  EXPECT_EQ(g_LayerBundles.GetCount(), bundleCount);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), storeyCount);
  ClearPendingError();
}

namespace {

// A whole drawing read hands the view the extent its file's extents section
// holds, once; an insertion hands out none.
TEST_F(DrawingFile, AReadDrawingHandsOutTheExtentItsFileHoldsOnce) {
  BuildHouse();
  TempFile file("read_extent");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  const std::string bytes = Slurp(file.Path());
  // Section 37 follows the header (magic, version, program, 0): tag, the
  // window box, the elements' extent.
  double stored[6];
  std::memcpy(stored, bytes.data() + 16 + 4 + 48, sizeof stored);
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(file.Path()));
  double box[6] = {};
  ASSERT_TRUE(TakeReadDrawingExtent(box));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], stored[i]) << i;
  EXPECT_FALSE(TakeReadDrawingExtent(box));

  DrawingFileResult failure;
  InsertDrawingFile(file.Path(), 0, 0, 0, failure);
  EXPECT_FALSE(TakeReadDrawingExtent(box));
}

}  // namespace

// A save never writes what the reader refuses: a point whose coordinates
// are no numbers, among them the inner points of a circle too large for
// its own geometry. The save says so and the previous file stays.
TEST_F(DrawingFile, ASaveRefusesPointsTheReaderWouldRefuseAndKeepsThePreviousFile) {
  BuildHouse();
  TempFile target("refused");
  ASSERT_TRUE(SaveDrawingFile(target.Path()));
  const std::string previous = Slurp(target.Path());
  const int32_t elements = ElementCount();
  const double nan = std::nan("");
  const struct {
    const char* what;
    std::function<int32_t()> figure;
  } cases[] = {
      {"no number", [&] { return NewLine(NewPoint(0, 0, 0), NewPoint(1, nan, 0)); }},
      {"infinite", [&] { return NewLine(NewPoint(0, 0, 0), NewPoint(HUGE_VAL, 0, 0)); }},
      {"circle of 1e155", [] { return MakeArc(5, 0, 0, 0, 1e155, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDrawingDocument();
    BuildHouse();
    int32_t poly = 0;
    PUTPOLY(poly, 0, List({c.figure()}), 0, 0);
    ADDOBJ(poly);
    const DrawingFileResult r = SaveDrawingFile(target.Path());
    EXPECT_EQ(r.code, -10296);
    EXPECT_GT(r.value, 0);
    std::string message;
    FormatErrorMessage(message, -r.code, r.value, target.Name());
    EXPECT_NE(message.find("ohne gültige Koordinaten"), std::string::npos) << message;
    EXPECT_EQ(Slurp(target.Path()), previous);
  }
  // Without them the drawing saves and reads back.
  ResetDrawingDocument();
  BuildHouse();
  ASSERT_TRUE(SaveDrawingFile(target.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(target.Path()));
  EXPECT_EQ(ElementCount(), elements);
}

namespace {

// The two ends of a line of the drawing.
std::array<int32_t, 2> LineEndPoints(int32_t obj) {
  int32_t pen = 0, lineType = 0, p[2] = {};
  GETLIN(ReadObj(obj).rec, pen, lineType, p);
  return {p[0], p[1]};
}

}  // namespace

// Two lines that meet in one point, as the line input leaves them, still
// meet in one point after save and open: moving the corner moves the end of
// both, and the file holds the corner once.
TEST_F(DrawingFile, ACornerTwoLinesShareIsOnePointAgainAfterOpening) {
  const int32_t a = PktMemNew(0, 0, 0), corner = PktMemNew(10, 0, 0), c = PktMemNew(10, 10, 0);
  for (const std::array<int32_t, 2> ends : {std::array<int32_t, 2>{a, corner}, std::array<int32_t, 2>{corner, c}}) {
    int32_t line = 0;
    PUTLIN(line, 1, 1, ends.data());
    ADDOBJ(line);
  }
  PKTREF(corner);  // the second line's reference, as the input takes it
  TempFile first("shared_corner_a"), second("shared_corner_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 2u);
  const std::array<int32_t, 2> one = LineEndPoints(read[0]), other = LineEndPoints(read[1]);
  ASSERT_EQ(one[1], other[0]);
  EXPECT_EQ(PKTGETREF(one[1]), 2);
  // The corner once in full (number and three doubles), once by its number.
  const std::string bytes = Slurp(first.Path());
  const double ten = 10.0;
  const std::string tenBytes(reinterpret_cast<const char*>(&ten), sizeof ten);
  int tens = 0;
  for (size_t at = bytes.find(tenBytes); at != std::string::npos; at = bytes.find(tenBytes, at + 1)) ++tens;
  EXPECT_EQ(tens, 3);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(bytes, Slurp(second.Path())), -1);
  // Moving the corner moves the end of both lines.
  int32_t points = LISPUSH(0, one[1]), journal = 0, error = 0;
  PKTVERSCH(points, 0.0, 5.0, 0.0, journal, error);
  ASSERT_EQ(error, 0);
  DELLIS(journal);
  double x = 0, y = 0, z = 0;
  for (const int32_t line : read) {
    const std::array<int32_t, 2> ends = LineEndPoints(line);
    PktMemGet(ends[line == read[0] ? 1 : 0], x, y, z);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 5.0);
  }
}

// A point and an arc standing alone in the drawing on the end of a line
// keep that one point after save and open: the polygons of one figure they
// are kept as refer to the line's end, and the file holds the corner once.
TEST_F(DrawingFile, BareFiguresOnALinesEndShareItAgainAfterOpening) {
  const double at[3] = {7.25, 1.125, 0.5};
  const int32_t corner = PktMemNew(at[0], at[1], at[2]);
  ADDOBJ(NewLine(PktMemNew(0, 0, 0.5), corner));
  const int32_t arcPoints[3] = {corner, PktMemNew(4, 1.125, 0.5), PktMemNew(4, 4.375, 0.5)};
  PKTREF(corner);
  int32_t arc = 0, point = 0;
  PUTFIG(3, 1, 1, arcPoints, 0, arc);
  ADDOBJ(arc);
  PKTREF(corner);
  PUTFIG(2, 1, 1, &corner, 0, point);
  ADDOBJ(point);
  TempFile first("bare_shared_a"), second("bare_shared_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 3u);
  const int32_t end = LineEndPoints(read[0])[1];
  for (const int32_t poly : {read[1], read[2]}) {
    int32_t layer = 0, figures = 0, view = 0, extra = 0;
    GETPOLY(RecordOf(poly), layer, figures, view, extra);
    ASSERT_EQ(ListValues(figures).size(), 1u);
    int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, p[8] = {}, count = 0;
    GETFIG(subtype, pen, lineType, flag, p, 0, ListValues(figures)[0], count);
    ASSERT_GE(count, 1);
    EXPECT_EQ(p[0], end) << "figure of type " << subtype;
  }
  EXPECT_EQ(PKTGETREF(end), 3);
  // The corner's coordinates once in the file.
  const std::string bytes = Slurp(first.Path());
  const std::string corners(reinterpret_cast<const char*>(at), sizeof at);
  int found = 0;
  for (size_t i = bytes.find(corners); i != std::string::npos; i = bytes.find(corners, i + 1)) ++found;
  EXPECT_EQ(found, 1);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(FirstDifference(bytes, Slurp(second.Path())), -1);
}

// A chain dimension whose lines came back empty is dropped with the points
// it made. A record after it that names such a point by its number is
// damage, also where a point read in between took the dropped point's slot
// in the store (the number would name that other point).
TEST_F(DrawingFile, APointOfADroppedChainNamesNothingAfterIt) {
  Bytes chain;  // record 1: no lines, a style of 31 words, its own point 1, nothing measured
  chain.I32(40).I32(1).I32(0).I32(0).I32(0).I32(31);
  for (int i = 0; i < 31; ++i) chain.I32(0);
  chain.I32(1).I32(1).F64(0).F64(0).F64(0).I32(0).I32(0).I32(0);
  Bytes between;  // line 2 on the new points 2 and 3
  between.I32(21).I32(2).I32(1).I32(1).I32(2).F64(1).F64(0).F64(0).I32(3).F64(2).F64(0).F64(0);
  Bytes naming;  // line 3 on point 1 and the new point 4
  naming.I32(21).I32(3).I32(1).I32(1).I32(1).I32(4).F64(3).F64(0).F64(0);
  const int32_t elements = ElementCount();
  const struct {
    const char* what;
    std::string records;
    int32_t offset;
  } cases[] = {{"named next", chain.Data() + naming.Data(), 232},
               {"named after a point read in its slot", chain.Data() + between.Data() + naming.Data(), 304}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawingFileResult r = OpenBytes(Header(2203).I32(1).Chars(c.records).I32(0).I32(-1).Data());
    EXPECT_EQ(r.code, -10092);
    EXPECT_EQ(r.offset, c.offset);
    EXPECT_EQ(r.value, 13001);
    EXPECT_EQ(ElementCount(), elements);
  }
}

namespace {

// A figure is written by its number only inside the element that wrote it
// in full: a record naming a figure of an element before it (a face of a
// void taking a line of the drawing) would give the figure two holders that
// each free it. The open and the insertion refuse such a drawing and keep
// the document as it was.
TEST_F(DrawingFile, AFigureOfAnEarlierElementIsNamedByNoOtherElement) {
  Bytes line;  // line 1 on the new points 1 and 2
  line.I32(21).I32(1).I32(1).I32(1).I32(1).F64(0).F64(0).F64(0).I32(2).F64(1).F64(0).F64(0);
  Bytes polygon;  // polygon 2 on layer 0 whose one figure is line 1, named by its number
  polygon.I32(20).I32(2).I32(0).I32(0).I32(0).I32(21).I32(1).I32(0);
  const std::string drawing = Header(2203).I32(1).Chars(line.Data() + polygon.Data()).I32(0).I32(-1).Data();
  const int32_t elements = ElementCount();
  {
    const DrawingFileResult r = OpenBytes(drawing);
    EXPECT_EQ(r.code, -10092);
    EXPECT_EQ(ElementCount(), elements);
  }
  const std::filesystem::path kept = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "fuzz_drawing_insert" /
                                     "crash-face-takes-the-line-of-another-element.3d";
  TempFile built("named_by_another");
  built.Put(drawing);
  for (const std::filesystem::path& path : {built.Path(), kept}) {
    SCOPED_TRACE(path.filename().string());
    DrawingFileResult failure;
    EXPECT_NE(InsertDrawingFile(path, 1.5, -2.5, 0.5, failure), 0);
    EXPECT_EQ(failure.code, -10092);
    EXPECT_EQ(ElementCount(), elements);
  }
}

}  // namespace
