// The main function of every test binary. A test folder's sources share one
// binary; CTest runs it once per source file with --tirk_source=FILE, which
// keeps the tests defined in that file (FILE is the file's name without its
// folder; the option may be given more than once). A --gtest_filter given as
// well narrows the choice further. Without the option every test runs.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSourceOption = "--tirk_source=";

std::string_view BaseName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool MatchesAny(const std::string& name, const std::string& patterns) {
  size_t begin = 0;
  while (begin <= patterns.size()) {
    size_t end = patterns.find(':', begin);
    if (end == std::string::npos) end = patterns.size();
    const std::string pattern = patterns.substr(begin, end - begin);
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    begin = end + 1;
  }
  return false;
}

// GoogleTest's filter syntax: positive patterns, then '-' and negative ones.
bool MatchesFilter(const std::string& name, const std::string& filter) {
  const size_t dash = filter.find('-');
  const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? "" : filter.substr(dash + 1);
  return MatchesAny(name, positive.empty() ? "*" : positive) && !MatchesAny(name, negative);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);

  std::set<std::string, std::less<>> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kSourceOption.size()) == kSourceOption) {
      sources.emplace(arg.substr(kSourceOption.size()));
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (sources.empty()) return RUN_ALL_TESTS();

  const std::string filter = GTEST_FLAG_GET(filter);
  std::string chosen;
  int defined = 0;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      if (sources.find(BaseName(info.file())) == sources.end()) continue;
      ++defined;
      const std::string name = std::string(suite.name()) + "." + info.name();
      if (!MatchesFilter(name, filter)) continue;
      chosen += chosen.empty() ? name : ":" + name;
    }
  }
  if (defined == 0) {
    std::fprintf(stderr, "no test of this binary is defined in");
    for (const std::string& source : sources) std::fprintf(stderr, " %s", source.c_str());
    std::fprintf(stderr, "\n");
    return 1;
  }
  // A filter that names no test: the empty positive part would mean "all".
  GTEST_FLAG_SET(filter, chosen.empty() ? std::string("-*") : chosen);
  return RUN_ALL_TESTS();
}
