// Which wide instruction set the pixel kernels (blend, fills, text copies)
// run on. The processor is asked once and the best set it has is used; tests
// force each set in turn to check every path against the same rule. A forced
// set the processor lacks falls back to the best one it has below it.
#pragma once

namespace win::testing {

enum class SimdPath { Best, Avx512, Avx2, Sse2, Scalar };
void ForceSimdPath(SimdPath path);

} // namespace win::testing
