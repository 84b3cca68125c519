#pragma once

#include <cstdint>
#include <string>

#include <wx/control.h>

#include "params/gui/ParamDialog.h"

class XGridBibSym;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxWindow;

// Path slot 5 (the library folder) set to a folder for the lifetime; the
// slot's text back afterwards.
class LibraryFolderScope {
 public:
  explicit LibraryFolderScope(const std::string& folder);
  ~LibraryFolderScope();
  LibraryFolderScope(const LibraryFolderScope&) = delete;
  LibraryFolderScope& operator=(const LibraryFolderScope&) = delete;

 private:
  int32_t m_slot;
  std::string m_saved;
};

// Empties the list box and adds the names of the symbols of the library
// file (the library name with the extension in the folder); a file that
// cannot be read adds nothing, a damage keeps what was read before it.
void FillSymbolListBox(wxListBox& list, const std::string& folder, const std::u16string& library);

// The first entry that begins with the text, without regard to case;
// wxNOT_FOUND for none and for an empty text.
int FindBeginning(const wxListBox& list, const std::u16string& text);

// The preview of the chosen symbol in the library browser: view kind 0
// nothing on colour 0, 1 to 4 the symbol drawn by the library in plan,
// front, right or oblique view with its frame and reference marker, 5 its
// rendered picture on white (made when its file is missing, with a wait
// strip).
class PreviewBibSym : public wxControl {
 public:
  PreviewBibSym(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  std::string folder;
  std::u16string library;
  std::u16string symbol;
  int32_t viewKind = 0;

  // The picture of the control at its size (what a paint shows).
  wxImage Render();
  // How often a missing picture was asked to be made.
  int PictureRequests() const { return m_pictureRequests; }

 private:
  void OnPaint(wxPaintEvent& e);
  // Makes the missing picture of the shown symbol and repaints.
  void MakeMissingPicture();
  wxSize DoGetBestSize() const override { return {200, 200}; }

  bool m_pictureScheduled = false;
  int m_pictureRequests = 0;
};

// "Auswahl Bibliothekssymbol": the library files of the library folder and
// the symbols of the chosen one, as a sorted list with a preview and the
// symbol's size, or as a grid of pictures. The names are edited on working
// copies of parameters 5057 and 5058; OK gives them and the folder (path
// slot 5) to the program. Deleting, renaming and new pictures act on the
// files at once. Open mode 2 puts the focus into the symbol field.
class Dlg_Bibl : public ParamDialog {
 public:
  Dlg_Bibl(int32_t openMode, wxWindow* parent);
  ~Dlg_Bibl() override;

  void ShowLibrary(int gridFlag);
  void SelectSymbol(int fromList);
  void UpdateSizeText();
  void UpdatePreviewKind();
  void SetListMode(int mode);
  void FillPictureGrid(int checkPictures);
  int MakePictures(int first, int last);
  void OnParamChanged(int32_t id) override;

  // The handlers of the buttons, lists and grid.
  void OnLibraryChosen();
  void OnSymbolChosen();
  void OnChooseFolder();
  void OnDeleteSymbol();
  void OnRenameSymbols();
  void OnNewPicture();
  void OnGridItemChosen(int index);

  const std::string& Folder() const { return m_folder; }
  const std::u16string& LibraryName() const { return m_library; }
  const std::u16string& SymbolName() const { return m_symbol; }
  int32_t ListMode() const { return m_listMode; }
  int32_t ViewKind() const { return m_viewKind; }
  wxListBox* LibraryList() const { return m_libraryList; }
  wxListBox* SymbolList() const { return m_symbolList; }
  wxStaticText* SizeText() const { return m_sizeText; }
  PreviewBibSym* Preview() const { return m_preview; }
  XGridBibSym* Grid() const { return m_grid; }
  // How often pictures were made in one run of MakePictures (the wait strip opened).
  int PictureRuns() const { return m_pictureRuns; }

  // The process-wide settings (start 1; read from the settings file when
  // the dialog opens).
  static int32_t s_previewKind;
  static int32_t s_listMode;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void OnOkButton(wxCommandEvent& e);
  void OnSize(wxSizeEvent& e);
  void FillLibraryList();
  void ShowPreview();
  void SavePlacementNow();

  int32_t m_openMode;
  std::string m_folder;
  std::u16string m_library;
  std::u16string m_symbol;
  int32_t m_viewKind = 1;
  int32_t m_listMode = 1;
  bool m_fillingGrid = false;
  bool m_initialised = false;
  int m_pictureRuns = 0;
  PreviewBibSym* m_preview = nullptr;
  XGridBibSym* m_grid = nullptr;
  wxStaticText* m_sizeText = nullptr;
  wxStaticText* m_folderText = nullptr;
  wxListBox* m_symbolList = nullptr;
  wxListBox* m_libraryList = nullptr;
  wxWindow* m_previewGroup = nullptr;
  wxRadioButton* m_viewRadios[6] = {};
  wxRadioButton* m_listRadio = nullptr;
  wxRadioButton* m_pictureRadio = nullptr;
};
