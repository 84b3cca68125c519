#include "params/ParamIds.h"

#include "params/ParamRows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::map<std::string, ParamKind> kKindNames = {{"Int", ParamKind::Int},
                                                     {"MenuLayer", ParamKind::MenuLayer},
                                                     {"Double", ParamKind::Double},
                                                     {"Winkel", ParamKind::Winkel},
                                                     {"Z", ParamKind::Z},
                                                     {"Checkbox", ParamKind::Checkbox},
                                                     {"CheckboxEx", ParamKind::CheckboxEx},
                                                     {"Toggle", ParamKind::Toggle},
                                                     {"VarToggle", ParamKind::VarToggle},
                                                     {"RadioButton", ParamKind::RadioButton},
                                                     {"Farb", ParamKind::Farb},
                                                     {"LType", ParamKind::LType},
                                                     {"Layer", ParamKind::Layer},
                                                     {"Font", ParamKind::Font},
                                                     {"Ans2D", ParamKind::Ans2D},
                                                     {"String", ParamKind::String},
                                                     {"Mat", ParamKind::Mat},
                                                     {"Text", ParamKind::Text},
                                                     {"FlaechenText", ParamKind::FlaechenText}};

std::string HeaderText() {
  std::ifstream in(TIRK_TEST_DATA_DIR "/../../params/ParamIds.h");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The header is the list of names: every name must stand for an id that a
// registration row gives the kind the name carries, or, in the last group,
// for an id no row registers; no id has two names.
TEST(ParamIds, EveryNameStandsForARowOfItsKind) {
  std::map<int32_t, ParamKind> rows;
  for (const auto list : AllParamRows())
    for (const ParamRow& r : list) rows.emplace(r.id, r.kind);

  const std::string text = HeaderText();
  ASSERT_FALSE(text.empty());
  // A definition may be wrapped over lines.
  const std::regex definition(R"(inline\s+constexpr\s+([^;]*);)");
  const std::regex registered(R"(^ParamId<ParamKind::(\w+)>\s+(kPar\w+)\s*\{\s*(\d+)\s*\}$)");
  const std::regex unregistered(R"(^int32_t\s+(kPar\w+)\s*=\s*(\d+)$)");
  std::map<int32_t, std::string> named;
  int count = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[1];
    std::smatch m;
    if (std::regex_match(body, m, registered)) {
      const int32_t id = std::stoi(m[3]);
      ASSERT_TRUE(kKindNames.count(m[1])) << body;
      const auto row = rows.find(id);
      ASSERT_NE(row, rows.end()) << m[2] << ": no row registers " << id;
      EXPECT_EQ(row->second, kKindNames.at(m[1])) << m[2] << ": the row of " << id << " is of another kind";
      EXPECT_TRUE(named.emplace(id, m[2]).second) << m[2] << " and " << named[id] << " name " << id;
    } else if (std::regex_match(body, m, unregistered)) {
      const int32_t id = std::stoi(m[2]);
      EXPECT_EQ(rows.count(id), 0u) << m[1] << ": " << id << " has a row; name it with its kind";
      EXPECT_TRUE(named.emplace(id, m[1]).second) << m[1] << " and " << named[id] << " name " << id;
    } else {
      ADD_FAILURE() << "a definition of another form: " << body;
    }
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
