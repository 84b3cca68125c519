#include "model/AoScrPar.h"

#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cstring>

namespace {

// The record: a dispatch word (0), colour and type, the three point numbers.
constexpr int32_t kSize = 20;

void ToImage(const AoPar::ScrPar& p, unsigned char out[kSize]) {
  std::memset(out, 0, kSize);
  std::memcpy(out + 4, &p.colour, 2);
  std::memcpy(out + 6, &p.type, 2);
  std::memcpy(out + 8, &p.origin, 4);
  std::memcpy(out + 12, &p.axisX, 4);
  std::memcpy(out + 16, &p.axisY, 4);
}

}  // namespace

namespace AoPar {

int32_t ScrPar::RecordSize() { return kSize; }

int32_t ScrPar::Load(int32_t* handle) {
  unsigned char image[kSize] = {};
  const int32_t n = MemGetBytes(*handle, image, kSize);
  std::memcpy(&colour, image + 4, 2);
  std::memcpy(&type, image + 6, 2);
  std::memcpy(&origin, image + 8, 4);
  std::memcpy(&axisX, image + 12, 4);
  std::memcpy(&axisY, image + 16, 4);
  return n;
}

int32_t ScrPar::Store() {
  unsigned char image[kSize];
  ToImage(*this, image);
  return MemPutBytes(image, kSize);
}

void ScrPar::Update(int32_t* handle) {
  unsigned char image[kSize];
  ToImage(*this, image);
  MemSetBytes(*handle, image, kSize);
}

void ScrPar::Delete(int32_t* handle) {
  for (const int32_t p : {origin, axisX, axisY})
    if (p > 0) PktMemRelease(p, 1, 1);
  MemFreeBytes(*handle);
  *handle = 0;
}

}  // namespace AoPar

int32_t PUTSCRPAR(int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
                  const int32_t& type, const int32_t& colour) {
  AoPar::ScrPar p;
  p.origin = origin;
  p.axisX = axisX;
  p.axisY = axisY;
  p.type = static_cast<int16_t>(type);
  p.colour = static_cast<int16_t>(colour);
  handle = p.Store();
  return handle;
}

void GETSCRPAR(const int32_t& handle, int32_t& origin, int32_t& axisX, int32_t& axisY, int32_t& type,
               int32_t& colour) {
  int32_t h = handle;
  const AoPar::ScrPar p(&h);
  origin = p.origin;
  axisX = p.axisX;
  axisY = p.axisY;
  type = p.type;
  colour = p.colour;
}

void SETSCRPAR(const int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
               const int32_t& type, const int32_t& colour) {
  int32_t h = handle;
  AoPar::ScrPar p(&h);
  p.origin = origin;
  p.axisX = axisX;
  p.axisY = axisY;
  p.type = static_cast<int16_t>(type);
  p.colour = static_cast<int16_t>(colour);
  p.Update(&h);
}

void DELSCRPAR(int32_t& handle) {
  AoPar::ScrPar p(&handle);
  p.Delete(&handle);
}
