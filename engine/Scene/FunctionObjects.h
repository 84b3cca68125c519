#pragma once

// Chainable function objects: a sky is a colour over directions, an image a
// colour over texture coordinates, a cube face a mapping from face
// coordinates (s, t in -1..1) to directions or map coordinates. Sky boxes and
// cube maps fill their faces by evaluating a colour function after a face
// mapping at every pixel.

#include "Image/Function.h"
#include "Vexa/Types.h"

#include <cstdint>

namespace dadozur {

class VexaImage;

// outer after inner; deletes the parts it owns.
template <typename Out, typename Mid, typename In>
class FunctionChain : public Function<Out, In> {
public:
    FunctionChain(Function<Out, Mid>* outer, Function<Mid, In>* inner, bool ownsOuter, bool ownsInner)
        : m_outer(outer), m_inner(inner), m_ownsOuter(ownsOuter), m_ownsInner(ownsInner)
    {
    }
    ~FunctionChain() override
    {
        if (m_ownsOuter)
            delete m_outer;
        if (m_ownsInner)
            delete m_inner;
    }
    FunctionChain(const FunctionChain&) = delete;
    FunctionChain& operator=(const FunctionChain&) = delete;

    void evaluate(Out& out, const In& in) override
    {
        Mid middle;
        m_inner->evaluate(middle, in);
        m_outer->evaluate(out, middle);
    }

private:
    Function<Out, Mid>* m_outer;
    Function<Mid, In>* m_inner;
    bool m_ownsOuter;
    bool m_ownsInner;
};

// The axes of one cube face: u (s axis), v (t axis) and c (the centre).
// Types 0 to 5 are the sky box's sides, top and bottom; 6 to 11 the six
// images of a cube-map texture. Other types give zero axes.
template <typename T>
class CubicBase {
public:
    explicit CubicBase(int32_t type);

    // (c + s u) + t v, not normalised.
    Imath::Vec3<T> direction(T s, T t) const;

    Imath::Vec3<T> u;
    Imath::Vec3<T> v;
    Imath::Vec3<T> c;
};

template <typename T, typename S>
class CubicToVector : public CubicBase<T>, public Function<Imath::Vec3<S>, Imath::Vec2<S>> {
public:
    explicit CubicToVector(int32_t type) : CubicBase<T>(type) {}
    // The unit direction through (s, t) of the face.
    void evaluate(Imath::Vec3<S>& out, const Imath::Vec2<S>& in) override;
};

template <typename T, typename S>
class CubicToSpherical : public CubicBase<T>, public Function<Imath::Vec2<S>, Imath::Vec2<S>> {
public:
    explicit CubicToSpherical(int32_t type) : CubicBase<T>(type) {}
    // (longitude from x towards y, latitude with z up), in radians.
    void evaluate(Imath::Vec2<S>& out, const Imath::Vec2<S>& in) override;
};

template <typename T, typename S>
class CubicToCylindrical : public CubicBase<T>, public Function<Imath::Vec2<S>, Imath::Vec2<S>> {
public:
    explicit CubicToCylindrical(int32_t type) : CubicBase<T>(type) {}
    // (longitude from x towards y, height z of the unit direction).
    void evaluate(Imath::Vec2<S>& out, const Imath::Vec2<S>& in) override;
};

extern template class CubicBase<float>;
extern template class CubicToVector<float, float>;
extern template class CubicToSpherical<float, float>;
extern template class CubicToCylindrical<float, float>;

// A filtered image lookup: the rectangle lo..hi of input coordinates covers
// the whole image. Filters 0 nearest, 1 linear, 2 cubic B-spline; wrap modes
// 0 clamp, 1 repeat, 2 border (black outside). The image is not counted.
class ImageSampleFunction : public Function<Color3f, Vec2f> {
public:
    ImageSampleFunction(const VexaImage* image, const Vec2f& lo, const Vec2f& hi, int32_t filter, int32_t wrapS,
                        int32_t wrapT);
    void evaluate(Color3f& out, const Vec2f& in) override;

private:
    Color3f texel(int32_t i, int32_t j) const;

    const VexaImage* m_image;
    int32_t m_width;
    int32_t m_height;
    int32_t m_filter;
    int32_t m_wrapS;
    int32_t m_wrapT;
    Vec2f m_lo;
    Vec2f m_invExtent;
};

} // namespace dadozur
