#include "commands/dxf/Cmd_SICH_DXF.h"

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/Cmd_SICH_2DZ.h"
#include "commands/Cmd_SelFile.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/dxf/DWG.h"
#include "commands/dxf/DxfExport.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"
#include "resources/StringTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int32_t kPrompt = 13286;
constexpr int32_t kTitle = 13063;
constexpr int32_t kFilter = 13031;
constexpr int32_t kStatus = 11553;
constexpr int32_t kParFile = 5621;
constexpr int32_t kParScope = 5622;
constexpr int32_t kParOption = 5623;
constexpr int32_t kSlot = 37;
constexpr int32_t kMsgTopViewOnly = 10301;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgCharactersReplaced = 10100;

class DxfFileChooser : public Cmd_SelFile {};

}  // namespace

int32_t WriteDxfFile(const std::string& path, int32_t scope, int32_t option) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path)) return SetPendingError(kMsgOpen, -EACCES, path);
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "dxf");
  if (!temp) return SetPendingError(kMsgOpen, errno != 0 ? -errno : -EACCES, path);
  std::FILE* file = tirk::platform::TempFileStream(*temp, "wb");
  if (!file) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    return SetPendingError(kMsgOpen, -error, path);
  }
  tirk::platform::TakePermissions(::fileno(file), path);
  const int32_t result = WriteDxf(file, GETOBJLIS(), scope, option, 1);
  if (result != kDxfWriteOk) {
    ::unlink(temp->path.c_str());
    return SetPendingError(result == kDxfOpenFailed ? kMsgOpen : kMsgWrite, 0, path);
  }
  if (std::rename(temp->path.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    return SetPendingError(kMsgWrite, -error, path);
  }
  tirk::platform::SyncFolderOf(path);
  return 0;
}

Cmd_DLG_SICH_DXF::Cmd_DLG_SICH_DXF() { SetChoice(0, kParFile, kSlot, kTitle, "dxf", kFilter); }

Cmd_SICH_DXF::Cmd_SICH_DXF(int32_t id) : F1Command(id, kPrompt) {}

int32_t Cmd_SICH_DXF::Execute(GraphikInput& view) {
  if (GETANSKD() != 0) {
    ShowError(view.BoxOwner(), kMsgTopViewOnly, 0);
    return 1;
  }
  const std::string title(tirk::res::Text(kTitle));
  const std::string filter(tirk::res::Text(kFilter));
  int32_t choice = 0;
  if (ExportFileHost* host = GetExportFileHost()) {
    choice = host->ChooseFile(title, kParFile, kSlot, filter, fileType);
  } else {
    DxfFileChooser chooser;
    choice = chooser.ChooseFile(0, kParFile, kSlot, title, "dxf", filter, fileType, nullptr);
  }
  if (choice < 1) return 1;
  const std::string path = MakePfadPathFromParam(kSlot, kParFile, "");
  if (path.empty()) return 1;
  if (Export(&view, path) == 0 && choice == 2) {
    if (ExportFileHost* host = GetExportFileHost()) {
      CursorTrackGuard guard(view);
      host->SendFile(path + (fileType == 3 || fileType == 4 ? ".dwg" : ".dxf"), 1);
    }
  }
  return 1;
}

int32_t Cmd_SICH_DXF::Export(GraphikInput* view, const std::string& pathWithoutExtension) {
  if (view) view->ShowStatus(tirk::res::Text16(kStatus).c_str());
  const int32_t scope = ParInt(kParScope, 1);
  const int32_t option = ParInt(kParOption, 1);
  ClearPendingError();
  int32_t result = 0;
  if (fileType == 3 || fileType == 4) {
    std::string temp;
    if (!MakeTempFileName("DXF", temp)) {
      if (view) view->ShowStatus(u"");
      return 1;
    }
    result = WriteDxfFile(temp, scope, option);
    if (result == 0) {
      DWG dwg;
      result = dwg.DxfToDwg(temp, pathWithoutExtension + ".dwg", fileType - 2);
    }
    ::unlink(temp.c_str());
  } else {
    result = WriteDxfFile(pathWithoutExtension + ".dxf", scope, option);
  }
  if (view) view->ShowStatus(u"");
  // Written, but with '?' for characters the ANSI code page lacks.
  if (result == 0 && DxfState().charactersReplaced)
    SetPendingError(kMsgCharactersReplaced, 0,
                    pathWithoutExtension + (fileType == 3 || fileType == 4 ? ".dwg" : ".dxf"));
  ShowPendingError();
  return result;
}
