#include "app/gui/DialogFill.h"
#include "app/gui/library/LibraryBrowser.h"

#include "app/DialogHelpers.h"
#include "app/ErrorReport.h"
#include "app/FolderDialog.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/CanvasImage.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WaitDialog.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/grid/XGridMxN.h"
#include "app/gui/library/SymbolFileDialogs.h"
#include "graphics/MPic32.h"
#include "graphics/PreviewOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/library/LibraryDrawing.h"
#include "io/library/Bibliothek.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kTemplate = 1630;
constexpr int kPositionAtBar = 11;
constexpr int32_t kParLibrary = 5057, kParSymbol = 5058;
constexpr int kFolderText = 4237, kFolderButton = 4238;
constexpr int kLibraryList = 4241, kSymbolList = 4242, kSizeText = 4243, kPreview = 4244, kShowCheck = 4245;
constexpr int kListRadio = 4655, kPictureRadio = 4656, kGrid = 4657;
constexpr int kDeleteButton = 4034, kRenameButton = 4035, kNewPictureButton = 4032;
constexpr int kPreviewGroup = 4443;
constexpr int kMsgCannotCreateFolder = 10325;
constexpr int kTextMakingPicture = 13863, kTextFolderTitle = 13046;

// The radios of the view kinds 0 to 5.
constexpr int kViewRadio[6] = {4246, 4247, 4248, 4249, 4250, 4654};

std::string Utf8(std::u16string_view s) { return tirk::platform::Utf16ToUtf8(s); }
std::u16string Upper(std::u16string_view s) { return tirk::platform::Utf16ToUpper(s); }

}  // namespace

int FindBeginning(const wxListBox& list, const std::u16string& text) {
  if (text.empty()) return wxNOT_FOUND;
  const std::u16string wanted = Upper(text);
  for (unsigned i = 0; i < list.GetCount(); ++i)
    if (Upper(WxToU16(list.GetString(i))).starts_with(wanted)) return static_cast<int>(i);
  return wxNOT_FOUND;
}

namespace {

void SelectBeginning(wxListBox& list, const std::u16string& text) {
  const int found = FindBeginning(list, text);
  list.SetSelection(found);
}

// The picture file of a symbol of a library in the folder.
std::string PicturePath(const std::string& folder, const std::u16string& library, const std::u16string& symbol) {
  LibraryFolderScope scope(folder);
  return g_Bibliothek->GetPicturePath(&library, &symbol);
}

std::string PictureFolder(const std::string& folder) {
  LibraryFolderScope scope(folder);
  return g_Bibliothek->GetPicturePath(nullptr, nullptr);
}

// The picture folder made when it is missing; false (message 10325) when
// it cannot be made.
bool MakePictureFolder(wxWindow* owner, const std::string& folder) {
  const std::string pictures = PictureFolder(folder);
  std::error_code ec;
  std::filesystem::create_directories(pictures, ec);
  if (FolderExists(pictures)) return true;
  ShowError(owner, kMsgCannotCreateFolder, 0, pictures);
  return false;
}

wxString MakingPictureText(const std::u16string& library, const std::u16string& symbol) {
  return FromUtf8(tirk::res::Text(kTextMakingPicture)) + " " + WxFromU16(library) + "/" + WxFromU16(symbol);
}

// The vector drawing of the preview on its output.
class VectorPreview : public SymbolPreviewOutput {
 public:
  explicit VectorPreview(const PreviewBibSym& control) : m_control(control) {}
  void DrawContent(GraphikOutput& output, const Box&) override {
    DrawSymbolPreviewPicture(output, m_control.folder, m_control.library, m_control.symbol, m_control.viewKind);
  }

 private:
  const PreviewBibSym& m_control;
};

}  // namespace

LibraryFolderScope::LibraryFolderScope(const std::string& folder)
    : m_slot(g_Bibliothek->GetPathSlot()), m_saved(GetPfad(m_slot)) {
  SetPfad(m_slot, folder);
}

LibraryFolderScope::~LibraryFolderScope() { SetPfad(m_slot, m_saved); }

