#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "graphics/LineTypeServices.h"
#include "io/DocumentParametersEnv.h"
#include "io/Zng3d.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/light/sun.h"
#include "kernel/line_types.h"
#include "kernel/undo_journal.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/kernel_lists.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

// The sample drawings of samples/ are written by the program: each is built
// here through the kernel's creators and compared with the file kept in the
// repository. With TIRK_WRITE_SAMPLES=1 in the environment the files are
// written anew instead.

#include "tests/support/SamplesDir.h"

namespace {

// The program's line-type table in place of the test's own while a
// drawing made through the program's windows is read; the test's services
// come back, with an empty drawing, when it goes.
class ProgramLineTypes {
 public:
  ProgramLineTypes()
      : lineTypes_(SetLineTypeServices(nullptr)),
        screen_(SetLineTypeScreenServices(nullptr)),
        undo_(SetUndoServices(nullptr)) {
    SetLineTypeServices(lineTypes_);
    SetLineTypeScreenServices(screen_);
    SetUndoServices(undo_);
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
  }
  ~ProgramLineTypes() {
    ResetDrawingDocument();
    GetLTypTable().InitBuiltins();
    SetLineTypeServices(lineTypes_);
    SetLineTypeScreenServices(screen_);
    SetUndoServices(undo_);
  }
  ProgramLineTypes(const ProgramLineTypes&) = delete;
  ProgramLineTypes& operator=(const ProgramLineTypes&) = delete;

 private:
  LineTypeServices* const lineTypes_;
  LineTypeScreenServices* const screen_;
  UndoServices* const undo_;
};

// The program's document parameters go into the samples as it writes them.
class Samples : public DocumentParametersTest {
 protected:
  // Walls with two openings each, perRow walls to a row, on a layer of their
  // own; the last wall of a row is joined to the first of the next by a
  // shared corner.
  void AddWallGrid(int32_t count, int32_t perRow) {
    const int32_t layer = AddLayer(u"1", u"Wände");
    for (int32_t i = 0; i < count; ++i) {
      const double x = (i % perRow) * 5.0, y = (i / perRow) * 3.0;
      const int32_t wall = AddWall(x, y, 0, 4, 0.24, 2.5, layer);
      AddOpening(wall, x + 0.5, y - 0.1, 0, 0.9, 0.5, 2.0);
      AddOpening(wall, x + 2.5, y - 0.1, 0.9, 0.8, 0.5, 1.0);
    }
  }

  void Check(const char* name) {
    const std::filesystem::path kept = std::filesystem::path(TIRK_SAMPLES_DIR) / name;
    const char* write = std::getenv("TIRK_WRITE_SAMPLES");
    if (write && std::string(write) == "1") {
      ASSERT_TRUE(SaveDrawingFile(kept));
      return;
    }
    TempFile made("sample");
    ASSERT_TRUE(SaveDrawingFile(made.Path()));
    EXPECT_TRUE(Slurp(made.Path()) == Slurp(kept)) << kept << " is not what the program writes now";
    // The kept file opens as the drawing it was made from.
    const int32_t elements = ElementCount();
    ResetDrawingDocument();
    ASSERT_TRUE(OpenDrawingFile(kept));
    EXPECT_EQ(ElementCount(), elements);
  }
};

TEST_F(Samples, SmallHouse) {
  BuildHouse();
  // No views, lights, palette or view switches of the test's own making.
  GetDrawingTables().Reset();
  SONNINIT();
  ResetZusatzTextNames();
  RESANSDAT();
  RESANSFLAGS();
  CALLG.view.kind = 0;  // it opens in the top view it shows
  Check("haus.3d");
}

TEST_F(Samples, OneRoomWithDoorAndWindow) {
  const int32_t walls = AddLayer(u"1", u"Wände");
  AddStorey(u"EG", 0.0, 2.5);
  const int32_t south = AddWall(0, 0, 0, 4, 0.24, 2.5, walls);
  AddWall(0, 3.76, 0, 4, 0.24, 2.5, walls);
  AddOpening(south, 1.5, -0.1, 0, 0.9, 0.5, 2.0);
  AddOpening(south, 2.8, -0.1, 0.9, 0.8, 0.5, 1.0);
  AddSolid(0, 0, -0.2, 4, 4, 0.2, walls);
  Check("raum.3d");
}

// Every drawing kept in samples/, also those made through the program's
// windows, opens; those carry the program's line types, so the table is the
// program's while they are read, and the stand-ins come back afterwards.
TEST_F(Samples, EveryKeptSampleOpens) {
  const ProgramLineTypes programLineTypes;
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(TIRK_SAMPLES_DIR)) {
    if (e.path().extension() != ".3d") continue;
    SCOPED_TRACE(e.path().string());
    ResetDrawingDocument();
    const DrawingFileResult r = OpenDrawingFile(e.path());
    EXPECT_TRUE(r) << r.code << " " << r.value;
    ++files;
  }
  EXPECT_GE(files, 4);
}

