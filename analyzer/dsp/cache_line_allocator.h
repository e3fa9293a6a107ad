#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace tolk {

// The size of a cache line on the processors we run on.
inline constexpr std::size_t kCacheLineBytes = 64;

// Allocates arrays that start a cache line. The heap aligns large arrays to
// 16 bytes only, and then every other 32-byte load or store straddles two
// lines, which makes the large transforms up to a quarter slower.
template <class T>
struct CacheLineAllocator {
  using value_type = T;

  CacheLineAllocator() = default;
  template <class U>
  explicit CacheLineAllocator(const CacheLineAllocator<U>&) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{kCacheLineBytes}));
  }
  void deallocate(T* pointer, std::size_t) {
    ::operator delete (pointer, std::align_val_t{kCacheLineBytes});
  }

  friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};

using CacheAlignedFloats = std::vector<float, CacheLineAllocator<float>>;

}  // namespace tolk