void FillSymbolListBox(wxListBox& list, const std::string& folder, const std::u16string& library) {
  list.Clear();
  std::filesystem::path path;
  {
    LibraryFolderScope scope(folder);
    path = g_Bibliothek->MakeFileName(library);
  }
  if (path.empty()) return;
  wxArrayString names;
  for (const std::u16string& name : g_Bibliothek->ListSymbols(path)) names.Add(WxFromU16(name));
  list.Append(names);
}

// ---------------------------------------------------------------------------
// The preview control.

PreviewBibSym::PreviewBibSym(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PreviewBibSym::OnPaint, this);
}

wxImage PreviewBibSym::Render() {
  const wxSize size = GetClientSize();
  const int w = std::max(size.x, 1), h = std::max(size.y, 1);
  RasterCanvas canvas(w, h);
  if (viewKind != 5) {
    VectorPreview output(*this);
    output.DrawItem(canvas, w, h);
    return CanvasToImage(canvas);
  }
  canvas.Clear(0xFFFFFF);
  const std::string path = PicturePath(folder, library, symbol);
  if (!path.empty()) {
    if (FileExists(path)) {
      DrawFileThumbnail(path.c_str(), canvas, 0, 0, w, h);
    } else if (!m_pictureScheduled) {
      // The picture is made after the paint: its wait strip lets messages
      // through, which a paint must not.
      m_pictureScheduled = true;
      CallAfter(&PreviewBibSym::MakeMissingPicture);
    }
  }
  return CanvasToImage(canvas);
}

void PreviewBibSym::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxImage image = Render();
  dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void PreviewBibSym::MakeMissingPicture() {
  m_pictureScheduled = false;
  if (viewKind != 5) return;
  const std::string path = PicturePath(folder, library, symbol);
  if (path.empty() || FileExists(path)) return;
  ++m_pictureRequests;
  wxWindow* owner = GetParent();
  if (!MakePictureFolder(owner, folder)) return;
  int keepGoing = 1;
  {
    WaitDialog wait(&keepGoing, std::nullopt, MakingPictureText(library, symbol), owner);
    LibraryFolderScope scope(folder);
    g_Bibliothek->MakePicture(library, symbol, &wait);
    if (wxWindow* list = owner ? owner->FindWindow(ToWxId(kSymbolList)) : nullptr) list->SetFocus();
    wait.Close();
  }
  // Only a picture that is there now is shown: a failed one is not asked
  // for again until the symbol changes.
  if (FileExists(path)) Refresh();
}

// ---------------------------------------------------------------------------
// The browser.

int32_t Dlg_Bibl::s_previewKind = 1;
int32_t Dlg_Bibl::s_listMode = 1;

