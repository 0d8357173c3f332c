#include "CountingAllocator.hpp"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::size_t held = 0;      // while counting
std::size_t mostHeld = 0;  // while counting

// Every block starts with this, just before what the caller gets: where the allocator's
// block starts, and the bytes counted for it (0 when it was allocated while not counting,
// so that freeing it while counting takes nothing off).
struct alignas(std::max_align_t) Header {
  void* block;
  std::size_t counted;
};

void* allocate(std::size_t size, std::size_t alignment) {
  alignment = std::max(alignment, alignof(Header));
  const std::size_t room = (sizeof(Header) + alignment - 1) / alignment * alignment;
  void* block = alignment == alignof(Header)
                    ? std::malloc(room + size)
                    : std::aligned_alloc(alignment, (room + size + alignment - 1) / alignment * alignment);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  auto* p = static_cast<unsigned char*>(block) + room;
  auto* header = reinterpret_cast<Header*>(p - sizeof(Header));
  header->block = block;
  header->counted = 0;
  if (counting.load(std::memory_order_relaxed)) {
    // What the allocator gave beyond the header: its rounding counts, the header does not.
    header->counted = malloc_usable_size(block) - room;
    held += header->counted;
    mostHeld = std::max(mostHeld, held);
  }
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) {
    return;
  }
  const auto* header = reinterpret_cast<const Header*>(static_cast<unsigned char*>(p) - sizeof(Header));
  if (counting.load(std::memory_order_relaxed)) {
    held -= std::min(held, header->counted);
  }
  std::free(header->block);
}

}  // namespace

AllocatedBytes measureAllocations(const std::function<void()>& run) {
  held = 0;
  mostHeld = 0;
  counting.store(true, std::memory_order_relaxed);
  run();
  counting.store(false, std::memory_order_relaxed);
  return {mostHeld, held};
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::allocate(size, 0); }
void* operator new[](std::size_t size) { return bench::allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return bench::allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return bench::allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return bench::allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return bench::allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { bench::release(p); }
void operator delete(void* p, std::align_val_t /*alignment*/) noexcept { bench::release(p); }
void operator delete[](void* p, std::align_val_t /*alignment*/) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept { bench::release(p); }
