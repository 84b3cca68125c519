#include "app/gui/PictureFileDialogs.h"

#include "app/Settings.h"
#include "app/gui/CanvasImage.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "graphics/MPic32.h"
#include "graphics/realtime/AMipKonvert.h"

#include <filesystem>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/timer.h>

namespace {

constexpr int kPreviewArea = 4365;
constexpr int kPreviewSwitch = 4429;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;

const char* SwitchKey(PreviewKind kind) { return kind == PreviewKind::Picture ? "PreviewDib" : "PreviewMipMap"; }

std::string ToUtf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

}  // namespace

PreviewDib::PreviewDib(wxWindow* parent, const wxSize& size, PreviewKind kind)
    : wxWindow(parent, ToWxId(kPreviewArea), wxDefaultPosition, size, wxBORDER_SUNKEN), m_kind(kind) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PreviewDib::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Render();
    Refresh();
    e.Skip();
  });
  Render();
}

void PreviewDib::SetFile(bool enabled, const std::string& path) {
  if (enabled == m_enabled && path == m_path) return;
  m_enabled = enabled;
  m_path = path;
  Render();
  Refresh();
}

void PreviewDib::Render() {
  const wxSize size = GetClientSize();
  m_canvas.Resize(std::max(size.x, 1), std::max(size.y, 1));
  if (!m_enabled || m_path.empty()) {
    m_canvas.Clear(kGrey);
    return;
  }
  // A file that cannot be read leaves the area white.
  m_canvas.Clear(kWhite);
  if (m_kind == PreviewKind::Picture) {
    DrawFileThumbnail(m_path.c_str(), m_canvas, 0, 0, m_canvas.Width(), m_canvas.Height());
    return;
  }
  int32_t w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!AMipReadFittingLevel(m_path, m_canvas.Width(), m_canvas.Height(), w, h, pixels)) return;
  const int left = (m_canvas.Width() - w) / 2, top = (m_canvas.Height() - h) / 2;
  uint32_t* target = m_canvas.Pixels();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int cx = left + x, cy = top + y;
      if (cx < 0 || cy < 0 || cx >= m_canvas.Width() || cy >= m_canvas.Height()) continue;
      target[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_canvas.Width()) + static_cast<std::size_t>(cx)] =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }
}

void PreviewDib::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_canvas.Width() != GetClientSize().x || m_canvas.Height() != GetClientSize().y) Render();
  BlitCanvas(dc, m_canvas, 0, 0);
}

PicturePreviewPanel::PicturePreviewPanel(wxWindow* parent, PreviewKind kind, std::function<std::string()> selection)
    : wxPanel(parent), m_kind(kind), m_selection(std::move(selection)), m_timer(this) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_preview = new PreviewDib(this, ConvertDialogToPixels(wxSize(87, 82)), kind);
  column->Add(m_preview, 0, wxALL, 4);
  m_switch = new wxCheckBox(this, ToWxId(kPreviewSwitch), "&Vorschau");
  column->Add(m_switch, 0, wxLEFT | wxBOTTOM, 4);
  SetSizerAndFit(column);
  // The switch as the settings hold it when the dialog opens.
  m_on = IniReadEinstellungenInt(SwitchKey(m_kind), 0) != 0;
  m_switch->SetValue(m_on);
  m_switch->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_on = !m_on;
    m_switch->SetValue(m_on);
    IniWriteEinstellungenInt(SwitchKey(m_kind), m_on ? 1 : 0);
    UpdatePreview();
  });
  // The file dialog tells no selection change: the panel looks for it.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdatePreview(); });
  m_timer.Start(250);
  UpdatePreview();
}

void PicturePreviewPanel::UpdatePreview() {
  const std::string path = m_selection ? m_selection() : std::string();
  m_preview->SetFile(m_on, path);
}

namespace {

PreviewKind g_kind = PreviewKind::Picture;

wxWindow* CreatePreviewPanel(wxWindow* parent) {
  auto* dialog = dynamic_cast<wxFileDialog*>(parent);
  return new PicturePreviewPanel(parent, g_kind, [dialog] {
    return dialog ? ToUtf8(dialog->GetCurrentlySelectedFilename()) : std::string();
  });
}

}  // namespace

void AddPreviewPanel(wxFileDialog& dialog, PreviewKind kind) {
  g_kind = kind;
  dialog.SetExtraControlCreator(&CreatePreviewPanel);
}

std::string RunPictureFileDialog(wxWindow* parent, PreviewKind kind, const std::string& title,
                                 const std::string& folder, const std::string& filter, const std::string& file) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  wxFileDialog dialog(parent, FromUtf8(title), FromUtf8(folder), FromUtf8(file), FromUtf8(f),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxRESIZE_BORDER);
  g_kind = kind;
  dialog.SetExtraControlCreator(&CreatePreviewPanel);
  if (dialog.ShowModal() != wxID_OK) return {};
  return ToUtf8(dialog.GetPath());
}

std::string RunTextureMapSaveDialog(wxWindow* parent, const std::string& folder, const std::string& file,
                                    const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  wxFileDialog dialog(parent, wxEmptyString, FromUtf8(folder), FromUtf8(file), FromUtf8(f),
                      wxFD_SAVE | wxRESIZE_BORDER);
  g_kind = PreviewKind::TextureMap;
  dialog.SetExtraControlCreator(&CreatePreviewPanel);
  if (dialog.ShowModal() != wxID_OK) return {};
  std::string path = ToUtf8(dialog.GetPath());
  if (std::filesystem::path(path).extension().empty()) path += ".map";
  return path;
}
