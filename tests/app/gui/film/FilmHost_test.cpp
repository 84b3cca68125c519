#include "app/gui/film/FilmHost.h"

#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "app/MessageRecorder.h"
#include "commands/film/AviCombination.h"
#include "commands/film/FilmHost.h"
#include "io/film/AviFile.h"
#include "io/film/RtAvi.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "support/AnsweredFileDialog.h"
#include "support/RegisteredDocument.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <cstdint>
#include <vector>

// The installed film host's two picture windows: the frame preview and the
// camera preview show under their ids and titles, and go when the user
// closes them (the window's box or Escape), telling their owner once; the
// host closing them tells nobody. The dialog that cuts films together comes
// up without a complaint of the toolkit, and the name typed into it stays
// the film's name when it closes; its destination button chooses the
// folder and the name the new film is written under, and its success box
// goes through the program's message service. "AVI-Datei erstellen" and
// Enter make the film once the focus has left the name field.

namespace {

class FilmHostWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    saved_ = GetFilmHost();
    InstallFilmHost();
    host_ = GetFilmHost();
  }
  void TearDown() override {
    host_->ClosePreview();
    host_->CloseCameraPreview();
    Settle();
    SetFilmHost(saved_);
  }
  static wxDialog* Shown(int id) {
    wxDialog* found = nullptr;
    EXPECT_TRUE(PumpUntil([&] {
      found = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(ToWxId(id)));
      return found && found->IsShown();
    })) << "window "
        << id << " did not show";
    return found;
  }
  static bool Gone(int id) {
    Settle();
    return wxWindow::FindWindowById(ToWxId(id)) == nullptr;
  }
  static void Escape(wxWindow* w) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(w);
    w->ProcessWindowEvent(key);
  }

  FilmHost* saved_ = nullptr;
  FilmHost* host_ = nullptr;
};

TEST_F(FilmHostWindows, FramePreviewShowsTheFrameAtMost450WideAndGoesOnEscape) {
  avi::BitmapInfoHeader header;
  header.width = 900;
  header.height = 600;
  std::vector<uint8_t> pixels(avi::RowBytes(900, 24) * 600, 0x80);
  host_->OpenPreview("Film: 1", header, pixels.data());
  wxDialog* preview = Shown(1687);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetTitle().utf8_string(), "Film: 1");
  wxWindow* picture = preview->FindWindow(ToWxId(4365));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetSize(), wxSize(450, 300));
  host_->UpdatePreview("Film: 2");
  EXPECT_EQ(preview->GetTitle().utf8_string(), "Film: 2");

  Escape(preview);
  EXPECT_TRUE(Gone(1687));
  host_->UpdatePreview("Film: 3");  // the production goes on without it
  host_->OpenPreview("Film: 4", header, pixels.data());
  ASSERT_NE(Shown(1687), nullptr);
  Shown(1687)->Close();
  EXPECT_TRUE(Gone(1687));
}

TEST_F(FilmHostWindows, CameraPreviewTellsItsOwnerOnceWhenTheUserClosesIt) {
  int told = 0;
  const auto open = [&] {
    host_->OpenCameraPreview([&] {
      ++told;
      host_->CloseCameraPreview();
    });
    return Shown(1686);
  };
  wxDialog* camera = open();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetTitle().utf8_string(), "Vorschau Kamera");
  const std::vector<uint8_t> rgba(4 * 3 * 4, 0xff);
  host_->SetCameraPicture(rgba.data(), 4, 3);
  camera->Close();
  EXPECT_TRUE(Gone(1686));
  EXPECT_EQ(told, 1);

  camera = open();
  ASSERT_NE(camera, nullptr);
  Escape(camera);
  EXPECT_TRUE(Gone(1686));
  EXPECT_EQ(told, 2);

  ASSERT_NE(open(), nullptr);
  host_->CloseCameraPreview();
  EXPECT_TRUE(Gone(1686));
  EXPECT_EQ(told, 2);
}

// "AVI-Dateien: Schnitt" laid out as the toolkit wants it: no button is
// given less room than its label and frame take.
TEST_F(FilmHostWindows, AviCutDialogComesUpWithoutToolkitComplaints) {
  GtkComplaints complaints;
  bool seen = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  wxTimer close;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(w);
      if (!dialog || !dialog->IsModal() || dialog->GetTitle().utf8_string() != "AVI-Dateien: Schnitt") continue;
      // On the screen, so laid out, at one look: closed at the next, as
      // Schließen does.
      if (seen || std::chrono::steady_clock::now() >= end) dialog->EndModal(wxID_CANCEL);
      seen = seen || dialog->IsShownOnScreen();
    }
  });
  close.Start(100);
  host_->RunAviCombination();
  close.Stop();
  EXPECT_TRUE(seen) << "the dialog did not show";
  EXPECT_EQ(complaints.End(), std::vector<std::string>{});
}

