#include "Scene/FunctionObjects.h"

#include "Image/VexaImage.h"

#include <cmath>

namespace dadozur {

namespace {

struct FaceAxes {
    float u[3];
    float v[3];
    float c[3];
};

const FaceAxes faceAxes[12] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // 0: y = + side
    {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},   // 1: x = - side
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // 2: y = - side
    {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},   // 3: x = + side
    {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // 4: top
    {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},   // 5: bottom
    {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},  // 6: cube-map face 1
    {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},    // 7: cube-map face 2
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // 8: cube-map face 3
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // 9: cube-map face 4
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // 10: cube-map face 5
    {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},   // 11: cube-map face 6
};

template <typename T>
Imath::Vec3<T> axis(const float a[3])
{
    return Imath::Vec3<T>(static_cast<T>(a[0]), static_cast<T>(a[1]), static_cast<T>(a[2]));
}

// Weights of the taps as polynomials in the fraction: coefficients of 1, f, f^2, f^3.
const float linearWeights[2][4] = {{1.0f, -1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
const float cubicWeights[4][4] = {{1.0f / 6.0f, -0.5f, 0.5f, -1.0f / 6.0f},
                                  {2.0f / 3.0f, 0.0f, -1.0f, 0.5f},
                                  {1.0f / 6.0f, 0.5f, 0.5f, -0.5f},
                                  {0.0f, 0.0f, 0.0f, 1.0f / 6.0f}};

float weight(const float k[4], float f)
{
    return k[0] + f * (k[1] + f * (k[2] + f * k[3]));
}

// The index under a wrap mode, or -1 outside.
int32_t wrapIndex(int32_t i, int32_t n, int32_t mode)
{
    if (n <= 0)
        return -1;
    switch (mode) {
    case 0:
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    case 1: {
        const int32_t r = i % n;
        return r < 0 ? r + n : r;
    }
    case 2:
        return i >= 0 && i < n ? i : -1;
    default:
        return -1;
    }
}

} // namespace

template <typename T>
CubicBase<T>::CubicBase(int32_t type)
{
    if (type < 0 || type > 11) {
        u = v = c = Imath::Vec3<T>(0, 0, 0);
        return;
    }
    u = axis<T>(faceAxes[type].u);
    v = axis<T>(faceAxes[type].v);
    c = axis<T>(faceAxes[type].c);
}

template <typename T>
Imath::Vec3<T> CubicBase<T>::direction(T s, T t) const
{
    return (c + u * s) + v * t;
}

template <typename T, typename S>
void CubicToVector<T, S>::evaluate(Imath::Vec3<S>& out, const Imath::Vec2<S>& in)
{
    const Imath::Vec3<T> d = this->direction(static_cast<T>(in.x), static_cast<T>(in.y)).normalized();
    out = Imath::Vec3<S>(static_cast<S>(d.x), static_cast<S>(d.y), static_cast<S>(d.z));
}

template <typename T, typename S>
void CubicToSpherical<T, S>::evaluate(Imath::Vec2<S>& out, const Imath::Vec2<S>& in)
{
    const Imath::Vec3<T> d = this->direction(static_cast<T>(in.x), static_cast<T>(in.y)).normalized();
    out = Imath::Vec2<S>(static_cast<S>(std::atan2(d.y, d.x)), static_cast<S>(std::asin(d.z)));
}

template <typename T, typename S>
void CubicToCylindrical<T, S>::evaluate(Imath::Vec2<S>& out, const Imath::Vec2<S>& in)
{
    const Imath::Vec3<T> d = this->direction(static_cast<T>(in.x), static_cast<T>(in.y)).normalized();
    out = Imath::Vec2<S>(static_cast<S>(std::atan2(d.y, d.x)), static_cast<S>(d.z));
}

template class CubicBase<float>;
template class CubicToVector<float, float>;
template class CubicToSpherical<float, float>;
template class CubicToCylindrical<float, float>;

ImageSampleFunction::ImageSampleFunction(const VexaImage* image, const Vec2f& lo, const Vec2f& hi, int32_t filter,
                                         int32_t wrapS, int32_t wrapT)
    : m_image(image), m_width(image ? image->getSize().x : 0), m_height(image ? image->getSize().y : 0),
      m_filter(filter), m_wrapS(wrapS), m_wrapT(wrapT), m_lo(lo),
      m_invExtent(1.0f / (hi.x - lo.x), 1.0f / (hi.y - lo.y))
{
}

Color3f ImageSampleFunction::texel(int32_t i, int32_t j) const
{
    const int32_t x = wrapIndex(i, m_width, m_wrapS);
    const int32_t y = wrapIndex(j, m_height, m_wrapT);
    if (x < 0 || y < 0 || !m_image)
        return Color3f(0.0f, 0.0f, 0.0f);
    Color3f c;
    m_image->getColor(c, x, y);
    return c;
}

void ImageSampleFunction::evaluate(Color3f& out, const Vec2f& in)
{
    const float fx = static_cast<float>(m_width) * ((in.x - m_lo.x) * m_invExtent.x) - 0.5f;
    const float fy = static_cast<float>(m_height) * ((in.y - m_lo.y) * m_invExtent.y) - 0.5f;
    const auto ix = static_cast<int32_t>(std::floor(fx));
    const auto iy = static_cast<int32_t>(std::floor(fy));
    const float sx = fx - static_cast<float>(ix);
    const float sy = fy - static_cast<float>(iy);
    if (m_filter == 0) {
        out = texel(ix, iy);
        return;
    }
    const float(*weights)[4];
    int32_t taps;
    int32_t first;
    if (m_filter == 1) {
        weights = linearWeights;
        taps = 2;
        first = 0;
    } else if (m_filter == 2) {
        weights = cubicWeights;
        taps = 4;
        first = -1;
    } else {
        return;
    }
    Color3f sum(0.0f, 0.0f, 0.0f);
    for (int32_t b = 0; b < taps; ++b) {
        const float wt = weight(weights[b], sy);
        for (int32_t a = 0; a < taps; ++a)
            sum += texel(ix + first + a, iy + first + b) * (weight(weights[a], sx) * wt);
    }
    out = sum;
}

} // namespace dadozur
