#include "app/gui/film/FilmHost.h"

#include <wx/string.h>

#include <memory>
#include <string>

#include "app/gui/WaitDialog.h"
#include "app/shell/FileSendChoice.h"
#include "app/shell/SendFile.h"
#include "commands/film/FilmHost.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kTitle = 13068;
constexpr int32_t kFilter = 13037;
constexpr int32_t kFilmName = 5597;
constexpr int32_t kAviFolderSlot = 46;

class WxFilmHost : public FilmHost {
 public:
  int32_t ChooseAviFile() override {
    int32_t filterIndex = 1;
    return ChooseFileForParameter(std::string(tirk::res::Text(kTitle)), kFilmName, kAviFolderSlot,
                                  std::string(tirk::res::Text(kFilter)), filterIndex, false);
  }
  void OpenProgress(int32_t textId) override {
    m_keepGoing = 1;
    m_wait = std::make_unique<WaitDialog>(&m_keepGoing, wxString(), wxString::FromUTF8(std::string(tirk::res::Text(textId))));
  }
  void SetProgress(int32_t percent) override {
    if (m_wait) m_wait->SetProgress(percent);
  }
  bool KeepGoing() override {
    if (!WaitDialog::PumpMessages()) m_keepGoing = 0;
    return m_keepGoing != 0;
  }
  void CloseProgress() override { m_wait.reset(); }
  void OpenPreview(const std::string&, const avi::BitmapInfoHeader&, const uint8_t*) override {}
  void UpdatePreview(const std::string&) override {}
  void ClosePreview() override {}
  void SendFile(const std::string& path) override { SendFileByMail(path, 1); }

 private:
  int m_keepGoing = 1;
  std::unique_ptr<WaitDialog> m_wait;
};

}  // namespace

void InstallFilmHost() {
  static WxFilmHost host;
  SetFilmHost(&host);
}
