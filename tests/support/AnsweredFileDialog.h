#pragma once

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "tests/support/TempFile.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The file dialog answered, while the object lives, as a user who picks a
// folder (at first a fresh one of the test's own), a file name and a file
// type, or who cancels; every request it is asked with is kept.
class AnsweredFileDialog {
  TempDir m_folder;  // made before the answer names it

 public:
  AnsweredFileDialog(const std::string& stem, std::string name, int32_t type = 1)
      : m_folder(stem), fileName(std::move(name)), filterIndex(type), folder(m_folder.Path().string()) {
    Current() = this;
    m_previous = SetFileDialog(&Answer);
  }
  AnsweredFileDialog(const AnsweredFileDialog&) = delete;
  AnsweredFileDialog& operator=(const AnsweredFileDialog&) = delete;
  ~AnsweredFileDialog() {
    SetFileDialog(m_previous);
    Current() = nullptr;
  }

  // The test's own folder, removed with everything in it when the object goes.
  const std::filesystem::path& Folder() const { return m_folder.Path(); }

  std::string fileName;
  int32_t filterIndex;
  std::string folder;
  bool confirm = true;
  std::vector<FileDialogRequest> requests;

 private:
  static int32_t Answer(FileDialogRequest& request) {
    AnsweredFileDialog* self = Current();
    self->requests.push_back(request);
    if (!self->confirm) return 0;
    request.folder = self->folder;
    request.fileName = self->fileName;
    request.filterIndex = self->filterIndex;
    return 1;
  }
  static AnsweredFileDialog*& Current() {
    static AnsweredFileDialog* current = nullptr;
    return current;
  }

  FileDialogFn m_previous = nullptr;
};

// An export's file dialog answered so while the object lives; the folder of
// the path slot the export keeps its choice in is put back after.
class AnsweredExportDialog : public AnsweredFileDialog {
 public:
  AnsweredExportDialog(int32_t slot, const std::string& stem, std::string name, int32_t type = 1)
      : AnsweredFileDialog(stem, std::move(name), type), m_slot(slot), m_savedSlot(GetPfad(slot)) {}
  ~AnsweredExportDialog() { SetPfad(m_slot, m_savedSlot); }

 private:
  int32_t m_slot;
  std::string m_savedSlot;
};
