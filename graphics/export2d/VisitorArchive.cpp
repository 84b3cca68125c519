#include "graphics/export2d/VisitorArchive.h"

#include <cstdio>
#include <filesystem>

#include "app/PathTable.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/texture_map.h"
#include "model/AoDach.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoBibSym.h"
#include "kernel/material_record.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/Biblist.h"
#include "store/MemMem.h"

namespace {

constexpr int kMapSlot = 45;

}  // namespace

int32_t VisitorArchive::Run(std::map<std::string, std::string>* files) {
  fileMap = files;
  VisitList(GETOBJLIS(), 0);
  VisitList(GetBiblistHead(), 0);
  return 1;
}

void VisitorArchive::Faces(int32_t faceList) {
  for (int32_t cursor = faceList, area = 0; LISNEXT(cursor, area) != 0;) {
    int32_t type = 0, figures = 0, material = 0;
    GETFLCH(type, figures, material, area);
    AddMaterialTexture(material);
  }
}

void VisitorArchive::AddMaterialTexture(int32_t materialHandle) {
  if (materialHandle < 1) return;
  const AoPar::FlMat material(materialHandle);
  if (material.texture < 1) return;
  const TexturMap map(material.texture);
  const std::string folder = GetPfad(kMapSlot);
  // A map without a name, or no map folder, names no file to take along.
  if (folder.empty() || map.GetName().empty()) return;
  AddFile(TexturePathOfName(folder, map.GetName()));
}

void VisitorArchive::AddFile(const std::string& path) {
  if (!fileMap || fileMap->count(path) != 0) return;
  const std::filesystem::path p(path);
  std::string candidate = p.filename().string();
  for (char& c : candidate)
    if (c == '=') c = '_';
  if (usedNames.count(candidate) != 0) {
    std::size_t n = usedNames.size();
    do {
      candidate = "___" + std::to_string(n++) + p.extension().string();
    } while (usedNames.count(candidate) != 0);
  }
  (*fileMap)[path] = candidate;
  usedNames[candidate] = path;
}

void VisitorArchive::VisitVoll(Ao::Voll& o) { Faces(o.faceList); }
void VisitorArchive::VisitDach(Ao::Dach& o) { Faces(o.faceList); }
void VisitorArchive::VisitWand3(Ao::Wand3& o) { Faces(o.faceList); }
void VisitorArchive::VisitEFl(Ao::EFl& o) { Faces(o.faceList); }
void VisitorArchive::VisitLeer(Ao::Leer& o) { Faces(o.areaList); }
void VisitorArchive::VisitNetz(Ao::Netz& o) { Faces(o.faceList); }

void VisitorArchive::VisitWand(Ao::Wand& o) {
  for (const int32_t faces : o.faces) Faces(faces);
}

void VisitorArchive::VisitProfil(Ao::Profil& o) {
  const int32_t own = o.ref ? o.ref->objectNumber : 0;
  for (int32_t cursor = o.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, own);
}

void VisitorArchive::VisitMZug(Ao::OTyp& o) {
  VisitList(static_cast<Ao::MZug&>(o).wallList, o.ref ? o.ref->objectNumber : 0);
}

void VisitorArchive::VisitVBlock(Ao::OTyp& o) {
  const int32_t own = o.ref ? o.ref->objectNumber : 0;
  if (own != 0) VisitList(GETATT(own, 17), own);
}

void VisitorArchive::VisitBibSym(Ao::OTyp& o) {
  VisitList(static_cast<Ao::BibSym&>(o).members, o.ref ? o.ref->objectNumber : 0);
}

void CollectArchiveFiles(std::map<std::string, std::string>& files) {
  VisitorArchive visitor;
  visitor.Run(&files);
}
