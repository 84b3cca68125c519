#pragma once

#include <cstdint>
#include <string>

// The standard file dialog as headless code reaches it: the GUI installs the
// dialog at start-up, tests install a fake. Texts are UTF-8; the filter is
// written "Text|pattern|Text|pattern||".
struct FileDialogRequest {
  // 1 open an existing file; 0 save, asking before overwriting; 2 save.
  int32_t type = 1;
  void* parent = nullptr;
  std::string title;
  std::string defaultExt;
  std::string filter;
  int32_t filterIndex = 1;  // in and out, from 1
  std::string folder;       // in and out: the chosen file's folder
  std::string fileName;     // in and out: name with extension, without folder
  // 1 a picture file, 2 a texture map: the dialog shows a preview of it.
  int32_t preview = 0;
};

using FileDialogFn = int32_t (*)(FileDialogRequest& request);

// Installs the dialog (null: none). Returns the previous one.
FileDialogFn SetFileDialog(FileDialogFn fn);

// 1 when the user confirmed (folder, file name and filter index updated);
// 0 on cancel or without a dialog, with nothing changed.
int32_t RunFileDialog(FileDialogRequest& request);

// The open dialog for a drawing whose tables are to be read (layer
// bundles, storey tables), starting in the drawings' folder: 3D drawings,
// and with with2d also 2D drawings (they carry layers and bundles, no
// storeys). The chosen path, or empty when cancelled.
std::string AskDrawingToImport(void* parent, bool with2d = false);
