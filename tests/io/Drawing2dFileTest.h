#pragma once

// The base of the 2D drawing reader's tests: a document that imports
// layers by number, message boxes recorded, and a drawing read from bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "app/MessageRecorder.h"
#include "io/DrawingTestEnv.h"
#include "io/Zng2d.h"
#include "support/TempFile.h"

class Drawing2dFileTest : public DrawingFileTest {
 protected:
  struct Result {
    bool ok = false;
    int32_t code = 0, value = 0;
    std::vector<int32_t> objects;
  };
  // The bytes read as a 2D drawing into the document, placed at (dx, dy).
  Result ReadBytes(const std::string& bytes, double dx = 0, double dy = 0) {
    TempFile file("drawing2d", ".2d");
    file.Put(bytes);
    CadFile f(file.Path(), "rb");
    Zng2d z(&f);
    Result r;
    r.ok = z.Read(dx, dy);
    r.code = z.errorCode;
    r.value = z.errorValue;
    r.objects = ListValues(z.insertedObjects);
    return r;
  }
  void SetUp() override {
    DrawingFileTest::SetUp();
    GetDrawingParameters().SetInt(5986, 1);
  }
  MessageRecorder boxes;
};
