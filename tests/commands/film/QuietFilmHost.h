#pragma once

#include <cstdint>
#include <string>

#include "commands/film/FilmHost.h"

// The film's windows left out: the AVI file is saved, the production is
// never cancelled, progress, previews and the send pass unseen. A test
// watches what it needs by overriding it.
class QuietFilmHost : public FilmHost {
 public:
  int32_t ChooseAviFile() override { return 1; }
  void OpenProgress(int32_t) override {}
  void SetProgress(int32_t) override {}
  bool KeepGoing() override { return true; }
  void CloseProgress() override {}
  void OpenPreview(const std::string&, const avi::BitmapInfoHeader&, const uint8_t*) override {}
  void UpdatePreview(const std::string&) override {}
  void ClosePreview() override {}
  void SendFile(const std::string&) override {}
};
