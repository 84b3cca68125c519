#pragma once

#include "graphics/Visitor3D.h"

#include <cstdint>

class CadFile;

// The visitor the model objects write themselves through when a drawing is
// saved: each object's Write calls the small write operations in the order
// of its file record, and the writer turns layer, line-type and font numbers
// into their file numbers, numbers the points of the file and writes texts.
// While a writer exists it is the program-wide current writer.
class VisitorWrite : public Visitor3D {
 public:
  explicit VisitorWrite(CadFile* file);
  ~VisitorWrite() override;

  // A 3D point record; nothing here (0).
  virtual int32_t WritePoint3D(int32_t point);

  void WriteInt(int32_t value);
  // Both values with pairFlag set, else only the second.
  void WriteIntPair(int32_t a, int32_t b);
  int32_t SetLayer(int32_t layer);
  // The current layer's number in the file (-1 when it has none).
  void WriteLayer();
  void WriteLayerOf(int32_t layer);
  void WriteLineType(int32_t lineType);
  void WriteFont(int32_t font);
  // The text's length in characters, then its UTF-16 code units.
  void WriteText(int32_t handle);
  // Walks the list (its members write nothing through this walk), then 0.
  void WriteList(int32_t list, int32_t extra, int32_t flag);
  // x, y and the point's file number (given on its first write); the number.
  int32_t WritePoint(int32_t point);
  int32_t WriteNewPoint(double x, double y);
  // The point's number in this file, 0 when it has none yet.
  int32_t PointFileNumber(int32_t point);

  CadFile* file;
  int32_t currentLayer = 0;
  int32_t pairFlag = 1;
  int32_t pointCount = 0;
};

// The writer of the native 3D drawing: 3D points through the kernel.
class VisitorWrite3D : public VisitorWrite {
 public:
  using VisitorWrite::VisitorWrite;
  // BinFile::Error (1, 0, 0) when the kernel cannot write the point.
  int32_t WritePoint3D(int32_t point) override;
};

// The writer in existence, or null.
extern VisitorWrite* CurrentWriter;

// Kernel-callable writers (every argument by reference).
void KernelWriteLayer(const int32_t& ignored, const int32_t& layer, int32_t& error);

// Installs the writer as what the model objects' writers reach.
void InstallModelWriteOps();
