#include "kernel/hidden_line_file.h"

#include "app/SlotPaths.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/KernelTempFiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>

KernelHiddenLineFile CHDL{};

namespace {

constexpr int32_t kLayerParam = 811;
constexpr int32_t kCutColourParam = 79;
constexpr int32_t kCutLineTypeParam = 80;
constexpr double kWriteTolerance = 1e-10;
constexpr double kCommonTolerance = 1e-6;

HiddenLineModelWalk g_walk = nullptr;

void WriteInt(int32_t v) {
  int32_t err = 0;
  CADWRITEI(CHDL.HDLDATEI, v, err);
  CHDL.writeError |= err;
}
void WriteShort(int32_t v) {
  int32_t err = 0;
  CADWRITES(CHDL.HDLDATEI, static_cast<int16_t>(v), err);
  CHDL.writeError |= err;
}
void WriteDouble(double v) {
  int32_t err = 0;
  CADWRITED(CHDL.HDLDATEI, v, err);
  CHDL.writeError |= err;
}

void WriteHeader(int32_t first, int32_t count, double nx, double ny, double nz) {
  ++CHDL.HDLANZ;
  WriteInt(first);
  WriteInt(count);
  WriteDouble(nx);
  WriteDouble(ny);
  WriteDouble(nz);
  int32_t layer = 0;
  if (Services().IGTPAR(kLayerParam) == 2) GETEBENE(layer);
  WriteInt(layer);
}

const double* At(int32_t e) { return CDBUF.DBUF[e]; }

bool Same(const double* a, const double* b) { return KOORDGLEICH(a[0], a[1], a[2], b[0], b[1], b[2]) != 0; }

// Makes room for g entries after entry e (the entries above it move up).
bool OpenGap(int32_t e, int32_t g) {
  if (CDBUF.DBUFANZ - 1 + g > kSectionBufferEntries) return false;
  for (int32_t k = CDBUF.DBUFANZ - 1; k > e; --k) DBUFKOPIE(k, k + g);
  CDBUF.DBUFANZ += g;
  return true;
}

void PutEntry(int32_t e, const double* p, int32_t colour, int32_t lineType) {
  double* d = CDBUF.DBUF[e];
  d[0] = p[0], d[1] = p[1], d[2] = p[2];
  d[3] = d[4] = d[5] = 0;
  CDBUF.DBUFATT[e][0] = static_cast<int16_t>(colour);
  CDBUF.DBUFATT[e][1] = static_cast<int16_t>(lineType);
}

}  // namespace

HiddenLineModelWalk SetHiddenLineModelWalk(HiddenLineModelWalk walk) {
  const HiddenLineModelWalk previous = g_walk;
  g_walk = walk;
  return previous;
}

bool HiddenLineModelWalkInstalled() { return g_walk != nullptr; }

std::vector<HiddenLineArc>& HiddenLineArcs() {
  static std::vector<HiddenLineArc> arcs;
  return arcs;
}

void HDLSCHREIBEN(std::string& path, int32_t& faceCount, int32_t& status) {
  faceCount = 0;
  status = 90;
  path.clear();
  HiddenLineArcs().clear();
  CALLG.tolerance = kWriteTolerance;
  std::unique_ptr<CadFile> file;
  char16_t name[260] = {};
  TMPFILENAME(name);
  path = tirk::platform::Utf16ToUtf8(name);
  if (!path.empty()) file = CadFileOpen(path, 1);
  if (!file) {
    if (!path.empty()) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
      path.clear();
    }
    CALLG.tolerance = kCommonTolerance;
    return;
  }
  LINDATAUF();
  CHDL.HDLDATEI = CadFileAttach(file.get());
  CHDL.HDLANZ = 0;
  CHDL.writeError = 0;
  CDBUF.DBUFANZ = 1;
  CDBUF.DBUFOFS = 0;
  const int32_t depthMode = CDATEI.sectionMode;
  const int32_t cutColour = Services().IGTPAR(kCutColourParam);
  const int32_t cutLineType = Services().IGTPAR(kCutLineTypeParam);
  // In a perspective every face is cut at the plane z = 0, and that cut is
  // drawn as a section.
  if (GETPROJ() == 1) CDATEI.sectionMode = 1;
  if (g_walk) g_walk();
  CDATEI.sectionMode = depthMode;
  Services().PUTPAR(kCutColourParam, cutColour);
  Services().PUTPAR(kCutLineTypeParam, cutLineType);
  LINDATZU();
  CZNG2D.lineCount = 0;
  CadFileDetach(CHDL.HDLDATEI);
  CHDL.HDLDATEI = 0;
  try {
    file->Flush();
  } catch (const BinFile::Error&) {
    CHDL.writeError = 1;
  }
  status = CHDL.writeError != 0 ? 90 : (CHDL.HDLANZ == 0 ? 6 : 0);
  if (status != 0) {
    file->SetThrowOnError(0);
    file->SetDeleteOnClose(1);
    path.clear();
  } else {
    faceCount = CHDL.HDLANZ;
  }
  file.reset();
  CDBUF.DBUFANZ = 1;
  CALLG.tolerance = kCommonTolerance;
}

