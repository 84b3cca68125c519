#include "model/DimensionRecords.h"

#include "model/AObj.h"

namespace {

// The images of the two records as far as these routines fill them; the
// kinds' own classes read every field.
class HeightMarkImage : public Ao::OTyp {
 public:
  int32_t RecordSize() const override { return 44; }
  int16_t att[2] = {};
  int32_t values[7] = {};
  int32_t last = 0;

 protected:
  void Fields(Ao::RecordIO& io) override {
    io.Array<8>(att);
    io.Array<12>(values);
    io.Field<40>(last);
  }
};

class ChainImage : public Ao::OTyp {
 public:
  int32_t RecordSize() const override { return 40; }
  int16_t att[2] = {};
  int32_t values[6] = {};
  int32_t rest = 0;

 protected:
  void Fields(Ao::RecordIO& io) override {
    io.Array<8>(att);
    io.Array<12>(values);
    io.Field<36>(rest);
  }
};

}  // namespace

int32_t PUTHK(int32_t& handle, const int32_t& att1, const int32_t& att2, const int32_t& v1, const int32_t& v2,
              const int32_t& v3, const int32_t& v4, const int32_t& v5, const int32_t& v6, const int32_t& v7) {
  HeightMarkImage hk;
  hk.att[0] = static_cast<int16_t>(att1);
  hk.att[1] = static_cast<int16_t>(att2);
  const int32_t v[7] = {v1, v2, v3, v4, v5, v6, v7};
  for (int i = 0; i < 7; ++i) hk.values[i] = v[i];
  handle = hk.Store();
  return handle;
}

int32_t PUTMK(int32_t& handle, const int32_t& att1, const int32_t& att2, const int32_t& v1, const int32_t& v2,
              const int32_t& v3, const int32_t& v4, const int32_t& v5, const int32_t& v6) {
  ChainImage mk;
  mk.att[0] = static_cast<int16_t>(att1);
  mk.att[1] = static_cast<int16_t>(att2);
  const int32_t v[6] = {v1, v2, v3, v4, v5, v6};
  for (int i = 0; i < 6; ++i) mk.values[i] = v[i];
  handle = mk.Store();
  return handle;
}
