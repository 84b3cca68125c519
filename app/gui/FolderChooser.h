#pragma once

#include <string>

#include <wx/dialog.h>

#include "app/FolderDialog.h"

class wxGenericDirCtrl;

// The program's folder chooser: the folders and, with a filter, the files
// of that kind in them, so that the user sees where they lie. OK takes the
// folder marked, or the folder of the file marked; a double click on a
// file takes its folder at once.
class FolderChooser : public wxDialog {
 public:
  FolderChooser(wxWindow* parent, const FolderDialogRequest& request);
  // The folder the marked entry stands for; empty while nothing is marked.
  std::string Chosen() const;
  wxGenericDirCtrl* Tree() const { return m_tree; }

 private:
  wxGenericDirCtrl* m_tree = nullptr;
};

// Runs the chooser for the request (the installed folder dialog).
int RunFolderChooser(FolderDialogRequest& request);