// "AVI-Dateien: Schnitt" through the installed host over a document: the
// action runs once the dialog is on the screen and ends it.
class AviCutDialog : public RegisteredDocument {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisteredDocument::SetUp();
    saved_ = GetFilmHost();
    InstallFilmHost();
  }
  void TearDown() override {
    SetFilmHost(saved_);
    RegisteredDocument::TearDown();
  }
  static void Run(const std::function<void(wxDialog&)>& action) {
    bool done = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(w);
        if (done || !dialog || !dialog->IsModal() || dialog->GetTitle().utf8_string() != "AVI-Dateien: Schnitt") continue;
        if (dialog->IsShownOnScreen()) {
          done = true;
          action(*dialog);
          // An action that failed half-way leaves the dialog open.
          if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        } else if (std::chrono::steady_clock::now() >= end) {
          dialog->EndModal(wxID_CANCEL);
        }
      }
    });
    look.Start(100);
    GetFilmHost()->RunAviCombination();
    look.Stop();
    EXPECT_TRUE(done) << "the dialog did not show";
  }
  static wxTextCtrl* NameField(wxDialog& dialog) {
    for (wxWindow* child : dialog.GetChildren())
      if (auto* field = dynamic_cast<wxTextCtrl*>(child)) return field;
    return nullptr;
  }
  // The buttons labelled so, in the dialog's order.
  static std::vector<wxWindow*> Buttons(wxDialog& dialog, const char* label) {
    std::vector<wxWindow*> found;
    for (wxWindow* child : dialog.GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(child); b && b->GetLabel() == label) found.push_back(b);
    return found;
  }
  // The first source film as the new film's one piece.
  static void AddFirstSource(wxDialog& dialog) {
    wxListBox* films = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (auto* list = dynamic_cast<wxListBox*>(child); list && !films) films = list;
    ASSERT_NE(films, nullptr);
    ASSERT_EQ(films->GetCount(), 1u);
    films->SetSelection(0);
    ASSERT_EQ(Buttons(dialog, "--->").size(), 1u);
    Press(Buttons(dialog, "--->")[0]);
  }
  // A film of three grey frames of 8 x 4 pixels.
  static void WritePiece(const std::filesystem::path& path) {
    avi::BitmapInfoHeader h;
    h.width = 8;
    h.height = 4;
    h.sizeImage = avi::ImageBytes(h);
    std::vector<uint8_t> rows(h.sizeImage, 0x40);
    // Written as the producing tests write theirs, without asking for a
    // compressor.
    AviCompressorChoice* const choice = SetAviCompressorChoice(nullptr);
    RtAvi film;
    int32_t message = 0;
    film.FileOpen(path, 1, message);
    film.FileCreateStream(h, 25, message);
    for (int i = 0; i < 3; ++i) film.FileAddDib(rows.data(), h, message);
    SetAviCompressorChoice(choice);
    ASSERT_EQ(film.FileClose(), 0);
  }

  FilmHost* saved_ = nullptr;
};

