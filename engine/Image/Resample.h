#pragma once

// Resamplers that make a new image of another size from an engine image.
// Kinds: 1 nearest neighbour, 2 bilinear, 3 bicubic (a fixed radial 5 x 5
// filter), 4 Lanczos (window 2). Every result has the source's colour type,
// owns its memory and belongs to the caller.

#include <cstdint>

namespace dadozur {

class VexaImage;

class ImageResamplerInterface {
public:
    virtual VexaImage* resample(int32_t width, int32_t height, const VexaImage& source) = 0;
    // The region is given in source pixels.
    virtual VexaImage* resampleRegion(float x, float y, float regionWidth, float regionHeight, int32_t width,
                                      int32_t height, bool alignCorners, const VexaImage& source) = 0;
    virtual ~ImageResamplerInterface() = default;
};

// One resampler a kind; each kind defines the two operations.
enum class ResampleKind { NearestNeighbour = 1, Bilinear, Bicubic, Lanczos };

template <ResampleKind Kind>
class ImageResampler final : public ImageResamplerInterface {
public:
    // Lanczos resamples the whole source through the region operation.
    VexaImage* resample(int32_t width, int32_t height, const VexaImage& source) override;
    VexaImage* resampleRegion(float x, float y, float regionWidth, float regionHeight, int32_t width, int32_t height,
                              bool alignCorners, const VexaImage& source) override;
};

using ImageResamplerNearestNeighbour = ImageResampler<ResampleKind::NearestNeighbour>;
using ImageResamplerBilinear = ImageResampler<ResampleKind::Bilinear>;
using ImageResamplerBicubic = ImageResampler<ResampleKind::Bicubic>;
using ImageResamplerLanczos = ImageResampler<ResampleKind::Lanczos>;

// Null (with a message on the standard error stream) for a kind other than 1 to 4.
VexaImage* resampleImage(int32_t kind, int32_t width, int32_t height, const VexaImage* source);
VexaImage* resampleImageRegion(int32_t kind, float x, float y, float regionWidth, float regionHeight, int32_t width,
                               int32_t height, bool alignCorners, const VexaImage* source);

} // namespace dadozur
