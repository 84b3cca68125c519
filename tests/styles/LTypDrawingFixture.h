#pragma once

// A drawing with the program's kinds and line-type table, and the helpers
// the tests of line types in drawings share: named patterns, lines of a
// line type, the line types the drawing's objects carry.

#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "NamedPattern.h"

#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDump.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/Zng3d.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoLine.h"
#include "store/CadFile.h"
#include "store/PktMem.h"

#include "support/TempFile.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

class LTypDrawingTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The model's kinds with the program's drawing, writing and dump walks.
    InitScreenKinds();
    InstallLineTypeTable();
    GetDrawingParameters().Reset();
    ResetDrawingDocument();
    GetLTypTable().InitBuiltins();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    ResetDrawingDocument();
    GetDrawingParameters().Reset();
    GetLTypTable().InitBuiltins();
    KernelTest::TearDown();
  }
  std::filesystem::path File(const char* name) const { return folder / name; }
  static std::string Slurp(const std::filesystem::path& path) {
    return FileBytes(path);
  }
  static LinienMuster Named(const char16_t* name, std::initializer_list<double> lengths) {
    return NamedPattern(name, lengths);
  }
  // A pattern with a filled circle between its dashes.
  static LinienMuster WithSymbol(const char16_t* name) {
    LMProgramReset(nullptr, 0);
    LMProgramPutByte(11);
    const double c[2] = {0, 0}, r = 0.05;
    LMProgramPutCircle(c, &r);
    LMProgramPutByte(0);
    LMProgramPutByte(0);
    return WithBuiltSymbol(name);
  }
  // A pattern with the symbol of the program just built between its dashes.
  static LinienMuster WithBuiltSymbol(const char16_t* name) {
    LinienMuster p = Named(name, {0.6, 0.12, 0.12});
    LMSymbolRef symbol(new GraphikOutput::LMSymbol(LMProgramGetSize()));
    LMProgramCopyTo(symbol->Program());
    p.elements[3] = p.elements[2];
    p.elements[2] = {};
    p.elements[2].kind = 3;
    p.elements[2].symbol = symbol;
    p.elementCount = 4;
    p.Finish();
    return p;
  }
  static int32_t Line(double y, int32_t lineType) {
    const int32_t points[2] = {PktMemNew(0, y, 0), PktMemNew(5, y, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, lineType, points);
    return obj;
  }
  // A line of the line type appended to the drawing.
  static int32_t AddLine(double y, int32_t lineType) {
    const int32_t obj = Line(y, lineType);
    ADDOBJ(obj);
    return obj;
  }
  // The line types the drawing's objects report, walls' edges included.
  static std::vector<int32_t> LineTypesOfLines() {
    struct Recorder : VisitorDump {
      void VisitLTypRef(Ao::OTyp*, int16_t& lineType) override { types.push_back(lineType); }
      std::vector<int32_t> types;
    } recorder;
    recorder.Run(GETOBJLIS(), 0);
    std::sort(recorder.types.begin(), recorder.types.end());
    return recorder.types;
  }
  static int32_t List(std::initializer_list<int32_t> values) {
    int32_t list = 0;
    for (auto it = std::rbegin(values); it != std::rend(values); ++it) list = LISPUSH(list, *it);
    return list;
  }
  TempDir temp{"ltyp"};
  const std::filesystem::path folder = temp.Path();
};
