#include "app/FileDialog.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "resources/StringTable.h"

namespace {

FileDialogFn g_dialog = nullptr;
constexpr int kTextDrawings3d = 13013;
constexpr int kSlotDrawings = 3;

}  // namespace

FileDialogFn SetFileDialog(FileDialogFn fn) {
  FileDialogFn previous = g_dialog;
  g_dialog = fn;
  return previous;
}

int32_t RunFileDialog(FileDialogRequest& request) {
  if (!g_dialog) return 0;
  FileDialogRequest working = request;
  if (g_dialog(working) != 1) return 0;
  request = working;
  return 1;
}

std::string AskDrawingToImport(void* parent) {
  FileDialogRequest request;
  request.type = 1;
  request.parent = parent;
  request.defaultExt = "3d";
  // Only 3D drawings: the program reads no tables of 2D drawings.
  request.filter = tirk::res::Text(kTextDrawings3d);
  request.filterIndex = 1;
  request.folder = GetPfad(kSlotDrawings);
  if (RunFileDialog(request) == 0) return {};
  return JoinPath(request.folder, request.fileName);
}
