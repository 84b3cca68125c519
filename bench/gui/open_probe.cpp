// The real program with a probe inside, for the open benchmark: it starts as
// the program does (a drawing named on the command line is opened), and
// once the drawing view has painted for the first time after the start,
// the probe writes one line to file descriptor 3 and ends the process at
// once:
//   PICTURE <start> <picture> <peak> <started> <paint>
// start and picture are CLOCK_MONOTONIC seconds as the application object
// began and as the first picture was on the view; peak is the largest
// resident size of the process in KiB (VmHWM); started is when the
// application object had started (the drawing named on the command line
// read), paint when the view's first paint began.
#include "app/gui/COrvApp.h"
#include "app/gui/WxOrvEingabe.h"

#include <wx/event.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kib;
}

class OpenProbeApp : public COrvApp {
 public:
  bool OnInit() override {
    m_start = Now();
    if (!COrvApp::OnInit()) return false;
    m_started = true;
    m_startedAt = Now();
    return true;
  }

  int FilterEvent(wxEvent& event) override {
    const int result = COrvApp::FilterEvent(event);
    if (m_started && !m_reported && event.GetEventType() == wxEVT_PAINT &&
        dynamic_cast<WxOrvEingabe*>(event.GetEventObject())) {
      m_reported = true;
      m_paint = Now();
      // After the paint handler has drawn and shown the picture.
      CallAfter([this] { Report(); });
    }
    return result;
  }

 private:
  void Report() {
    char text[128];
    const int n = std::snprintf(text, sizeof text, "PICTURE %.6f %.6f %ld %.6f %.6f\n", m_start, Now(), PeakKiB(),
                                m_startedAt, m_paint);
    if (n > 0 && write(3, text, static_cast<std::size_t>(n)) < 0) std::perror("open_probe");
    std::_Exit(0);
  }

  double m_start = 0, m_startedAt = 0, m_paint = 0;
  bool m_started = false;
  bool m_reported = false;
};

wxAppConsole* CreateOpenProbeApp() { return new OpenProbeApp; }

}  // namespace

// The program's application object is the probe's.
COrvApp& wxGetApp() { return *static_cast<COrvApp*>(wxApp::GetInstance()); }

int main(int argc, char** argv) {
  wxApp::SetInitializerFunction(CreateOpenProbeApp);
  return wxEntry(argc, argv);
}
