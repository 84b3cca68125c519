#pragma once

// A function from an input value to an output value. Colour functions,
// coordinate mappings and function chains of the sky and light code derive
// from its instances; an image is itself a colour function of (u, v).

namespace dadozur {

template <typename Out, typename In>
class Function {
public:
    virtual void evaluate(Out& out, const In& in) = 0;
    virtual ~Function() = default;
};

} // namespace dadozur
