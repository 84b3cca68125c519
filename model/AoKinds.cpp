#include "model/AoKinds.h"

namespace {

constexpr int8_t W = kAoWriteOwn;

constexpr AoKindInfo kKinds[] = {
    {"Line", 1, 1, 1, 24, 1, 21, 21, 1, 1},
    {"Point", 1, 2, 2, 20, 2, 27, 27, 0, 0},
    {"Arc", 1, 3, 5, 40, 3, 0, 0, 0, 0},
    {"Bogen4P", 1, 10, 10, 48, 4, 25, 25, 0, 0},
    {"Text", 1, 11, 11, 72, 5, 34, 34, 1, 7},
    {"Bat", 1, 12, 12, 28, 6, 55, 55, 6, 4},
    {"Voll", 2, 1, 1, 32, 7, 23, 23, 0, 0},
    {"Dach", 2, 2, 2, 32, 8, 29, 29, 0, 0},
    {"Wand3", 2, 3, 3, 32, 9, 30, 30, 0, 0},
    {"Leer", 2, 4, 4, 32, 11, 28, 28, 0, 0},
    {"Poly", 2, 5, 5, 20, 12, 20, 20, 2, 1},
    {"BibQuad", 2, 6, 6, 64, 13, 22, 22, 0, 0},
    {"EFl", 2, 7, 7, 28, 14, 32, 32, 0, 0},
    {"EMau", 2, 8, 8, 48, 15, 0, 0, 0, 0},
    {"ETxt", 2, 9, 9, 28, 16, 35, 35, 6, 5},
    {"TxtB", 2, 10, 10, 16, 17, 36, 36, 2, 1},
    {"MK", 2, 11, 11, 40, 18, 40, 40, W, 0},
    {"HK", 2, 12, 12, 44, 19, 41, 41, W, 0},
    {"WK", 2, 13, 13, 32, 20, 42, 42, W, 0},
    {"BK", 2, 14, 14, 40, 21, 43, 43, W, 0},
    {"FK", 2, 15, 15, 32, 22, 44, 44, W, 0},
    {"FBVoll", 2, 16, 16, 32, 23, 45, 45, 3, 8},
    {"FBLeer", 2, 17, 17, 16, 24, 46, 46, 2, 8},
    {"LQuSP", 2, 18, 18, 40, 25, 47, 47, 0, 0},
    {"Netz", 2, 19, 19, 28, 26, 48, 48, 0, 0},
    {"Profil", 2, 20, 20, 44, 27, 51, 51, 0, 0},
    {"Wand10", 2, 24, 24, 24, 39, 0, 0, 0, 0},
    {"WandDB", 2, 25, 25, 20, 40, 0, 0, 0, 0},
    {"LquFlach", 2, 60, 60, 36, 28, 60, 60, 0, 0},
    {"Wand", 2, 61, 61, 100, 10, 61, 61, 0, 0},
    {"FormText3D", 2, 64, 64, 100, 37, 64, 64, 6, 9},
    {"WandNische", 2, 68, 68, 20, 41, 0, 0, 0, 0},
    {"Marker", 2, 69, 69, 32, 42, 69, 69, 1, 2},
    {"MZug", 3, 3, 3, 12, 29, 31, 31, 3, 1},
    {"BibSym", 4, 1, 1, 64, 30, 0, 0, W, 0},
    {"Flaeche", 5, -128, 127, 24, 31, 24, 24, 0, 0},
    {"VBlock", 6, 22, 23, 28, 32, 53, 54, 6, 2},
    {"VGrd", 6, 58, 58, 16, 33, 58, 58, 0, 0},
    {"FPfad", 6, 59, 59, 28, 34, 59, 59, 0, 0},
    {"FilmSq", 6, 62, 62, 24, 35, 62, 62, 0, 0},
    {"Kamera", 6, 63, 63, 48, 36, 63, 63, 0, 0},
};

}  // namespace

std::span<const AoKindInfo> AoKinds() { return kKinds; }

const AoKindInfo* FindAoKind(int32_t objClass, int32_t typeCode) {
  for (const AoKindInfo& k : kKinds)
    if (k.objClass == objClass && typeCode >= k.typeFirst && typeCode <= k.typeLast) return &k;
  return nullptr;
}

int32_t AoRecordSize(int32_t objClass, int32_t typeCode) {
  const AoKindInfo* k = FindAoKind(objClass, typeCode);
  return k ? k->recordSize : 0;
}

int32_t AoFileCode(int32_t objClass, int32_t typeCode) {
  const AoKindInfo* k = FindAoKind(objClass, typeCode);
  if (!k) return 0;
  return typeCode == k->typeLast ? k->fileCodeLast : k->fileCode;
}
