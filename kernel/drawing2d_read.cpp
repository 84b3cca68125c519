#include "kernel/drawing2d_read.h"

#include <cstring>

#include "store/CadFile.h"

int32_t ZNG2DVERS = 0;

namespace {

constexpr char kMagic2d[4] = {'2', 'd', ' ', ' '};
constexpr char kMagic2dqx[4] = {'2', 'd', 'q', 'x'};

}  // namespace

void ZNG2DKOPF(const int32_t& file, int32_t& result) {
  result = 1;
  int32_t word = 0;
  int32_t err = 0;
  CADREADI(file, word, err);
  if (err != 0) return;
  char magic[4];
  std::memcpy(magic, &word, 4);
  if (std::memcmp(magic, kMagic2d, 4) == 0)
    result = 0;
  else if (std::memcmp(magic, kMagic2dqx, 4) == 0)
    result = 80;
  else
    result = 81;
}

void ZNG2DVERSSET(const int32_t& version) { ZNG2DVERS = version; }
