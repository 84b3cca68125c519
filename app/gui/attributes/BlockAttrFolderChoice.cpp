#include "app/gui/attributes/BlockAttrFolderChoice.h"

#include "app/FolderDialog.h"
#include "resources/StringTable.h"

namespace {
constexpr int kTitleFolder = 13055, kFilterTypes = 13029;
}  // namespace

bool ChooseBlockAttrFolder(wxWindow* parent, std::string& folder) {
  FolderDialogRequest request;
  request.parent = parent;
  request.title = tirk::res::Text(kTitleFolder);
  request.folder = folder;
  request.filter = tirk::res::Text(kFilterTypes);
  if (RunFolderDialog(request) != 1) return false;
  folder = request.folder;
  return true;
}
