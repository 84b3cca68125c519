#include "Image/Resample.h"

#include "Image/VexaImage.h"
#include "Status/Exception.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace dadozur {

namespace {

const char* const source = "Image/Resample";

VexaImage* makeTarget(const VexaImage& from, int32_t width, int32_t height, int32_t line)
{
    try {
        return new VexaImage(from.getColorType(), Vec2i(width, height));
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, line);
    }
}

VexaImage* notImplemented()
{
    std::cerr << "not implemented" << std::endl;
    return nullptr;
}

// The source pixel containing a coordinate given in source pixels, clamped
// to the image as the float lookup clamps to its edge.
int32_t pixelIndex(double p, int32_t size)
{
    const double f = std::floor(p);
    if (f < 0.0)
        return 0;
    if (f >= size)
        return size - 1;
    return static_cast<int32_t>(f);
}

int32_t clampIndex(int32_t i, int32_t size)
{
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

// The colours of one source row, read once for all target pixels that use it.
class RowCache {
public:
    explicit RowCache(const VexaImage& image) : m_image(image), m_size(image.getSize()) {}

    const Color4f* row(int32_t y)
    {
        auto found = m_rows.find(y);
        if (found != m_rows.end())
            return found->second.data();
        std::vector<Color4f> colours(static_cast<size_t>(m_size.x));
        decodeRow(y, colours.data());
        return m_rows.emplace(y, std::move(colours)).first->second.data();
    }

    // Rows above the given one are not needed again (targets run bottom-up).
    void dropBelow(int32_t y)
    {
        while (!m_rows.empty() && m_rows.begin()->first < y)
            m_rows.erase(m_rows.begin());
    }

private:
    // The 8-bit layouts directly (the common texture case); every other one
    // through the image's own colour reading.
    void decodeRow(int32_t y, Color4f* out) const
    {
        const int32_t type = m_image.getColorType();
        const uint8_t* p = m_image.getPixel(0, y);
        static const auto table = [] {
            std::array<float, 256> t{};
            for (int i = 0; i < 256; ++i)
                t[i] = byteToFloat(static_cast<uint8_t>(i));
            return t;
        }();
        switch (type) {
        case ColorType::L_1x8bit:
            for (int32_t x = 0; x < m_size.x; ++x, p += 1)
                out[x] = Color4f(table[p[0]], 0.0f, 0.0f, 1.0f);
            return;
        case ColorType::LL_2x8bit:
            for (int32_t x = 0; x < m_size.x; ++x, p += 2)
                out[x] = Color4f(table[p[0]], table[p[1]], 0.0f, 1.0f);
            return;
        case ColorType::rgb_3x8bit:
            for (int32_t x = 0; x < m_size.x; ++x, p += 3)
                out[x] = Color4f(table[p[0]], table[p[1]], table[p[2]], 1.0f);
            return;
        case ColorType::rgba_4x8bit:
            for (int32_t x = 0; x < m_size.x; ++x, p += 4)
                out[x] = Color4f(table[p[0]], table[p[1]], table[p[2]], table[p[3]]);
            return;
        case ColorType::bgra_4x8bit:
            for (int32_t x = 0; x < m_size.x; ++x, p += 4)
                out[x] = Color4f(table[p[2]], table[p[1]], table[p[0]], table[p[3]]);
            return;
        default:
            for (int32_t x = 0; x < m_size.x; ++x)
                m_image.getColor(out[x], m_image.getPixel(x, y));
            return;
        }
    }

    const VexaImage& m_image;
    Vec2i m_size;
    std::map<int32_t, std::vector<Color4f>> m_rows;
};

float lanczos2(float r)
{
    if (r == 0.0f)
        return 1.0f;
    if (r >= 2.0f)
        return 0.0f;
    const float pi = 3.1415927f;
    const float a = pi * r;
    const float b = a / 2.0f;
    return std::sin(a) / a * (std::sin(b) / b);
}

} // namespace

// ---------------------------------------------------------------- nearest neighbour

