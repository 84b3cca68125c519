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

void LightmapShaderDesc::generate()
{
    const bool world = perPixelLighting || environmentMap;
    std::string v = "#version 120\n";
    if (baseTexture)
        v += "uniform float baseTexScale;\n";
    if (bumpMap)
        v += "uniform float bumpScale;\n";
    v += "uniform vec4 Clip0;\n"
         "varying float clip0;\n"
         "varying vec4 color;\n";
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
