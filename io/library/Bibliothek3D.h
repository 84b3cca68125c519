#pragma once

#include "io/library/Bibliothek.h"

// The library of 3D symbols, the program's only kind of library: files
// with the extension "B3" in the folder of path slot 5 (key "B3D"). The
// symbol data are drawing-file sections: 38 (fonts and line types), 7
// (layer 0 and the used layers), one 14 for every definition that the
// elements place, 1 (the elements), 57 (the attribute definitions, when
// there are any), then -1. The reader takes 1, 7, 14, 38 and 57 in any
// order.
//
// Pictures: a 256 x 256 bitmap per symbol in the folder "_tempPreview" of
// the library folder, named after library and symbol, rendered by the
// real-time view's engine when it is missing.
class Bibliothek3D : public Bibliothek {
 public:
  static constexpr int32_t kPictureSize = 256;

  void GetFramePoints(Punkt3D& reference, Punkt3D& minimum, Punkt3D& maximum) override;
  void RelocateBlocks(int32_t delta) override;
  int32_t GetEmbeddedSymbols(int32_t header) override;
  int32_t GetVersion() override;
  int32_t HasWideName(int32_t version) override { return version > 1999 ? 1 : 0; }
  int32_t HasOemName(int32_t version) override { return version <= 1999 ? 1 : 0; }
  std::string GetExtension() override { return "B3"; }
  int32_t GetPathSlot() override { return 5; }
  int32_t ReadFileHeader(int32_t& format, int32_t& first, int32_t& nextFree, int32_t& last) override;
  int32_t GetPrerequisites(int32_t) override { return 0; }
  int32_t ReadSymbol(std::u16string_view library, std::u16string_view symbol, int32_t header, int32_t& obj) override;
  int32_t WriteFileHeader(int32_t format, int32_t first, int32_t nextFree, int32_t last) override;
  void WriteSymbolHeader(int32_t header, std::u16string_view symbol, int32_t minimum, int32_t maximum,
                         int32_t reference) override;
  void WriteSymbolData(int32_t elements, int32_t attributes) override;
  int32_t DrawPreview(std::u16string_view library, std::u16string_view symbol, int32_t viewKind,
                      const Box& box) override;
  // 0 written (also when the symbol cannot be loaded or a picture is
  // under way), -1 when no 3D scene could be built.
  int32_t MakePicture(std::u16string_view library, std::u16string_view symbol, WaitDialog* progress) override;
  // The picture file of (library, symbol): the picture folder, the library
  // name with the extension "B3", "$", the symbol name, each of \ / : * ?
  // " < > | made "_", and ".BMP". Both null: the picture folder itself;
  // one null or empty: no path.
  std::string GetPicturePath(const std::u16string* library, const std::u16string* symbol) override;
};

// The program's library object (the one g_Bibliothek points at).
Bibliothek3D& ProgramLibrary();

// The camera of a symbol picture from the frame: settings
// "PreviewBibl_OWinkel" (opening angle, 5 to 175 degrees, default 60) and
// "PreviewBibl_DrehWinkel" (turn about the vertical, 0 to 89, default 40).
struct PreviewCamera {
  Punkt3D eye, target, up;
  double openingAngle = 0;  // radians
  double nearDistance = 0;
};
PreviewCamera ComputePreviewCamera(const Punkt3D& minimum, const Punkt3D& maximum);
PreviewCamera ComputePreviewCamera(const Punkt3D& minimum, const Punkt3D& maximum, double openingDegrees,
                                   double turnDegrees);
