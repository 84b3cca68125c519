#pragma once

#include <cstdint>
#include <vector>

// The drawing's sun: a directional light kept by the kernel as the unit
// vector from the model towards the sun. It is set from the document's
// azimuth (parameter 5129, the plan angle counter-clockwise from the x axis)
// and height above the horizon (5130), both radians; the real-time view, its
// light maps and the ray-tracing scene read it through GETSONNE. The
// drawing file keeps it in its sun section (3), one counted int array per
// entry; the first entry is the sun. Every argument by reference; nothing
// is recorded for undo.

// Replaces the sun by the direction of parameters 5129 and 5130.
void SONNSETZ();
// Completes the graphic sun input: the first line of the auxiliary-object
// list (drawn by HGLINIE from the point picked first to the one picked
// second) is taken off it and deleted; parameter 5129 becomes the plan
// angle from its first to its second point (0 for a line of no plan
// length), then SONNSETZ.
void SONNLINIE();
// Ends the graphic sun input without a result: the auxiliary geometry is
// erased and its objects deleted.
void SONNHILFLOES();
// The current direction towards the sun, a unit vector; (-1, -1, 1) / sqrt 3
// without a sun.
void GETSONNE(double& dx, double& dy, double& dz);
// Forgets the sun (a new drawing; its record went with the word store).
void SONNINIT();

// The entries of the sun section, in file order, as the drawing file
// writes and reads them.
std::vector<std::vector<int32_t>> SunSectionEntries();
void SetSunSectionEntries(const std::vector<std::vector<int32_t>>& entries);

// The sun's position in the sky for a place, a date and a local time: the
// day number without leap years, the declination from an obliquity of 23.5
// degrees, the hour angle from the universal time and the eastern
// longitude. Angles in radians; a sun below the horizon keeps its azimuth
// and gets height 0.
struct SunPlaceTime {
  int32_t day = 0, month = 0, year = 0;
  int32_t hours = 0, minutes = 0;                // local time
  int32_t zoneHours = 0, zoneMinutes = 0;        // east of Greenwich
  double longitude = 0.0;                        // eastern
  double latitude = 0.0;                         // northern
};
struct SunAngles {
  double geographicAzimuth = 0.0;  // plan angle in a plan with north along +y: east 0, south -pi/2
  double height = 0.0;             // above the horizon, 0 to pi/2
};
// False (nothing computed) while the date has a zero day, month or year.
bool SunPosition(const SunPlaceTime& in, SunAngles& out);
// The day number of a date: 1 January 0, 31 December 364 (February of 28 days).
int32_t SunDayNumber(int32_t day, int32_t month);
// The declination of a date; the table's limits are taken on the month and
// the day of the month (a day 21 or less belongs to the earlier row).
double SunDeclination(int32_t day, int32_t month);
// The drawing's azimuth of a geographic one: turned by the north direction
// (the plan angle of geographic north in the drawing) less pi/2, into the
// open range -2 pi to 2 pi.
double DrawingAzimuth(double geographicAzimuth, double northDirection);