// The name field works on the film's name as the user leaves the dialog with
// "Schließen" or Escape: reopened, the dialog shows the name typed last.
TEST_F(AviCutDialog, ATypedNameStaysWhenTheDialogCloses) {
  FindParameter(5597)->SetText("erster");
  for (const bool escape : {false, true}) {
    const std::string typed = escape ? "dritter" : "zweiter";
    Run([&](wxDialog& dialog) {
      wxTextCtrl* name = NameField(dialog);
      ASSERT_NE(name, nullptr);
      name->SetFocus();
      name->SetValue(typed);
      if (escape)
        PressEscape(name);
      else
        Press(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(FindParameter(5597)->GetText(0), typed);
  }
  Run([&](wxDialog& dialog) {
    wxTextCtrl* name = NameField(dialog);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue().utf8_string(), "dritter");
    dialog.EndModal(wxID_CANCEL);
  });
}

// The destination's "v" opens the save dialog at the destination folder
// with the name typed; the folder and name chosen there are where
// "AVI-Datei erstellen" writes the film, whose success is told as a notice
// of the message service. A cancelled choice changes nothing.
TEST_F(AviCutDialog, TheDestinationButtonChoosesWhereTheNewFilmGoes) {
  TempDir sources("avi_cut_sources");
  WritePiece(sources.Path() / "stueck.avi");
  AviCombination& state = AviCombination::Current();
  const AviCombination kept = state;
  state.sourceFolder = state.destinationFolder = sources.Path().string();
  FindParameter(5597)->SetText("vorher");
  AnsweredFileDialog dialogAnswer("avi_cut_destination", "schnitt.avi");
  MessageRecorder messages;
  const auto destinationButton = [&](wxDialog& dialog) -> wxWindow* {
    const std::vector<wxWindow*> vs = Buttons(dialog, "v");
    return vs.size() == 2 ? vs[1] : nullptr;
  };
  const auto shows = [](wxDialog& dialog, const std::string& text) {
    for (wxWindow* child : dialog.GetChildren())
      if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel().utf8_string() == text) return true;
    return false;
  };

  dialogAnswer.confirm = false;
  Run([&](wxDialog& dialog) {
    Press(destinationButton(dialog));
    EXPECT_EQ(NameField(dialog)->GetValue().utf8_string(), "vorher");
    EXPECT_TRUE(shows(dialog, sources.Path().string()));
    dialog.EndModal(wxID_CANCEL);
  });
  ASSERT_EQ(dialogAnswer.requests.size(), 1u);
  EXPECT_EQ(dialogAnswer.requests[0].title, "Auswahl neue AVI-Datei");
  EXPECT_EQ(dialogAnswer.requests[0].folder, sources.Path().string());
  EXPECT_EQ(dialogAnswer.requests[0].fileName, "vorher");
  EXPECT_NE(dialogAnswer.requests[0].filter.find("*.avi"), std::string::npos);
  EXPECT_EQ(FindParameter(5597)->GetText(0), "vorher");

  dialogAnswer.confirm = true;
  const std::filesystem::path made = dialogAnswer.Folder() / "schnitt.avi";
  Run([&](wxDialog& dialog) {
    Press(destinationButton(dialog));
    EXPECT_EQ(NameField(dialog)->GetValue().utf8_string(), "schnitt.avi");
    EXPECT_EQ(FindParameter(5597)->GetText(0), "schnitt.avi");
    EXPECT_TRUE(shows(dialog, dialogAnswer.Folder().string()));
    AddFirstSource(dialog);
    Press(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(PumpUntil([&] { return !messages.boxes.empty(); })) << "no film was made";
    EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open after the film is made";
    dialog.EndModal(wxID_CANCEL);
  });
  avi::Reader reader;
  ASSERT_EQ(reader.Open(made), avi::Reader::kOk);
  EXPECT_EQ(reader.Frames(), 3u);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].kind, BoxKind::Notice);
  EXPECT_EQ(messages.boxes[0].text, "Datei " + made.string() + " gespeichert !");
  EXPECT_NE(messages.boxes[0].owner, nullptr);
  state = kept;
}

// A name typed with the keys and left with "AVI-Datei erstellen" or with
// Enter: the button takes the focus first and nothing is made at once; the
// click that follows makes the film under the name the field gave the
// parameter as it lost the focus. The pointer over the dialog gives it the
// keyboard (the test display has no window manager).
TEST_F(AviCutDialog, TheFilmIsMadeOnceTheFocusLeftTheNameField) {
  TempDir sources("avi_cut_focus"), films("avi_cut_focus_made");
  WritePiece(sources.Path() / "stueck.avi");
  AviCombination& state = AviCombination::Current();
  const AviCombination kept = state;
  state.sourceFolder = sources.Path().string();
  state.destinationFolder = films.Path().string();
  FindParameter(5597)->SetText("vorher");
  MessageRecorder messages;
  for (const bool enter : {false, true}) {
    SCOPED_TRACE(enter ? "Enter" : "the button");
    const std::string typed = enter ? "mit_enter" : "mit_knopf";
    const std::filesystem::path made = films.Path() / (typed + ".avi");
    messages.boxes.clear();
    Run([&](wxDialog& dialog) {
      wxUIActionSimulator sim;
      const wxRect r = dialog.GetScreenRect();
      MovePointerTo(sim, wxPoint(r.x + r.width / 2, r.y + 10));
      AddFirstSource(dialog);
      wxTextCtrl* name = NameField(dialog);
      ASSERT_NE(name, nullptr);
      name->SetFocus();
      ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == name; })) << "the name field has not the keyboard";
      name->SelectAll();
      sim.Text(typed.c_str());
      ASSERT_TRUE(PumpUntil([&] { return name->GetValue().utf8_string() == typed; }))
          << "the keys did not reach the field";
      wxWindow* make = dialog.FindWindow(wxID_OK);
      if (enter) {
        sim.Char(WXK_RETURN);
      } else {
        Press(make);
        EXPECT_EQ(wxWindow::FindFocus(), make);
        EXPECT_FALSE(std::filesystem::exists(made)) << "made before the focus moved";
        EXPECT_TRUE(messages.boxes.empty());
      }
      EXPECT_TRUE(PumpUntil([&] { return !messages.boxes.empty(); })) << "no film was made";
    });
    EXPECT_EQ(FindParameter(5597)->GetText(0), typed);
    avi::Reader reader;
    ASSERT_EQ(reader.Open(made), avi::Reader::kOk);
    EXPECT_EQ(reader.Frames(), 3u);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Datei " + made.string() + " gespeichert !");
  }
  state = kept;
}

}  // namespace
