#include "app/gui/film/FilmHost.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxText.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/FolderDialog.h"
#include "app/MessageService.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/gui/WaitDialog.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DibImage.h"
#include "app/gui/WxIds.h"
#include "app/gui/film/AviCompressionDialog.h"
#include "app/gui/film/FilmDialogs.h"
#include "commands/film/AviCombination.h"
#include "io/film/RtAvi.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/ParamDialog.h"
#include "app/shell/FileSendChoice.h"
#include "app/shell/SendFile.h"
#include "commands/film/FilmHost.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kTitle = 13068;
constexpr int32_t kFilter = 13037;
constexpr int32_t kFilmName = 5597;
constexpr int32_t kAviFolderSlot = 46;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

constexpr int32_t kSourceTitle = 13067;
constexpr int32_t kSaved = 13561;
constexpr int32_t kNewName = 12052;

bool ConfirmReplace(const std::string& path) { return ConfirmOverwrite(nullptr, path); }

// "AVI-Dateien: Schnitt": films of a source folder put in order and
// written one after the other into a new film. The name field edits the
// new film's name (parameter 5597) directly.
class AviCombinationDialog : public ParamDialog {
 public:
  AviCombinationDialog()
      : ParamDialog(nullptr, 1680, wxString::FromUTF8("AVI-Dateien: Schnitt"), false, false, wxRESIZE_BORDER),
        m_state(AviCombination::Current()) {
    Parameter* name = FindParameter(kFilmName);
    if (name && name->GetText(0).empty()) name->SetText(std::string(tirk::res::Text(kNewName)));
    if (m_state.sourceFolder.empty()) m_state.sourceFolder = m_state.destinationFolder = GetFilmFolder();
    m_state.pieces.clear();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Quelldateien:"));
    m_source = new wxStaticText(this, wxID_ANY, Wx(m_state.sourceFolder));
    // The folder buttons as narrow as their label and frame allow.
    auto* sourceButton = new wxButton(this, wxID_ANY, "v", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_sourceButton = sourceButton;
    m_sources = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 240), 0, nullptr, wxLB_SORT);
    m_add = new wxButton(this, wxID_ANY, "--->");
    left->Add(m_source, 0, wxEXPAND | wxALL, 3);
    left->Add(sourceButton, 0, wxALL, 3);
    left->Add(m_sources, 1, wxEXPAND | wxALL, 3);
    auto* right = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Neue AVI-Datei"));
    m_destination = new wxStaticText(this, wxID_ANY, Wx(m_state.destinationFolder));
    auto* destinationButton = new wxButton(this, wxID_ANY, "v", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_name = new wxTextCtrl(this, ToWxId(kFilmName), Wx(name ? name->GetText(0) : std::string()));
    m_pieces = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 240));
    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    m_up = new wxButton(this, wxID_ANY, wxString::FromUTF8("Nach Oben"));
    m_down = new wxButton(this, wxID_ANY, wxString::FromUTF8("Nach unten"));
    m_delete = new wxButton(this, wxID_ANY, wxString::FromUTF8("Löschen"));
    moves->Add(m_up, 0, wxALL, 2);
    moves->Add(m_down, 0, wxALL, 2);
    moves->Add(m_delete, 0, wxALL, 2);
    right->Add(m_destination, 0, wxEXPAND | wxALL, 3);
    right->Add(destinationButton, 0, wxALL, 3);
    right->Add(m_name, 0, wxEXPAND | wxALL, 3);
    right->Add(m_pieces, 1, wxEXPAND | wxALL, 3);
    right->Add(moves, 0);
    columns->Add(left, 1, wxEXPAND | wxALL, 4);
    columns->Add(m_add, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    columns->Add(right, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_make = new wxButton(this, wxID_OK, wxString::FromUTF8("AVI-Datei erstellen"));
    // Enter in the name field makes the film.
    m_make->SetDefault();
    buttons->Add(m_make, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxALL, 4);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(columns, 1, wxEXPAND);
    all->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(all);
    PositionOnMainFrame(11, this, 1680);
    sourceButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(true); });
    destinationButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseDestination(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); });
    m_sources->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Add(); });
    m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(-1); });
    m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(1); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); });
    m_make->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Make(); });
    m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      m_nameLeft = true;
      e.Skip();
    });
    FillSources();
  }

  // However the dialog ends (Schließen, Escape, its box), the name typed
  // stays the new film's name, as the field works on it directly.
  void EndModal(int code) override {
    StoreName();
    wxDialog::EndModal(code);
  }

 private:
  std::string StoreName() {
    const std::string name = m_name->GetValue().utf8_string();
    if (Parameter* p = FindParameter(kFilmName)) p->SetText(name);
    return name;
  }
  void FillSources() {
    m_sources->Clear();
    for (const std::string& t : m_state.SourceTitles()) m_sources->Append(Wx(t));
    States();
  }
  void FillPieces(int selected) {
    m_pieces->Clear();
    for (const std::string& p : m_state.pieces)
      m_pieces->Append(Wx(std::filesystem::path(p).stem().string()));
    if (selected >= 0 && selected < static_cast<int>(m_pieces->GetCount())) m_pieces->SetSelection(selected);
    States();
  }
  void States() {
    m_add->Enable(m_sources->GetCount() > 0);
    const bool any = !m_state.pieces.empty();
    for (wxButton* b : {m_make, m_up, m_down, m_delete}) b->Enable(any);
  }
  void ChooseFolder(bool source) {
    FolderDialogRequest request;
    request.parent = this;
    request.title = std::string(tirk::res::Text(source ? kSourceTitle : kTitle));
    request.folder = source ? m_state.sourceFolder : m_state.destinationFolder;
    request.filter = std::string(tirk::res::Text(kFilter));
    if (RunFolderDialog(request) == 1) {
      (source ? m_state.sourceFolder : m_state.destinationFolder) = request.folder;
      (source ? m_source : m_destination)->SetLabel(Wx(request.folder));
    }
    if (source) FillSources();
  }
  // The destination's folder and the new film's name in one choice, from
  // the save dialog that starts at the folder with the name typed; it does
  // not ask about an existing file, "AVI-Datei erstellen" does.
  void ChooseDestination() {
    FileDialogRequest request;
    request.type = 2;
    request.parent = this;
    request.title = std::string(tirk::res::Text(kTitle));
    request.folder = m_state.destinationFolder;
    request.filter = std::string(tirk::res::Text(kFilter));
    request.fileName = m_name->GetValue().utf8_string();
    if (RunFileDialog(request) != 1) return;
    m_state.destinationFolder = request.folder;
    m_destination->SetLabel(Wx(request.folder));
    if (!request.fileName.empty()) {
      m_name->ChangeValue(Wx(request.fileName));
      StoreName();
    }
  }
  void Add() {
    const int s = m_sources->GetSelection();
    if (s == wxNOT_FOUND || !m_state.Add(m_sources->GetString(static_cast<unsigned>(s)).utf8_string())) return;
    FillPieces(static_cast<int>(m_state.pieces.size()) - 1);
    // The first piece: Enter in the name field makes the film again, where
    // the emptied list had handed the default to another button.
    if (m_state.pieces.size() == 1) m_make->SetDefault();
  }
  void Move(int by) {
    const int s = m_pieces->GetSelection();
    if (s == wxNOT_FOUND) return;
    if (by < 0) m_state.Up(static_cast<std::size_t>(s));
    else m_state.Down(static_cast<std::size_t>(s));
    FillPieces(std::clamp(s + by, 0, static_cast<int>(m_state.pieces.size()) - 1));
  }
  void Remove() {
    const int s = m_pieces->GetSelection();
    if (s == wxNOT_FOUND) return;
    m_state.Remove(static_cast<std::size_t>(s));
    FillPieces(std::min(s, static_cast<int>(m_state.pieces.size()) - 1));
    if (m_state.pieces.empty()) MoveDefault();
  }
  // The list of the new film became empty: the default button and the
  // focus go to "--->", or to the source folder's button without sources.
  void MoveDefault() {
    wxButton* next = m_sources->GetCount() > 0 ? m_add : m_sourceButton;
    next->SetDefault();
    next->SetFocus();
  }
  // "AVI-Datei erstellen", the Enter key too. While another control has
  // the focus, the button takes it and is clicked again afterwards: the
  // name field takes its text as it loses the focus, and the film is made
  // at the second click under the name the parameter then holds.
  void Make() {
    if (m_state.pieces.empty()) return;
    if (!m_clickAgain && wxWindow::FindFocus() != m_make) {
      m_clickAgain = true;
      wxWindow* const left = wxWindow::FindFocus();
      m_nameLeft = false;
      m_make->SetFocus();
      CallAfter([this, left] {
        // The toolkit tells a field of a window without the keyboard
        // nothing of the focus it lost: the field takes its text as it
        // does when told.
        if (left == m_name && !m_nameLeft) {
          wxFocusEvent lost(wxEVT_KILL_FOCUS, m_name->GetId());
          lost.SetEventObject(m_name);
          m_name->ProcessWindowEvent(lost);
        }
        wxCommandEvent click(wxEVT_BUTTON, m_make->GetId());
        click.SetEventObject(m_make);
        m_make->ProcessWindowEvent(click);
      });
      return;
    }
    m_clickAgain = false;
    Parameter* parameter = FindParameter(kFilmName);
    const std::string name = parameter ? parameter->GetText(0) : std::string();
    ClearPendingError();
    std::string text;
    const int32_t message = m_state.Combine(name, text, ConfirmReplace);
    if (message == 0) {
      std::string saved(tirk::res::Text(kSaved));
      if (const std::size_t at = saved.find("%s"); at != std::string::npos) saved.replace(at, 2, text);
      BoxRequest box;
      box.kind = BoxKind::Notice;
      box.text = saved;
      box.caption = MessageCaption();
      box.owner = this;
      if (MessageService* service = GetMessageService()) service->ShowBox(box);
      FillPieces(-1);
      FillSources();
      MoveDefault();
    } else if (message != kAviCancelled) {
      SetPendingError(message, 0, text);
      ShowPendingError(this);
    }
  }

  AviCombination& m_state;
  wxStaticText* m_source = nullptr;
  wxStaticText* m_destination = nullptr;
  wxListBox* m_sources = nullptr;
  wxListBox* m_pieces = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxButton *m_add = nullptr, *m_up = nullptr, *m_down = nullptr, *m_delete = nullptr, *m_make = nullptr;
  wxButton* m_sourceButton = nullptr;
  // The first click moved the focus onto "AVI-Datei erstellen"; the next
  // makes the film.
  bool m_clickAgain = false;
  // The name field heard that it lost the focus.
  bool m_nameLeft = false;
};

