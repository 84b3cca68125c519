#include "app/FolderDialog.h"

namespace {
FolderDialogFn g_chooser = nullptr;
}

FolderDialogFn SetFolderDialog(FolderDialogFn fn) {
  FolderDialogFn previous = g_chooser;
  g_chooser = fn;
  return previous;
}

int RunFolderDialog(FolderDialogRequest& request) { return g_chooser ? g_chooser(request) : 0; }
