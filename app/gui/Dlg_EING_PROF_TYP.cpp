#include "app/gui/Dlg_EING_PROF_TYP.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "kernel/profile_file.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"
#include "platform/codepage.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kTakeOver = 4033;
constexpr int kTypeCombo = 4003;
constexpr int kNameCombo = 4004;
constexpr int kPreview = 4007;
constexpr int kSizeText = 4008;
constexpr int kDeleteButton = 4009;
constexpr int kNewTemplate = 1610;
constexpr int kPositionAtBar = 11;
constexpr int kDeleteQuestion = 13191;
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 150;
constexpr int kReadOperation = 1;
constexpr int kBadMagic = -1;
constexpr int kReadFailed = -10092;

constexpr int32_t kRotStart = 5557, kRotEnd = 5560;
constexpr int32_t kScaleXStart = 5558, kScaleXEnd = 5561;
constexpr int32_t kScaleYStart = 5559, kScaleYEnd = 5562;
constexpr int32_t kEndFollows = 5569, kYFollows = 5570;
constexpr int32_t kOn = 2;

// The list entries' ids beside their edit fields.
constexpr int kTypeListId = 4103;
constexpr int kNameListId = 4104;

bool PlainName(const std::u16string& s) {
  return !s.empty() && s != u"." && s != u".." && s.find(u'/') == std::u16string::npos &&
         s.find(u'\\') == std::u16string::npos && s.find(u'\0') == std::u16string::npos;
}

std::string Utf8(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }

std::u16string Trimmed(const wxString& s) {
  std::u16string t = WxToU16Trimmed(s);
  if (t.size() > static_cast<size_t>(Dlg_EING_PROF_TYP::kMaxText)) t.resize(Dlg_EING_PROF_TYP::kMaxText);
  return t;
}

std::u16string ParamText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
}

}  // namespace

Dlg_EING_PROF_TYP::Dlg_EING_PROF_TYP(int32_t templateId, wxWindow* parent)
    : ParamDialog(parent, templateId, FromUtf8(templateId == kNewTemplate ? "Profil Neu" : "Profil Auswahl"), true),
      m_template(templateId) {
  // Escape is Abbrechen, as its button.
  SetEscapeId(ToWxId(kCancel));
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto column = [&](const char* label, int editId, int listId, wxTextCtrl*& edit, wxListBox*& list) {
    auto* c = new wxBoxSizer(wxVERTICAL);
    c->Add(new wxStaticText(this, wxID_ANY, FromUtf8(label)), 0, wxALL, 2);
    edit = new wxTextCtrl(this, ToWxId(editId), wxEmptyString);
    edit->SetMaxLength(kMaxText);
    c->Add(edit, 0, wxEXPAND | wxALL, 2);
    list = new wxListBox(this, ToWxId(listId), wxDefaultPosition, wxSize(160, 140), 0, nullptr,
                         wxLB_SINGLE | wxLB_SORT);
    c->Add(list, 1, wxEXPAND | wxALL, 2);
    lists->Add(c, 1, wxEXPAND | wxALL, 2);
  };
  column("Typ:", kTypeCombo, kTypeListId, m_typeEdit, m_typeList);
  column("Bezeichnung:", kNameCombo, kNameListId, m_nameEdit, m_nameList);
  auto* preview = new wxBoxSizer(wxVERTICAL);
  preview->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Vorschau")), 0, wxALL, 2);
  m_preview = new wxStaticBitmap(this, ToWxId(kPreview), wxBitmap(kPreviewWidth, kPreviewHeight));
  preview->Add(m_preview, 0, wxALL, 2);
  m_size = new wxStaticText(this, ToWxId(kSizeText), "0 x 0", wxDefaultPosition, wxSize(kPreviewWidth, -1),
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  preview->Add(m_size, 0, wxALL, 2);
  lists->Add(preview, 0, wxALL, 2);
  rows->Add(lists, 0, wxEXPAND);

  if (m_template != kNewTemplate) {
    auto* grid = new wxFlexGridSizer(3, 2, 8);
    grid->AddSpacer(1);
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Anfang")));
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Ende")));
    const struct {
      const char* label;
      int32_t start, end;
    } fields[] = {{"Drehwinkel:", kRotStart, kRotEnd},
                  {"Skalierung in X:", kScaleXStart, kScaleXEnd},
                  {"Skalierung in Y:", kScaleYStart, kScaleYEnd}};
    for (const auto& f : fields) {
      grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8(f.label)), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(this, ToWxId(f.start), wxEmptyString), 0, wxEXPAND);
      grid->Add(new wxTextCtrl(this, ToWxId(f.end), wxEmptyString), 0, wxEXPAND);
    }
    rows->Add(grid, 0, wxALL, 4);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checks->Add(new wxCheckBox(this, ToWxId(5572), FromUtf8("/ Meter")), 0, wxALL, 4);
    checks->Add(new wxCheckBox(this, ToWxId(kEndFollows), FromUtf8("Ende = Anfang")), 0, wxALL, 4);
    checks->Add(new wxCheckBox(this, ToWxId(kYFollows), FromUtf8("Y= X")), 0, wxALL, 4);
    rows->Add(checks, 0, wxALL, 4);
    auto* pens = new wxBoxSizer(wxHORIZONTAL);
    pens->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Gestaltsparameter  Profil")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
    pens->Add(new WxPickerButton(this, ToWxId(5563)), 0, wxALL, 2);
    pens->Add(new WxPickerButton(this, ToWxId(5564)), 0, wxALL, 2);
    pens->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Verbindung")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    pens->Add(new WxPickerButton(this, ToWxId(5565)), 0, wxALL, 2);
    pens->Add(new WxPickerButton(this, ToWxId(5566)), 0, wxALL, 2);
    rows->Add(pens, 0, wxALL, 4);
  }

  ButtonRow button(this);
  button(ToWxId(kOk), "&OK");
  button(ToWxId(kCancel), "&Abbrechen");
  if (m_template == kNewTemplate)
    button(ToWxId(kDeleteButton), "Profil löschen");
  else
    button(ToWxId(kTakeOver), "Übernehmen");
  rows->Add(button.Sizer(), 0, wxALL, 4);
  SetSizerAndFit(rows);

  Bind(wxEVT_INIT_DIALOG, &Dlg_EING_PROF_TYP::OnInitDialog, this);
  Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTypeSelected(); }, ToWxId(kTypeListId));
  Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent&) { OnNameSelected(); }, ToWxId(kNameListId));
  m_typeEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnTypeEdited();
    e.Skip();
  });
  m_nameEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnNameEdited();
    e.Skip();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, ToWxId(kOk));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); }, ToWxId(kCancel));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteProfile(); }, ToWxId(kDeleteButton));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeOver(); }, ToWxId(kTakeOver));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelButton(); });
}