template <>
VexaImage* ImageResamplerNearestNeighbour::resample(int32_t w, int32_t h, const VexaImage& src)
{
    const Vec2i size = src.getSize();
    const int32_t bytesPerPixel = src.getBytesPerPixel();
    VexaImage* target = makeTarget(src, w, h, 152);
    if (!src.getData() || !target->getData())
        return target;
    std::vector<int32_t> columns(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        columns[x] = pixelIndex((x + 0.5) / w * size.x, size.x);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t sy = pixelIndex((y + 0.5) / h * size.y, size.y);
        const uint8_t* from = src.getPixel(0, sy);
        uint8_t* to = target->getPixel(0, y);
        for (int32_t x = 0; x < w; ++x)
            std::memcpy(to + static_cast<ptrdiff_t>(x) * bytesPerPixel,
                        from + static_cast<ptrdiff_t>(columns[x]) * bytesPerPixel, bytesPerPixel);
    }
    return target;
}

template <>
VexaImage* ImageResamplerNearestNeighbour::resampleRegion(float, float, float, float, int32_t, int32_t, bool,
                                                          const VexaImage&)
{
    return notImplemented();
}

// ---------------------------------------------------------------- bilinear

template <>
VexaImage* ImageResamplerBilinear::resample(int32_t w, int32_t h, const VexaImage& src)
{
    const Vec2i size = src.getSize();
    VexaImage* target = makeTarget(src, w, h, 186);
    if (!src.getData() || !target->getData())
        return target;
    // The two source columns and rows nearest to each target point, weighted
    // by the distance to their centres.
    std::vector<int32_t> x0(static_cast<size_t>(w)), x1(static_cast<size_t>(w));
    std::vector<float> fx(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) {
        const double p = (x + 0.5) / w * size.x - 0.5;
        const double f = std::floor(p);
        x0[x] = clampIndex(static_cast<int32_t>(f), size.x);
        x1[x] = clampIndex(static_cast<int32_t>(f) + 1, size.x);
        fx[x] = static_cast<float>(p - f);
    }
    RowCache rows(src);
    Color4f c;
    for (int32_t y = 0; y < h; ++y) {
        const double p = (y + 0.5) / h * size.y - 0.5;
        const double f = std::floor(p);
        const int32_t y0 = clampIndex(static_cast<int32_t>(f), size.y);
        const int32_t y1 = clampIndex(static_cast<int32_t>(f) + 1, size.y);
        const float fy = static_cast<float>(p - f);
        rows.dropBelow(y0);
        const Color4f* r0 = rows.row(y0);
        const Color4f* r1 = rows.row(y1);
        uint8_t* to = target->getPixel(0, y);
        const int32_t bytesPerPixel = target->getBytesPerPixel();
        for (int32_t x = 0; x < w; ++x) {
            const Color4f bottom = r0[x0[x]] * (1.0f - fx[x]) + r0[x1[x]] * fx[x];
            const Color4f top = r1[x0[x]] * (1.0f - fx[x]) + r1[x1[x]] * fx[x];
            c = bottom * (1.0f - fy) + top * fy;
            target->setColor(c, to + static_cast<ptrdiff_t>(x) * bytesPerPixel);
        }
    }
    return target;
}

template <>
VexaImage* ImageResamplerBilinear::resampleRegion(float, float, float, float, int32_t, int32_t, bool, const VexaImage&)
{
    return notImplemented();
}

// ---------------------------------------------------------------- bicubic

