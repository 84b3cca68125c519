#pragma once

#include <cstdint>
#include <string>

class GraphikOutput;
class MPic32;

// The background of the rendered and printed views of a document: a plain
// colour (parameters 5101 to 5103 when the kind, parameter 5217, is above
// 1; black otherwise) or, for kind 3, a picture file on top of it, placed
// either at a device position with pixel scales (mode 0) or over a world
// rectangle of the drawing (mode 1). Device coordinates grow upwards, so
// corner 1 is the lower left. The file picture and a cached rendering of
// the whole background at a window's size are one per program.
class BG {
 public:
  BG();
  virtual ~BG();
  BG(const BG&) = delete;
  BG& operator=(const BG&) = delete;

  // Forgets the pictures; corners 0, mode 0, scales 1.
  void Reset();
  // 1 when the picture is (already, by its name without regard to case)
  // loaded; 0 with the error message (and the path) left pending for the
  // caller to show.
  int LoadPicture(const std::string& path);
  // The picture's lower-left corner at the device position; in mode 1 the
  // picture is then fixed to the world rectangle it covers at its pixel size.
  int Place(GraphikOutput* out, double x, double y, int mode);
  // Moves the picture by the vector between two world points and sets the
  // placement mode, converting the placement when the mode changes.
  void Move(GraphikOutput* out, double x1, double y1, double x2, double y2, int mode);
  void SetScale(double sx, double sy);
  void GetScale(double* sx, double* sy) const;
  void Set(double x1, double y1, double x2, double y2, int mode);
  // Corners and mode; in mode 0 with a picture corner 2 is corner 1 plus the
  // scaled pixel size.
  void GetRect(double p1[2], double p2[2], int* mode) const;
  // Fills the device context's clip box with the colour and draws the
  // picture of kind 3 over it; 0 without a device context.
  int Paint(GraphikOutput* out);
  // The background into a 32-bit picture that covers the world box.
  void RenderPicture(GraphikOutput* out, const double box[4], MPic32* picture);
  // The cached background at the output's size; rendered again (changed 1)
  // after a change of size, window, colour or placement.
  void GetPicture(GraphikOutput* out, MPic32** picture, int* changed);
  // Every transparent pixel (alpha 0) of a rendered picture covering the
  // world box takes the background there.
  void FillTransparent(GraphikOutput* out, const double box[4], MPic32* picture);

  double corner1[2] = {0, 0};
  double corner2[2] = {0, 0};
  int32_t mode = 0;
  double scale[2] = {1, 1};

 private:
  // The world rectangle the picture covers (xmin, ymin, xmax, ymax).
  void DerivedRect(const GraphikOutput* out, double r[4]) const;
};

// The document's background.
BG& CurrentBackground();
// For the drawing file: mode 1 the two corners (result 1), mode 0 corner 1
// and the two scales (result 0); *mode the result.
int BGGetPlacement(double* a, double* b, double* c, double* d, int* mode);
int BGSetPlacement(double* a, double* b, double* c, double* d, int* mode);
