#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

// What the toolkit reports in a test program, its messages for the user
// (errors, warnings, notes) and its failed assertions, goes to stderr and
// fails the running test; told after the tests, it makes the program end
// with exit code 1. The toolkit's own way is a message box that waits for a
// click, which never comes on a test display: the program hung at its next
// event loop, or, for a message kept until the end, after all its tests had
// passed, where the toolkit shows what it kept while it shuts down.
namespace wxtest {

inline bool& ReportedAfterTheTests() {
  static bool reported = false;
  return reported;
}

inline void Report(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
  if (unit->current_test_info() || unit->current_test_suite())
    ADD_FAILURE() << what;
  else
    ReportedAfterTheTests() = true;
}

class ToolkitReports : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    // Status texts and what is only traced are shown in no box.
    if (level > wxLOG_Message)
      std::fprintf(stderr, "the toolkit: %s\n", text.utf8_str().data());
    else
      Report("the toolkit reported: " + text.utf8_string());
  }
};

inline void ToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                             const wxString& message) {
  Report("a toolkit assertion failed at " + file.utf8_string() + ":" + std::to_string(line) + " in " +
         function.utf8_string() + ": " + condition.utf8_string() + " " + message.utf8_string());
}

}  // namespace wxtest

// Starts wx once for a test program on the test display. Fixtures of one
// program may each ask for it: a second start would register the toolkit's
// modules again and lose the first ones. What the toolkit reports opens no
// message box (wxtest::Report).
inline void StartWxApp() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  wxSetAssertHandler(&wxtest::ToolkitAssertion);
  wxApp::SetInstance(new wxApp);
  ASSERT_TRUE(wxEntryStart(argc, argv));
  wxTheApp->OnInit();
  // Set once the toolkit runs: its start sets a target of its own.
  delete wxLog::SetActiveTarget(new wxtest::ToolkitReports);
  // Shut the toolkit down before the libraries' own statics go, so that its
  // modules free what they hold (the leak check of the sanitizer build runs
  // after them). A report after the tests fails the program.
  std::atexit([] {
    wxEntryCleanup();
    if (wxtest::ReportedAfterTheTests()) {
      std::fflush(nullptr);
      std::_Exit(1);
    }
  });
}

// Runs the event loop until the condition holds or thirty seconds pass: a
// bound for a machine whose every processor is busy with other work (a
// dialog built, a window mapped); the wait ends as soon as the condition
// holds. A second program's start and end take a longer bound.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    wxYield();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Xlib's round trip, declared here so that the test programs need not take
// in Xlib's macros (None, Bool, Status) beside the toolkit's headers.
extern "C" int XSync(struct _XDisplay* display, int discard);

// Runs the event loop until the toolkit has nothing more to do: the display
// server has answered a round trip (so every event it made for the requests
// and input given so far is on its way in), then neither the toolkit nor the
// class library has an event pending nor a window awaiting its deletion at
// five looks in a row, ten milliseconds apart: longer than three frames of
// the toolkit's frame clock, which lays windows out and paints them on a
// timer of its own. A window's resize, repaint or focus change and a posted
// call have then been handled. Fails after thirty seconds, the bound of
// PumpUntil, naming what kept coming.
inline void Settle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const wxDisplayInfo display = wxGetDisplayInfo();
  wxGUIEventLoop probe;  // asks the toolkit without running a loop of its own
  int quiet = 0;
  while (quiet < 5) {
    if (display.type == wxDisplayX11 && display.dpy) XSync(static_cast<_XDisplay*>(display.dpy), 0);
    const bool toolkit = probe.Pending();
    const bool posted = wxTheApp && wxTheApp->HasPendingEvents();
    const bool deletions = !wxPendingDelete.IsEmpty();
    quiet = toolkit || posted || deletions ? 0 : quiet + 1;
    if (std::chrono::steady_clock::now() >= end) {
      ADD_FAILURE() << "the event loop did not settle within 30 s:"
                    << (toolkit ? " toolkit events kept coming" : "") << (posted ? " posted events kept coming" : "")
                    << (deletions ? " windows kept awaiting their deletion" : "");
      return;
    }
    wxYield();
    if (quiet > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Moves the pointer and waits until the display server has it there and the
// windows under it have had their motion and crossing events (a button that
// lights up under the pointer, a drag that starts from where it rests).
inline void MovePointerTo(wxUIActionSimulator& sim, const wxPoint& to) {
  sim.MouseMove(to);
  EXPECT_TRUE(PumpUntil([to] { return wxGetMousePosition() == to; }))
      << "the pointer did not come to " << to.x << "," << to.y << " within 30 s";
  Settle();
}

// What GTK itself writes to the error output while the object lives (it
// logs its criticals and warnings there directly, past the class library):
// the error output goes to a file of its own meanwhile. End gives back the
// error output, passes on what was written, and answers the GTK complaints
// ("Gtk-CRITICAL", "Gtk-WARNING") among it, one line each.
class GtkComplaints {
 public:
  GtkComplaints() {
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = m_file ? ::dup(2) : -1;
    if (m_saved >= 0) ::dup2(::fileno(m_file), 2);
  }
  ~GtkComplaints() {
    End();
    if (m_file) std::fclose(m_file);
  }
  GtkComplaints(const GtkComplaints&) = delete;
  GtkComplaints& operator=(const GtkComplaints&) = delete;

  std::vector<std::string> End() {
    std::vector<std::string> complaints;
    if (m_saved < 0) return complaints;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
    std::rewind(m_file);
    std::string line;
    for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
      std::fputc(c, stderr);
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
        complaints.push_back(line);
      line.clear();
    }
    return complaints;
  }

 private:
  std::FILE* m_file = nullptr;
  int m_saved = -1;
};
