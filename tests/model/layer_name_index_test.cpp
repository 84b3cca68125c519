#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "model/ALayerTabelle.h"
#include "model/LayerNameIndex.h"

namespace {

// The hashed lookups of reading and merging must answer what the table's
// linear lookups answer, through additions and overwrites.
TEST(LayerNameIndex, AnswersAsTheLinearLookups) {
  std::mt19937 random(17);
  const std::vector<std::u16string> words = {u"wand", u"WAND", u"Wände", u"WÄNDE", u"12", u"012", u"", u"13 ", u"Dach",
                                             u"0", u"-0", u"-7", u"2147483647", u"2147483648", u"-2147483648"};
  auto pick = [&] { return words[random() % words.size()]; };
  ALayerTabelle t;
  for (int i = 0; i < 60; ++i) {
    ALayer l;
    l.name = i % 3 ? pick() : tirk::model::NumberText(static_cast<int32_t>(random() % 20));
    l.description = pick();
    l.flags = random() % 5 == 0 ? ALayer::kDeleted : 0;
    t.Add(l);
  }
  LayerNameIndex index(t);
  // An index first asked after the table changed gathers the table as it
  // is then.
  LayerNameIndex late(t);
  auto check = [&](const LayerNameIndex& x) {
    for (const std::u16string& w : words) {
      EXPECT_EQ(x.FindName(w), t.FindName(w));
      EXPECT_EQ(x.FindDescription(w), t.FindDescription(w));
    }
    for (int32_t n = -1; n < 21; ++n) EXPECT_EQ(x.FindNumber(n), t.FindNumber(n));
  };
  check(index);
  for (int step = 0; step < 200; ++step) {
    ALayer l;
    l.name = pick();
    l.description = pick();
    if (step % 2) {
      const int32_t n = t.Add(l);
      index.Update(n, nullptr, l);
      late.Update(n, nullptr, l);
    } else {
      const int32_t n = static_cast<int32_t>(random() % t.GetLayerCount());
      const ALayer before = *t.GetLayer(n);
      l.flags = before.flags;
      t.SetLayer(n, l);
      index.Update(n, &before, l);
      late.Update(n, &before, l);
    }
    check(index);
    if (step == 100) check(late);
  }
  check(late);
}

TEST(LayerText, NumbersAreSpelledAsToStringSpellsThem) {
  for (const int32_t v : {0, 7, -7, 10, 999, -100000, 99999, INT32_MAX, INT32_MIN}) {
    const std::string narrow = std::to_string(v);
    EXPECT_EQ(tirk::model::NumberText(v), std::u16string(narrow.begin(), narrow.end()));
  }
}

TEST(FreeNumberWalk, FindsWhatTheStepByStepSearchFinds) {
  std::mt19937 random(5);
  std::vector<bool> taken(FreeNumberWalk::kHighest + 1, false);
  // A crowded stretch at the top, so that walks wrap round to 0.
  for (int32_t v = 99000; v <= FreeNumberWalk::kHighest; ++v) taken[v] = true;
  taken[0] = true;
  auto isTaken = [&](int32_t v) { return v >= 0 && taken[v]; };
  auto naive = [&](int32_t v) {
    for (;;) {
      if (v > FreeNumberWalk::kHighest) v = 0;
      if (!isTaken(v)) return v;
      ++v;
    }
  };
  FreeNumberWalk walk;
  for (int step = 0; step < 5000; ++step) {
    const int32_t start = step % 7 == 0 ? 99500 : static_cast<int32_t>(random() % 3000);
    const int32_t expected = naive(start);
    ASSERT_EQ(walk.Next(start, isTaken), expected) << step;
    taken[expected] = true;  // the found number is given out
  }
}

}  // namespace
