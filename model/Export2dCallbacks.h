#pragma once

#include <cstdint>

// What the kernel's 2D drawing writers ask of the layer table while an
// export runs: the element header and a bare layer number, both with the
// layer mapped to its number in the written layer section.

// Export2dWriteAttribs: kind, pen, the line type mapped for the drawing and
// the mapped layer (the enclosing object's layer while the members of a
// block are written); 0, or non-zero when a write failed.
int32_t Export2dWriteAttribs(int32_t file, int32_t kind, int32_t layer, int32_t pen, int32_t lineType);
// Export2dWriteLayer: one int32, the mapped layer; 0 or non-zero.
int32_t Export2dWriteLayer(int32_t file, int32_t layer);
// The number a layer is written under in the current 2D drawing (a
// complemented number is taken for its layer); 0 when it was not written.
int32_t Export2dMappedLayer(int32_t layer);
// The mapped layer of an element record: the enclosing object's layer while
// the members of a block are written, else the element's own.
int32_t Export2dMappedElementLayer(int32_t layer);

// EBENSICH2D: the layer section of the 2D drawing from the current layer
// table in the mode (hatchLayer for mode 3, -1 for none), then an empty
// layer-bundle section (65, 0).
void EBENSICH2D(const int32_t& file, const int32_t& mode, const int32_t& hatchLayer);

// TEXTWRITE2D: a text line (record handle) as a text record of the 2D
// drawing: the header (code, pen, file font number, the layer), its placement
// points (the insertion point, the end of the direction and the top of the
// first letter, each with the next number of the counter, shifted by the
// window corner when the mode is 1), spacing, justification, flags, length
// and the characters. 0, or 90 when a write failed.
int32_t TEXTWRITE2D(const int32_t& file, const int32_t& record, const int32_t& code, const int32_t& layer,
                    int32_t& counter, const int32_t& mode);

// The block (class 6) an opening belongs to, written inside the opening's
// record by the running export pass as a block record with its attribute
// record; 0, or non-zero when a write failed. With no pass installed
// nothing is written.
using Export2dBlockWriter = int32_t (*)(int32_t block, int32_t figures);
Export2dBlockWriter SetExport2dBlockWriter(Export2dBlockWriter writer);
int32_t Export2dWriteBlock(int32_t block, int32_t figures);

// While the members of a block are written their records carry the block's
// layer: the scope sets it and restores the previous one.
class Export2dOuterLayerScope {
 public:
  explicit Export2dOuterLayerScope(int32_t layer);
  ~Export2dOuterLayerScope();
  Export2dOuterLayerScope(const Export2dOuterLayerScope&) = delete;
  Export2dOuterLayerScope& operator=(const Export2dOuterLayerScope&) = delete;

 private:
  int32_t m_previous;
  int32_t m_previousDepth;
};
