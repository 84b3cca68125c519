#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/library/LibraryTestEnv.h"
#include "io/Zng3d.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibQuad.h"
#include "model/AoVoll.h"
#include "store/KernelText.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

// The symbol library file: its blocks as the format gives them, symbols
// stored, found, loaded, deleted and renamed, and damaged or foreign files
// answered with their messages while the drawing stays as it was.

namespace {

class LibraryFile : public LibraryTest {
 protected:
  std::string Bytes(const std::string& name) const { return TempFileBytes(LibraryPath(name)); }
  static std::string TempFileBytes(const std::filesystem::path& p) { return Slurp(p); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(LibraryPath(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static void SetWord(std::string& bytes, int32_t block, int32_t word, int32_t value) {
    std::memcpy(&bytes[static_cast<std::size_t>((block - 1) * 256 + word * 4)], &value, 4);
  }
  static int32_t Word(const std::string& bytes, int32_t block, int32_t word) {
    int32_t v = 0;
    std::memcpy(&v, &bytes[static_cast<std::size_t>((block - 1) * 256 + word * 4)], 4);
    return v;
  }
  std::vector<std::u16string> Names(const std::string& name) { return Library().ListSymbols(LibraryPath(name)); }
  // What the drawing holds: definitions, its elements, the points in use
  // and the words of the word store. (The layers a failed load added are
  // taken back by the commands that load, with their undo list.)
  struct DrawingState {
    int32_t definitions, elements, points, words;
    bool operator==(const DrawingState&) const = default;
  };
  static DrawingState State() {
    int32_t live = 0;
    for (int32_t p = 1; p <= PktMemCount(); ++p) live += PKTGETREF(p) > 0;
    int32_t reserved = 0, used = 0;
    MemStats(reserved, used);
    return {LENLIS(GetBiblistHead()), LENLIS(GETOBJLIS()), live, used};
  }
};

TEST_F(LibraryFile, FirstSymbolOfANewLibraryHasItsHeaderNameAndData) {
  ASSERT_EQ(StoreBox(u"MOEBEL", u"WÜRFEL", 2.0), 0);
  const std::string b = Bytes("MOEBEL");
  ASSERT_EQ(b.size() % 256, 0u);
  const int32_t blocks = static_cast<int32_t>(b.size() / 256);
  EXPECT_EQ(Word(b, 1, 0), 101);
  EXPECT_EQ(Word(b, 1, 1), 2);
  EXPECT_EQ(Word(b, 1, 2), blocks + 1);
  EXPECT_EQ(Word(b, 1, 3), 2);
  EXPECT_EQ(b.substr(256, 12), std::string(12, ' '));
  EXPECT_EQ(Word(b, 2, 3), 0);
  EXPECT_EQ(Word(b, 2, 42), 2203);
  EXPECT_EQ(Word(b, 2, 43), 2400);
  double frame[9];
  std::memcpy(frame, &b[256 + 36], sizeof frame);
  EXPECT_EQ(std::vector<double>(frame, frame + 9), (std::vector<double>{0, 0, 0, 2, 2, 2, 0, 0, 0}));
  // The name in the next block, the data from block 4 on, ending with -1.
  std::u16string name(reinterpret_cast<const char16_t*>(&b[512]), 6);
  EXPECT_EQ(name, u"WÜRFEL");
  EXPECT_EQ(Word(b, 4, 0), 38);
  EXPECT_EQ(Names("MOEBEL"), (std::vector<std::u16string>{u"WÜRFEL"}));
}

// The test's own oracle: the bytes of one store are those of the store of
// what was loaded from them.
TEST_F(LibraryFile, LibraryWrittenReadAndWrittenAgainIsTheSameByteForByte) {
  const int32_t furniture = AddLayer(u"Möbel", u"");
  int32_t elements = BoxElements(0, 0, 0, 1, 0.5, 0.8, furniture);
  const int32_t more = BoxElements(0.2, 0.1, 0.8, 0.2, 0.2, 0.6, 0);
  LISSPLICE(LASTCELL(elements), more);
  ASSERT_EQ(Store(u"A", u"STUHL", elements, Punkt3D(0, 0, 0), Punkt3D(1, 0.5, 1.4), Punkt3D(0.5, 0, 0)), 0);

  ResetDrawingDocument();
  int32_t definition = 0;
  ASSERT_EQ(Library().LoadSymbol(u"A", u"STUHL", definition), 0);
  ASSERT_GT(definition, 0);
  EXPECT_EQ(Biblist::Find(u"a", u"stuhl"), definition);
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(definition, lower, upper, base, members);
  EXPECT_EQ(LENLIS(members), 2);
  Punkt3D ref, lo, hi;
  ASSERT_EQ(Library().GetSymbolFrame(u"A", u"STUHL", ref, lo, hi, 0), 0);
  EXPECT_DOUBLE_EQ(hi.z, 1.4);
  EXPECT_DOUBLE_EQ(ref.x, 0.5);
  ASSERT_EQ(Library().StoreSymbol(u"B", u"STUHL", lower, upper, base, members, 0), 0);
  EXPECT_EQ(Bytes("B"), Bytes("A"));
}

// Symbols nested in symbols, each placing the one below twice and lying
// on a layer of its own: the top one carries every definition once and
// its own elements; loaded, it brings each definition back with its two
// placements of the one below, and stored again it is the same byte for
// byte.
TEST_F(LibraryFile, SymbolsPlacedTwiceInEachOtherRoundTripWithEveryDefinitionOnce) {
  constexpr int kLevels = 8;
  std::vector<int32_t> layers;
  for (int k = 0; k < kLevels; ++k) layers.push_back(AddLayer((u"Ebene " + std::u16string(1, u'A' + k)).c_str(), u""));
  const auto placeTwice = [](int32_t definition, int32_t elements) {
    for (int copy = 0; copy < 2; ++copy) {
      int32_t corners[8];
      for (int c = 0; c < 8; ++c) corners[c] = PktMemNew((c & 1) + 2 * copy, (c >> 1) & 1, c >> 2);
      int32_t placed = 0;
      PUTBIBQUAD(placed, 0, 1, 1, definition, corners, 0);
      elements = LISPUSH(elements, placed);
    }
    return elements;
  };
  const auto name = [](int k) { return u"STUFE" + std::u16string(1, u'A' + k); };
  int32_t below = 0, top = 0;
  for (int k = 0; k < kLevels; ++k) {
    int32_t elements = BoxElements(0, 0, 0, 1, 1, 1, layers[k]);
    if (below > 0) elements = placeTwice(below, elements);
    if (k + 1 == kLevels) {
      top = elements;
      break;
    }
    Ao::BibSym s;
    s.lower = PktMemNew(0, 0, 0);
    s.upper = PktMemNew(1, 1, 1);
    s.base = PktMemNew(0, 0, 0);
    MemPutWString(s.name, u"A");
    MemPutWString(s.description, name(k));
    s.members = elements;
    below = s.Insert();
  }
  ASSERT_EQ(Store(u"A", u"TURM", top, Punkt3D(0, 0, 0), Punkt3D(1, 1, 1), Punkt3D(0, 0, 0)), 0);
  const std::string written = Bytes("A");

  ResetDrawingDocument();
  Biblist::Clear();
  int32_t definition = 0;
  ASSERT_EQ(Library().LoadSymbol(u"A", u"TURM", definition), 0);
  ASSERT_GT(definition, 0);
  EXPECT_EQ(LENLIS(GetBiblistHead()), kLevels);
  // From the top down: a box on the level's layer and two placements of
  // the same definition, the one of the level below.
  int32_t level = definition;
  for (int k = kLevels - 1; k >= 0; --k) {
    SCOPED_TRACE(k);
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(level, lower, upper, base, members);
    std::u16string library, symbol;
    GetBibSymNames(level, library, symbol);
    if (k + 1 < kLevels) {
      EXPECT_EQ(symbol, name(k));
    }
    std::vector<int32_t> placed, own;
    for (int32_t obj : ListValues(members)) {
      const ObjRef reference(obj, 0);
      if (reference.objClass == 2 && reference.typeCode == 6) {
        int32_t layer = 0, inner = 0, corners[8] = {}, attached = 0;
        GETBIBQ(ReadObj(obj).rec, layer, inner, corners, attached);
        placed.push_back(inner);
      } else {
        own.push_back(obj);
      }
    }
    ASSERT_EQ(own.size(), 1u);
    const Ao::ByObject<Ao::Voll> box(own[0]);
    const ALayer* layer = g_CurLayerTable->GetLayer(box.object.layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, u"Ebene " + std::u16string(1, u'A' + k));
    if (k == 0) {
      EXPECT_TRUE(placed.empty());
      break;
    }
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], placed[1]);
    level = placed[0];
  }
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(definition, lower, upper, base, members);
  ASSERT_EQ(Library().StoreSymbol(u"B", u"TURM", lower, upper, base, members, 0), 0);
  EXPECT_EQ(Bytes("B"), written);
}

TEST_F(LibraryFile, SearchesIgnoreCaseAndStoringDoesNotTestTheName) {
  ASSERT_EQ(StoreBox(u"MOEBEL", u"Tisch"), 0);
  EXPECT_LT(Library().FindSymbol(u"moebel", u"TISCH", 1), 0);
  EXPECT_EQ(Library().FindSymbol(u"MOEBEL", u"STUHL", 1), 0);
  EXPECT_EQ(Library().FindSymbol(u"FEHLT", u"TISCH", 1), 0);
  int32_t obj = 0;
  EXPECT_EQ(Library().LoadSymbol(u"FEHLT", u"TISCH", obj), 10034);
  EXPECT_EQ(Library().LoadSymbol(u"MOEBEL", u"STUHL", obj), 10033);
  EXPECT_EQ(Library().DeleteSymbol(LibraryPath("FEHLT"), u"TISCH"), 10034);
  // A second symbol of the same name is appended behind the first.
  ASSERT_EQ(StoreBox(u"MOEBEL", u"TISCH"), 0);
  EXPECT_EQ(Names("MOEBEL"), (std::vector<std::u16string>{u"Tisch", u"TISCH"}));
}

TEST_F(LibraryFile, DeletingMovesTheFollowingSymbolsDownAndTheOnlyOneTakesTheFile) {
  for (const char16_t* n : {u"A", u"B", u"C"}) ASSERT_EQ(StoreBox(u"LIB", n), 0);
  const std::string before = Bytes("LIB");
  const int32_t b = Word(before, 2, 3), c = Word(before, b, 3);
  ASSERT_GT(c, b);

  // The first goes: the others move down, the first-symbol word stays 2.
  ASSERT_EQ(Library().DeleteSymbol(LibraryPath("LIB"), u"a"), 0);
  std::string after = Bytes("LIB");
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(Word(after, 1, 1), 2);
  EXPECT_EQ(Word(after, 1, 3), c - (b - 2));
  EXPECT_EQ(Word(after, 1, 2), Word(before, 1, 2) - (b - 2));
  // B's name and data blocks are the old ones, moved.
  EXPECT_EQ(after.substr(512, static_cast<std::size_t>((c - b - 1) * 256)),
            before.substr(static_cast<std::size_t>(b * 256), static_cast<std::size_t>((c - b - 1) * 256)));
  EXPECT_EQ(Names("LIB"), (std::vector<std::u16string>{u"B", u"C"}));
  int32_t obj = 0;
  EXPECT_EQ(Library().LoadSymbol(u"LIB", u"C", obj), 0);
  EXPECT_GT(obj, 0);

  // The last goes: its predecessor ends the chain, the file keeps its length.
  const int32_t last = Word(after, 1, 3);
  ASSERT_EQ(Library().DeleteSymbol(LibraryPath("LIB"), u"C"), 0);
  const std::string third = Bytes("LIB");
  EXPECT_EQ(third.size(), after.size());
  EXPECT_EQ(Word(third, 2, 3), 0);
  EXPECT_EQ(Word(third, 1, 2), last);
  EXPECT_EQ(Word(third, 1, 3), 2);

  // The only one goes with its file.
  ASSERT_EQ(Library().DeleteSymbol(LibraryPath("LIB"), u"B"), 0);
  EXPECT_FALSE(std::filesystem::exists(LibraryPath("LIB")));
}

// Deleting moves the following symbols down: a chain that runs back or a
// next free block beyond the end would have it copy blocks without end.
TEST_F(LibraryFile, DeletingFromADamagedChainIsRefusedAndLeavesTheFileAsItWas) {
  for (const char16_t* n : {u"A", u"B", u"C"}) ASSERT_EQ(StoreBox(u"LIB", n), 0);
  const std::string good = Bytes("LIB");
  const int32_t b = Word(good, 2, 3), c = Word(good, b, 3);
  ASSERT_GT(c, b);
  struct Case {
    const char* what;
    int32_t block, word, value;
    const char16_t* symbol;
  };
  const Case cases[] = {
      {"following symbol links back", b, 3, 2, u"A"},
      {"deleted symbol links back", b, 3, 2, u"B"},
      {"next free block beyond the end", 1, 2, 1 << 30, u"A"},
      {"next free block inside the last symbol", 1, 2, c, u"B"},
  };
  for (const Case& k : cases) {
    std::string bad = good;
    SetWord(bad, k.block, k.word, k.value);
    Put("KAPUTT", bad);
    EXPECT_EQ(Library().DeleteSymbol(LibraryPath("KAPUTT"), k.symbol), 10092) << k.what;
    EXPECT_EQ(Bytes("KAPUTT"), bad) << k.what;
    EXPECT_FALSE(Library().HasOpenFile()) << k.what;
  }
}

TEST_F(LibraryFile, EmbeddedSymbolIsNeitherDeletedNorRenamedAndItsEmbedderLowersTheCount) {
  for (const char16_t* n : {u"INNEN", u"AUSSEN"}) ASSERT_EQ(StoreBox(u"LIB", n), 0);
  std::string bytes = Bytes("LIB");
  const int32_t outer = Word(bytes, 2, 3);
  // The inner one counts one embedding; the outer one's table names it:
  // one entry in a block of its own behind the file.
  SetWord(bytes, 2, 4, 1);
  const int32_t table = static_cast<int32_t>(bytes.size() / 256) + 1;
  bytes.append(256, '\0');
  std::memcpy(&bytes[static_cast<std::size_t>((table - 1) * 256 + 56)], "INNEN         ", 14);
  SetWord(bytes, outer, 6, table);
  SetWord(bytes, outer, 7, 0);
  SetWord(bytes, outer, 8, 1);
  Put("LIB", bytes);

  EXPECT_EQ(Library().DeleteSymbol(LibraryPath("LIB"), u"INNEN"), 10044);
  EXPECT_EQ(Library().RenameSymbol(LibraryPath("LIB"), u"INNEN", u"NEU"), 10044);
  EXPECT_EQ(Bytes("LIB"), bytes);
  ASSERT_EQ(Library().DeleteSymbol(LibraryPath("LIB"), u"AUSSEN"), 0);
  EXPECT_EQ(Word(Bytes("LIB"), 2, 4), 0);
  EXPECT_EQ(Library().RenameSymbol(LibraryPath("LIB"), u"INNEN", u"NEU"), 0);
  EXPECT_EQ(Names("LIB"), (std::vector<std::u16string>{u"NEU"}));
}

TEST_F(LibraryFile, EmbeddedTableEntriesAreCountedAcrossTableBlocks) {
  for (const char16_t* n : {u"A", u"B", u"C"}) ASSERT_EQ(StoreBox(u"LIB", n), 0);
  std::string bytes = Bytes("LIB");
  const int32_t first = static_cast<int32_t>(bytes.size() / 256) + 1;
  bytes.append(512, '\0');
  // Index 15 of a table from block "first": block first + 1, entries 1 and 2.
  std::memcpy(&bytes[static_cast<std::size_t>(first * 256 + 56 + 14)], "C             ", 14);
  std::memcpy(&bytes[static_cast<std::size_t>(first * 256 + 56 + 28)], "FEHLT         ", 14);
  SetWord(bytes, 2, 6, first);
  SetWord(bytes, 2, 7, 15);
  SetWord(bytes, 2, 8, 2);
  Put("LIB", bytes);
  ASSERT_EQ(Library().OpenFile(LibraryPath("LIB"), 0, 1), 1);
  int32_t list = Library().GetEmbeddedSymbols(2);
  Library().CloseFile();
  std::vector<int32_t> blocks;
  for (int32_t cursor = list, b = 0; LISNEXT(cursor, b) != 0;) blocks.push_back(b);
  DELLIS(list);
  const int32_t c = Word(bytes, Word(bytes, 2, 3), 3);
  EXPECT_EQ(blocks, (std::vector<int32_t>{0, c}));
}

// The table's names are looked up in one walk of the chain: a chain that
// a damaged block cuts short still gives the names before it, and a name
// that only the rest of the chain could give is a read failure.
TEST_F(LibraryFile, EmbeddedNamesBeforeADamagedBlockAreFoundAndOthersFailTheRead) {
  for (const char16_t* n : {u"A", u"B", u"C"}) ASSERT_EQ(StoreBox(u"LIB", n), 0);
  std::string kept = Bytes("LIB");
  const int32_t b = Word(kept, 2, 3);
  const int32_t table = static_cast<int32_t>(kept.size() / 256) + 1;
  kept.append(256, '\0');
  // B's successor lies far beyond the file.
  SetWord(kept, b, 3, 1 << 20);
  SetWord(kept, 2, 6, table);
  SetWord(kept, 2, 7, 0);
  for (const auto& [second, fails] : {std::pair{"b             ", false}, std::pair{"C             ", true}}) {
    std::string bytes = kept;
    std::memcpy(&bytes[static_cast<std::size_t>((table - 1) * 256 + 56)], "A             ", 14);
    std::memcpy(&bytes[static_cast<std::size_t>((table - 1) * 256 + 56 + 14)], second, 14);
    SetWord(bytes, 2, 8, 2);
    Put("LIB", bytes);
    ASSERT_EQ(Library().OpenFile(LibraryPath("LIB"), 0, 1), 1);
    if (fails) {
      EXPECT_THROW(Library().GetEmbeddedSymbols(2), BinFile::Error) << second;
    } else {
      int32_t list = 0;
      EXPECT_NO_THROW(list = Library().GetEmbeddedSymbols(2)) << second;
      std::vector<int32_t> blocks;
      for (int32_t cursor = list, e = 0; LISNEXT(cursor, e) != 0;) blocks.push_back(e);
      DELLIS(list);
      EXPECT_EQ(blocks, (std::vector<int32_t>{b, 2}));
    }
    Library().CloseFile();
  }
}

TEST_F(LibraryFile, OldSymbolKeepsItsNameInTheHeaderAndRenamesWithinTwelveBytes) {
  ASSERT_EQ(StoreBox(u"ALT", u"X"), 0);
  std::string bytes = Bytes("ALT");
  SetWord(bytes, 2, 42, 1999);
  std::memcpy(&bytes[256], "K\x9A" "CHE      ", 12);  // "KÜCHE" in the OEM code page
  Put("ALT", bytes);
  EXPECT_EQ(Names("ALT"), (std::vector<std::u16string>{u"KÜCHE"}));
  EXPECT_EQ(Library().RenameSymbol(LibraryPath("ALT"), u"küche", u"DREIZEHNZEICH"), 10002);
  EXPECT_EQ(Library().RenameSymbol(LibraryPath("ALT"), u"KÜCHE", u"ZWOELFZEICHN"), 0);
  EXPECT_EQ(Bytes("ALT").substr(256, 12), "ZWOELFZEICHN");
  EXPECT_EQ(Library().RenameSymbol(LibraryPath("ALT"), u"FEHLT", u"Y"), 0);
  EXPECT_EQ(Names("ALT"), (std::vector<std::u16string>{u"ZWOELFZEICHN"}));
}

// Damaged and foreign files: the message of the Part, nothing of the file in
// the drawing, not even a layer.
TEST_F(LibraryFile, DamagedFilesGetTheirMessageAndTheDrawingStaysAsItWas) {
  const int32_t layer = AddLayer(u"Möbel", u"");
  const int32_t elements = BoxElements(0, 0, 0, 1, 1, 1, layer);
  ASSERT_EQ(Store(u"GUT", u"S", elements, Punkt3D(0, 0, 0), Punkt3D(1, 1, 1), Punkt3D(0, 0, 0)), 0);
  const std::string good = Bytes("GUT");
  ResetDrawingDocument();
  const DrawingState empty = State();

  struct Case {
    const char* what;
    std::string bytes;
    const char16_t* symbol;
    int32_t load;
  };
  std::string wrongFormat = good, versionZero = good, versionNew = good, circle = good;
  SetWord(wrongFormat, 1, 0, 100);
  SetWord(versionZero, 2, 42, 0);
  std::memcpy(&versionZero[256], "S           ", 12);
  SetWord(versionNew, 2, 42, 2300);
  SetWord(circle, 2, 3, 2);
  // A frame corner and the reference point that are no numbers.
  std::string frameNaN = good, referenceInfinite = good;
  const double nan = std::nan(""), infinite = HUGE_VAL;
  std::memcpy(&frameNaN[256 + 9 * 4 + 8], &nan, 8);
  std::memcpy(&referenceInfinite[256 + 21 * 4], &infinite, 8);
  const std::vector<Case> cases = {
      {"frame corner not a number", frameNaN, u"s", 10092},
      {"reference point infinite", referenceInfinite, u"s", 10092},
      {"format word", wrongFormat, u"s", 10033},
      {"version 0", versionZero, u"s", 10330},
      {"version above the program's", versionNew, u"s", 10081},
      {"chain in a circle", circle, u"T", 10033},
      {"cut inside the data", good.substr(0, 3 * 256 + 200), u"s", 10092},
      {"cut inside the elements", good.substr(0, good.size() - 300), u"s", 10092},
  };
  for (const Case& c : cases) {
    Put("KAPUTT", c.bytes);
    int32_t obj = 0;
    EXPECT_EQ(Library().LoadSymbol(u"KAPUTT", c.symbol, obj), c.load) << c.what;
    EXPECT_EQ(obj, 0) << c.what;
    // (A record cut in its middle may leave points in the store that
    // nothing refers to; they are not written with the drawing.)
    EXPECT_EQ(State().definitions, empty.definitions) << c.what;
    EXPECT_EQ(State().elements, empty.elements) << c.what;
    EXPECT_FALSE(Library().HasOpenFile()) << c.what;
  }
  // Nor is such a frame given for placing.
  for (const std::string* bytes : {&frameNaN, &referenceInfinite}) {
    Put("KAPUTT", *bytes);
    Punkt3D reference, minimum, maximum;
    EXPECT_EQ(Library().GetSymbolFrame(u"KAPUTT", u"S", reference, minimum, maximum, 0), 10092);
  }
  // Storing into a file of another format changes nothing.
  Put("KAPUTT", wrongFormat);
  EXPECT_EQ(StoreBox(u"KAPUTT", u"NEU"), 10229);
  EXPECT_EQ(Bytes("KAPUTT"), wrongFormat);
}

TEST_F(LibraryFile, NamesThatWouldLeaveTheLibraryFolderNameNoFile) {
  for (const char16_t* name : {u"../DRAUSSEN", u"a/b", u"..", u""}) {
    EXPECT_TRUE(Library().MakeFileName(name).empty());
    int32_t obj = 0;
    EXPECT_EQ(Library().LoadSymbol(name, u"S", obj), 10034);
    EXPECT_EQ(StoreBox(name, u"S"), 10091);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "DRAUSSEN.B3"));
  // Pictures flatten every separator into their name.
  const std::u16string library = u"../MOEBEL", symbol = u"A/B:..";
  const std::string picture = Library().GetPicturePath(&library, &symbol);
  EXPECT_EQ(std::filesystem::path(picture).parent_path(), folder_.Path() / "_tempPreview");
  EXPECT_EQ(std::filesystem::path(picture).filename(), ".._MOEBEL.B3$A_B_...BMP");
  EXPECT_EQ(Library().GetPicturePath(nullptr, nullptr), (folder_.Path() / "_tempPreview").string());
  EXPECT_TRUE(Library().GetPicturePath(nullptr, &symbol).empty());
  EXPECT_TRUE(Library().GetPicturePath(&library, nullptr).empty());
}

// A symbol that places another one carries the other's definition ahead of
// its elements. Loaded while the drawing has freed points and records, whose
// slots the new ones take, it comes back whole: the definition read first
// leaves the stores unchecked for the elements after it.
TEST_F(LibraryFile, SymbolPlacingAnotherLoadsIntoFreedSlots) {
  ASSERT_EQ(StoreBox(u"LIB", u"INNEN"), 0);
  ResetDrawingDocument();
  int32_t inner = 0;
  ASSERT_EQ(Library().LoadSymbol(u"LIB", u"INNEN", inner), 0);
  int32_t corners[8];
  for (int k = 0; k < 8; ++k) corners[k] = PktMemNew(k & 1, (k >> 1) & 1, k >> 2);
  int32_t placed = 0;
  PUTBIBQUAD(placed, 0, 1, 1, inner, corners, 0);
  const int32_t elements = BoxElements(2, 0, 0, 1, 1, 1, 0);
  ASSERT_EQ(Store(u"LIB", u"AUSSEN", LISPUSH(elements, placed), Punkt3D(0, 0, 0), Punkt3D(3, 1, 1), Punkt3D(0, 0, 0)),
            0);

  // Points freed in order: the last freed, the highest slot, is taken
  // first, so that the new points of the read take slots below the file
  // numbers they are read under (for a few depths of the free list).
  for (int count = 10; count <= 60; count += 2) {
    SCOPED_TRACE(count);
    ResetDrawingDocument();
    Biblist::Clear();
    std::vector<int32_t> freed;
    for (int i = 0; i < count; ++i) freed.push_back(PktMemNew(i, 0, 0));
    for (int32_t p : freed) PKTLOES(p);
    int32_t outer = 0;
    ASSERT_EQ(Library().LoadSymbol(u"LIB", u"AUSSEN", outer), 0);
    ASSERT_GT(outer, 0);
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(outer, lower, upper, base, members);
    EXPECT_EQ(LENLIS(members), 2);
    EXPECT_EQ(LENLIS(GetBiblistHead()), 2);
  }
}

TEST_F(LibraryFile, PreviewLoadsForItselfOnlyAndALoadThatFailsDrawsNothing) {
  ASSERT_EQ(StoreBox(u"MOEBEL", u"TISCH"), 0);
  ResetDrawingDocument();
  int32_t kept = 0;
  ASSERT_EQ(Library().LoadSymbol(u"MOEBEL", u"TISCH", kept), 0);
  const DrawingState before = State();
  const Box box{-1, -1, 2, 2};
  for (int32_t kind = 0; kind <= 5; ++kind) {
    EXPECT_EQ(Library().DrawPreview(u"MOEBEL", u"TISCH", kind, box), 0);
    EXPECT_EQ(State(), before) << kind;
  }
  EXPECT_EQ(Library().DrawPreview(u"MOEBEL", u"FEHLT", 1, box), 0);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Biblist::Find(u"MOEBEL", u"TISCH"), kept);
}