void Dlg_EING_PROF_TYP::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, m_template);
  m_profileFolder = GetPfad(kProfileFolderSlot);
  m_typeText = ParamText(kProfileTypeParam);
  m_nameText = ParamText(kProfileNameParam);
  FillTypes();
  if (m_typeText.empty() && !m_typeList->IsEmpty()) m_typeText = WxToU16(m_typeList->GetString(0));
  SelectShowing(m_typeList, m_typeEdit, m_typeText);
  RebuildTypeFolder();
  FillNames();
  if (m_nameText.empty() && !m_nameList->IsEmpty()) m_nameText = WxToU16(m_nameList->GetString(0));
  SelectShowing(m_nameList, m_nameEdit, m_nameText);
  DrawPreview();
}

void Dlg_EING_PROF_TYP::FillTypes() {
  m_typeList->Clear();
  std::error_code ec;
  if (m_profileFolder.empty()) return;
  wxArrayString types;
  for (std::filesystem::directory_iterator it(m_profileFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) types.Add(wxString::FromUTF8(it->path().filename().string()));
  m_typeList->Append(types);
}

void Dlg_EING_PROF_TYP::FillNames() {
  m_nameList->Clear();
  if (m_typeFolder.empty()) return;
  std::error_code ec;
  wxArrayString names;
  for (std::filesystem::directory_iterator it(m_typeFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() == ".PR3" && !p.stem().empty() && it->is_regular_file(ec))
      names.Add(wxString::FromUTF8(p.stem().string()));
  }
  m_nameList->Append(names);
}

void Dlg_EING_PROF_TYP::RebuildTypeFolder() {
  m_typeFolder.clear();
  if (!m_profileFolder.empty() && PlainName(m_typeText))
    m_typeFolder = (std::filesystem::path(m_profileFolder) / Utf8(m_typeText)).string();
}

int Dlg_EING_PROF_TYP::FindEntry(const wxListBox* list, const std::u16string& text) const {
  if (text.empty()) return -1;
  const wxString wanted = WxFromU16(text).Lower();
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    const wxString entry = list->GetString(i).Lower();
    if (m_template == kNewTemplate ? entry == wanted : entry.StartsWith(wanted)) return static_cast<int>(i);
  }
  return -1;
}