// A film picture window: one panel that the window paints, black while it
// has no picture. The user closing it (its box or Escape) tells the owner
// once; Forget first makes the owner's own closing tell nobody.
class FilmPictureWindow : public wxDialog {
 public:
  void Forget() { m_onClose = nullptr; }

 protected:
  FilmPictureWindow(wxWindow* parent, int32_t id, const wxString& title, long style, std::function<void()> onClose)
      : wxDialog(parent, ToWxId(id), title, wxDefaultPosition, wxDefaultSize, style), m_onClose(std::move(onClose)) {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE) Cancel();
      else e.Skip();
    });
  }
  wxPanel* AddPicture(const wxSize& size) {
    m_picture = new wxPanel(this, ToWxId(4365), wxDefaultPosition, size);
    m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(m_picture);
      const wxSize area = m_picture->GetClientSize();
      if (!Paint(dc, area)) {
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(wxPoint(0, 0), area);
      }
    });
    return m_picture;
  }
  void Cancel() {
    if (m_onClose) {
      auto close = std::move(m_onClose);
      m_onClose = nullptr;
      close();
    }
  }
  // Paints the picture over the panel's area; false while there is none.
  virtual bool Paint(wxDC& dc, const wxSize& area) = 0;

  wxPanel* m_picture = nullptr;

 private:
  std::function<void()> m_onClose;
};

