#pragma once

#include <string>

// The folder chooser as headless code reaches it: the GUI installs the
// dialog at start-up, tests install a fake. Texts are UTF-8.
struct FolderDialogRequest {
  void* parent = nullptr;
  std::string title;
  std::string folder;  // in: where it starts; out: the chosen folder
  std::string filter;  // the files of the kind, "Text|pattern||"
};

using FolderDialogFn = int (*)(FolderDialogRequest& request);

// Installs the chooser (null: none); returns the previous one.
FolderDialogFn SetFolderDialog(FolderDialogFn fn);
// 1 when the user confirmed a folder, 0 on cancel or without a chooser.
int RunFolderDialog(FolderDialogRequest& request);
