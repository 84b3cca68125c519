#include "app/FileDialog.h"

namespace {

FileDialogFn g_dialog = nullptr;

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
