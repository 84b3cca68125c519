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

}  // namespace
