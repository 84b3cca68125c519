#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

// Starts wx once for a test program on the test display. Fixtures of one
// program may each ask for it: a second start would register the toolkit's
// modules again and lose the first ones.
inline void StartWxApp() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  ASSERT_TRUE(wxEntryStart(argc, argv));
  wxTheApp->OnInit();
  // Shut the toolkit down before the libraries' own statics go, so that its
  // modules free what they hold (the leak check of the sanitizer build runs
  // after them).
  std::atexit([] { wxEntryCleanup(); });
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

// Runs the event loop for a while, so that late events arrive.
inline void Settle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end) {
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