void HDLFLAECHE(const int32_t& first, const int32_t& last, const double& nx, const double& ny, const double& nz) {
  WriteHeader(first, last - first + 1, nx, ny, nz);
  for (int32_t e = 1; e < CDBUF.DBUFANZ; ++e) {
    const double* p = At(e);
    WriteDouble(p[0]);
    WriteDouble(p[1]);
    WriteDouble(p[2]);
    WriteShort(CDBUF.DBUFATT[e][0]);
    WriteShort(CDBUF.DBUFATT[e][1]);
  }
  CDBUF.DBUFANZ = 1;
  CDBUF.DBUFOFS = last;
}

void HDLKOPF(const int32_t& first, const int32_t& count, const double& nx, const double& ny, const double& nz) {
  WriteHeader(first, count, nx, ny, nz);
}

void HDLPUNKT(const double& x, const double& y, const double& z, const int32_t& colour, const int32_t& lineType) {
  WriteDouble(x);
  WriteDouble(y);
  WriteDouble(z);
  WriteShort(colour);
  WriteShort(lineType);
}

void DBUFUEBERL(int32_t& s, int32_t& last) {
  const double tol = CALLG.tolerance;
  for (int32_t c = s; c <= CDBUF.DBUFANZ - 2; ++c) {
    for (int32_t c2 = 1; c2 <= s - 2; ++c2) {
      if (CDBUF.DBUFATT[c][0] < 0) break;
      const double* e0 = At(c);
      const double* e1 = At(c + 1);
      const double* f0 = At(c2);
      const double* f1 = At(c2 + 1);
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        const double flo = std::min(f0[i], f1[i]) - tol, fhi = std::max(f0[i], f1[i]) + tol;
        inside = flo <= std::min(e0[i], e1[i]) && std::max(e0[i], e1[i]) <= fhi;
      }
      if (!inside || PKTAUSGER(e0, e1, f0) != 0 || PKTAUSGER(e0, e1, f1) != 0) continue;
      CDBUF.DBUFATT[c][0] = 0;
      if ((Same(e0, f0) && Same(e1, f1)) || (Same(e0, f1) && Same(e1, f0))) {
        CDBUF.DBUFATT[c2][0] = 0;
        continue;
      }
      // The covered piece R1..R2 of F, R1 the end of E nearer F's start.
      const double d0 = ABST3D(f0[0], f0[1], f0[2], e0[0], e0[1], e0[2]);
      const double d1 = ABST3D(f0[0], f0[1], f0[2], e1[0], e1[1], e1[2]);
      double r1[3], r2[3];
      std::copy(d1 < d0 ? e1 : e0, (d1 < d0 ? e1 : e0) + 3, r1);
      std::copy(d1 < d0 ? e0 : e1, (d1 < d0 ? e0 : e1) + 3, r2);
      const int32_t g1 = Same(r1, f0) ? 0 : 1, g2 = Same(r2, f1) ? 0 : 1;
      const int32_t colour = CDBUF.DBUFATT[c2][0], lineType = CDBUF.DBUFATT[c2][1];
      if (!OpenGap(c2, g1 + g2)) continue;
      if (g1 == 1) PutEntry(c2 + 1, r1, 0, lineType);
      else CDBUF.DBUFATT[c2][0] = 0;
      if (g2 == 1) PutEntry(c2 + 1 + g1, r2, colour, lineType);
      c += g1 + g2;
      s += g1 + g2;
    }
  }
  last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
}
