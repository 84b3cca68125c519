#pragma once

#include <cstdint>

#include "model/AObj.h"

class CadFile;

namespace Ao {

// The record and operations that the solid element and the older wall body
// share: one edge list, one face list and the attached objects.
class SolidBody : public OTyp {
 public:
  static constexpr int32_t kObjClass = 2;
  static constexpr int32_t kRecordSize = 32;

  void Dump(VisitorDump& visitor) override;
  void Snap(VisitorSnap& visitor) override;
  int32_t RecordSize() const override { return kRecordSize; }
  // Frees the edge list's cells (the figures keep their references), lets
  // every face lose one use, sets the owner of every attached object to 0,
  // frees the record and clears the reference's handle.
  int32_t Delete() override;
  void Skip(CadFile& file);

  int16_t layer = 0;         // offset 8
  int16_t material = 0;      // offset 10
  int32_t edgeList = 0;      // offset 12
  int32_t faceList = 0;      // offset 16
  int32_t attachedList = 0;  // offset 20
  int32_t number = 0;        // offset 24: identification number
  int32_t labelPoint = 0;    // offset 28

 protected:
  SolidBody() = default;
  void Fields(RecordIO& io) override;
  // The fields before the label point (the single face's record has none).
  void BodyFields(RecordIO& io);
};

// The bodies of faces without a label point (the single-face element, the
// terrain mesh): the solid's record up to the label point, drawn as faces
// without a number label. A mesh's attached objects are the voids that cut
// it; each of them names the mesh as its host.
class FaceBody : public SolidBody {
 public:
  void Draw(VisitorGraf& visitor) override;
  void Snap(VisitorSnap& visitor) override;

 protected:
  FaceBody() = default;
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// The signatures of the body kinds' kernel accessors (every argument by
// reference): the creator stores a new record of the values with the label
// point 0 and returns its handle, also through record, and makes no
// object-table entry; the readers hand every field back, the face bodies'
// without a label point.
using BodyPut = int32_t(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& edgeList,
                        const int32_t& faceList, const int32_t& attachedList, const int32_t& number);
using BodyGet = void(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList,
                     int32_t& attachedList, int32_t& number, int32_t& labelPoint);
using FaceBodyGet = void(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList,
                         int32_t& faceList, int32_t& attachedList, int32_t& number);
