#include "app/gui/CRichEditCtrlEx.h"

#include <wx/toplevel.h>

namespace {

bool IsLinkChar(wxUniChar c) {
  return !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == '<' || c == '>' || c == '"');
}

bool StartsLink(const wxString& word) {
  static const char* const kStarts[] = {"http://", "https://", "www.", "mailto:", "ftp://"};
  for (const char* s : kStarts)
    if (word.Lower().StartsWith(s)) return true;
  return false;
}

}  // namespace

int CRichEditCtrlEx::SetAutoUrlDetect(bool on) {
  const int previous = m_autoUrl ? 1 : 0;
  m_autoUrl = on;
  return previous;
}

bool CRichEditCtrlEx::Create(long style, const wxRect& rect, wxWindow* parent, int id) {
  if (!wxRichTextCtrl::Create(parent, id, wxString(), rect.GetPosition(), rect.GetSize(),
                              style | wxRE_MULTILINE | wxWANTS_CHARS))
    return false;
  Bind(wxEVT_TEXT, &CRichEditCtrlEx::OnText, this);
  return true;
}

// The word before the caret becomes a link when it reads like an address.
void CRichEditCtrlEx::OnText(wxCommandEvent& e) {
  e.Skip();
  if (!m_autoUrl) return;
  const long end = GetInsertionPoint();
  long start = end;
  while (start > 0 && IsLinkChar(GetRange(start - 1, start)[0])) --start;
  if (start >= end) return;
  const wxString word = GetRange(start, end);
  if (!StartsLink(word)) return;
  wxRichTextAttr link;
  link.SetURL(word.Lower().StartsWith("www.") ? "http://" + word : word);
  SetStyleEx(wxRichTextRange(start, end), link, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

bool CChildWindowEnumerator::Enumerate(wxWindow* parent, bool allDescendants) {
  m_parent = parent;
  m_allDescendants = allDescendants;
  if (!parent) {
    for (wxWindow* top : wxTopLevelWindows)
      if (!OnChildWindow(top)) return false;
    return true;
  }
  return Walk(parent);
}

bool CChildWindowEnumerator::Walk(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (!OnChildWindow(child)) return false;
    if (m_allDescendants && !Walk(child)) return false;
  }
  return true;
}
