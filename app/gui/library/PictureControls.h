#pragma once

#include <string>

#include <wx/control.h>
#include <wx/image.h>

#include "styles/Stil_Text.h"

class RasterCanvas;

// A control that only paints: its picture is drawn on a canvas of its size
// (Render) and shown; the owning dialog sets its members and refreshes it.
class PicturePaintControl : public wxControl {
 public:
  PicturePaintControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  wxImage Render();

 protected:
  virtual void Paint(RasterCanvas& canvas) = 0;

 private:
  void OnPaint(wxPaintEvent& e);
  wxSize DoGetBestSize() const override { return {80, 80}; }
};

// The picture of a compiled macro file on palette colour 0.
class PreviewMakro : public PicturePaintControl {
 public:
  using PicturePaintControl::PicturePaintControl;
  std::string path;

 protected:
  void Paint(RasterCanvas& canvas) override;
};

// A texture file's largest level that fits, centred on white; grey
// without a file or while it is not to be shown.
class PreviewMipMap : public PicturePaintControl {
 public:
  using PicturePaintControl::PicturePaintControl;
  // No repaint: the callers refresh.
  void SetFile(const std::string& file, int show) {
    m_path = file;
    m_show = show;
  }
  const std::string& Path() const { return m_path; }
  int ShowFlag() const { return m_show; }

 protected:
  void Paint(RasterCanvas& canvas) override;

 private:
  int m_show = 0;
  std::string m_path;
};

// The sample "Dazizodu" of a text style on palette colour 0.
wxImage RenderTextStyleSample(const Stil_Text& style, int width, int height);
class PreviewText : public PicturePaintControl {
 public:
  using PicturePaintControl::PicturePaintControl;
  Stil_Text style;

 protected:
  void Paint(RasterCanvas& canvas) override;
};
