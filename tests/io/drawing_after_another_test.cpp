#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "io/DrawingFileIO.h"
#include "model/ALayerTabelle.h"
#include "model/LayerSectionBytes.h"
#include "styles/LTypTable.h"
#include "support/TempFile.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/styles/NamedPattern.h"

// A drawing read after any other, damaged or made to upset the tables the
// next drawing starts from, reads as it does first thing in a fresh
// process: the new document's reset takes back exactly what a read changed
// (the fuzzer of the drawing reader relies on it as much as the program).

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io";
const std::filesystem::path kSamples = std::filesystem::path(TIRK_TEST_DATA_DIR) / ".." / ".." / "samples";

// What the read of the file left: whether it opened, the document as the
// program writes it (with every pattern of the line-type table and the
// layer table) and the tables' counts.
std::string ReadAndState(const std::filesystem::path& path) {
  const bool opened = drawingdriver::Drive(path);
  TempFile saved("state");
  std::string state = opened ? "opened\n" : "failed\n";
  state += "line types " + std::to_string(GetLTypTable().count) + ", layers " +
           std::to_string(g_LayerTable.GetLayerCount()) + "\n";
  state += SaveDrawingFile(saved.Path()) ? saved.Get() : std::string("not saved");
  return state;
}

// Where two states part, for the message of a failure.
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "part at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ": " + a.substr(0, std::min<std::size_t>(a.find('\n', a.find('\n') + 1), 80));
}

// The state of each file read first in a process of its own (a child of
// this one, forked before this process read any drawing).
std::map<std::string, std::string> FreshStates(const std::vector<std::filesystem::path>& files) {
  std::map<std::string, std::string> states;
  for (const std::filesystem::path& f : files) {
    TempFile out("fresh", ".txt");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      out.Put(ReadAndState(f));
      ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << f;
    states[f.string()] = out.Get();
  }
  return states;
}

class DrawingAfterAnother : public ::testing::Test {
  const drawingdriver::Session session_;
};

TEST_F(DrawingAfterAnother, ReadsAsInAFreshProcess) {
  const std::vector<std::filesystem::path> after = {
      kSamples / "haus.3d",          kSamples / "raum.3d",          kSamples / "erster_entwurf.3d",
      kSamples / "tag.3d",           kCorpus / "seed-tables.3d",    kCorpus / "seed-version-1005.3d",
      kCorpus / "seed-every-kind.3d"};
  const std::map<std::string, std::string> fresh = FreshStates(after);
  for (const auto& [file, state] : fresh) ASSERT_NE(state.find("opened"), std::string::npos) << file;

  // A drawing whose line types redefine built-in slots and add patterns
  // past them, on layers of its own.
  LTypTable& t = GetLTypTable();
  drawingdriver::Drive(kSamples / "haus.3d");
  t.Add(NamedPattern(u"5", {0.9, 0.3}));
  t.Add(NamedPattern(u"32", {0.1, 0.7, 0.2, 0.1}));
  for (int i = 0; i < 40; ++i) t.Add(NamedPattern((u"Fremd" + std::u16string(1, char16_t(u'A' + i))).c_str(), {0.4, 0.1}));
  ALayer layer;
  layer.name = u"Fremde Ebene";
  g_LayerTable.Add(layer);
  TempFile hostile("hostile");
  ASSERT_TRUE(SaveDrawingFile(hostile.Path()));

  std::vector<std::filesystem::path> before = {hostile.Path()};
  for (const auto& e : std::filesystem::directory_iterator(kCorpus))
    if (e.is_regular_file()) before.push_back(e.path());
  for (const std::filesystem::path& b : before) {
    for (const std::filesystem::path& a : after) {
      drawingdriver::Drive(b);
      EXPECT_EQ(Difference(ReadAndState(a), fresh.at(a.string())), "") << a.filename() << " after " << b.filename();
    }
  }
  // The tables changed in place, as a reader gone wrong could leave them.
  t.Add(NamedPattern(u"1", {0.5, 0.5}));
  t.At(2)->elements[0].value = 7.0;
  t.entries[3].flags = 1;
  t.entries[4].muster.reset();
  for (const std::filesystem::path& a : after) {
    ResetDrawingDocument();
    EXPECT_EQ(Difference(ReadAndState(a), fresh.at(a.string())), "") << a.filename() << " after a changed table";
  }
}

// A drawing of one elements section: the header, the records, the end tag.
std::string Elements(const Bytes& records) {
  return Bytes().Chars("3D  ").I32(2203).I32(2400).I32(0).I32(1).Chars(records.Data()).I32(0).I32(-1).Data();
}

// A line record (pen 1, line type 1) up to its points.
Bytes& Line(Bytes& b, int32_t number) { return b.I32(21).I32(number).I32(1).I32(1); }
// A point met first: its number and coordinates.
Bytes& NewPoint(Bytes& b, int32_t number, double x) { return b.I32(number).F64(x).F64(0).F64(0); }

// The numbers a read maps its file's figures and points by are the file's
// own: a figure or a point named by a number that no record of the file
// gave is damage, also where the drawing read before had a record of that
// number (the stores' slots still hold what that read noted in them).
TEST_F(DrawingAfterAnother, NumbersOfTheDrawingBeforeNameNothing) {
  // Line 5 on points 3 and 4.
  Bytes first;
  NewPoint(NewPoint(Line(first, 5), 3, 0), 4, 1);
  TempFile before("before");
  before.Put(Elements(first));

  Bytes figure;  // lines 1 and 6, then a line named by the 5 between them
  NewPoint(NewPoint(Line(figure, 1), 1, 0), 2, 1);
  NewPoint(NewPoint(Line(figure, 6), 3, 2), 4, 3);
  Line(figure, 5);
  Bytes point;  // points 1 and 6, then a line on the 3 between them
  NewPoint(NewPoint(Line(point, 1), 1, 0), 6, 1);
  NewPoint(Line(point, 2).I32(3), 7, 5);
  Bytes slot;  // points 7, 8 and 9, the third made in the slot that mapped the 3 before, then the 3
  NewPoint(NewPoint(Line(slot, 1), 7, 0), 8, 1);
  NewPoint(Line(slot, 2), 9, 2).I32(3);
  Bytes owner;  // line 1, then block 2 owned by the element numbered 5
  NewPoint(NewPoint(Line(owner, 1), 1, 0), 2, 1);
  owner.I32(53).I32(2).I32(0).I32(5).I32(0).I32(0).I32(0);  // no attributes, macro or members
  const struct {
    const char* what;
    std::string bytes;
    int32_t offset;
  } cases[] = {{"figure", Elements(figure), 172},
               {"point", Elements(point), 112},
               {"slot", Elements(slot), 140},
               {"owner", Elements(owner), 108}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile after("after");
    after.Put(c.bytes);
    for (const bool behind : {false, true}) {
      drawingdriver::ResetDocument();
      if (behind) {
        ASSERT_TRUE(ReadDrawingFile(before.Path()));
      }
      drawingdriver::ResetDocument();
      const DrawingFileResult r = ReadDrawingFile(after.Path());
      EXPECT_EQ(r.code, -10092) << "after another drawing: " << behind;
      EXPECT_EQ(r.offset, c.offset);
      EXPECT_EQ(r.value, 13001);
    }
  }
  drawingdriver::ResetDocument();
}

}  // namespace
