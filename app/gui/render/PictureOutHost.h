#pragma once

#include "commands/render/PictureOutCommands.h"

// The picture commands' host in the program's windows: the save dialog with
// "Senden", the mail program, the chosen printer and the active view's
// print picture, printed by the frame's direct-print command.
class WxPictureOutHost : public PictureOutHost {
 public:
  int32_t ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string& filter,
                     int32_t& filterIndex) override;
  void SendFile(const std::string& path) override;
  double PrintFactor(int32_t quality, int32_t width, int32_t height) override;
  bool PrinterChosen() override;
  MPic32* PrintPicture() override;
  void PrintDirect() override;
};

// Installs the host at start-up.
void InstallPictureOutHost();
