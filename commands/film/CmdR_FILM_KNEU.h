#pragma once

#include <cstdint>
#include <vector>

#include "commands/Cmd_EinPunkt.h"

// "Kamera neu" (2263): a click picks a camera of a camera path, whose view
// shows in the preview window "Vorschau Kamera"; further clicks move its
// target (at the height of 5581) with a line of sight from the eye, the
// preview following; the camera parameters dialog (1685) changes the lens,
// tilt and eye-image distance the preview shows. F1 gives the camera (5578
// = 1) or every camera of its path (2) the target and those values, in one
// undo step. The preview shows no mirroring and the path's own film
// background.
class CmdR_FILM_KNEU : public Cmd_EinPunkt {
 public:
  CmdR_FILM_KNEU();
  ~CmdR_FILM_KNEU() override;

  bool Available() const override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override { ClearInput(); }
  void OnF1(GraphikInput& view) override;
  void Finish() override { inputActive = 0; }
  void Reset() override;
  // The user closed the preview: the command goes on without it.
  void CloseView();
  // Renders the picked camera's view into the preview.
  void UpdatePreview();

  int32_t Path() const { return m_path; }
  int32_t Camera() const { return m_camera; }
  bool PreviewOpen() const { return m_previewOpen; }
  const std::vector<uint8_t>& Picture() const { return m_picture; }

 private:
  void ClearInput();

  double m_eyeOnPicture[2] = {0, 0};
  double m_newTarget[2] = {0, 0};
  bool m_previewOpen = false;
  int32_t m_eye = 0, m_target = 0, m_path = 0, m_camera = 0;
  std::vector<uint8_t> m_picture;
  int32_t m_pictureWidth = 0, m_pictureHeight = 0;
};
