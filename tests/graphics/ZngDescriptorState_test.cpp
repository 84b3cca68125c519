#include "graphics/ZngDescriptorState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/StoredDrawings.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/KernelServices.h"
#include "kernel/view_background.h"
#include "kernel/kernel_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/StoreyTables.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/ParamIds.h"
#include "params/Parameter.h"
#include "store/CadFile.h"
#include "support/ViewStoreEnv.h"
#include "store/MemMem.h"
#include "store/ZngDescriptor.h"
#include "support/TempFile.h"

namespace {

class DescriptorOfTheView : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    StartViewStores();
    AGeschoss s;
    s.name = u"OG";
    s.floorLevel = 2.8;
    s.sectionHeight = 3.8;
    storeys.Add(&s, true);
    storeys.SetCurrent(1);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
  }
  void TearDown() override {
    g_CurStoreyTable = previousStoreys;
    EndViewStores();
    RegisteredDocument::TearDown();
  }
  // The file record of the descriptor, as bytes.
  std::vector<char> Written(const ZngDescriptor& d) {
    TempFile temp{"descriptor", ".3d"};
    {
      std::unique_ptr<CadFile> file = CadFileOpen(temp.Path(), 2);
      file->SetFormat(1, kDrawingFileVersion);
      WriteZngDescriptor(d, *file);
      file->Flush();
    }
    std::ifstream in(temp.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  ZngDescriptor ReadBack(const std::vector<char>& bytes) {
    TempFile temp{"descriptor_in", ".3d"};
    std::ofstream(temp.Path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::unique_ptr<CadFile> file = CadFileOpen(temp.Path(), 0);
    file->SetFormat(1, kDrawingFileVersion);
    ZngDescriptor d;
    EXPECT_TRUE(ReadZngDescriptor(d, *file));
    return d;
  }
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
};

// The descriptor of the front view: made, written, read back and written
// again to the same bytes; applied from the top view it brings the front
// view and its parameters back.
TEST_F(DescriptorOfTheView, RoundTripsByteForByteAndBringsItsViewBack) {
  int32_t error = 0;
  ANSWECHSEL(4, error);
  ASSERT_EQ(error, 0);
  FindParameter(5066)->SetInt(2);
  FindParameter(5811)->SetInt(2);
  int32_t handle = 0;
  MakeZngDescriptor(handle, 1);
  ASSERT_GT(handle, 0);
  ZngDescriptor made;
  ASSERT_TRUE(made.Load(handle));
  EXPECT_EQ(made.viewKind, 4);
  EXPECT_EQ(made.representation, 2);
  EXPECT_EQ(made.layerOption5811, 2);
  EXPECT_EQ(made.storeyIndex, 1);
  EXPECT_EQ(made.storeyHeight1, 3.8);
  EXPECT_TRUE(made.name.empty()) << "asked for no name";
  EXPECT_GE(made.windowIndex, 1);
  EXPECT_EQ(std::vector<double>(made.viewMatrixA, made.viewMatrixA + 16),
            std::vector<double>(CALLG.view.worldToView, CALLG.view.worldToView + 16));

  made.name = u"GRUNDRISS.2D";
  const std::vector<char> bytes = Written(made);
  const ZngDescriptor read = ReadBack(bytes);
  EXPECT_EQ(Written(read), bytes);
  EXPECT_EQ(read.viewKind, 4);

  ANSWECHSEL(0, error);
  ASSERT_EQ(GETANSKD(), 0);
  FindParameter(5066)->SetInt(1);
  FindParameter(5811)->SetInt(1);
  ApplyZngDescriptor(read);
  EXPECT_EQ(GETANSKD(), 4);
  EXPECT_EQ(FindParameter(5066)->GetInt(), 2);
  EXPECT_EQ(FindParameter(5811)->GetInt(), 2);
  EXPECT_EQ(std::vector<double>(CALLG.view.worldToView, CALLG.view.worldToView + 16),
            std::vector<double>(made.viewMatrixA, made.viewMatrixA + 16));
}

// A view is stored with the background it was shown with, and switching
// back to it brings that background back.
TEST_F(DescriptorOfTheView, AStoredViewKeepsItsBackground) {
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  int32_t error = 0;
  ANSWECHSEL(4, error);
  ASSERT_EQ(error, 0);
  FindParameter(kParBackgroundKind)->SetInt(2);
  ANSSPEICH();
  EXPECT_EQ(CurrentViewBackground().kind, 2);
  ANSWECHSEL(3, error);
  ASSERT_EQ(error, 0);
  FindParameter(kParBackgroundKind)->SetInt(1);
  ANSSPEICH();
  ANSWECHSEL(4, error);
  EXPECT_EQ(FindParameter(kParBackgroundKind)->GetInt(), 2);
  ANSWECHSEL(3, error);
  EXPECT_EQ(FindParameter(kParBackgroundKind)->GetInt(), 1);
  SetKernelServices(previous);
}

// The floor plan always makes the hidden-line representation 3.
TEST_F(DescriptorOfTheView, TheFloorPlanTakesRepresentationThree) {
  ANSSPEICH();
  ANSGRUNDRISS();
  FindParameter(5066)->SetInt(1);
  int32_t handle = 0;
  MakeZngDescriptor(handle, 1);
  ZngDescriptor d;
  ASSERT_TRUE(d.Load(handle));
  EXPECT_EQ(d.viewKind, 5);
  EXPECT_EQ(d.representation, 3);
}

// The drawings of dialogs 1633 and 1634 are the kernel's descriptors: the
// list's rows by name, a selection marks them, the management renames
// (into a blob of the longer name) and removes them in the kernel's list.
TEST_F(DescriptorOfTheView, DialogListsAreTheKernelsDescriptors) {
  RESZNGLIS();
  for (const char16_t* name : {u"/P/OG.2D", u"/P/EG.2D"}) {
    ZngDescriptor d;
    d.name = name;
    d.viewKind = 5;
    d.Store();
    InsertZngDescriptor(d.handle);
  }
  InstallStoredDrawingList();
  StoredDrawingList& list = *GetStoredDrawingList();
  StoredDrawingSelection choice(list, 0);
  ASSERT_EQ(choice.Rows().size(), 2u);
  EXPECT_EQ(choice.Rows()[0].path, "/P/EG.2D");
  EXPECT_FALSE(choice.Rows()[0].selected) << "a new drawing is not marked";
  choice.Select(1, true);
  choice.Apply();
  ZngDescriptor og;
  ASSERT_TRUE(og.Load(choice.Rows()[1].handle));
  EXPECT_EQ(og.reserved, 1);

  StoredDrawingSelection manage(list, 1);
  manage.Rename(1, "/projekte/haus/obergeschoss.2d");
  manage.Select(0, true);
  manage.DeleteSelected();
  manage.Apply();
  const std::vector<StoredDrawing> left = list.Read();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].path, "/PROJEKTE/HAUS/OBERGESCHOSS.2D");
  EXPECT_EQ(left[0].state, 1);
  ZngDescriptor renamed;
  ASSERT_TRUE(renamed.Load(left[0].handle));
  EXPECT_EQ(renamed.viewKind, 5) << "the view stays with the drawing";
  EXPECT_EQ(StoredDrawingSelection(list, 0).Rows().size(), 1u);
}

}  // namespace