Dlg_Bibl::Dlg_Bibl(int32_t openMode, wxWindow* parent)
    : ParamDialog(parent, kTemplate, FromUtf8("Auswahl Bibliothekssymbol"), true, false, wxRESIZE_BORDER),
      m_openMode(openMode) {
  auto* rows = new wxBoxSizer(wxVERTICAL);

  auto* folderBox = new wxStaticBoxSizer(wxHORIZONTAL, this, FromUtf8("Verzeichnis"));
  m_folderText = new wxStaticText(this, ToWxId(kFolderText), FromUtf8("C:\\cad\\bib"), wxDefaultPosition,
                                  wxDefaultSize, wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
  folderBox->Add(m_folderText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  folderBox->Add(new wxButton(this, ToWxId(kFolderButton), "v", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                 wxALL, 1);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(folderBox, 2, wxEXPAND);
  top->AddStretchSpacer(1);
  rows->Add(top, 0, wxEXPAND | wxALL, 4);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  const wxSize listSize = ConvertDialogToPixels(wxSize(100, 204));
  auto* libraryBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Bibliothek"));
  libraryBox->Add(new wxTextCtrl(this, ToWxId(kParLibrary), wxEmptyString), 0, wxEXPAND | wxALL, 2);
  m_libraryList = new wxListBox(this, ToWxId(kLibraryList), wxDefaultPosition, listSize, 0, nullptr,
                                wxLB_SINGLE | wxLB_SORT | wxLB_NEEDED_SB);
  libraryBox->Add(m_libraryList, 1, wxEXPAND | wxALL, 2);
  body->Add(libraryBox, 0, wxEXPAND | wxALL, 4);

  auto* symbolBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Symbol"));
  auto* symbolTop = new wxBoxSizer(wxHORIZONTAL);
  symbolTop->Add(new wxTextCtrl(this, ToWxId(kParSymbol), wxEmptyString, wxDefaultPosition,
                                wxSize(listSize.x, -1)),
                 1, wxALL, 2);
  m_listRadio = new wxRadioButton(this, ToWxId(kListRadio), FromUtf8("Symbol-Liste"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
  m_pictureRadio = new wxRadioButton(this, ToWxId(kPictureRadio), FromUtf8("Symbol-Bilder"));
  symbolTop->Add(m_listRadio, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
  symbolTop->Add(m_pictureRadio, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
  symbolBox->Add(symbolTop, 0, wxEXPAND);

  auto* symbolBody = new wxBoxSizer(wxHORIZONTAL);
  m_symbolList = new wxListBox(this, ToWxId(kSymbolList), wxDefaultPosition, listSize, 0, nullptr,
                               wxLB_SINGLE | wxLB_SORT | wxLB_NEEDED_SB);
  symbolBody->Add(m_symbolList, 1, wxEXPAND | wxALL, 2);

  auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Vorschau"));
  m_previewGroup = previewBox->GetStaticBox();
  m_previewGroup->SetId(ToWxId(kPreviewGroup));
  auto* radios = new wxFlexGridSizer(3, 2, 8);
  const char* labels[6] = {"Keine", "Drauf", "Vorne", "Rechts", "Schräg Vorne", "Bild"};
  for (int k = 0; k < 6; ++k)
    m_viewRadios[k] = new wxRadioButton(this, ToWxId(kViewRadio[k]), FromUtf8(labels[k]), wxDefaultPosition,
                                        wxDefaultSize, k == 0 ? wxRB_GROUP : 0);
  // The template's order: Keine Drauf Rechts / Bild Vorne Schräg Vorne.
  for (int k : {0, 1, 3, 5, 2, 4}) radios->Add(m_viewRadios[k]);
  previewBox->Add(radios, 0, wxALL, 2);
  auto* show = new wxCheckBox(this, ToWxId(kShowCheck), FromUtf8("Anzeige"));
  show->Hide();
  show->Disable();
  m_preview = new PreviewBibSym(this, ToWxId(kPreview), wxDefaultPosition, ConvertDialogToPixels(wxSize(132, 132)));
  previewBox->Add(m_preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
  m_sizeText = new wxStaticText(this, ToWxId(kSizeText), FromUtf8("0 x 0 x 0"), wxDefaultPosition,
                                wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  previewBox->Add(m_sizeText, 0, wxEXPAND | wxALL, 2);
  symbolBody->Add(previewBox, 0, wxALL, 2);

  m_grid = new XGridBibSym(this, 3, 3, true, ConvertDialogToPixels(wxSize(247, 200)));
  m_grid->SetId(ToWxId(kGrid));
  m_grid->InitGrid(0, 0);
  m_grid->Hide();
  symbolBody->Add(m_grid, 1, wxEXPAND | wxALL, 2);
  symbolBox->Add(symbolBody, 1, wxEXPAND);
  body->Add(symbolBox, 1, wxEXPAND | wxALL, 4);
  rows->Add(body, 1, wxEXPAND);

  ButtonRow button(this);
  button(wxID_OK, "&OK");
  button(wxID_CANCEL, "&Abbrechen");
  button(ToWxId(kDeleteButton), "Symbol löschen");
  button(ToWxId(kRenameButton), "Symbol umbenennen");
  button(ToWxId(kNewPictureButton), "Symbol-Bild Neu");
  rows->Add(button.Sizer(), 0, wxALL, 4);
  SetSizerAndFit(rows);

  Bind(wxEVT_INIT_DIALOG, &Dlg_Bibl::OnInitDialog, this);
  Bind(wxEVT_BUTTON, &Dlg_Bibl::OnOkButton, this, wxID_OK);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLibraryChosen(); }, ToWxId(kLibraryList));
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSymbolChosen(); }, ToWxId(kSymbolList));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFolder(); }, ToWxId(kFolderButton));
  for (int id : kViewRadio) Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdatePreviewKind(); }, ToWxId(id));
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePreviewKind(); }, ToWxId(kShowCheck));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteSymbol(); }, ToWxId(kDeleteButton));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRenameSymbols(); }, ToWxId(kRenameButton));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewPicture(); }, ToWxId(kNewPictureButton));
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetListMode(1); }, ToWxId(kListRadio));
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetListMode(2); }, ToWxId(kPictureRadio));
  Bind(wxEventTypeTag<wxCommandEvent>(XGridMxN::kItemChosen), [this](wxCommandEvent& e) { OnGridItemChosen(e.GetInt()); });
  Bind(wxEVT_SIZE, &Dlg_Bibl::OnSize, this);
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == this) SavePlacementNow();
    e.Skip();
  });
}

