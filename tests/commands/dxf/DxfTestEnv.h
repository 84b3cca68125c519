#pragma once
// What the DXF tests share: the drawing-file test kernel with the line-type
// table, a drawing written through the DXF export into a file of the test's
// own, and ezdxf's reading of a file (tests/commands/dxf/dxf_ezdxf.py).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/dxf/DxfExport.h"
#include "commands/dxf/DxfInput.h"
#include "io/DrawingTestEnv.h"
#include "kernel/element_list.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/codepage.h"
#include "styles/LTypDxf.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "tests/support/TempFile.h"
#include "support/FileBytes.h"

class DxfTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    LTypTableRefresh();
    RegisterParameters();
    CreateDocParameters(params_);
    previousParams_ = SetCurrentParamTable(&params_);
  }
  void TearDown() override {
    SetCurrentParamTable(previousParams_);
    FreeParamDescs();
    DrawingFileTest::TearDown();
  }
  ParamTable params_;
  ParamTable* previousParams_ = nullptr;

  // The drawing written as DXF into file; the result of WriteDxf.
  static int32_t Write(const TempFile& file, int32_t scope = 1) {
    std::FILE* f = std::fopen(file.Name().c_str(), "wb");
    return WriteDxf(f, GETOBJLIS(), scope);
  }

  // The DXF file read through the import, without a layer mapping; the
  // result of ReadDxf.
  static int ReadFile(const TempFile& file, double factor = 1.0) {
    return DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(file.Name()), u"", factor);
  }

  // The file's lines without their CR LF.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

// The whole file at path.
// ezdxf's account of a DXF file, line by line; empty when Python or ezdxf
// could not run.
inline std::vector<std::string> EzdxfReport(const std::string& path) {
  const std::string command = "/usr/bin/python3 " TIRK_TEST_DATA_DIR "/../commands/dxf/dxf_ezdxf.py '" + path + "' 2>&1";
  std::vector<std::string> lines;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, p)) {
    std::string l(buffer);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    lines.push_back(l);
  }
  ::pclose(p);
  return lines;
}

// The report's lines that begin with the prefix, the prefix cut off.
inline std::vector<std::string> ReportLines(const std::vector<std::string>& report, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : report)
    if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
  return out;
}