void Dlg_EING_PROF_TYP::SelectShowing(wxListBox* list, wxTextCtrl* edit, const std::u16string& text) {
  int found = -1;
  const wxString wanted = WxFromU16(text);
  for (unsigned i = 0; found < 0 && !text.empty() && i < list->GetCount(); ++i)
    if (list->GetString(i).StartsWith(wanted)) found = static_cast<int>(i);
  if (found >= 0)
    list->SetSelection(found);
  else
    list->SetSelection(wxNOT_FOUND);
  edit->ChangeValue(wanted);
}

void Dlg_EING_PROF_TYP::ShowType(int entry) {
  m_typeList->SetSelection(entry);
  if (entry == wxNOT_FOUND) {
    m_typeEdit->ChangeValue(WxFromU16(m_typeText));
    m_typeFolder.clear();
    m_nameList->Clear();
    m_nameEdit->ChangeValue(WxFromU16(m_nameText));
  } else {
    m_typeText = WxToU16(m_typeList->GetString(static_cast<unsigned>(entry)));
    m_typeEdit->ChangeValue(WxFromU16(m_typeText));
    RebuildTypeFolder();
    FillNames();
    if (m_nameText.empty() && !m_nameList->IsEmpty()) m_nameText = WxToU16(m_nameList->GetString(0));
    SelectShowing(m_nameList, m_nameEdit, m_nameText);
  }
  DrawPreview();
}

void Dlg_EING_PROF_TYP::OnTypeSelected() { ShowType(m_typeList->GetSelection()); }

void Dlg_EING_PROF_TYP::TakeName(int entry) {
  m_nameText = WxToU16(m_nameList->GetString(static_cast<unsigned>(entry)));
  m_nameEdit->ChangeValue(WxFromU16(m_nameText));
}

void Dlg_EING_PROF_TYP::OnNameSelected() {
  const int selected = m_nameList->GetSelection();
  if (selected != wxNOT_FOUND) TakeName(selected);
  DrawPreview();
}

void Dlg_EING_PROF_TYP::OnTypeEdited() {
  m_typeText = Trimmed(m_typeEdit->GetValue());
  ShowType(FindEntry(m_typeList, m_typeText));
}

void Dlg_EING_PROF_TYP::OnNameEdited() {
  m_nameText = Trimmed(m_nameEdit->GetValue());
  const int found = FindEntry(m_nameList, m_nameText);
  if (found < 0) {
    m_nameList->SetSelection(wxNOT_FOUND);
    m_nameEdit->ChangeValue(WxFromU16(m_nameText));
  } else {
    m_nameList->SetSelection(found);
    TakeName(found);
  }
  DrawPreview();
}

void Dlg_EING_PROF_TYP::OnDeleteProfile() {
  const int selected = m_nameList->GetSelection();
  if (selected == wxNOT_FOUND || m_typeFolder.empty()) return;
  const std::string name = m_nameList->GetString(static_cast<unsigned>(selected)).utf8_string();
  if (AskYesNoId(this, false, kDeleteQuestion, name.c_str()) != 1) return;
  std::error_code ec;
  if (!std::filesystem::remove(std::filesystem::path(m_typeFolder) / (name + ".PR3"), ec) || ec) return;
  m_nameList->Delete(static_cast<unsigned>(selected));
  const int count = static_cast<int>(m_nameList->GetCount());
  if (count > 0) {
    const int next = std::min(selected, count - 1);
    m_nameList->SetSelection(next);
    TakeName(next);
  }
  DrawPreview();
}

