#pragma once

// The base of the 2D drawing reader's tests: a document that imports
// layers by number, message boxes recorded, and a drawing read from bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
#include "io/Drawing2dBytes.h"
#include "io/DrawingTestEnv.h"
#include "io/Zng2d.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/BemText.h"
#include "model/AoWand.h"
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
  // The bytes read into the document: `count` objects inserted, the last
  // of them of kind K.
  template <class K>
  ::testing::AssertionResult ReadsLastOfKind(const std::string& bytes, size_t count, Result& r) {
    r = ReadBytes(bytes);
    if (!r.ok) return ::testing::AssertionFailure() << "refused: " << r.code << " " << r.value;
    if (r.objects.size() != count)
      return ::testing::AssertionFailure() << r.objects.size() << " objects inserted, not " << count;
    if (ReadObj(r.objects.back()).type != K::kTypeCode)
      return ::testing::AssertionFailure() << "the last object is of type " << ReadObj(r.objects.back()).type;
    return ::testing::AssertionSuccess();
  }
  void SetUp() override {
    DrawingFileTest::SetUp();
    GetDrawingParameters().SetInt(5986, 1);
    // A message a test before left pending (as a read that failed leaves
    // it for the caller to show) is not this test's.
    ClearPendingError();
  }
  // Every face of a wall or a void.
  static std::vector<int32_t> ElementFaces(int32_t obj) {
    const ObjEntry e = ReadObj(obj);
    std::vector<int32_t> faces;
    if (e.type == Ao::Wand::kTypeCode) {
      WallFields f;
      Records().getWall(e.rec, f);
      for (int32_t list : f.faces)
        for (int32_t face : ListValues(list)) faces.push_back(face);
    } else {
      BodyFields f;
      Records().getBody(ElementKind::Leer, e.rec, f);
      faces = ListValues(f.faces);
    }
    return faces;
  }
  // A drawing whose objects begin with the measured points 1 (0, 0) and
  // 2 (3, 0), then an opening dimension along its line from (10, 0) to
  // (12, 0) up to its texts.
  static Drawing2dBytes OpeningDimensionBytes() {
    Drawing2dBytes d(21);
    d.Extents().BeginObjects();
    d.I32(1).I32(1).Line(0, 0, 0, 3, 0);  // points 1, 2: measured
    d.I32(2).I32(7).I32(0).I32(2).I32(6).I32(0);
    d.I32(1).Line(0, 10, 0, 12, 0).I32(0).I32(9);
    d.I32(0).I32(0).I32(0);
    d.PointRef(0, 0, 1);
    return d;
  }
  // A drawing whose objects begin with the points of an angle dimension:
  // 1 (0, 0), 2 (2, 0) and 3 (0, 2).
  static Drawing2dBytes AnglePointsBytes() {
    Drawing2dBytes d(21);
    d.Extents().BeginObjects();
    d.I32(1).I32(1).Line(0, 0, 0, 2, 0);  // points 1 (0, 0) and 2 (2, 0)
    d.I32(1).I32(1).I32(1).I32(1).I32(0).PointRef(0, 0, 1);
    d.Point(0, 2);  // point 3
    return d;
  }
  // The dimension text the reader stored at the handle stands at this
  // place along and across its dimension line.
  static void ExpectTextPlace(int32_t text, double along, double across, double tolerance) {
    ASSERT_GT(text, 0);
    BemText t;
    t.Load(text, true);
    EXPECT_NEAR(t.along, along, tolerance);
    EXPECT_NEAR(t.across, across, tolerance);
  }
  MessageRecorder boxes;
};

// The floor plan as the export sees it: view 3, a deep depth range, points
// written from the window's corner (0, 0).
class FloorPlanFileTest : public Drawing2dFileTest {
 protected:
  void SetUp() override {
    Drawing2dFileTest::SetUp();
    CEXPPOLY.viewId = 3;
    CALLG.view.lowerLimit = -100;
    CALLG.view.upperLimit = 100;
    CALLG.view.kind = 8;
    CKONST.window[0] = CKONST.window[1] = 0;
    CKONST.window[2] = CKONST.window[3] = 100;
  }
  void TearDown() override {
    CEXPPOLY = {};
    for (double& w : CKONST.window) w = 0;
    CALLG.view.kind = 0;
    Drawing2dFileTest::TearDown();
  }
};
