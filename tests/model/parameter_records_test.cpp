// The stored records of the hatch and the macro record: one dispatch word
// (0), then the fields at their offsets, and a rewrite in place.
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/KernelTestEnv.h"
#include "model/AoAtm.h"
#include "model/AoScrPar.h"
#include "store/MemMem.h"

#include <gtest/gtest.h>

namespace {

class ParameterRecordTest : public KernelTest {};

std::vector<int32_t> Words(int32_t handle, int32_t size) {
  std::vector<int32_t> words(static_cast<std::size_t>(size / 4));
  EXPECT_EQ(MemGetBytes(handle, words.data(), size), size);
  return words;
}

TEST_F(ParameterRecordTest, TheHatchIsColourAndTypeThenItsThreePointsAfterTheDispatchWord) {
  AoPar::ScrPar p;
  p.colour = 5;
  p.type = -23;
  p.origin = 71;
  p.axisX = 72;
  p.axisY = 73;
  int32_t handle = p.Store();
  EXPECT_EQ(p.RecordSize(), 20);
  std::vector<int32_t> words = Words(handle, 20);
  EXPECT_EQ(words[0], 0);
  int16_t shorts[2];
  std::memcpy(shorts, &words[1], 4);
  EXPECT_EQ(shorts[0], 5);
  EXPECT_EQ(shorts[1], -23);
  EXPECT_EQ(std::vector<int32_t>(words.begin() + 2, words.end()), (std::vector<int32_t>{71, 72, 73}));

  p.axisY = 74;
  p.Update(&handle);
  EXPECT_EQ(Words(handle, 20)[4], 74);
  const AoPar::ScrPar loaded(&handle);
  EXPECT_EQ(loaded.colour, 5);
  EXPECT_EQ(loaded.type, -23);
  EXPECT_EQ(loaded.axisY, 74);
}

TEST_F(ParameterRecordTest, TheMacroRecordIsItsFiveFieldsAfterTheDispatchWord) {
  AoPar::Atm a;
  a.number = 12;
  a.name = 34;
  a.points = 56;
  a.values = 78;
  a.texts = 90;
  int32_t handle = a.Store();
  EXPECT_EQ(a.RecordSize(), 24);
  EXPECT_EQ(Words(handle, 24), (std::vector<int32_t>{0, 12, 34, 56, 78, 90}));

  a.values = 79;
  a.Update(&handle);
  const AoPar::Atm loaded(&handle);
  EXPECT_EQ(loaded.number, 12);
  EXPECT_EQ(loaded.values, 79);
  EXPECT_EQ(loaded.texts, 90);
}

}  // namespace
