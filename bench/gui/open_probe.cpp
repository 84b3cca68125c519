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
//
// With TIRK_OPEN_PROBE_DIGEST naming a file, the probe writes there, after
// its report, digests of the three stores (their resident words and
// records, their counts) and of the first picture's pixels, so that a change
// meant to make the open faster can be checked to read and draw the same.
#include "app/gui/COrvApp.h"
#include "app/gui/WxOrvEingabe.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"

#include <wx/event.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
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

// FNV-1a over bytes, folded on.
uint64_t Fold(uint64_t h, const void* data, std::size_t n) {
  const auto* b = static_cast<const uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
constexpr uint64_t kFoldStart = 14695981039346656037ull;

// The slots 1 .. count - 1 of a store's frame that are resident, as bytes of
// slotSize each.
uint64_t FrameDigest(tirk::store::StoreFrame* frame, int64_t end, std::size_t slotSize) {
  if (frame == nullptr) return 0;
  int64_t resident = 1;
  while (resident < end && frame->IsResident(resident)) ++resident;
  uint64_t h = Fold(kFoldStart, &resident, sizeof resident);
  return Fold(h, frame->Slot(1), static_cast<std::size_t>(resident - 1) * slotSize);
}

void WriteDigest(const char* path, const RasterCanvas& canvas) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) return;
  using namespace tirk::store;
  const int64_t words = g_memWords.top ? *g_memWords.top : 0;
  const int64_t entries = g_idxEntries.count ? *g_idxEntries.count + 1 : 0;
  const int64_t points = g_pktPoints.count ? *g_pktPoints.count + 1 : 0;
  std::fprintf(f, "words %lld %016llx\n", static_cast<long long>(words),
               static_cast<unsigned long long>(FrameDigest(g_memWords.frame, words, 4)));
  std::fprintf(f, "entries %lld %016llx\n", static_cast<long long>(entries),
               static_cast<unsigned long long>(FrameDigest(g_idxEntries.frame, entries, sizeof(IdxRecord))));
  std::fprintf(f, "points %lld %016llx\n", static_cast<long long>(points),
               static_cast<unsigned long long>(FrameDigest(g_pktPoints.frame, points, sizeof(PktRecord))));
  std::fprintf(f, "changes %llu %llu\n", static_cast<unsigned long long>(g_storeChanges),
               static_cast<unsigned long long>(g_storeStructureChanges));
  const uint64_t picture =
      Fold(kFoldStart, canvas.Pixels(), static_cast<std::size_t>(canvas.Width()) * canvas.Height() * 4);
  std::fprintf(f, "picture %dx%d %016llx\n", canvas.Width(), canvas.Height(),
               static_cast<unsigned long long>(picture));
  std::fclose(f);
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
      m_view = static_cast<WxOrvEingabe*>(event.GetEventObject());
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
    if (const char* digest = std::getenv("TIRK_OPEN_PROBE_DIGEST")) WriteDigest(digest, m_view->Canvas());
    std::_Exit(0);
  }

  double m_start = 0, m_startedAt = 0, m_paint = 0;
  bool m_started = false;
  bool m_reported = false;
  WxOrvEingabe* m_view = nullptr;
};

wxAppConsole* CreateOpenProbeApp() { return new OpenProbeApp; }

}  // namespace

// The program's application object is the probe's.
COrvApp& wxGetApp() { return *static_cast<COrvApp*>(wxApp::GetInstance()); }

int main(int argc, char** argv) {
  wxApp::SetInitializerFunction(CreateOpenProbeApp);
  return wxEntry(argc, argv);
}
