#include "commands/Cmd_SelFile.h"

#include "app/FileDialog.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

#include <utility>

namespace {

constexpr int32_t kAllFilesFilter = 13027;

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

Cmd_SelFile::Cmd_SelFile() : filter(tirk::res::Text(kAllFilesFilter)) {}

void Cmd_SelFile::SetChoice(int32_t open, int32_t parameter, int32_t slot, int32_t titleId, std::string extension,
                            int32_t filterId) {
  openMode = open;
  fileParam = parameter;
  pathSlot = slot;
  title = tirk::res::Text(titleId);
  defaultExt = std::move(extension);
  filter = tirk::res::Text(filterId);
  filterIndex = 1;
}

int32_t Cmd_SelFile::Start(GraphikInput&, int32_t, int32_t) {
  ChooseFile(openMode, fileParam, pathSlot, title, defaultExt, filter, filterIndex, nullptr);
  return 0;
}

int32_t Cmd_SelFile::ChooseFile(int32_t open, int32_t fileParameter, int32_t slot, const std::string& dialogTitle,
                                const std::string& extension, const std::string& dialogFilter, int32_t& index,
                                void* parent) {
  FileDialogRequest request;
  Parameter* parameter = fileParameter ? FindParameter(fileParameter) : nullptr;
  if (parameter) request.fileName = parameter->GetText(0);
  if (slot) {
    // A file to write is not offered the program's own folders: it starts
    // where the drawing's outputs go.
    request.folder = open ? GetPfad(slot) : GetOutputFolder(slot);
    // A folder that is gone is not offered; the dialog starts where it likes.
    if (!FolderExists(request.folder)) request.folder.clear();
  }
  request.type = open ? 1 : 2;
  request.parent = parent;
  request.title = dialogTitle;
  request.defaultExt = extension;
  request.filter = dialogFilter;
  request.filterIndex = index;
  request.preview = preview;
  if (!RunFileDialog(request)) return 0;
  index = request.filterIndex;
  if (slot) SetPfad(slot, request.folder);
  if (parameter) {
    const bool keep = keepExtension || extension.empty();
    parameter->SetText(keep ? request.fileName : WithoutExtension(request.fileName));
    parameter->NotifyChanged(nullptr);
  }
  return 1;
}
