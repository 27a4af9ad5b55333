// How the process's heap gives memory back: large blocks are mapped on their own.
#pragma once

#include <cstddef>

namespace platform {

/// Blocks of this size or more are mapped on their own and given back to the system when freed.
constexpr std::size_t LARGE_BLOCK_BYTES = 256 * 1024;

/// Window-sized frames and cached layers come and go with screens, boards and window sizes.
/// glibc's malloc raises its mapping threshold each time such a block is freed, so that the
/// next ones come from the heap, whose freed pages mostly stay with the process (27 MB of a
/// 1920 x 1080 window's 116 MB after one board). This fixes the threshold at LARGE_BLOCK_BYTES
/// instead (calling it again changes nothing). Elsewhere than glibc it does nothing.
void keepLargeBlocksOutOfTheHeap();

}  // namespace platform
