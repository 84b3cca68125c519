#pragma once

#include <ImathColor.h>
#include <ImathMatrix.h>
#include <ImathVec.h>

// Value shorthands of the engine: Imath's vectors, colours and matrices.
namespace dadozur {

using Vec2i = Imath::V2i;
using Vec2f = Imath::V2f;
using Vec2d = Imath::V2d;
using Vec3i = Imath::V3i;
using Vec3f = Imath::V3f;
using Vec3d = Imath::V3d;
using Color3f = Imath::C3f;
using Color4f = Imath::C4f;
using Matrix33d = Imath::M33d;

} // namespace dadozur
