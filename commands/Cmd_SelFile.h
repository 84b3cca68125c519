#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// A command that only asks for a file name, stores it in a text parameter
// and remembers the folder in a path slot; it ends at once. Derived commands
// set the fields in their constructors.
class Cmd_SelFile : public Command {
 public:
  Cmd_SelFile();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  // 1 when a file was chosen (parameter and folder updated), 0 on cancel.
  int32_t ChooseFile(int32_t open, int32_t fileParameter, int32_t slot, const std::string& dialogTitle,
                     const std::string& extension, const std::string& dialogFilter, int32_t& index, void* parent);

 protected:
  // The fields of a "Datei:" button's command: open (1) or save (0), the
  // text parameter, the path slot, the title's and the file types' string
  // ids and the default extension; filter index 1.
  void SetChoice(int32_t open, int32_t parameter, int32_t slot, int32_t titleId, std::string extension,
                 int32_t filterId);

  int32_t openMode = 1;  // 1 open an existing file, 0 choose a name to save
  int32_t fileParam = 0;
  int32_t pathSlot = 0;
  std::string title;
  std::string defaultExt;
  std::string filter;
  int32_t filterIndex = 1;
  int32_t keepExtension = 0;
  // 1 pictures, 2 texture maps: the dialog previews the selected file.
  int32_t preview = 0;
};