template <>
VexaImage* ImageResamplerBicubic::resample(int32_t w, int32_t h, const VexaImage& src)
{
    const Vec2i size = src.getSize();
    VexaImage* target = makeTarget(src, w, h, 231);
    if (!src.getData() || !target->getData())
        return target;
    // A fixed radial filter: the weight of the pixel i columns and j rows
    // away is (3 - sqrt(i^2 + j^2))^2, wherever the point lies in its pixel.
    float weights[5][5];
    float weightSum = 0.0f;
    for (int32_t j = -2; j <= 2; ++j)
        for (int32_t i = -2; i <= 2; ++i) {
            const float d = 3.0f - std::sqrt(static_cast<float>(i * i + j * j));
            weights[j + 2][i + 2] = d * d;
            weightSum += d * d;
        }
    std::vector<int32_t> centre(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        centre[x] = pixelIndex((x + 0.5) / w * size.x, size.x);
    RowCache rows(src);
    const int32_t bytesPerPixel = target->getBytesPerPixel();
    for (int32_t y = 0; y < h; ++y) {
        const int32_t cy = pixelIndex((y + 0.5) / h * size.y, size.y);
        rows.dropBelow(clampIndex(cy - 2, size.y));
        const Color4f* r[5];
        for (int32_t j = -2; j <= 2; ++j)
            r[j + 2] = rows.row(clampIndex(cy + j, size.y));
        uint8_t* to = target->getPixel(0, y);
        for (int32_t x = 0; x < w; ++x) {
            Color4f sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int32_t j = 0; j < 5; ++j)
                for (int32_t i = -2; i <= 2; ++i)
                    sum += r[j][clampIndex(centre[x] + i, size.x)] * weights[j][i + 2];
            target->setColor(sum / weightSum, to + static_cast<ptrdiff_t>(x) * bytesPerPixel);
        }
    }
    return target;
}

template <>
VexaImage* ImageResamplerBicubic::resampleRegion(float, float, float, float, int32_t, int32_t, bool, const VexaImage&)
{
    return notImplemented();
}

// ---------------------------------------------------------------- Lanczos

template <>
VexaImage* ImageResamplerLanczos::resampleRegion(float ox, float oy, float regionWidth, float regionHeight, int32_t w,
                                                 int32_t h, bool alignCorners, const VexaImage& src);

template <>
VexaImage* ImageResamplerLanczos::resample(int32_t w, int32_t h, const VexaImage& src)
{
    const Vec2i size = src.getSize();
    return resampleRegion(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y), w, h, false, src);
}

template <>
VexaImage* ImageResamplerLanczos::resampleRegion(float ox, float oy, float regionWidth, float regionHeight, int32_t w,
                                                 int32_t h, bool alignCorners, const VexaImage& src)
{
    const Vec2i size = src.getSize();
    VexaImage* target = makeTarget(src, w, h, 295);
    if (!src.getData() || !target->getData())
        return target;
    const float sx = regionWidth / w;
    const float sy = regionHeight / h;
    // With aligned corners the first and last target pixels land on the
    // region's edges; a side of one pixel lands on the region's centre.
    auto offset = [alignCorners](int32_t i, int32_t n) {
        if (!alignCorners || n < 2)
            return 0.0f;
        return 0.5f - static_cast<float>(i) / (n - 1);
    };
    struct Tap {
        int32_t index; // pixel containing the point
        float d;       // from the point to that pixel's centre
    };
    auto tap = [](float p, int32_t n) {
        const float f = std::floor(p);
        return Tap{static_cast<int32_t>(f < -4.0f ? -4.0f : f > n + 4.0f ? n + 4.0f : f), f + 0.5f - p};
    };
    std::vector<Tap> columns(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        columns[x] = tap((x + 0.5f - offset(x, w)) * sx + ox, size.x);
    // Columns that share the offset to their pixel centre share their 5 x 5
    // weights; with an integer ratio all columns do.
    std::vector<float> phases;
    for (const Tap& c : columns)
        phases.push_back(c.d);
    std::sort(phases.begin(), phases.end());
    phases.erase(std::unique(phases.begin(), phases.end()), phases.end());
    std::vector<int32_t> phaseOf(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        phaseOf[x] = static_cast<int32_t>(std::lower_bound(phases.begin(), phases.end(), columns[x].d) - phases.begin());
    std::vector<float> weights(phases.size() * 25);
    std::vector<float> weightSums(phases.size());

    RowCache rows(src);
    const int32_t bytesPerPixel = target->getBytesPerPixel();
    for (int32_t y = 0; y < h; ++y) {
        const Tap row = tap((y + 0.5f - offset(y, h)) * sy + oy, size.y);
        for (size_t k = 0; k < phases.size(); ++k) {
            float sum = 0.0f;
            for (int32_t j = -2; j <= 2; ++j) {
                const float dy = j + row.d;
                for (int32_t i = -2; i <= 2; ++i) {
                    const float dx = i + phases[k];
                    const float weight = lanczos2(std::sqrt(dx * dx + dy * dy));
                    weights[k * 25 + (j + 2) * 5 + (i + 2)] = weight;
                    sum += weight;
                }
            }
            // The centre pixel always weighs in (its distance is below 1), so
            // the sum is never zero.
            weightSums[k] = sum;
        }
        rows.dropBelow(clampIndex(row.index - 2, size.y));
        const Color4f* r[5];
        for (int32_t j = -2; j <= 2; ++j)
            r[j + 2] = rows.row(clampIndex(row.index + j, size.y));
        uint8_t* to = target->getPixel(0, y);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t column = columns[x].index;
            const float* wk = &weights[static_cast<size_t>(phaseOf[x]) * 25];
            Color4f sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int32_t j = 0; j < 5; ++j)
                for (int32_t i = 0; i < 5; ++i) {
                    const float weight = wk[j * 5 + i];
                    if (weight != 0.0f)
                        sum += r[j][clampIndex(column + i - 2, size.x)] * weight;
                }
            target->setColor(sum / weightSums[phaseOf[x]], to + static_cast<ptrdiff_t>(x) * bytesPerPixel);
        }
    }
    return target;
}

