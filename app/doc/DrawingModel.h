#pragma once

#include "graphics/ZngModell.h"

#include <cstdint>

struct Box;
class CadFile;
class GraphikOutput;

// The document's way to the kernel's model: empty it, read a drawing (or
// insert a prototype) and write it. The program's is the drawing model object
// ZngModell; tests put a model of their own in its place.
class DrawingModel {
 public:
  virtual ~DrawingModel() = default;
  virtual void Reset(int32_t keep) = 0;
  // Reader and writer errors (BinFile::Error) pass on.
  virtual int32_t LoadDrawing3d(CadFile& file, int32_t insert) = 0;
  virtual void SaveDrawing3d(CadFile& file) = 0;
  // Draws the model inside the world box on the output (a model without
  // a picture draws nothing).
  virtual void Draw(GraphikOutput* /*output*/, const Box& /*box*/) {}
};

class KernelDrawingModel : public DrawingModel {
 public:
  void Reset(int32_t keep) override { m_model.Reset(keep); }
  int32_t LoadDrawing3d(CadFile& file, int32_t insert) override { return m_model.LoadDrawing3d(file, insert); }
  void SaveDrawing3d(CadFile& file) override { m_model.SaveDrawing3d(file); }
  void Draw(GraphikOutput* output, const Box& box) override { m_model.Draw(output, box, 0); }

 private:
  ZngModell m_model;
};
