#pragma once

#include "graphics/RasterCanvas.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <string>

class wxCheckBox;
class wxFileDialog;

// Open dialogs for picture files and texture-map files with a preview of
// the selected file beside the standard controls. Each kind remembers its
// "&Vorschau" switch in the settings ("PreviewDib", "PreviewMipMap").

enum class PreviewKind { Picture, TextureMap };

// The preview area (4365): white with the file's thumbnail while it is
// switched on and a file is selected, grey otherwise.
class PreviewDib : public wxWindow {
 public:
  PreviewDib(wxWindow* parent, const wxSize& size, PreviewKind kind = PreviewKind::Picture);
  void SetFile(bool enabled, const std::string& path);
  bool Enabled() const { return m_enabled; }
  const std::string& Path() const { return m_path; }
  // What the area shows, at its size.
  const RasterCanvas& Picture() const { return m_canvas; }

 private:
  void Render();
  void OnPaint(wxPaintEvent& e);

  PreviewKind m_kind;
  bool m_enabled = false;
  std::string m_path;
  RasterCanvas m_canvas;
};

// The preview of a texture-map file: the largest level of the mip-map that
// fits the area, pixel for pixel and centred, on white.
class PreviewMipMap : public PreviewDib {
 public:
  PreviewMipMap(wxWindow* parent, const wxSize& size) : PreviewDib(parent, size, PreviewKind::TextureMap) {}
};

// The panel the file dialogs add: the preview and its switch (4429). The
// selection is asked for through the function; Refresh follows it.
class PicturePreviewPanel : public wxPanel {
 public:
  PicturePreviewPanel(wxWindow* parent, PreviewKind kind, std::function<std::string()> selection);
  // The preview follows the switch and the current selection.
  void UpdatePreview();
  PreviewDib* Preview() const { return m_preview; }
  wxCheckBox* Switch() const { return m_switch; }

 private:
  PreviewKind m_kind;
  std::function<std::string()> m_selection;
  PreviewDib* m_preview = nullptr;
  wxCheckBox* m_switch = nullptr;
  bool m_on = false;
  wxTimer m_timer;
};

// Adds the preview and its switch to a file dialog before it is shown.
void AddPreviewPanel(wxFileDialog& dialog, PreviewKind kind);

// Runs the open dialog with the preview; the chosen path, empty on cancel.
// The filter is written "Text|pattern|...||"; file is the name proposed.
std::string RunPictureFileDialog(wxWindow* parent, PreviewKind kind, const std::string& title,
                                 const std::string& folder, const std::string& filter,
                                 const std::string& file = {});
// The save dialog of a texture-map file, with the preview and the default
// extension ".map"; the chosen path, empty on cancel.
std::string RunTextureMapSaveDialog(wxWindow* parent, const std::string& folder, const std::string& file,
                                    const std::string& filter);