// Every sample copied whole, as the clipboard copies a selection of all
// (symbol definitions ahead of the elements, which are numbered from 1
// again), is inserted into an empty drawing with all its elements.
TEST_F(Samples, EveryKeptSampleCopiedWholeIsInsertedAgain) {
  const ProgramLineTypes programLineTypes;
  for (const auto& e : std::filesystem::directory_iterator(TIRK_SAMPLES_DIR)) {
    if (e.path().extension() != ".3d") continue;
    SCOPED_TRACE(e.path().string());
    ResetDrawingDocument();
    ASSERT_TRUE(OpenDrawingFile(e.path()));
    const int32_t elements = ElementCount();
    int32_t list = KOPLIS(GETOBJLIS());
    LOESLISORDNE(list, 0);
    const double box[6] = {0, 0, 0, 1, 1, 1};
    TempFile block("sample_block");
    ASSERT_EQ(WriteBlockFile(block.Path(), list, box, box), 0);
    DELLIS(list);
    ResetDrawingDocument();
    DrawingFileResult failure;
    EXPECT_EQ(InsertDrawingFile(block.Path(), 1, 2, 0, failure), 0) << failure.code << " " << failure.value;
    EXPECT_EQ(ElementCount(), elements);
  }
}

// What a read leaves in the three stores, as one number: the object table
// (record and type word of every object), every word of the word store up
// to its top (free cells included) and every point with its counts. Read
// tags and stamps are left out: they serve the read alone.
uint64_t StoreDigest() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const int32_t objects = IdxMemCount();
  mix(&objects, 4);
  for (int32_t n = 1; n <= objects; ++n) {
    int32_t entry[2] = {};
    if (!IdxMemPeek(n, entry[0], entry[1])) entry[0] = entry[1] = -1;
    mix(entry, sizeof entry);
  }
  const int32_t top = MemMemTop();
  mix(&top, 4);
  if (top > 1) {
    const int32_t* words = MemResidentWords(1, top - 1);
    EXPECT_NE(words, nullptr);
    if (words) mix(words, static_cast<std::size_t>(top - 1) * 4);
  }
  const int32_t points = PktMemCount();
  mix(&points, 4);
  for (int32_t n = 1; n <= points; ++n) {
    double xyz[3] = {};
    int32_t counts[3] = {}, stamp = 0, tag = 0;
    PKTGETALL(n, xyz[0], xyz[1], xyz[2], counts[0], counts[1], counts[2], stamp, tag);
    mix(xyz, sizeof xyz);
    mix(counts, sizeof counts);
  }
  return h;
}

// The reader fills the stores word for word as it did before it was made
// faster: the digests below were taken with the reader that read a record
// one word at a time. A change of what the stores hold after a read (a
// new field, another order of the lists, other counts) changes them; take
// them anew only once the model read is known to be the same.
TEST_F(Samples, EachSampleAndAGridOfWallsFillTheStoresAsBefore) {
  const ProgramLineTypes programLineTypes;
  std::map<std::string, uint64_t> digests;
  auto readAndDigest = [&digests](const std::filesystem::path& path, const std::string& name) {
    ResetDrawingDocument();
    const DrawingFileResult r = OpenDrawingFile(path);
    EXPECT_TRUE(r) << name << ": " << r.code << " " << r.value;
    digests[name] = StoreDigest();
  };
  for (const char* name : {"erster_entwurf.3d", "haus.3d", "raum.3d", "tag.3d"})
    readAndDigest(std::filesystem::path(TIRK_SAMPLES_DIR) / name, name);
  ResetDrawingDocument();
  AddWallGrid(300, 20);
  TempFile walls("wall_grid");
  ASSERT_TRUE(SaveDrawingFile(walls.Path()));
  readAndDigest(walls.Path(), "walls");
  const std::map<std::string, uint64_t> before = {
      {"erster_entwurf.3d", 0x37fdcd73b04833d7ull},
      {"haus.3d", 0xf663746568589fe1ull},
      {"raum.3d", 0x9dd2d2c5cfec5a70ull},
      {"tag.3d", 0xeb3618d14416e0d4ull},
      {"walls", 0x0041250588dd070full},
  };
  for (const auto& [name, digest] : digests) EXPECT_EQ(digest, before.at(name)) << name << std::hex << " 0x" << digest;
}

