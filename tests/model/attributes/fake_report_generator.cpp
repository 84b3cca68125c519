// A stand-in for the maker's report generator: it takes the list file it is
// handed and writes beside it what it read ("<list>.bericht"), with a first
// line that says whether it was given a window.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#ifndef REPORT_MAJOR
#define REPORT_MAJOR 1
#endif

extern "C" {

__attribute__((visibility("default"))) int32_t FileVersion[4] = {REPORT_MAJOR, 2, 0, 7};

__attribute__((visibility("default"))) void StkReportW(void* window, const char16_t* path) {
  std::string narrow;
  for (const char16_t* c = path; c && *c; ++c) narrow += static_cast<char>(*c);
  std::ifstream in(narrow, std::ios::binary);
  const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream(narrow + ".bericht", std::ios::binary) << (window ? "Fenster\n" : "ohne Fenster\n") << list;
}
}
