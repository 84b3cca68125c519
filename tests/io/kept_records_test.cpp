#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "io/KeptRecordBytes.h"
#include "io/Zng3d.h"
#include "kernel/copy_move.h"
#include "kernel/element_file.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/view_background.h"
#include "kernel/list_walkers.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "store/PktMem.h"

// Placed library symbols, lights, camera paths with their film sequences
// and cameras, formatted texts, library symbol definitions and the views'
// foreground objects: the program does not work with them yet, but keeps
// them. The records are built here by hand from their layouts.

namespace {

class KeptRecords : public DrawingFileTest {
 protected:
  static std::string KeptSections() { return KeptRecordBytes().Sections(); }
};

// A drawing that holds every kept kind and both kept sections opens; saved
// it holds them byte for byte as they were built, and saved again after a
// second read it is the same file.
TEST_F(KeptRecords, DrawingWithEveryKeptKindIsWrittenBackByteForByte) {
  const std::string kept = KeptSections();
  TempFile in("kept_in"), first("kept_a"), second("kept_b");
  in.Put(Header(2203).Data() + kept);
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  // The current view shows the foreground object's group, so that the
  // object is saved with it.
  CurrentViewBackground().number = 5;
  SICHANSDAT();
  // Every kept element of both sections is in the drawing, the foreground
  // object deactivated.
  std::vector<int32_t> codes;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    codes.push_back(FileCodeOf(cls, type));
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{22, 47, 60, 59, 62, 63, 64, 58}));
  EXPECT_EQ(LENLIS(GetBiblistHead()), 1);

  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  const std::string a = Slurp(first.Path());
  ASSERT_GE(a.size(), kept.size());
  EXPECT_EQ(a.substr(a.size() - kept.size()), kept);

  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), a);
}

// Every kept record is read past to its end, nested records included.
TEST_F(KeptRecords, SkippingReadsPastEachRecord) {
  const std::string kept = KeptSections();
  TempFile in("kept_skip");
  in.Put(kept);
  auto f = Open3d(in, "rb", 2203);
  Zng3d z(f.get());
  BeginKernelDataRead(2203);
  ASSERT_EQ(f->ReadInt(), 14);
  z.ReadLibrarySymbol();
  ASSERT_EQ(f->ReadInt(), 1);
  z.SkipObjects();
  EXPECT_EQ(f->ReadInt(), 3);
  EXPECT_EQ(f->ReadInt(), 0);
  ASSERT_EQ(f->ReadInt(), 58);
  z.SkipObjectSection();
  EXPECT_EQ(f->ReadInt(), -1);
}

// A kept element follows its layer and undo as a whole: deleting it gives
// back every point it held; a cut-short record is refused as a read error
// and leaves nothing behind.
TEST_F(KeptRecords, DeletingReleasesWhatTheRecordHeld) {
  TempFile in("kept_del");
  in.Put(Header(2203).Data() + KeptSections());
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  const std::vector<int32_t> elements = ListValues(GETOBJLIS());
  const int32_t area = elements[2];  // the area light and its four corners
  EXPECT_EQ(GETATT(area, 1), 0);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(area, cls, type, act, rec);
  std::vector<int32_t> corners;
  for (int32_t p = 1; p <= PktMemCount(); ++p)
    if (PKTGETREF(p) > 0) corners.push_back(p);
  DELOBJ(area);
  int32_t live = 0;
  for (int32_t p : corners) live += PKTGETREF(p) > 0;
  EXPECT_EQ(live, static_cast<int32_t>(corners.size()) - 4);

  // Cut inside the camera path: a read error, the document as it was.
  ResetDrawingDocument();
  const std::string whole = Header(2203).Data() + KeptSections();
  const std::size_t cut = whole.find("R\0u\0n\0d", 0, 7);
  ASSERT_NE(cut, std::string::npos);
  TempFile shortFile("kept_short");
  shortFile.Put(whole.substr(0, cut + 40));
  const DrawingFileResult r = OpenDrawingFile(shortFile.Path());
  EXPECT_EQ(r.code, -10092);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

}  // namespace

