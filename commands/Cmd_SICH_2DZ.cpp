#include "commands/Cmd_SICH_2DZ.h"

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/Cmd_SelFile.h"
#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ZngDescriptorState.h"
#include "kernel/export2d_file.h"
#include "kernel/views.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"

#include <unistd.h>
#include <utility>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int32_t kPrompt = 13288;
constexpr int32_t kTitle = 13060;
constexpr int32_t kFilter = 13012;
constexpr int32_t kStatusSaving = 13289;
constexpr int32_t kParMode = 5066;
constexpr int32_t kErrNoElements = 10006;
constexpr int32_t kErrWrite = 10090;
constexpr int32_t kErrOpen = 10091;
constexpr int32_t kErrRename = 10223;
constexpr int32_t kErrBackup = 10224;
constexpr int32_t kWarnNoHiddenLine = 10332;

class DrawingFileChooser : public Cmd_SelFile {};

ExportFileHost* g_exportFileHost = nullptr;

std::string WithExtension(const std::string& path, const std::string& ext) {
  std::filesystem::path p(path);
  p.replace_extension(ext);
  return p.string();
}

}  // namespace

ExportFileHost* SetExportFileHost(ExportFileHost* host) { return std::exchange(g_exportFileHost, host); }

ExportFileHost* GetExportFileHost() { return g_exportFileHost; }

Cmd_SICH_2DZ::Cmd_SICH_2DZ(int32_t id) : F1Command(id, kPrompt) {}

Cmd_DLG_SICH_2DZ::Cmd_DLG_SICH_2DZ() { SetChoice(0, 5021, 20, kTitle, "2d", kFilter); }

int32_t Cmd_SICH_2DZ::Execute(GraphikInput& view) {
  // The hidden-line modes of a view need the hidden-line computation.
  if (GETANSKD() != 5 && DrawParInt(kParMode) <= 2 && !HiddenLineExportInstalled()) {
    ShowError(nullptr, kWarnNoHiddenLine, 0);
    return 1;
  }
  int32_t index = 1;
  const std::string title(tirk::res::Text(kTitle));
  const std::string filter(tirk::res::Text(kFilter));
  int32_t choice = 0;
  if (g_exportFileHost) {
    choice = g_exportFileHost->ChooseFile(title, fileParam, pathSlot, filter, index);
  } else {
    DrawingFileChooser chooser;
    choice = chooser.ChooseFile(0, fileParam, pathSlot, title, "2d", filter, index, nullptr);
  }
  if (choice < 1) return 1;
  filePath = MakePfadPathFromParam(pathSlot, fileParam, ".2d");
  if (!filePath.empty()) {
    SaveDrawing(&view, filePath);
    view.ShowStatus(u"");
    // The send dialog is offered even when the save failed: it tells
    // the user so when the file is not there.
    if (choice == 2 && g_exportFileHost) g_exportFileHost->SendFile(filePath, 1);
  }
  return 1;
}

int32_t Cmd_SICH_2DZ::WriteDrawing(CadFile& file) {
  GraphikInput* view = statusView;
  Export2DProgramScope scope([view](int32_t id) {
    if (view) view->ShowStatus(tirk::platform::Utf8ToUtf16(std::string(tirk::res::Text(id))).c_str());
  });
  const int32_t handle = CadFileAttach(&file);
  int32_t status = 0;
  SICH2DZNG(handle, quiet, status);
  CadFileDetach(handle);
  return status;
}

int32_t Cmd_SICH_2DZ::SaveDrawing(GraphikInput* view, const std::string& path) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // A read-only drawing is not replaced.
  if (tirk::platform::IsWriteProtected(path)) {
    ShowError(nullptr, kErrOpen, EACCES, path);
    return 0;
  }
  std::optional<tirk::platform::UniqueTempFile> made = tirk::platform::OpenUniqueTempFile(folder, "2dz");
  const std::optional<std::string> temp = made ? std::optional(made->path) : std::nullopt;
  if (!temp) {
    ShowError(nullptr, kErrOpen, errno != 0 ? errno : EACCES, path);
    return 0;
  }
  if (view) {
    std::string text(tirk::res::Text(kStatusSaving));
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
    view->ShowStatus(tirk::platform::Utf8ToUtf16(text).c_str());
  }
  int32_t saved = 0;
  {
    // The stream writes the file made, through its descriptor.
    std::unique_ptr<CadFile> file = std::make_unique<CadFile>(made->fd, *temp, "rb+", 1);
    if (!file->IsOpen()) {
      ShowError(nullptr, kErrOpen, file->OpenError(), *temp);
      ::unlink(temp->c_str());
      return 0;
    }
    file->SetThrowOnError(0);
    tirk::platform::TakePermissions(file->Descriptor(), path);
    statusView = view;
    const int32_t status = WriteDrawing(*file);
    statusView = nullptr;
    bool flushed = true;
    try {
      file->Flush(true);
    } catch (const BinFile::Error&) {
      flushed = false;
    }
    if (status == 6) {
      ShowError(nullptr, kErrNoElements, 0);
    } else if (status != 0 || !flushed) {
      ShowError(nullptr, kErrWrite, status != 0 ? -status : -90, *temp);
    } else {
      saved = 1;
    }
  }
  if (saved == 1) {
    // The old drawing becomes the backup by a second name, so that the
    // drawing's own name never points at nothing.
    const std::string backup = WithExtension(path, backupExt);
    std::error_code ec;
    std::filesystem::remove(backup, ec);
    if (std::filesystem::exists(path, ec) && ::link(path.c_str(), backup.c_str()) != 0) {
      SetPendingError(kErrBackup, 0, backup);
      saved = 0;
    } else if (std::rename(temp->c_str(), path.c_str()) != 0) {
      SetPendingError(kErrRename, 0, *temp);
      saved = 0;
    } else {
      tirk::platform::SyncFolderOf(path);
      // A drawing saved anew is remembered, so that it can be made again
      // from the same view; a regenerated one is already in the list.
      if (quiet == 0) ZNGNEU();
    }
  }
  if (saved == 0) ::unlink(temp->c_str());
  ShowPendingError();
  return saved;
}