// "Film:" (1687): the frame last made while a film is produced, at most
// 450 pixels wide and high (the frame divided by a whole number). It shows
// the caller's frame picture, which stays the caller's; closing the window
// tells the owner.
class Dlg_FILM_CREATE : public FilmPictureWindow {
 public:
  Dlg_FILM_CREATE(wxWindow* parent, const std::string& caption, const avi::BitmapInfoHeader& header,
                  const uint8_t* pixels, std::function<void()> onClose)
      : FilmPictureWindow(parent, 1687, Wx(caption), wxDEFAULT_DIALOG_STYLE, std::move(onClose)),
        m_header(header),
        m_pixels(pixels) {
    wxSize size(200, 190);
    if (header.width > 0 && header.height > 0) {
      const int32_t k = FilmPreviewDivisor(header.width, header.height);
      size = wxSize(header.width / k, header.height / k);
    }
    AddPicture(size)->SetMinSize(size);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_picture, 0, wxALL, 6);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    PositionOnMainFrame(1, this, 0);
  }
  void UpdatePicture(const std::string& caption) {
    SetTitle(Wx(caption));
    m_picture->Refresh(false);
  }

 private:
  bool Paint(wxDC& dc, const wxSize& area) override {
    const int32_t w = m_header.width, h = m_header.height;
    if (!m_pixels || w <= 0 || h <= 0 || m_header.bitCount != 24) return false;
    const wxImage image = DibImage(m_pixels, w, h, 24);
    if (!image.IsOk()) return false;
    dc.DrawBitmap(wxBitmap(image.Scale(std::max(1, area.x), std::max(1, area.y))), 0, 0);
    return true;
  }

  avi::BitmapInfoHeader m_header;
  const uint8_t* m_pixels;
};