namespace {

// A placed symbol copied on its own takes the definitions with it, and
// inserted into an empty drawing it brings them along. The element list
// after the definitions numbers its records and points from 1 again; the
// placement comes back where it stood.
TEST_F(KeptRecords, CopiedPlacedSymbolTakesTheDefinitionsAlong) {
  TempFile in("kept_block_in"), block("kept_block");
  in.Put(Header(2203).Data() + KeptSections());
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  const int32_t symbol = ListValues(GETOBJLIS()).front();
  const auto corners = [](int32_t placed) {
    std::vector<double> at;
    int32_t layer = 0, definition = 0, c[8] = {}, attached = 0;
    GETBIBQ(ReadObj(placed).rec, layer, definition, c, attached);
    for (int32_t p : c) {
      double x = 0, y = 0, z = 0;
      PKTGET(p, x, y, z);
      at.insert(at.end(), {x, y, z});
    }
    return at;
  };
  const std::vector<double> before = corners(symbol);
  const double box[6] = {0, 0, 0, 1, 1, 1};
  ASSERT_EQ(WriteBlockFile(block.Path(), LISPUSH(0, symbol), box, box), 0);
  const std::string bytes = Slurp(block.Path());
  EXPECT_NE(bytes.find(Bytes().I32(14).I32(6).Units(u"MOEBEL").Data()), std::string::npos);
  EXPECT_NE(bytes.find(Bytes().I32(1).I32(Ao::BibQuad::kFileCode).I32(1).Data()), std::string::npos)
      << "the element list's first record is number 1";

  ResetDrawingDocument();
  DrawingFileResult failure;
  ASSERT_EQ(InsertDrawingFile(block.Path(), 1, 0, 0, failure), 0) << failure.code << " " << failure.value;
  ASSERT_EQ(LENLIS(GetBiblistHead()), 1);
  std::u16string library, name;
  GetBibSymNames(LISVAL(GetBiblistHead()), library, name);
  EXPECT_EQ(library, u"MOEBEL");
  ASSERT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  EXPECT_EQ(GETTYP(ListValues(GETOBJLIS()).front()), 6);
  // Inserted at (1, 0, 0).
  std::vector<double> moved = before;
  for (std::size_t i = 0; i < moved.size(); i += 3) moved[i] += 1;
  EXPECT_EQ(corners(ListValues(GETOBJLIS()).front()), moved);
}

}  // namespace

namespace {

// Deleting the kept elements hides them in one undo step: the drawing saved
// then lacks them; undone, it is saved as it was read.
TEST_F(KeptRecords, DeletedAndUndoneTheyAreSavedAsRead) {
  TempFile in("kept_undo_in"), before("kept_undo_a"), deleted("kept_undo_b"), undone("kept_undo_c");
  in.Put(Header(2203).Data() + KeptSections());
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  ASSERT_TRUE(SaveDrawingFile(before.Path()));
  UNDOINIT();
  int32_t list = 0;
  for (int32_t obj : ListValues(GETOBJLIS())) list = LISPUSH(list, obj);
  ELEMLOESLIS(list);
  UNDOPUSH(kUndoDeleted, list, 0);
  ASSERT_TRUE(SaveDrawingFile(deleted.Path()));
  EXPECT_LT(Slurp(deleted.Path()).size() + 1000, Slurp(before.Path()).size());
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(SaveDrawingFile(undone.Path()));
  EXPECT_TRUE(Slurp(undone.Path()) == Slurp(before.Path()));
}

}  // namespace

namespace {

// Placed symbols that hold placed symbols without end are a damaged file.
TEST_F(KeptRecords, EndlessNestingIsARefusedFile) {
  Bytes b = Header(2203);
  b.I32(1);
  for (int i = 1; i <= 5000; ++i) b.I32(22).I32(i).I32(0).I32(0).I32(0).I32(0);
  TempFile in("kept_nested");
  in.Put(b.Data());
  const DrawingFileResult r = OpenDrawingFile(in.Path());
  EXPECT_EQ(r.code, -10092);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

}  // namespace
