#include "app/FileDialog.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "resources/StringTable.h"

namespace {

FileDialogFn g_dialog = nullptr;
constexpr int kTextDrawings3d = 13013;
constexpr int kTextDrawings2d = 13012;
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

std::string AskDrawingToImport(void* parent, bool with2d) {
  FileDialogRequest request;
  request.type = 1;
  request.parent = parent;
  request.defaultExt = "3d";
  std::string filter(tirk::res::Text(kTextDrawings3d));
  if (with2d) {
    // "...|*.3d||" and "...|*.2d||" as one list of two choices.
    filter.resize(filter.size() - 1);
    filter += tirk::res::Text(kTextDrawings2d);
  }
  request.filter = filter;
  request.filterIndex = 1;
  request.folder = GetPfad(kSlotDrawings);
  if (RunFileDialog(request) == 0) return {};
  return JoinPath(request.folder, request.fileName);
}