Dlg_Bibl::~Dlg_Bibl() = default;

void Dlg_Bibl::OnInitDialog(wxInitDialogEvent& e) {
  if (InputCount() == 0) BindParameters();
  e.Skip(false);
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, kTemplate);
  m_folder = g_Bibliothek->GetPathSlot() == kPfadLibrary ? GetLibraryFolder() : GetPfad(g_Bibliothek->GetPathSlot());
  m_folderText->SetLabel(FromUtf8(m_folder));
  std::string text;
  GetParString(kParLibrary, text);
  m_library = tirk::platform::Utf8ToUtf16(text);
  text.clear();
  GetParString(kParSymbol, text);
  m_symbol = Upper(tirk::platform::Utf8ToUtf16(text));
  s_previewKind = IniReadEinstellungenInt("PreviewBibl", s_previewKind);
  m_viewKind = s_previewKind;
  s_listMode = IniReadEinstellungenInt("BiblSymbolAuswahl", s_listMode);
  m_listMode = s_listMode == 2 ? 2 : 1;
  const int radio = m_viewKind >= 0 && m_viewKind <= 5 ? m_viewKind : 0;
  m_viewRadios[radio]->SetValue(true);
  if (m_listMode == 1) {
    m_listRadio->SetValue(true);
    m_grid->Hide();
    UpdatePreviewKind();
  } else {
    m_pictureRadio->SetValue(true);
    for (wxWindow* w : {static_cast<wxWindow*>(m_symbolList), m_previewGroup, static_cast<wxWindow*>(m_preview),
                        static_cast<wxWindow*>(m_sizeText)})
      ShowEnableWnd(w, false);
    for (wxRadioButton* r : m_viewRadios) ShowEnableWnd(r, false);
    ShowEnableWnd(m_grid, true);
  }
  s_listMode = m_listMode;
  IniWriteEinstellungenInt("BiblSymbolAuswahl", s_listMode);
  FillLibraryList();
  ShowLibrary(0);
  Layout();
  // The window keeps its first size as its least and reappears where the
  // user left it.
  SetMinSize(GetSize());
  RestoreDialogPlacement(kTemplate, true, *this);
  m_initialised = true;
  if (m_openMode == 2) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(ToWxId(kParSymbol)))) {
      edit->SetFocus();
      edit->SelectAll();
      edit->ShowPosition(edit->GetLastPosition());
    }
  } else if (wxWindow* edit = FindWindow(ToWxId(kParLibrary))) {
    edit->SetFocus();
  }
}

void Dlg_Bibl::FillLibraryList() {
  FillFileListBox(m_libraryList, m_folder, g_Bibliothek->GetExtension());
}

void Dlg_Bibl::ShowPreview() {
  m_preview->folder = m_folder;
  m_preview->library = m_library;
  m_preview->symbol = m_symbol;
  m_preview->viewKind = m_viewKind;
  m_preview->Refresh(true);
}

void Dlg_Bibl::ShowLibrary(int gridFlag) {
  m_library = Upper(m_library);
  SetParText(kParLibrary, Utf8(m_library));
  SelectBeginning(*m_libraryList, m_library);
  FillSymbolListBox(*m_symbolList, m_folder, m_library);
  SelectBeginning(*m_symbolList, m_symbol);
  UpdateSizeText();
  ShowPreview();
  if (m_listMode == 2) FillPictureGrid(gridFlag);
}

