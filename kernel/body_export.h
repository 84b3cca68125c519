#pragma once

#include <cstdint>

// Exports of bodies and faces: the reference-point marker of the 2D
// drawing, the rows of the hidden-line polygons, and the void's record in
// the point-file export. Every argument by reference.

// The 2D export's point counter. The rows the routines fill (from row 10000
// down, and from row 1 up in the plan cuts) are the section buffer's
// entries (CDBUF, kernel/section_buffer.h).
inline constexpr int32_t kExportRows = 10000;
struct KernelExport2D {
  int32_t pointCounter;
};
extern KernelExport2D CEXP2D;

// Writes the marker of a reference point labelled with the element number
// into the 2D drawing file (CBEFEHL.export2DFile); nothing for a point
// behind the eye of a central projection. 0, or -1 on a write error.
int32_t ZNGREFPKT(const int32_t& point, const int32_t& number, const int32_t& layer);
// Starts a hidden-line polygon: the polygon counter 1; the first index.
int32_t HDLPOLYANF();
// Row 10000 - n takes the point and its attributes (when it is a row); n + 1.
void HDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& a1, const int32_t& a2);

// Status 0, or 90 on a write error (and for a block without a void). Mode 1
// writes only the faces of area type 7 that face downwards; other modes
// every face, the first one the other way round.
void PKTLEER(const int32_t& obj, const int32_t& file, const int32_t& mode, int32_t& status);
// Writes one face of an element's faces in turn to the point file; the first
// one (first still true; normally the base) the other way round.
void PointFileFaceInTurn(int32_t face, int32_t file, bool& first, int32_t& err);

// The 2D export entries of the six body kinds (record handle): nothing for
// a switched-off layer; in the floor-plan cut (view id 3) the plan cut of
// the kind (a void's owner cuts it out, so the void writes nothing), in
// other views the face-list export followed by the reference-point marker.
void ZNGVOLL(const int32_t& record);
void ZNGDACH(const int32_t& record);
void ZNGWAND3(const int32_t& record);
void ZNGLEER(const int32_t& record);
void ZNGEFL(const int32_t& record);
void ZNGNETZ(const int32_t& record);

// The lowest and highest z of the first and last points of the figures of
// count figure lists (placement-mapped); 1e20 and -1e20 for none.
void FIGLISZBEREICH(const int32_t* lists, const int32_t& count, double& lo, double& hi);
// The face-list export of a body's figure list G and face list L on layer E.
void FLEXP2D(const int32_t& figures, const int32_t& faces, const int32_t& layer);
// With a storey active: the edges its height limits cut into the faces.
void FLGESCHKANTEN(const int32_t& faces, const int32_t& layer);

// Plan cuts at the reference height. W 0 writes the outline as a 2D element
// of display kind K, other W as polylines; status above 0 ends the cut.
void ZNGKOERPERGRUND(const int32_t& layer, const int32_t& material, const int32_t& figures, const int32_t& faces,
                     const int32_t& subs, const int32_t& write, const int32_t& kind, int32_t& status);
void ZNGFLGRUND(const int32_t& figures, const int32_t& faces, const int32_t& layer, const int32_t& write,
                const int32_t& kind, int32_t& status);
void ZNGWAND3GRUND(const int32_t& record, const int32_t& write, const int32_t& kind, int32_t& status);
// The plan cut of a wall (record handle) from its nine face lists, as a
// closed body with its openings' voids, written as polylines (W as above).
void WANDKOERPERGRUND(const int32_t& record, const int32_t& write, int32_t& status);
// A void drawn in a floor-plan view: its owner's cut rebuilt, the void cut out.
void LEERGRUND(const int32_t& record, const int32_t& kind);
// The void's cut combined with its owner's, which is in the export rows.
void ZNGLEERGRUND(const int32_t& obj, const int32_t& record, const int32_t& write, const int32_t& kind,
                  int32_t& status);

// Hidden-line entry points: a face; a polygon of n rows (area type,
// result above 0 when registered, its last index, its normal); a polyline
// of n rows (registered when the flag is 1 or above).
void HDLFL(const int32_t& face);
void HDLPOLYFL(const int32_t& areaType, const int32_t& count, int32_t& result, int32_t& last, double& nx, double& ny,
               double& nz);
void HDLPOLYLIN(const int32_t& count, const int32_t& flag, int32_t& last);