// Damaged copies of the samples leave the stores as the reader left them
// before it took records as runs of values: one word of a file at a time
// is set to a number a reader must refuse or may take (0, -1, a huge one, a
// small one met before, one far ahead), and each read's stop (its error
// code and offset) and the stores it leaves are digested. The digests were
// taken with the reader that read a record one word at a time, and taken
// again when an area's type and normal flag came to be read as the byte
// each that the record keeps (two damaged copies read them otherwise), and
// when the numbers a read before had mapped no longer named anything in
// the next one (a damaged house named a number no record of its own
// gave, and opened after the copies before it only), and when a figure
// came to be named by the element that read it only (two damaged houses
// gave a later element a figure of one before it, or named it after a
// record number far ahead).
TEST_F(Samples, DamagedSamplesLeaveTheStoresAsBefore) {
  const ProgramLineTypes programLineTypes;
  const int32_t values[] = {0, -1, 0x7fffffff, 3, 1 << 20};
  constexpr int kVariants = 60;
  std::string digests;
  for (const char* name : {"erster_entwurf.3d", "haus.3d", "raum.3d", "tag.3d"}) {
    const std::string bytes = Slurp(std::filesystem::path(TIRK_SAMPLES_DIR) / name);
    ASSERT_GT(bytes.size(), 4096u) << name;
    // The words from a twentieth of the file on (where the elements begin)
    // to its end, a few words apart.
    const std::size_t first = bytes.size() / 20 / 4, last = bytes.size() / 4 - 1;
    for (int k = 0; k < kVariants; ++k) {
      std::string damaged = bytes;
      const std::size_t word = first + (last - first) * static_cast<std::size_t>(k) / kVariants + k % 7;
      const int32_t value = values[k % 5];
      std::memcpy(damaged.data() + word * 4, &value, 4);
      TempFile file("damaged_sample");
      {
        std::ofstream out(file.Path(), std::ios::binary);
        out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
      }
      ResetDrawingDocument();
      int32_t stop[2] = {};
      {
        CadFile stream(file.Path(), "rb");
        try {
          LoadDrawing3d(&stream, 0);
        } catch (const BinFile::Error& e) {
          stop[0] = e.code;
          stop[1] = e.offset;
        }
      }
      char line[96];
      std::snprintf(line, sizeof line, "%s %d %d %d %016llx\n", name, k, stop[0], stop[1],
                    static_cast<unsigned long long>(StoreDigest()));
      digests += line;
    }
  }
  uint64_t h = 1469598103934665603ull;
  for (const char c : digests) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  EXPECT_EQ(h, 0x0f9ffecb250979f8ull) << std::hex << " 0x" << h << "\n" << digests;
}

// A drawing of many megabytes is read ahead on a thread of its own; a
// stream open for update reads by itself. Both fill the stores alike.
TEST_F(Samples, ALargeDrawingReadAheadFillsTheStoresAsAStreamReadingByItself) {
  const ProgramLineTypes programLineTypes;
  ResetDrawingDocument();
  AddWallGrid(3000, 50);
  TempFile walls("large_wall_grid");
  ASSERT_TRUE(SaveDrawingFile(walls.Path()));
  // Large enough to be read ahead.
  ASSERT_GT(std::filesystem::file_size(walls.Path()), uintmax_t{5} << 20);
  uint64_t digests[2] = {};
  for (const int pass : {0, 1}) {
    ResetDrawingDocument();
    CadFile file(walls.Path(), pass == 0 ? "rb" : "rb+");
    ASSERT_TRUE(file.IsOpen());
    ASSERT_NO_THROW(LoadDrawing3d(&file, 0));
    EXPECT_EQ(file.BytesLeft(), 0) << pass;
    digests[pass] = StoreDigest();
  }
  EXPECT_EQ(digests[0], digests[1]);
}

}  // namespace
