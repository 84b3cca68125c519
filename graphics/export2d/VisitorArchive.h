#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "graphics/Visitor3D.h"

// Finds the texture-map files a project archive must take along: the map
// (".MAP", path slot 45) of the surface material of every face of the
// model's bodies, walls, voids, meshes and profiles, also on switched-off
// layers and inside groups, blocks and loaded library symbols; each file
// once, under a name unique within the archive (its file name with every
// "=" as "_", or "___<n><extension>" when that name is taken).
class VisitorArchive : public Visitor3D {
 public:
  // Fills files (source path -> archive name); 1.
  int32_t Run(std::map<std::string, std::string>* files);
  void AddMaterialTexture(int32_t materialHandle);
  void AddFile(const std::string& path);

  int32_t IsLayerVisible(int32_t) override { return 1; }
  int32_t IsViewVisible(int32_t) override { return 1; }
  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitLeer(Ao::Leer& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  void VisitBibSym(Ao::OTyp& object) override;

 private:
  void Faces(int32_t faceList);

  std::map<std::string, std::string>* fileMap = nullptr;
  std::map<std::string, std::string> usedNames;
};

// The archive's collector of the program: a walk of the current model.
void CollectArchiveFiles(std::map<std::string, std::string>& files);
