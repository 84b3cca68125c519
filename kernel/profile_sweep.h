#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The sweep of a profile: a cross-section carried along a path of straight
// figures. One station ring of point numbers at the path's start, one at
// every corner and one at its end; each ring holds one word per section
// entry. Rotation and scale run from their start to their end values along
// the path, corners are mitred, the end rings slide onto the cap planes and
// a closed path is joined.

// One entry of the section table: link -i for an ordinary contour point i,
// +k for the last entry of a closed contour (the same point as entry k), 0
// for the separator after a contour (x = y = 0). x and y are relative to the
// profile type's reference point.
struct ProfileSectionEntry {
  double link = 0.0;
  double x = 0.0;
  double y = 0.0;
};

inline constexpr int kProfileMaxEntries = 401;
inline constexpr int kProfileParWords = 24;

// Words (from 1) of the 24-word parameter block.
enum ProfileParWord : int {
  kProfParOrigin = 1,       // frame origin P1
  kProfParXPoint = 2,       // frame x direction point P2
  kProfParYPoint = 3,       // frame y direction point P3
  kProfParStartCap = 4,     // start cap point P4
  kProfParEndCap = 5,       // end cap point P5
  kProfParSectionPen = 6,   // integer parameter 563
  kProfParSectionLine = 7,  // 564
  kProfParLinkPen = 8,      // 565
  kProfParLinkLine = 9,     // 566
  kProfParSolid = 10,       // 571
  kProfParPerMetre = 11,    // 572
  kProfParStartRot = 13,    // double, real parameter 557
  kProfParEndRot = 15,      // 560
  kProfParStartSx = 17,     // 558
  kProfParEndSx = 19,       // 561
  kProfParStartSy = 21,     // 559
  kProfParEndSy = 23,       // 562
};

using ProfileParBlock = std::array<int32_t, kProfileParWords>;

// The double at a double word pair (word from 1) of the block.
double ProfParDouble(const ProfileParBlock& par, int word);
void SetProfParDouble(ProfileParBlock& par, int word, double value);

using SweepPoint = std::array<double, 3>;

// The profile work of the kernel: section table, parameter block and the
// frame matrices (kernel layout, see TRAFPKT), local to world and back.
struct ProfileWork {
  std::vector<ProfileSectionEntry> section;
  ProfileParBlock par{};
  double localToWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double worldToLocal[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
ProfileWork& ProfileWorkBlock();

// The sweep on coordinates: figures as start and end, the cap points P4 and
// P5. rings[r][i] is the position of entry i in ring r (unset for separator
// entries); a closed path gives its first ring at the last ring's positions.
struct SweepFigure {
  SweepPoint start{};
  SweepPoint end{};
};
struct SweepRings {
  std::vector<std::vector<SweepPoint>> rings;
  bool closed = false;
};
SweepRings SweepPositions(const ProfileWork& work, const std::vector<SweepFigure>& path, const SweepPoint& startCap,
                          const SweepPoint& endCap);

// Kernel routines (arguments by reference).
// Integer parameters 563..566, 571, 572 and the six real shape parameters
// into the work block's parameter block.
void PROFPARAM();
// The rings of the path (list of 2D figures in path order) with the loaded
// section and parameter block: a list of counted-array handles, start ring
// first. rings is 0 for an empty path or one of length 0.
void PROFERZEUG(const int32_t& path, int32_t& rings);