void Dlg_EING_PROF_TYP::DrawPreview() {
  const wxSize size = m_preview->GetSize();
  const int w = std::max(size.x, 16), h = std::max(size.y, 16);
  wxBitmap bitmap(w, h);
  std::string sizeText = "-";
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    std::vector<ProfileSectionEntry> entries;
    ProfileExtent e;
    int32_t error = -1;
    std::filesystem::path file;
    if (!m_typeFolder.empty() && PlainName(m_nameText)) {
      file = std::filesystem::path(m_typeFolder) / (Utf8(m_nameText) + ".PR3");
      std::ifstream in(file, std::ios::binary);
      if (in) {
        // The largest file the reader takes and one entry more.
        std::vector<uint8_t> bytes(44 + (kProfileMaxEntries + 1) * 24);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
        error = ParseProfileSection(bytes.data(), bytes.size(), entries, &e);
        if (error != 0) ReportFileError(kReadOperation, file.string(), error == kProfFileHeaderError ? kBadMagic : kReadFailed, 0, 0);
      }
    }
    const double width = e.xmax - e.xmin, height = e.ymax - e.ymin;
    if (error == 0 && std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) {
      const int W = w - 5, H = h - 5;
      const double sx = W / width, sy = H / height;
      const double s = std::min(sx, sy);
      int xo = 2, yo = 2;
      if (sx <= sy)
        yo = static_cast<int>((H - height * s) / 2 + 2);
      else
        xo = static_cast<int>((W - width * s) / 2 + 2);
      dc.SetPen(*wxWHITE_PEN);
      int px0 = -1, py0 = -1;
      for (const ProfileSectionEntry& p : entries) {
        if (p.link == 0) {
          px0 = py0 = -1;
          continue;
        }
        const int px = static_cast<int>((p.x - e.xmin) * s) + xo;
        const int py = static_cast<int>((H + 3) - yo - (p.y - e.ymin) * s);
        if (px0 > 0 && px > 0) dc.DrawLine(px0, py0, px, py);
        px0 = px;
        py0 = py;
      }
      dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
      const int cx = static_cast<int>(-e.xmin * s) + xo;
      const int cy = static_cast<int>((H + 3) + e.ymin * s - yo);
      const int a = W / 20;
      dc.DrawLine(cx - a, cy - a, cx + a, cy + a);
      dc.DrawLine(cx - a, cy + a, cx + a, cy - a);
      char text[96];
      std::snprintf(text, sizeof text, "%.3lf x %.3lf", width, height);
      sizeText = text;
    }
    dc.SelectObject(wxNullBitmap);
  }
  m_preview->SetBitmap(bitmap);
  m_size->SetLabel(FromUtf8(sizeText));
}

std::string Dlg_EING_PROF_TYP::SizeText() const { return m_size->GetLabel().utf8_string(); }

void Dlg_EING_PROF_TYP::OnParamChanged(int32_t id) {
  const bool endFollows = GetParInt(kEndFollows, 1) == kOn;
  const bool yFollows = GetParInt(kYFollows, 1) == kOn;
  switch (id) {
    case kRotStart:
      if (endFollows) SetParDouble(kRotEnd, GetParDouble(kRotStart, 0));
      return;
    case kScaleXStart:
      if (yFollows) SetParDouble(kScaleYStart, GetParDouble(kScaleXStart, 1));
      if (endFollows) {
        SetParDouble(kScaleXEnd, GetParDouble(kScaleXStart, 1));
        if (yFollows) SetParDouble(kScaleYEnd, GetParDouble(kScaleXEnd, 1));
      }
      return;
    case kScaleXEnd:
      if (yFollows) SetParDouble(kScaleYEnd, GetParDouble(kScaleXEnd, 1));
      return;
    case kScaleYStart:
      if (endFollows) SetParDouble(kScaleYEnd, GetParDouble(kScaleYStart, 1));
      return;
    default:
      return;
  }
}

void Dlg_EING_PROF_TYP::Accept(int32_t result) {
  // A field still being typed in counts as left.
  OnNameEdited();
  OnTypeEdited();
  if (Parameter* p = FindParameter(kProfileTypeParam)) p->SetText(Utf8(m_typeText));
  if (Parameter* p = FindParameter(kProfileNameParam)) p->SetText(Utf8(m_nameText));
  ReleaseParameters(true);
  Finish(result);
}

void Dlg_EING_PROF_TYP::OnOkButton() { Accept(kOk); }

void Dlg_EING_PROF_TYP::OnTakeOver() { Accept(kTakeOver); }

void Dlg_EING_PROF_TYP::OnCancelButton() {
  ReleaseParameters(false);
  Finish(kCancel);
}

void Dlg_EING_PROF_TYP::Finish(int32_t result) {
  m_result = result;
  EndDialogWith(this, result);
}

int32_t WxProfileTypeDialogHost::Run(int32_t templateId) {
  wxWindow* frame = MainWindow();
  Dlg_EING_PROF_TYP dialog(templateId, frame);
  dialog.ShowModal();
  return dialog.Result() != 0 ? dialog.Result() : kCancel;
}
