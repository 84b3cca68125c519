#include "Texture/LightmapShaderDesc.h"

#include <unordered_map>

namespace dadozur {

namespace {

const char* flag(bool on)
{
    return on ? "T" : "F";
}

} // namespace

std::string LightmapShaderDesc::keyText() const
{
    std::string key;
    for (bool on : {twoSided, perPixelLighting, baseTexture, detailTexture, environmentMap, bumpMap})
        key += flag(on);
    for (int32_t count : {packedByteCount, packedFloatCount, unpackedByteCount, unpackedFloatCount})
        key += std::to_string(count) + ",";
    key += samplerKind;
    key += flag(bilinear);
    key += flag(modulateVertexColour);
    key += flag(fourTapMerge);
    key += toneMapping;
    return key;
}

int32_t LightmapShaderDesc::variantNumber() const
{
    // Lives for the whole process and only grows.
    static std::unordered_map<std::string, int32_t> numbers;
    const auto found = numbers.emplace(keyText(), static_cast<int32_t>(numbers.size()));
    return found.first->second;
}

namespace {

// The light-map part of the fragment program: the parameter blocks, the
// inverse tone map of 8-bit maps, the tone map and sampleLightmaps (the
// loops over the maps unrolled, since sampler arrays take constant indices).
std::string lightmapFunctions(const LightmapShaderDesc& d)
{
    const int pb = d.packedByteCount, pf = d.packedFloatCount, ub = d.unpackedByteCount,
              uf = d.unpackedFloatCount;
    std::string f = "// inverse tone mapping of 8-bit light maps\n"
                    "float InverseTonemap(float t)\n{\n"
                    "    t = clamp(t, 0.0, 0.996078);\n"
                    "    return -log(1.0 - t);\n}\n"
                    "vec3 InverseTonemap(vec3 t)\n{\n"
                    "    t = clamp(t, 0.0, 0.996078);\n"
                    "    return -log(vec3(1.0) - t);\n}\n";
    if (d.toneMapping == "exponential")
        f += "struct ToneMapParameter\n{\n    float exposure;\n};\n"
             "vec3 toneMap(ToneMapParameter tmParams, vec3 t)\n{\n"
             "    return clamp(vec3(1.0) - exp(-tmParams.exposure * t), 0.0, 1.0);\n}\n";
    else if (d.toneMapping == "linear")
        f += "struct ToneMapParameter\n{\n    float exposure;\n};\n"
             "vec3 toneMap(ToneMapParameter tmParams, vec3 t)\n{\n"
             "    return t * tmParams.exposure;\n}\n";
    else if (d.toneMapping == "adaptive log")
        f += "struct ToneMapParameter\n{\n    float log_bias;\n    float LdmaxScaled;\n    float bias;\n"
             "    float Lwmax;\n};\n"
             "vec3 toneMap(ToneMapParameter tmParams, vec3 t)\n{\n"
             "    float Lw = dot(t, vec3(0.299, 0.587, 0.114));\n"
             "    if (Lw <= 0.0)\n        return vec3(0.0);\n"
             "    float Ltarget = tmParams.LdmaxScaled * log2(Lw + 1.0)\n"
             "                  / log2(2.0 + pow(Lw / tmParams.Lwmax, tmParams.log_bias) * 8.0);\n"
             "    return clamp(t * (Ltarget / Lw), 0.0, 1.0);\n}\n";
    f += "struct LightmapParameter {\n"
         "    float textureSize;\n"
         "    vec3 ambientColor;\n";
    const std::string floatSampler = d.samplerKind == "texrect" ? "sampler2DRect" : "sampler2D";
    const std::string floatLookup = d.samplerKind == "texrect" ? "texture2DRect" : "texture2D";
    const std::string floatCoord = d.samplerKind == "texrect" ? "tex2" : "tex1";
    if (pb > 0)
        f += "    sampler2D packedLights_byte[" + std::to_string(pb) + "];\n";
    if (pf > 0)
        f += "    " + floatSampler + " packedLights_float[" + std::to_string(pf) + "];\n";
    if (ub > 0)
        f += "    sampler2D unpackedLights_byte[" + std::to_string(ub) + "];\n";
    if (uf > 0)
        f += "    " + floatSampler + " unpackedLights_float[" + std::to_string(uf) + "];\n";
    if (pb + pf + ub + uf > 0)
        f += "    float lightIntensities[" + std::to_string(4 * pb + 4 * pf + ub + uf) + "];\n";
    if (pb + pf > 0)
        f += "    vec3 packedLightsColors[" + std::to_string(4 * (pb + pf)) + "];\n";
    f += "};\n"
         "uniform ToneMapParameter tmParams;\n"
         "uniform LightmapParameter lmParams;\n"
         "vec3 sampleLightmaps(vec2 tex1, vec2 tex2)\n{\n"
         "    vec3 finalcolor = lmParams.ambientColor;\n"
         "    vec4 l;\n";
    const char* channels = "rgba";
    const auto weighted = [&](int slot, const std::string& light) {
        const std::string s = std::to_string(slot);
        return "    finalcolor += lmParams.lightIntensities[" + s + "] * lmParams.packedLightsColors[" + s + "] * " +
               light + ";\n";
    };
    for (int i = 0; i < pb; ++i) {
        f += "    l = texture2D(lmParams.packedLights_byte[" + std::to_string(i) + "], tex1);\n";
        for (int c = 0; c < 4; ++c)
            f += weighted(4 * i + c, std::string("InverseTonemap(l.") + channels[c] + " * 3.0)");
    }
    for (int i = 0; i < pf; ++i) {
        f += "    l = " + floatLookup + "(lmParams.packedLights_float[" + std::to_string(i) + "], " + floatCoord +
             ");\n";
        for (int c = 0; c < 4; ++c)
            f += weighted(4 * (pb + i) + c, std::string("l.") + channels[c] + " * 3.0");
    }
    for (int i = 0; i < ub; ++i)
        f += "    finalcolor += lmParams.lightIntensities[" + std::to_string(4 * (pb + pf) + i) +
             "] * InverseTonemap(texture2D(lmParams.unpackedLights_byte[" + std::to_string(i) + "], tex1).rgb);\n";
    for (int i = 0; i < uf; ++i)
        f += "    finalcolor += lmParams.lightIntensities[" + std::to_string(4 * (pb + pf) + ub + i) + "] * " +
             floatLookup + "(lmParams.unpackedLights_float[" + std::to_string(i) + "], " + floatCoord +
             ").rgb;\n";
    f += "    return finalcolor;\n}\n";
    return f;
}

} // namespace

void LightmapShaderDesc::generate()
{
    const bool world = perPixelLighting || environmentMap;
    const bool lightmaps = !perPixelLighting;
    std::string v = "#version 120\n";
    if (baseTexture)
        v += "uniform float baseTexScale;\n";
    if (bumpMap)
        v += "uniform float bumpScale;\n";
    v += "uniform vec4 Clip0;\n"
         "varying float clip0;\n"
         "varying vec4 color;\n";
    if (lightmaps)
        v += "uniform float textureSize;\nvarying vec2 tex1;\nvarying vec2 tex2;\n";
    if (world)
        v += "varying vec3 posW;\nvarying vec3 normalW;\n";
    if (baseTexture)
        v += "varying vec2 tex;\n";
    if (detailTexture)
        v += "varying vec2 texDetail;\n";
    if (bumpMap)
        v += "varying vec2 texBump;\n";
    v += "void main()\n{\n"
         "    gl_Position = ftransform();\n"
         "    vec4 posE = gl_ModelViewMatrix * gl_Vertex;\n"
         "    clip0 = dot(posE, Clip0);\n";
    if (world)
        v += "    posW = gl_Vertex.xyz;\n    normalW = gl_Normal;\n";
    if (lightmaps)
        v += "    tex1 = gl_MultiTexCoord1.xy;\n    tex2 = tex1 * textureSize;\n";
    if (baseTexture)
        v += "    tex = gl_MultiTexCoord0.xy / baseTexScale;\n";
    if (detailTexture)
        v += "    texDetail = gl_MultiTexCoord0.xy;\n";
    if (bumpMap)
        v += "    texBump = gl_MultiTexCoord0.xy * bumpScale;\n";
    v += "    color = gl_Color;\n}\n";

    std::string f = "#version 120\n"
                    "varying float clip0;\n"
                    "varying vec4 color;\n";
    if (world)
        f += "uniform vec3 eye;\nvarying vec3 posW;\nvarying vec3 normalW;\n";
    if (baseTexture)
        f += "uniform sampler2D baseTex;\nvarying vec2 tex;\n";
    if (detailTexture)
        f += "uniform sampler2D detailTex;\nvarying vec2 texDetail;\n";
    if (environmentMap)
        f += "uniform samplerCube envTex;\nuniform float reflectivity;\n";
    if (bumpMap)
        f += "uniform sampler2D normalTex;\nuniform float bumpiness;\nvarying vec2 texBump;\n";
    if (perPixelLighting)
        f += "uniform vec4 Light_Ambient;\nuniform vec4 Light0_Diffuse;\n";
    else
        f += "varying vec2 tex1;\nvarying vec2 tex2;\n" + lightmapFunctions(*this);
    f += "void main()\n{\n"
         "    if (clip0 < 0.0)\n"
         "        discard;\n"
         "    vec4 rv = vec4(1.0);\n";
    if (world) {
        f += "    vec3 n = normalize(normalW);\n"
             "    vec3 viewW = normalize(eye - posW);\n";
        if (twoSided)
            f += "    // two-sided lighting: the normal turned towards the eye\n"
                 "    float diffuse = dot(n, viewW);\n"
                 "    n *= diffuse < 0.0 ? -1.0 : 1.0;\n";
        if (bumpMap)
            f += "    // tangent and bitangent from the screen derivatives\n"
                 "    vec3 ddxPos = dFdx(posW);\n"
                 "    vec3 ddyPos = dFdy(posW);\n"
                 "    vec2 ddxTex = dFdx(texBump);\n"
                 "    vec2 ddyTex = dFdy(texBump);\n"
                 "    vec3 tangent = normalize(ddyTex.y * ddxPos - ddxTex.y * ddyPos);\n"
                 "    vec3 bitangent = normalize(ddyTex.x * ddxPos - ddxTex.x * ddyPos);\n"
                 "    vec3 bumps = texture2D(normalTex, texBump).xyz - vec3(0.5);\n"
                 "    n = normalize(n * bumps.z + bumpiness * (bumps.x * tangent + bumps.y * bitangent));\n";
    }
    if (perPixelLighting) {
        if (twoSided && !bumpMap)
            f += "    float diffuse2 = abs(diffuse);\n";
        else
            f += "    float diffuse2 = max(dot(n, viewW), 0.0);\n";
        f += "    rv.rgb = Light_Ambient.xyz + diffuse2 * Light0_Diffuse.xyz;\n"
             "    rv.a = 1.0;\n";
    } else if (fourTapMerge) {
        // Four texels tone-mapped apart and then interpolated, as the
        // processor's mix filtered by the texture unit would be.
        f += "    vec2 halfTexel = vec2(0.5) / lmParams.textureSize;\n"
             "    vec3 c00 = toneMap(tmParams, sampleLightmaps(tex1 + vec2(-1.0, -1.0) * halfTexel, tex2 + vec2(-0.5, -0.5)));\n"
             "    vec3 c10 = toneMap(tmParams, sampleLightmaps(tex1 + vec2(1.0, -1.0) * halfTexel, tex2 + vec2(0.5, -0.5)));\n"
             "    vec3 c01 = toneMap(tmParams, sampleLightmaps(tex1 + vec2(-1.0, 1.0) * halfTexel, tex2 + vec2(-0.5, 0.5)));\n"
             "    vec3 c11 = toneMap(tmParams, sampleLightmaps(tex1 + vec2(1.0, 1.0) * halfTexel, tex2 + vec2(0.5, 0.5)));\n"
             "    vec2 weight = fract(tex2 - vec2(0.5));\n"
             "    vec3 c0 = mix(c00, c01, weight.y);\n"
             "    vec3 c1 = mix(c10, c11, weight.y);\n"
             "    rv = vec4(mix(c0, c1, weight.x), 1.0);\n";
    } else {
        f += "    rv = vec4(toneMap(tmParams, sampleLightmaps(tex1, tex2)), 1.0);\n";
    }
    if (baseTexture || detailTexture) {
        f += baseTexture ? "    vec4 baseCol = texture2D(baseTex, tex);\n" : "    vec4 baseCol = vec4(0.5, 0.5, 0.5, 1.0);\n";
        if (detailTexture)
            f += "    vec4 detailCol = texture2D(detailTex, texDetail);\n"
                 "    detailCol.a = 0.5;\n"
                 "    baseCol += detailCol - vec4(0.5);\n";
        f += "    rv *= baseCol;\n";
    }
    if (modulateVertexColour)
        f += "    rv *= color;\n";
    if (environmentMap)
        f += "    vec3 reflectionVec = -reflect(viewW, n);\n"
             "    vec4 reflectionColor = textureCube(envTex, reflectionVec);\n"
             "    rv.rgb = mix(rv.rgb, reflectionColor.rgb, reflectivity);\n";
    f += "    gl_FragColor = rv;\n}\n";
    vertexSource = v;
    fragmentSource = f;
}

} // namespace dadozur
