// The program's operator new and delete. Small blocks of the game's thread come from a SlabHeap,
// which gathers what lives long into few pages and hands back those of a crowd that has gone;
// other threads and bigger blocks go to the system allocator. Builds with the address sanitizer
// keep the sanitizer's own, which checks every block, and the browser keeps the system's: its
// page never hands memory back anyway.
#include <cstdlib>
#include <new>

#include "platform/slabheap.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EF_SYSTEM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
#define EF_SYSTEM_HEAP 1
#endif

#if defined(EF_SYSTEM_HEAP)

ef::SlabHeap* ef::ProgramHeap() { return nullptr; }

#else

namespace {

// Address space only: pages are taken as blocks are handed out.
constexpr std::size_t kReserve = std::size_t{1} << 30;

// The heap's thread is the one that allocates first, which is the one that starts the program.
thread_local bool tHeapThread = false;
alignas(ef::SlabHeap) unsigned char heapRoom[sizeof(ef::SlabHeap)];
// Made at the first allocation and never destroyed: blocks are freed until the very end.
ef::SlabHeap* heap = nullptr;

void* FromSystem(std::size_t n, std::size_t align) {
    for (;;) {
        void* p = align > alignof(std::max_align_t)
                      ? std::aligned_alloc(align, (n + align - 1) / align * align)
                      : std::malloc(n ? n : 1);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        handler();
    }
}

void* Take(std::size_t n, std::size_t align = alignof(std::max_align_t)) {
    if (!heap) {
        heap = new (heapRoom) ef::SlabHeap(kReserve);
        tHeapThread = true;
    }
    if (tHeapThread && align <= ef::SlabHeap::kGrain)
        if (void* p = heap->Allocate(n)) return p;
    return FromSystem(n, align);
}

void* TakeOrThrow(std::size_t n, std::size_t align = alignof(std::max_align_t)) {
    void* p = Take(n, align);
    if (!p) throw std::bad_alloc();
    return p;
}

void Give(void* p) noexcept {
    if (!p) return;
    if (heap && heap->Owns(p)) {
        if (tHeapThread)
            heap->Free(p);
        else
            heap->FreeFromOtherThread(p);
        return;
    }
    std::free(p);
}

}  // namespace

ef::SlabHeap* ef::ProgramHeap() { return heap; }

void* operator new(std::size_t n) { return TakeOrThrow(n); }
void* operator new[](std::size_t n) { return TakeOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    return TakeOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return TakeOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Take(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Take(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Give(p); }

#endif