// The picture camera of the usual settings sees the whole frame: every
// corner lies in front of the near plane and inside the opening angle (a
// square picture). (Wide openings with steep turns move the eye into the
// frame: the correction of the distance is made for the usual ones.)
TEST(PreviewCamera, FramesTheWholeBoxForTheUsualAngles) {
  const Punkt3D boxes[][2] = {{{0, 0, 0}, {2, 1, 1}}, {{-1, -3, 0}, {1, 0.5, 4}}, {{0, 0, 0}, {1, 1, 0}}};
  for (const auto& b : boxes) {
    for (double opening : {30.0, 60.0}) {
      for (double turn : {0.0, 20.0, 40.0}) {
        const PreviewCamera c = ComputePreviewCamera(b[0], b[1], opening, turn);
        Punkt3D dir(c.target.x - c.eye.x, c.target.y - c.eye.y, c.target.z - c.eye.z);
        EXPECT_NEAR(dir.z, 0.0, 1e-9);  // the camera looks horizontally
        const double len = std::hypot(dir.x, dir.y);
        const Punkt3D f(dir.x / len, dir.y / len, 0), side(f.y, -f.x, 0);
        const double t = std::tan(c.openingAngle / 2);
        for (int i = 0; i < 8; ++i) {
          const Punkt3D p((i & 1) ? b[1].x : b[0].x, (i & 2) ? b[1].y : b[0].y, (i & 4) ? b[1].z : b[0].z);
          const Punkt3D v(p.x - c.eye.x, p.y - c.eye.y, p.z - c.eye.z);
          const double depth = v.x * f.x + v.y * f.y;
          EXPECT_GE(depth, c.nearDistance - 1e-9) << opening << " " << turn << " corner " << i;
          EXPECT_LE(std::fabs(v.x * side.x + v.y * side.y), depth * t + 1e-9) << opening << " " << turn;
          EXPECT_LE(std::fabs(v.z), depth * t + 1e-9) << opening << " " << turn;
        }
      }
    }
  }
}

}  // namespace