void Dlg_Bibl::SelectSymbol(int fromList) {
  m_symbol = Upper(m_symbol);
  if (fromList != 0) {
    SetParText(kParSymbol, Utf8(m_symbol));
  } else {
    const int found = FindBeginning(*m_symbolList, m_symbol);
    m_symbolList->SetSelection(found);
    if (m_listMode == 2 && found != wxNOT_FOUND) m_grid->SelectItem(found);
  }
  UpdateSizeText();
  ShowPreview();
}

void Dlg_Bibl::UpdateSizeText() {
  Punkt3D reference, minimum, maximum;
  int32_t result = 0;
  {
    LibraryFolderScope scope(m_folder);
    result = g_Bibliothek->GetSymbolFrame(m_library, m_symbol, reference, minimum, maximum, 1);
  }
  wxString text;
  if (result == 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.3lf x %.3lf x %.3lf", maximum.x - minimum.x, maximum.y - minimum.y,
                  maximum.z - minimum.z);
    text = buffer;
  }
  m_sizeText->SetLabel(text);
}

void Dlg_Bibl::UpdatePreviewKind() {
  m_viewKind = 0;
  for (int k = 0; k < 6; ++k)
    if (m_viewRadios[k]->GetValue()) {
      m_viewKind = k;
      break;
    }
  s_previewKind = m_viewKind;
  IniWriteEinstellungenInt("PreviewBibl", s_previewKind);
  UpdateSizeText();
  ShowPreview();
}

void Dlg_Bibl::SetListMode(int mode) {
  m_listMode = mode;
  std::vector<wxWindow*> listControls = {m_symbolList, m_previewGroup, m_preview, m_sizeText};
  for (wxRadioButton* r : m_viewRadios) listControls.push_back(r);
  if (mode == 1) {
    ShowEnableWnd(m_grid, false);
    for (wxWindow* w : listControls) ShowEnableWnd(w, true);
    m_pictureRadio->SetValue(false);
    m_listRadio->SetValue(true);
    Layout();
    UpdatePreviewKind();
  } else {
    for (wxWindow* w : listControls) ShowEnableWnd(w, false);
    ShowEnableWnd(m_grid, true);
    m_listRadio->SetValue(false);
    m_pictureRadio->SetValue(true);
    Layout();
    FillPictureGrid(1);
  }
  s_listMode = m_listMode;
  IniWriteEinstellungenInt("BiblSymbolAuswahl", s_listMode);
}

void Dlg_Bibl::FillPictureGrid(int checkPictures) {
  if (m_fillingGrid) return;
  m_fillingGrid = true;
  const int n = static_cast<int>(m_symbolList->GetCount());
  bool created = false;
  if (checkPictures != 0) {
    m_grid->SetItems(0, 0, false);
    for (int i = 0; i < n; ++i) {
      const std::string path = PicturePath(m_folder, m_library, WxToU16(m_symbolList->GetString(i)));
      if (!path.empty() && !FileExists(path)) {
        MakePictures(i, n - 1);
        created = true;
        break;
      }
    }
  }
  m_grid->SetNameList(m_symbolList);
  m_grid->SetLibrary(m_library);
  m_grid->SetLibraryFolder(FromUtf8(m_folder));
  m_grid->SetItems(n, 0, false);
  const int selected = m_symbolList->GetSelection();
  if (selected != wxNOT_FOUND) m_grid->SelectItem(selected);
  if (created) m_grid->SetFocus();
  m_grid->ForceRefresh();
  m_fillingGrid = false;
}

int Dlg_Bibl::MakePictures(int first, int last) {
  if (!MakePictureFolder(this, m_folder)) return 0;
  ++m_pictureRuns;
  int keepGoing = 1;
  WaitDialog wait(&keepGoing, std::nullopt, std::nullopt, this);
  LibraryFolderScope scope(m_folder);
  for (int i = first; i <= last && i < static_cast<int>(m_symbolList->GetCount()); ++i) {
    const std::u16string name = WxToU16(m_symbolList->GetString(static_cast<unsigned>(i)));
    const std::string path = g_Bibliothek->GetPicturePath(&m_library, &name);
    if (!path.empty() && !FileExists(path)) {
      wait.SetMessage(MakingPictureText(m_library, name));
      wait.SetProgress(0);
      WaitDialog::PumpMessages();
      if (g_Bibliothek->MakePicture(m_library, name, &wait) < 0) break;
    }
    if (keepGoing == 0) break;
  }
  wait.Close();
  return keepGoing;
}