// Where the camera preview was last and how large it was at first, for the
// run of the program: state -1 never shown, 1 open, 0 closed.
struct KViewPlacement {
  int state = -1;
  wxRect rect;
  wxSize firstSize;
};
KViewPlacement& CameraPreviewPlacement() {
  static KViewPlacement placement;
  return placement;
}

// "Vorschau Kamera" (1686): what the picked camera sees, scaled to fit and
// centred on light grey (black without a picture). It comes back where and
// as large as the user left it, never smaller than at its first showing.
class Dlg_FILM_KVIEW : public FilmPictureWindow {
 public:
  Dlg_FILM_KVIEW(wxWindow* parent, std::function<void()> onClose)
      : FilmPictureWindow(parent, 1686, wxString::FromUTF8("Vorschau Kamera"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                          std::move(onClose)) {
    AddPicture(wxSize(254, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_picture, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    KViewPlacement& place = CameraPreviewPlacement();
    if (place.state < 0) {
      PositionOnMainFrame(3, this, 0);
      place.rect = GetRect();
      place.firstSize = GetSize();
    } else {
      SetSize(place.rect);
    }
    SetMinSize(place.firstSize);
    place.state = 1;
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) { Remember(); e.Skip(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      Remember();
      m_picture->Refresh();
      e.Skip();
    });
  }
  ~Dlg_FILM_KVIEW() override { CameraPreviewPlacement().state = 0; }
  void SetPicture(const uint8_t* rgba, int32_t width, int32_t height) {
    m_rgba = rgba;
    m_width = width;
    m_height = height;
    m_picture->Refresh(false);
  }

 private:
  void Remember() {
    if (CameraPreviewPlacement().state == 1) CameraPreviewPlacement().rect = GetRect();
  }
  bool Paint(wxDC& dc, const wxSize& area) override {
    if (!m_rgba || m_width <= 0 || m_height <= 0) return false;
    const wxColour grey(192, 192, 192);
    dc.SetBrush(wxBrush(grey));
    dc.SetPen(wxPen(grey));
    dc.DrawRectangle(wxPoint(0, 0), area);
    // Scaled to fit, centred.
    int w = area.x, h = area.y;
    if (static_cast<double>(area.y) / m_height > static_cast<double>(area.x) / m_width)
      h = static_cast<int>(static_cast<double>(m_height) * area.x / m_width);
    else
      w = static_cast<int>(static_cast<double>(m_width) * area.y / m_height);
    if (w < 1 || h < 1) return true;
    wxImage image(m_width, m_height, false);
    unsigned char* out = image.GetData();
    for (int32_t y = 0; y < m_height; ++y) {
      const uint8_t* row = m_rgba + static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) * 4;
      for (int32_t x = 0; x < m_width; ++x, out += 3) std::copy_n(row + x * 4, 3, out);
    }
    dc.DrawBitmap(wxBitmap(image.Scale(w, h)), (area.x - w) / 2, (area.y - h) / 2);
    return true;
  }

  const uint8_t* m_rgba = nullptr;
  int32_t m_width = 0, m_height = 0;
};

// Closes a picture window from the program's side, telling nobody.
template <class Window>
void CloseQuietly(Window*& window) {
  if (!window) return;
  window->Forget();
  window->Destroy();
  window = nullptr;
}

class WxFilmHost : public FilmHost {
 public:
  int32_t ChooseAviFile() override {
    int32_t filterIndex = 1;
    return ChooseFileForParameter(std::string(tirk::res::Text(kTitle)), kFilmName, kAviFolderSlot,
                                  std::string(tirk::res::Text(kFilter)), filterIndex, false);
  }
  void OpenProgress(int32_t textId) override {
    m_keepGoing = 1;
    m_wait = std::make_unique<WaitDialog>(&m_keepGoing, std::nullopt, TableText(textId));
  }
  void SetProgress(int32_t percent) override {
    if (m_wait) m_wait->SetProgress(percent);
  }
  bool KeepGoing() override {
    if (!WaitDialog::PumpMessages()) m_keepGoing = 0;
    return m_keepGoing != 0;
  }
  void CloseProgress() override { m_wait.reset(); }
  void OpenPreview(const std::string& caption, const avi::BitmapInfoHeader& header,
                   const uint8_t* pixels) override {
    ClosePreview();
    m_preview = new Dlg_FILM_CREATE(MainWindow(), caption, header, pixels,
                                    [this] { ClosePreview(); });
    m_preview->Show();
  }
  void UpdatePreview(const std::string& caption) override {
    if (!m_preview) return;
    m_preview->UpdatePicture(caption);
    m_preview->Update();
  }
  void ClosePreview() override { CloseQuietly(m_preview); }
  void OpenCameraPreview(std::function<void()> onClose) override {
    if (m_camera) return;
    m_camera = new Dlg_FILM_KVIEW(MainWindow(), std::move(onClose));
    m_camera->Show();
  }
  void SetCameraPicture(const uint8_t* rgba, int32_t width, int32_t height) override {
    if (!m_camera) return;
    m_camera->SetPicture(rgba, width, height);
    m_camera->Update();
  }
  void CloseCameraPreview() override { CloseQuietly(m_camera); }
  int32_t RunCameraParameters(int32_t dialogId) override {
    if (dialogId == 1685) {
      Dlg_FILM_KAMERAPAR dialog(nullptr);
      return dialog.ShowModal() == wxID_OK ? 1 : 2;
    }
    Dlg_FILM_PFADPAR dialog(nullptr, 1684);
    return dialog.ShowModal() == wxID_OK ? 1 : 2;
  }
  int32_t RunFilmSettings(bool pathCurrent) override {
    Dlg_FILM_PS sheet(nullptr, pathCurrent);
    sheet.ShowModal();
    return sheet.StoreAtPath() ? 1 : 0;
  }
  void SendFile(const std::string& path) override { SendFileByMail(path, 1); }
  void RunAviCombination() override {
    AviCombinationDialog dialog;
    dialog.ShowModal();
  }

 private:
  int m_keepGoing = 1;
  std::unique_ptr<WaitDialog> m_wait;
  Dlg_FILM_CREATE* m_preview = nullptr;
  Dlg_FILM_KVIEW* m_camera = nullptr;
};

}  // namespace

void InstallFilmHost() {
  static WxFilmHost host;
  SetFilmHost(&host);
  static WxAviCompressorChoice compressors;
  SetAviCompressorChoice(&compressors);
}
