// Test hook of the blend: the wide paths are picked by the processor, so
// tests force each one in turn to check them all against the same rule.
#pragma once

namespace win::detail {

enum class BlendPath { Best, Avx2, Sse2, Scalar };
void SetBlendPathForTesting(BlendPath path);

} // namespace win::detail
