#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "commands/ClipboardCommands.h"

// The clipboard of the toolkit for the copy and the paste: the path of the
// clip drawing as a zero-terminated UTF-16 text under a format of the
// program's own name, so that a second running copy of the program (or the
// 2D sibling) finds it. Whether a format is there is asked of the
// clipboard at most twice a second for each format (the menus ask for both
// on every update) and at once after a copy of this program's.
class WxClipboardHost : public ClipboardHost {
 public:
  WxClipboardHost();
  ~WxClipboardHost() override;
  WxClipboardHost(const WxClipboardHost&) = delete;
  WxClipboardHost& operator=(const WxClipboardHost&) = delete;

  bool HasFormat(const char* format) override;
  bool PutPath(const char* format, const std::string& path) override;
  bool GetPath(const char* format, std::string& path) override;

 private:
  struct Answer {
    bool present = false;
    std::chrono::steady_clock::time_point at{};
  };
  std::map<std::string, Answer, std::less<>> m_answers;
};

// Installs the host for the program's run and removes the clip file of the
// run at its end unless the clipboard still names it.
void InstallClipboardHost();
void UninstallClipboardHost();
