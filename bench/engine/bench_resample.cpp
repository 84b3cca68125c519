// Resampling a 4096 x 4096 RGBA image with each of the four filters.

#include "Image/Resample.h"
#include "Image/VexaImage.h"
#include "Vexa/Pointer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace dadozur;

namespace {

VexaImage* sourceImage()
{
    static Pointer<VexaImage> image = [] {
        auto* created = new VexaImage(ColorType::rgba_4x8bit, Vec2i(4096, 4096));
        uint8_t* p = created->getData();
        uint32_t state = 12345;
        for (int64_t i = 0; i < created->getByteSize(); ++i) {
            state = state * 1664525u + 1013904223u;
            p[i] = static_cast<uint8_t>(state >> 24);
        }
        return created;
    }();
    return image.get();
}

void BM_Resample4096(benchmark::State& state)
{
    const auto kind = static_cast<int32_t>(state.range(0));
    const auto side = static_cast<int32_t>(state.range(1));
    VexaImage* source = sourceImage();
    for (auto _ : state) {
        Pointer<VexaImage> result = resampleImage(kind, side, side, source);
        benchmark::DoNotOptimize(result->getData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t{side} * side);
    static const char* const names[] = {"", "nearest", "bilinear", "bicubic", "lanczos"};
    state.SetLabel(names[kind]);
}

} // namespace

BENCHMARK(BM_Resample4096)
    ->ArgsProduct({{1, 2, 3, 4}, {1024, 2048}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
