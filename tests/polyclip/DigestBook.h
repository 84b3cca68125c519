#pragma once

// The book of ClipPoly_ result fingerprints recorded from an earlier build:
// the library's speed-ups must not change a single output bit, point number
// or entry. With TIRK_RECORD_DIGESTS naming a file, the fingerprints are
// appended to that file as "name hex" lines instead of being checked.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ClipTestSupport.h"
#include "ResultDigest.h"

namespace cliptest {

inline uint64_t ResultDigest(const Output& o) {
  return ResultDigest(o.code, o.edgeCount, o.pointCount, o.entries.data(), o.points.data());
}

// One file of recorded fingerprints under tests/data/polyclip.
class DigestBook {
 public:
  explicit DigestBook(const std::string& file = "result_digests.txt") {
    if (const char* out = std::getenv("TIRK_RECORD_DIGESTS")) {
      record_ = out;
      return;
    }
    std::ifstream in(std::filesystem::path(TIRK_TEST_DATA_DIR) / "polyclip" / file);
    std::string name, hex;
    while (in >> name >> hex) book_[name] = std::strtoull(hex.c_str(), nullptr, 16);
  }

  void Check(const std::string& name, uint64_t digest) const {
    if (!record_.empty()) {
      std::ofstream(record_, std::ios::app) << name << ' ' << std::hex << digest << '\n';
      return;
    }
    auto it = book_.find(name);
    ASSERT_NE(it, book_.end()) << "no recorded result for " << name;
    EXPECT_EQ(it->second, digest) << "result of " << name << " changed";
  }

 private:
  std::string record_;
  std::map<std::string, uint64_t> book_;
};

}  // namespace cliptest
