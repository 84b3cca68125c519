#pragma once

#include <algorithm>
#include <string>

// The texture record of the real-time view: what a textured face is drawn
// with. The pictures are 32-bit bitmap files. name is the key of a texture
// set (or of a picture with a bump picture) in the bridge; a plain texture
// map has none and draws its detail picture.
struct Ogl_Texture {
  virtual ~Ogl_Texture() = default;
  void SetMatrix(const double m[16]) { std::copy(m, m + 16, matrix); }

  std::string name;
  std::string basePicture;
  std::string detailPicture;
  std::string bumpPicture;
  double baseScale = 1.0;
  double bumpiness = 1.0;
  double bumpScale = 1.0;
  // Row vector times row-major matrix, translation in the fourth row; the
  // first two results are a corner's texture coordinates.
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  unsigned char ownColours = 1;
  float colour[3] = {1, 1, 1};
  float localAmbient = 0;
};
