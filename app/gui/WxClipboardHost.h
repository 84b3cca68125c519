#pragma once

#include <chrono>
#include <string>

#include "commands/ClipboardCommands.h"

// The clipboard of the toolkit for the copy and the paste: the path of the
// clip drawing as a zero-terminated UTF-16 text under a format of the
// program's own name, so that a second running copy of the program (or the
// 2D sibling) finds it. Whether the format is there is asked of the
// clipboard at most twice a second (the menus ask on every update) and at
// once after a copy of this program's.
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
  std::string m_cachedFormat;
  bool m_cachedAnswer = false;
  std::chrono::steady_clock::time_point m_cachedAt{};
  bool m_cacheValid = false;
};

// Installs the host for the program's run and removes the clip file of the
// run at its end unless the clipboard still names it.
void InstallClipboardHost();
void UninstallClipboardHost();
