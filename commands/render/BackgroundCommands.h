#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_SelFile.h"
#include "commands/StepPointCommand.h"
#include "commands/render/RenderDialogHost.h"

// The background of the drawing: its kind and values in the dialog
// "Hintergrund" (1688, and 1708 from the background bars), and the picture
// placed in the view by the background command (2214: insert, move, fit),
// whose file the file choice 1689 names. The picture and its placement are
// the background painter's (graphics/BG.h); the current view keeps them in
// its background block.

// The values the dialog edits, kept to tell afterwards what changed.
struct BackgroundValues {
  int32_t kind = 1;
  int32_t colour[3] = {};
  std::string picture;  // full path, empty without a name
  int32_t turbidity = 0;
  int32_t floor[3] = {};
  double floorAngle = 0.0;
  int32_t zenith[3] = {};
  double zenithAngle = 0.0;
  std::string panorama;
  double startAngle = 0.0, horizon = 0.0, heightScale = 0.0;

  // From the current document's parameters and the path slot HGV.
  static BackgroundValues Current();
};

// The full path of a picture named by a text parameter: the folder of the
// slot HGV (47) and the name, empty for an empty name.
std::string BackgroundPath(int32_t nameParam);

class Cmd_DLG_BG : public RenderDialogCommand {
 public:
  // placement 0: the dialog at its stored place; 1 not.
  explicit Cmd_DLG_BG(int32_t placement) : m_placement(placement) {}

 private:
  // After OK loads a new picture, discards a changed sky and redraws when
  // something the view shows changed.
  void Run(GraphikInput& view, RenderDialogHost& host) override;

  int32_t m_placement;
};

// 1689: chooses the picture named by 5701 (the "Datei:" button of 2309).
class Cmd_DLG_HG_DATEI : public Cmd_SelFile {
 public:
  Cmd_DLG_HG_DATEI();
};

// The point input of the background sub-commands: they work on the view
// they were started in (its drawing output places the picture).
class BackgroundInput : public StepPointCommand {
 public:
  BackgroundInput(int32_t paramBarId, std::initializer_list<int32_t> prompts);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

 protected:
  // 1 when a background picture is shown (kind 3), else message 10122.
  bool PictureShown() const;
  void Redraw() const;
  GraphikInput* view_ = nullptr;
};

// 2309 "Einfügen": F1 loads the picture named by 5701 and puts it at the
// window's origin (an empty name with a picture shown clears it).
class CmdR_HG_1 : public BackgroundInput {
 public:
  CmdR_HG_1();
  void OnF1(GraphikInput& view) override;

 private:
  void Begin() override;
  void Pick(double, double) override {}
};

// 2310 "Verschieben": the picture moved by two points; F1 at the first
// point puts it back at the origin.
class CmdR_HG_2 : public BackgroundInput {
 public:
  CmdR_HG_2();
  void ShowPrompt(GraphikInput& view) override;
  void OnF1(GraphikInput& view) override;

 private:
  void Begin() override { PictureShown(); }
  void Pick(double x, double y) override;
  void Back() override { state = 0; }

  double m_from[2] = {0, 0};
};

// 2311 "Einpassen": a distance picked on the picture (A, B) is fitted onto
// one picked in the drawing (C, D); F1 keeps the fit, ending or switching
// the sub-command before it puts the last kept placement back.
class CmdR_HG_3 : public BackgroundInput {
 public:
  CmdR_HG_3();
  void ShowPrompt(GraphikInput& view) override;
  void OnF1(GraphikInput& view) override;
  void Reset() override;

 private:
  void Begin() override;
  void Pick(double x, double y) override;
  void Back() override;
  void Save();
  void Restore();
  bool Fit();
  double m_savedScale[2] = {1, 1};
  double m_savedCorner1[2] = {0, 0}, m_savedCorner2[2] = {0, 0};
  int m_savedMode = 0;
  Marker m_marker;
  double m_a[2] = {0, 0}, m_b[2] = {0, 0}, m_c[2] = {0, 0}, m_d[2] = {0, 0};
};

// 2214: the background command, its sub-command chosen by 5700.
class CmdR_HG : public Cmd_Multi {
 public:
  CmdR_HG();
};
