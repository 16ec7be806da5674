// Row loops behind the rectangle primitives (private to graphics/). Each
// works on `n` 32-bit pixels of one row; the primitives clip and walk rows.
// The scalar set is the reference; the SSE2 and AVX2 sets produce the same
// bytes and hand their last few pixels to the scalar loops.
#pragma once

#include <cstdint>

namespace zav {

using RowFn = void (*)(uint32_t* d, const uint32_t* s, int n);
using RowLevelFn = void (*)(uint32_t* d, const uint32_t* s, int n, int level);
// Nearest-neighbour row: d[j] from srcRow[columns[j]].
using GatherFn = void (*)(uint32_t* d, const uint32_t* srcRow, const int* columns, int n);
// Box row: d[j] from the 2x2 or 4x4 pixels of rows[0..k) at columns k*j ...
using BoxFn = void (*)(uint32_t* d, const uint32_t* const* rows, int n);

struct PixelKernels {
    RowFn alphaBlend;
    RowLevelFn alphaBlendOpacity; // opacity 0..254
    RowLevelFn blendConstant;     // opacity 0..255
    RowFn addSaturate;
    RowFn subSaturate;
    RowLevelFn mulTableFade;   // level 0..255
    RowLevelFn blendTableFade; // level 0..255
    GatherFn scaleCopy;
    GatherFn scaleBlend;
    BoxFn box2;
    BoxFn box4;
};

const PixelKernels& ScalarKernels();
// Null where the build target has no such instruction set.
const PixelKernels* Sse2Kernels();
const PixelKernels* Avx2Kernels();

// The scalar row loops, also used for the tails of the vector loops.
void AlphaBlendRow(uint32_t* d, const uint32_t* s, int n);
void AlphaBlendOpacityRow(uint32_t* d, const uint32_t* s, int n, int opacity);
void BlendConstantRow(uint32_t* d, const uint32_t* s, int n, int opacity);
void AddSaturateRow(uint32_t* d, const uint32_t* s, int n);
void SubSaturateRow(uint32_t* d, const uint32_t* s, int n);
void MulTableFadeRow(uint32_t* d, const uint32_t* s, int n, int level);
void BlendTableFadeRow(uint32_t* d, const uint32_t* s, int n, int level);
void ScaleCopyRow(uint32_t* d, const uint32_t* srcRow, const int* columns, int n);
void ScaleBlendRow(uint32_t* d, const uint32_t* srcRow, const int* columns, int n);
void Box2Row(uint32_t* d, const uint32_t* const* rows, int n);
void Box4Row(uint32_t* d, const uint32_t* const* rows, int n);

} // namespace zav