// ---------------------------------------------------------------- factories

namespace {

std::unique_ptr<ImageResamplerInterface> makeResampler(int32_t kind)
{
    static const int32_t lines[] = {36, 46, 56, 66};
    try {
        switch (kind) {
        case 1:
            return std::make_unique<ImageResamplerNearestNeighbour>();
        case 2:
            return std::make_unique<ImageResamplerBilinear>();
        case 3:
            return std::make_unique<ImageResamplerBicubic>();
        case 4:
            return std::make_unique<ImageResamplerLanczos>();
        default:
            std::cerr << "ImageResampler: unknown resampler: " << kind << std::endl;
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, lines[kind - 1]);
    }
}

} // namespace

VexaImage* resampleImage(int32_t kind, int32_t width, int32_t height, const VexaImage* src)
{
    auto resampler = makeResampler(kind);
    if (!resampler || !src)
        return nullptr;
    return resampler->resample(width, height, *src);
}

VexaImage* resampleImageRegion(int32_t kind, float x, float y, float regionWidth, float regionHeight, int32_t width,
                               int32_t height, bool alignCorners, const VexaImage* src)
{
    auto resampler = makeResampler(kind);
    if (!resampler || !src)
        return nullptr;
    return resampler->resampleRegion(x, y, regionWidth, regionHeight, width, height, alignCorners, *src);
}

// ---------------------------------------------------------------- VexaImage size operations

VexaImage* VexaImage::resizeTo(int32_t width, int32_t height, int32_t kind)
{
    if (width == m_width && height == m_height)
        return this;
    VexaImage* image = resampleImage(kind, width, height, this);
    if (image)
        image->setSourceSize(m_sourceWidth, m_sourceHeight);
    return image;
}

VexaImage* VexaImage::scaleDown(int32_t factor, int32_t kind)
{
    // A factor below 1 would divide by zero or grow the image.
    if (factor < 1)
        return nullptr;
    return resizeTo(m_width / factor, m_height / factor, kind);
}

VexaImage* VexaImage::fitInto(int32_t m, int32_t kind)
{
    if (m_width <= 0 || m_height <= 0)
        return this;
    if (m_width > m_height)
        return resizeTo(m, static_cast<int32_t>(m_height * (static_cast<double>(m) / m_width)), kind);
    return resizeTo(static_cast<int32_t>(static_cast<double>(m) / m_height * m_width), m, kind);
}

namespace {

int32_t powerOfTwoSide(int32_t s)
{
    int64_t p = 1;
    while (p * 2 <= s)
        p *= 2;
    if (s > 1.5 * p)
        p *= 2;
    return static_cast<int32_t>(p > 4096 ? 4096 : p);
}

} // namespace

VexaImage* VexaImage::resizeToPowerOfTwo(int32_t kind)
{
    if (m_width <= 0 || m_height <= 0)
        return this;
    return resizeTo(powerOfTwoSide(m_width), powerOfTwoSide(m_height), kind);
}

} // namespace dadozur
