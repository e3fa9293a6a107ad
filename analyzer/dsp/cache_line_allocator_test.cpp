#include "analyzer/dsp/cache_line_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tolk {
namespace {

bool startsCacheLine(const float* p) {
  return reinterpret_cast<std::uintptr_t>(p) % kCacheLineBytes == 0;
}

TEST(CacheLineAllocatorTest, ArraysOfEverySizeStartACacheLineAndStayThereWhenTheyGrow) {
  // Small arrays come from the heap's small blocks, large ones are mapped on
  // their own; the heap aligns neither to a cache line.
  for (const std::size_t count : {1u, 3u, 17u, 1000u, 4096u, 65536u, 300000u}) {
    SCOPED_TRACE(count);
    CacheAlignedFloats floats(count, 1.5f);
    EXPECT_TRUE(startsCacheLine(floats.data()));
    floats.resize(3 * count + 5, 2.5f);
    EXPECT_TRUE(startsCacheLine(floats.data()));
    EXPECT_EQ(floats.front(), 1.5f);
    EXPECT_EQ(floats.back(), 2.5f);
  }
}

}  // namespace
}  // namespace tolk
