#pragma once

// One variant of the surface shader: which textures are present and how
// the surface is lit. Generates the variant's programs (GLSL) and maps each
// variant to a small number, so that a variant is compiled once.
//
// A shader texture's programs light per pixel with light 0 seen from the
// eye; a light-mapped texture's programs weight each light map by its
// lights' intensities and colours, add the ambient light and tone-map the
// sum per fragment (uniforms "lmParams.*" and "tmParams.*").

#include <cstdint>
#include <string>

namespace dadozur {

struct LightmapShaderDesc {
    bool twoSided = true;
    bool perPixelLighting = true;
    bool baseTexture = true;
    bool detailTexture = false;
    bool environmentMap = false;
    bool bumpMap = false;
    int32_t packedByteCount = 0;
    int32_t packedFloatCount = 0;
    int32_t unpackedByteCount = 0;
    int32_t unpackedFloatCount = 0;
    std::string samplerKind = "tex2d";
    bool bilinear = false;
    bool modulateVertexColour = true;
    bool fourTapMerge = true;
    std::string toneMapping = "exponential";

    std::string vertexSource;
    std::string fragmentSource;

    // The text that names the variant ("TTTFFF0,0,0,0,tex2dFTTexponential"
    // for the defaults).
    std::string keyText() const;
    // The variant's number: the same for equal key texts, counted from 0 in
    // the order the variants are first asked for.
    int32_t variantNumber() const;
    // Writes vertexSource and fragmentSource.
    void generate();
};

} // namespace dadozur
