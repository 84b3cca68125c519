#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A camera (object class 6, type code 63): an eye point, a target point,
// the depth of its drawn view pyramid, the full opening angle and the roll
// about the line of sight (radians). The kind decides the pen it is drawn
// with (3 for 1, else 4). A camera holds one reference and one use of each
// of its points.
class Kamera : public KindRecord<ElementKind::Kamera> {
 public:
  Kamera() = default;
  explicit Kamera(ObjRef* r) { Load(r); }

  void Draw(VisitorGraf& visitor) override;
  // On the line of sight.
  void Snap(VisitorSnap& visitor) override;
  // Both points lose a reference and a use; the record is freed.
  int32_t Delete() override;
  // After the code: record number, kind, the two point records, three doubles.
  static void Skip(CadFile& file);
  int32_t Pen() const { return kind == 1 ? 3 : 4; }

  int32_t kind = 1;          // offset 8
  int32_t eye = 0;           // offset 12
  int32_t target = 0;        // offset 16
  double distance = 0.0;     // offset 24, depth of the drawn pyramid
  double angle = 0.0;        // offset 32, full opening angle
  double roll = 0.0;         // offset 40

 protected:
  void Fields(RecordIO& io) override;
};

// A film sequence (6/62): the cameras at the start and at the end of one
// shot, and a value carried for the film recorder. It owns its cameras.
class FilmSq : public KindRecord<ElementKind::FilmSq> {
 public:
  FilmSq() = default;
  explicit FilmSq(ObjRef* r) { Load(r); }

  // Visits both cameras (snapping as drawn).
  void Draw(VisitorGraf& visitor) override;
  // Deletes both cameras and frees the record.
  int32_t Delete() override;
  // After the code: record number, two embedded camera records, a double.
  static void Skip(CadFile& file);

  int32_t first = 0;    // offset 8, object number of a camera
  int32_t second = 0;   // offset 12
  double value = 0.0;   // offset 16

 protected:
  void Fields(RecordIO& io) override;
};

// A camera path (6/59): a named run of path figures (lines and arcs of the
// plan) with its film sequences in film order and its film settings
// (model/film/FilmSettings.h). It owns its figures, its sequences and its
// settings.
class FPfad : public KindRecord<ElementKind::FPfad> {
 public:
  // Attribute codes: the layer and the figure list.
  static constexpr int32_t kCodeLayer = 1;
  static constexpr int32_t kCodeFigures = 11;

  FPfad() = default;
  explicit FPfad(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  // The figures, the rounded turns between consecutive sequences and the
  // sequences, when the visitor draws figures and takes the layer
  // (snapping as drawn).
  void Draw(VisitorGraf& visitor) override;
  // Frees the name, every figure and sequence, the settings and the record.
  int32_t Delete() override;
  // After the code: record number, layer, name, settings block, the figure
  // records and the sequence records, each run ended by a 0.
  static void Skip(CadFile& file);

  int16_t layer = 0;       // offset 8 (written as its low 16 bits)
  int16_t spare = 0;       // offset 10
  int32_t name = 0;        // offset 12, kernel text
  int32_t figures = 0;     // offset 16, list of path figures
  int32_t sequences = 0;   // offset 20, list of film sequences in film order
  int32_t settings = 0;    // offset 24, FilmSettings record, 0 = none

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference; "handle" a record handle).
// New objects enter the object table with activity 1; the camera takes no
// point references (the caller hands it its own).
int32_t PUTKAMERA(int32_t& obj, const int32_t& kind, const int32_t& eye, const int32_t& target,
                  const double& distance, const double& angle, const double& roll);
int32_t PUTKAMERAREC(int32_t& record, const int32_t& kind, const int32_t& eye, const int32_t& target,
                     const double& distance, const double& angle, const double& roll);
void GETKAMERA(const int32_t& record, int32_t& kind, int32_t& eye, int32_t& target, double& distance, double& angle,
               double& roll);
void UPDKAMERA(const int32_t& record, const int32_t& kind, const int32_t& eye, const int32_t& target,
               const double& distance, const double& angle, const double& roll);
// The record rewritten in place with new points.
void CHGKAMERA(const int32_t& record, const int32_t& eye, const int32_t& target);
RecordDelete DELKAMERA;

int32_t PUTFILMSQ(int32_t& obj, const int32_t& first, const int32_t& second, const double& value);
void GETFILMSQ(const int32_t& record, int32_t& first, int32_t& second, double& value);
RecordDelete DELFILMSQ;

int32_t PUTFPFAD(int32_t& obj, const int32_t& layer, const int32_t& name, const int32_t& figures,
                 const int32_t& sequences, const int32_t& settings);
void GETFPFAD(const int32_t& record, int32_t& layer, int32_t& name, int32_t& figures, int32_t& sequences,
              int32_t& settings);
void UPDFPFAD(const int32_t& record, const int32_t& layer, const int32_t& name, const int32_t& figures,
              const int32_t& sequences, const int32_t& settings);
RecordDelete DELFPFAD;
// Codes 1 (layer) and 11 (figure list); -1 for any other.
AttributeGet GETFPFADPAR;

// The kinds' record routines and their kernel modules (drawing-file
// records and manipulations) for the kernel's generic element operations.
void RegisterFilmKindRoutines();
