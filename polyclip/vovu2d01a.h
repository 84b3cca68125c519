/* Polygon clipping library vovu2d01a: subtracts contours made of straight
 * and circular-arc edges from a first contour.
 *
 * One call, no state kept between calls; two threads may call at once. */
#ifndef VOVU2D01A_H
#define VOVU2D01A_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VOVU2D01A_BUILDING)
#define VOVU2D01A_API __attribute__((visibility("default")))
#else
#define VOVU2D01A_API
#endif

/* One vertex of a contour (8 bytes). */
typedef struct ClipEntry {
  int32_t code;  /* input: 1 segment, 3 ccw arc, 4 cw arc, 5 full circle, 0 closing vertex;
                    output additionally -1 = end of a group */
  int32_t point; /* index into the point array, from 0 */
} ClipEntry;

/* One point (16 bytes). */
typedef struct ClipPoint {
  double x;
  double y;
} ClipPoint;

/* Return values of ClipPoly_. */
enum {
  CLIPPOLY_OK = 0,
  CLIPPOLY_NO_ROOM = -1,         /* result does not fit, or the input is malformed */
  CLIPPOLY_PARITY = 1,           /* unequal parity of boundary edges at an event point */
  CLIPPOLY_CHAIN = 2,            /* result chains do not connect */
  CLIPPOLY_GEOMETRY = 3,         /* geometric inconsistency */
  CLIPPOLY_OUT_OF_MEMORY = 4
};

/* Subtracts every contour after the first from the first one. The result
 * groups (outer contour counter-clockwise, its holes clockwise, each group
 * ended by code -1) and the renumbered points are written back into the
 * caller's arrays. On any failure *edgeCount becomes -1 and both arrays and
 * *pointCount stay as they were. */
VOVU2D01A_API int32_t ClipPoly_(ClipEntry* entries, const int32_t* edgeCapacity, int32_t* edgeCount,
                                ClipPoint* points, const int32_t* pointCapacity, int32_t* pointCount);

#ifdef __cplusplus
}
#endif

#endif
