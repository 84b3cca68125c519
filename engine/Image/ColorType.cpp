#include "Image/ColorType.h"

#include "Vexa/MessageBox.h"

#include <cstdio>
#include <cstring>

namespace dadozur {

namespace {

struct ColorTypeRow {
    const char* name;
    int32_t bytesPerPixel;
    int32_t channels;
};

constexpr ColorTypeRow colorTypes[] = {
    {"unknown_colortype", 0, 0},
    {"L_1x8bit", 1, 1},
    {"LL_2x8bit", 2, 2},
    {"rgb_3x8bit", 3, 3},
    {"rgba_4x8bit", 4, 4},
    {"bgra_4x8bit", 4, 4},
    {"L_1x16bit", 2, 1},
    {"LL_2x16bit", 4, 2},
    {"rgb_3x16bit", 6, 3},
    {"rgba_4x16bit", 8, 4},
    {"L_1x32bit", 4, 1},
    {"LL_2x32bit", 8, 2},
    {"rgb_3x32bit", 12, 3},
    {"rgba_4x32bit", 16, 4},
};

constexpr int32_t colorTypeCount = static_cast<int32_t>(sizeof colorTypes / sizeof colorTypes[0]);

bool isDefined(int32_t type)
{
    return type >= 0 && type < colorTypeCount;
}

void reportUnknown(int32_t type, const char* title)
{
    char text[48];
    std::snprintf(text, sizeof text, "Unknown color type %d", type);
    showMessageBox(text, title);
}

} // namespace

int32_t sizeOfColorType(int32_t type)
{
    if (!isDefined(type)) {
        reportUnknown(type, "sizeOfColorType(...)");
        return 0;
    }
    return colorTypes[type].bytesPerPixel;
}

const char* colorTypeName(int32_t type)
{
    if (!isDefined(type)) {
        reportUnknown(type, "sizeOfColorType(...)");
        return nullptr;
    }
    return colorTypes[type].name;
}

int32_t colorTypeFromName(const char* name)
{
    if (!name)
        return 0;
    if (*name == '.')
        ++name;
    for (int32_t type = 1; type < colorTypeCount; ++type)
        if (std::strcmp(name, colorTypes[type].name) == 0)
            return type;
    if (std::strcmp(name, "bgra") == 0)
        return ColorType::bgra_4x8bit;
    return 0;
}

int32_t channelCountOfColorType(int32_t type)
{
    return type >= 1 && isDefined(type) ? colorTypes[type].channels : 0;
}

bool isHalfColorType(int32_t type)
{
    return type >= ColorType::L_1x16bit && type <= ColorType::rgba_4x16bit;
}

bool isFloatColorType(int32_t type)
{
    return type >= ColorType::L_1x32bit && type <= ColorType::rgba_4x32bit;
}

bool isFloatingPointColorType(int32_t type)
{
    return type >= ColorType::L_1x16bit && type <= ColorType::rgba_4x32bit;
}

int32_t channelSizeOfColorType(int32_t type)
{
    if (type >= ColorType::L_1x8bit && type <= ColorType::bgra_4x8bit)
        return 1;
    if (isHalfColorType(type))
        return 2;
    if (isFloatColorType(type))
        return 4;
    return 0;
}

float byteToFloat(uint8_t byte)
{
    return byte / 255.0f;
}

uint8_t floatToByte(float x)
{
    if (!(x >= 0.0f))
        return 0;
    const float top = 255.0f / 256.0f;
    return static_cast<uint8_t>((x < top ? x : top) * 256.0f);
}

} // namespace dadozur
