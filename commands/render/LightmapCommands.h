#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"

// The light-map commands: computing the light maps of the real-time scene
// into a ".vlm" file, loading one into the view, or rendering without light
// maps again (2218, "Beleuchtungsdaten"), the file choice (1701) and the
// intensity dialog of the light groups (1728, "BDAT-Intensitäten").

// The program's light-map side as the commands drive it: the engine's
// computation, its file and the list of light groups kept with it. The
// real-time view's program installs it; tests install a recorder. Without
// one the commands are not available.
class LightmapHost {
 public:
  virtual ~LightmapHost() = default;
  // The list of light groups (the settings block).
  virtual void InfoClear() = 0;
  // 0, or a message id (10090 save, 10092 load).
  virtual int32_t InfoSave(const std::string& path) = 0;
  virtual int32_t InfoLoad(const std::string& path) = 0;
  virtual void ApplyIntensities() = 0;
  // The computation's steps.
  virtual void SetParameters() = 0;
  virtual int32_t SetParameterMini() = 0;
  virtual int32_t CreateLights() = 0;
  virtual int32_t CreatePhotonMapDlg(int32_t mode) = 0;
  virtual int32_t CreateLightmapsDlg() = 0;
  // The engine's file: 0, or 10090 (save), 10092 (load).
  virtual int32_t SaveFile(const std::string& path) = 0;
  virtual int32_t LoadFile(const std::string& path) = 0;
  // The current drawing's file path (empty for a drawing without one).
  virtual std::string DrawingPath() = 0;

  // The intensity dialog: the groups' count and intensities (percent).
  virtual int32_t GroupCount() = 0;
  virtual int32_t GroupIntensity(int32_t i) = 0;
  virtual void SetGroupIntensity(int32_t i, int32_t percent) = 0;
  // The list written again to the file it came from; the engine's answer is not used.
  virtual void InfoSaveAgain() = 0;
  // Runs "Intensitäten Beleuchtungsdaten" on the parameters 5243 onward;
  // 1 OK, 2 cancel.
  virtual int32_t RunIntensityDialog() = 0;
};

// Null removes the host; the previous one is returned.
LightmapHost* SetLightmapHost(LightmapHost* host);
LightmapHost* GetLightmapHost();

// The light-map file: the folder of path slot 13, the name of parameter
// 5754 (the drawing's own name without a name there) without its extension,
// and ".vlm". Empty when there is no name at all.
std::string GetVlmFileName();

class Cmd_TRAF_VLM : public Cmd_EinPunkt {
 public:
  Cmd_TRAF_VLM();
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void OnF1(GraphikInput& view) override;
  bool Available() const override;

 private:
  void Create(GraphikInput& view);
  void Load(GraphikInput& view);
  void WithoutLight(GraphikInput& view);
};

class Cmd_DLG_VLM_DATEI : public Cmd_SelFile {
 public:
  Cmd_DLG_VLM_DATEI();
  // An existing file for "Laden", else a name to save under.
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

class Cmd_DLG_VLM_INFO : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};
