#include "app/shell/ExportFileHost.h"

#include "app/shell/FileSendChoice.h"
#include "app/shell/SendFile.h"
#include "commands/Cmd_SICH_2DZ.h"

namespace {

class ShellExportFileHost : public ExportFileHost {
 public:
  int32_t ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string& filter,
                     int32_t& filterIndex, bool keepExtension) override {
    return ChooseFileForParameter(title, param, slot, filter, filterIndex, keepExtension);
  }
  void SendFile(const std::string& path, int32_t mode) override { SendFileByMail(path, mode); }
};

}  // namespace

void InstallExportFileHost() {
  static ShellExportFileHost host;
  SetExportFileHost(&host);
}
