#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "kernel/profile_sweep.h"

// The profile type file: a cross-section kept for reuse. Little-endian:
// "PR3 ", version 1, the outlines' extent (xmin, ymin, xmax, ymax) relative
// to the reference point, the entry count N and N entries (link, x, y) as
// in the section table.

// Error numbers; the message is string id number + 10000.
inline constexpr int32_t kProfFileHeaderError = 81;  // magic, version or header unreadable
inline constexpr int32_t kProfFileWriteError = 90;
inline constexpr int32_t kProfFileReadError = 92;  // short or damaged after the header
inline constexpr int32_t kProfFileTooManyPoints = 178;
inline constexpr int32_t kProfFileMissing = 10095;
inline constexpr int32_t kProfFileOpenError = 10091;
inline constexpr int32_t kProfFileBadName = 10002;

// Where the profile type files lie (path slot "PR3"), and the parameters of
// the current profile type ("Profiltyp") and name ("Profilname").
inline constexpr int kProfileFolderSlot = 31;
inline constexpr int kProfileTypeParam = 5574;
inline constexpr int kProfileNameParam = 5567;

// The writer stores at most 400 entries, the reader accepts 401.
inline constexpr int kProfileMaxWrittenEntries = 400;

struct ProfileExtent {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
};

// The entries of a file's bytes; 0 or an error number. Besides the counts,
// an entry whose values are not finite or whose link is not a whole number
// naming an entry (-i for entry i, +k for an earlier entry k, 0) makes the
// file damaged (92): the sweep trusts the links.
int32_t ParseProfileSection(const uint8_t* data, size_t size, std::vector<ProfileSectionEntry>& entries,
                            ProfileExtent* extent = nullptr);
// The file's bytes; a degenerate extent is widened by 1e-6.
std::vector<uint8_t> EncodeProfileSection(const ProfileExtent& extent, const std::vector<ProfileSectionEntry>& entries);

// The file at path into entries: 0, 10095 (missing), 10091 (cannot be
// opened), 81, 92 or 178. entries is left as it was on an error.
int32_t ReadProfileSectionFile(const std::filesystem::path& path, std::vector<ProfileSectionEntry>& entries);
// Writes the file: 0, 178 (more than 400 entries, nothing touched), 10091
// (cannot be created) or 90. The file is written beside its place and then
// moved over it, so a failed write leaves an existing file as it was.
int32_t WriteProfileSectionFile(const std::filesystem::path& path, const ProfileExtent& extent,
                                const std::vector<ProfileSectionEntry>& entries);

// The file of the current profile type T and name N: <profile folder>/T/N.PR3.
// 0 and the path; 10002 when the name (checked first) or the type is empty
// or more than a plain file name; 10091 without a profile folder. With
// create the folder of the type is made (a failure shows when the file is
// written).
int32_t CurrentProfileFile(bool create, std::filesystem::path& path);

// Kernel routine: the file of the current type and name into the section
// table of the profile work block; error 0 or the number of the failure
// (the caller shows message number + 10000 below 10000, else the number).
void PROFLESEN(int32_t& error);

// Kernel routine: writes the file of the current type and name from the
// contours (figure lists, attribute 11) of the listed elements, relative to
// the reference point (x0, y0) in view coordinates. Each contour is written
// clockwise in plan: the first figure's first point, then every figure's
// last point; a contour ending on its first point gets the link back to it;
// a separator follows every contour. error: 0, 178 (more than 400 entries;
// nothing written), 10002 or 10091 (the file's name or folder), 90.
void PROFSCHREIB(const double& x0, const double& y0, const int32_t& elements, int32_t& error);
