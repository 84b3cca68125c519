#pragma once

// A model test whose kernel writes into and reads from a real drawing file:
// the file is the kernel's current one for the whole test.

#include <memory>

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

class KernelFileTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    file = CadFileOpen(temp.Path(), 2);
    ASSERT_TRUE(file);
    file->SetFormat(1, kDrawingFileVersion);
    CDATEI.file = CadFileAttach(file.get());
  }
  void TearDown() override {
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
    file.reset();
    ModelObjectTest::TearDown();
  }
  // Back to the file's start, to read what was written.
  void StartReading() {
    file->Flush();
    file->Seek(0);
    BeginKernelDataRead(kDrawingFileVersion);
  }
  TempFile temp{"kernel_file", ".bin"};
  std::unique_ptr<CadFile> file;
};
