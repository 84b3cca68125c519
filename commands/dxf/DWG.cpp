#include "commands/dxf/DWG.h"

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "platform/codepage.h"

#include <dlfcn.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgLibrary = 10096;
constexpr int32_t kMsgInit = 10099;
constexpr uint32_t kFormatDxf = 0x70001;
constexpr uint32_t kFormatDwgOld = 0x40000;
constexpr uint32_t kFormatDwgNew = 0x60000;

using InitFn = int32_t (*)();
using ExitFn = int32_t (*)();
using LoadFn = int32_t (*)(const char*, int32_t*);
using SaveFn = int32_t (*)(const char*, uint32_t);

// The path in the ANSI code page in 260 bytes with its terminator.
void Narrow(const std::string& path, char out[260]) {
  const std::string bytes =
      tirk::platform::Utf16ToBytes(tirk::platform::Utf8ToUtf16(path), tirk::platform::kAnsiCodePage);
  std::snprintf(out, 260, "%s", bytes.c_str());
}

}  // namespace

int32_t DWG::Convert(const std::string& source, const std::string& target, uint32_t format, int32_t loadMessage,
                     int32_t saveMessage) {
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) {
    SetPendingError(kMsgOpen, -1, source);
    return 1;
  }
  errno = 0;
  m_module = LoadProgramLibrary(kLibrary);
  if (!m_module) {
    SetPendingError(kMsgLibrary, errno, kLibrary);
    return 1;
  }
  // The component's entry points, one per ordinal.
  const auto init = reinterpret_cast<InitFn>(::dlsym(m_module, "DwgInit"));
  const auto exit = reinterpret_cast<ExitFn>(::dlsym(m_module, "DwgExit"));
  const auto load = reinterpret_cast<LoadFn>(::dlsym(m_module, "DwgLoad"));
  const auto save = reinterpret_cast<SaveFn>(::dlsym(m_module, "DwgSave"));
  int32_t result = 1;
  if (!init || !exit || !load || !save) {
    SetPendingError(kMsgLibrary, 0, kLibrary);
  } else {
    const int32_t ready = init();
    if (ready > 0) {
      SetPendingError(kMsgInit, ready, kLibrary);
    } else {
      m_finishPending = 1;
      if (ready == 0) {
        char from[260], to[260];
        Narrow(source, from);
        Narrow(target, to);
        int32_t scratch = 0;
        const int32_t loaded = load(from, &scratch);
        if (loaded != 0) {
          SetPendingError(loadMessage, loaded, source);
        } else {
          const int32_t saved = save(to, format);
          if (saved != 0) {
            std::filesystem::remove(target, ec);
            SetPendingError(saveMessage, saved, target);
          } else {
            result = 0;
          }
        }
      }
      if (m_finishPending) exit();
    }
  }
  ::dlclose(m_module);
  m_module = nullptr;
  m_finishPending = 0;
  return result;
}

int32_t DWG::DwgToDxf(const std::string& dwgPath, const std::string& dxfPath) {
  return Convert(dwgPath, dxfPath, kFormatDxf, 10306, 10307);
}

int32_t DWG::DxfToDwg(const std::string& dxfPath, const std::string& dwgPath, int32_t selector) {
  return Convert(dxfPath, dwgPath, selector == 1 ? kFormatDwgOld : kFormatDwgNew, 10308, 10309);
}