void Dlg_Bibl::OnParamChanged(int32_t id) {
  std::string text;
  if (id == kParLibrary) {
    GetParString(kParLibrary, text);
    m_library = tirk::platform::Utf8ToUtf16(text);
    ShowLibrary(1);
  } else if (id == kParSymbol) {
    GetParString(kParSymbol, text);
    m_symbol = Upper(tirk::platform::Utf8ToUtf16(text));
    SelectSymbol(0);
  }
}

void Dlg_Bibl::OnLibraryChosen() {
  const int selected = m_libraryList->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_library = WxToU16(m_libraryList->GetString(static_cast<unsigned>(selected)));
  ShowLibrary(1);
}

void Dlg_Bibl::OnSymbolChosen() {
  const int selected = m_symbolList->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_symbol = WxToU16(m_symbolList->GetString(static_cast<unsigned>(selected)));
  SelectSymbol(1);
}

void Dlg_Bibl::OnGridItemChosen(int index) {
  // The grid reports the items it selects itself while it is filled.
  if (m_fillingGrid) return;
  if (index >= 0 && index < static_cast<int>(m_symbolList->GetCount())) {
    m_symbolList->SetSelection(index);
    m_symbol = WxToU16(m_symbolList->GetString(static_cast<unsigned>(index)));
    m_symbol = Upper(m_symbol);
    SetParText(kParSymbol, Utf8(m_symbol));
  }
  m_symbol = Upper(m_symbol);
}

void Dlg_Bibl::OnChooseFolder() {
  FolderDialogRequest request;
  request.parent = this;
  request.title = std::string(tirk::res::Text(kTextFolderTitle));
  request.folder = m_folder;
  request.filter = GetPfadFilter(g_Bibliothek->GetPathSlot());
  if (RunFolderDialog(request) == 0) return;
  m_folder = request.folder;
  m_folderText->SetLabel(FromUtf8(m_folder));
  FillLibraryList();
  ShowLibrary(1);
}

void Dlg_Bibl::OnDeleteSymbol() {
  const int i = m_symbolList->GetSelection();
  if (i == wxNOT_FOUND) return;
  Dlg_Bibl_Del dialog(this, m_folder, m_library, m_symbol);
  if (dialog.ShowModal() != 1) return;
  FillLibraryList();
  SelectBeginning(*m_libraryList, m_library);
  FillSymbolListBox(*m_symbolList, m_folder, m_library);
  const int count = static_cast<int>(m_symbolList->GetCount());
  int next = FindBeginning(*m_symbolList, m_symbol);
  if (next == wxNOT_FOUND && count > 0) next = std::max(i - 1, 0);
  m_symbolList->SetSelection(next);
  if (next != wxNOT_FOUND) {
    m_symbol = WxToU16(m_symbolList->GetString(static_cast<unsigned>(next)));
    SelectSymbol(1);
  }
  if (m_listMode == 2) FillPictureGrid(1);
}

void Dlg_Bibl::OnRenameSymbols() {
  if (m_symbolList->GetSelection() == wxNOT_FOUND) return;
  {
    Dlg_Bibl_Rename dialog(this, m_folder, m_library, m_symbol);
    dialog.ShowModal();
  }
  FillLibraryList();
  ShowLibrary(1);
}

void Dlg_Bibl::OnNewPicture() {
  const int i = m_symbolList->GetSelection();
  if (i == wxNOT_FOUND) return;
  const std::string path = PicturePath(m_folder, m_library, m_symbol);
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  MakePictures(i, i);
  SelectSymbol(0);
}

void Dlg_Bibl::OnOkButton(wxCommandEvent& e) {
  SetPfad(g_Bibliothek->GetPathSlot(), m_folder);
  e.Skip();
}

void Dlg_Bibl::OnSize(wxSizeEvent& e) {
  e.Skip();
  if (m_initialised && m_listMode == 2) m_grid->FitColumnWidths();
}

void Dlg_Bibl::SavePlacementNow() {
  if (m_initialised) SaveDialogPlacement(kTemplate, *this);
}
