#pragma once

#include <cstdint>
#include <string>

// The DWG road: the maker's converter component "vovu2d04" turns DWG files
// into DXF files and back. It is loaded from the program's folder for each
// conversion, its four entry points bound (DwgInit, DwgExit, DwgLoad,
// DwgSave), and freed again. No such component exists for this system, so
// every conversion ends in the component's own failure message (10096);
// the road stays as the component expects it. A failure sets the pending
// message; the caller shows it.
class DWG {
 public:
  DWG() = default;
  virtual ~DWG() = default;

  // 0 when the DWG file was written as DXF, 1 on failure.
  int32_t DwgToDxf(const std::string& dwgPath, const std::string& dxfPath);
  // 0 when the DXF file was written as DWG (selector 1 the older version,
  // any other the newer), 1 on failure; a partly written DWG is deleted.
  int32_t DxfToDwg(const std::string& dxfPath, const std::string& dwgPath, int32_t selector);

  // The library's file name in the program's folder.
  static constexpr const char* kLibrary = "vovu2d04.dll";

 private:
  int32_t Convert(const std::string& source, const std::string& target, uint32_t format, int32_t loadMessage,
                  int32_t saveMessage);

  void* m_module = nullptr;
  int32_t m_finishPending = 0;
};
