/*
 * Serves small blocks from one reserved address range cut into 4096-byte slabs, each holding
 * blocks of a single size while in use. Allocate works from its class's current slab and looks for
 * another only when that one is full; Free finds the slab from the address and moves current down
 * when room opens lower. Slab choice rests on two bitmaps, room per class and unused slabs, both
 * scanned from the bottom. Apart from the atomic list of blocks from other threads, the state is
 * unsynchronised and belongs to one thread.
 */
#include "platform/slabheap.hpp"

#include <algorithm>

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ef {

namespace {

void* Reserve(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// Rounds up, so 64 slabs take one word and 65 take two.
std::size_t Words(std::uint32_t bits) { return (bits + 63) / 64; }

}  // namespace

SlabHeap::SlabHeap(std::size_t reserveBytes) {
    // Slab numbers are 32 bits, and the largest one means "none".
    slabs_ =
        static_cast<std::uint32_t>(std::min<std::size_t>(reserveBytes / kSlabBytes, kNone - 1));
    if (slabs_ == 0) return;
    const std::size_t words = Words(slabs_);
    base_ = static_cast<char*>(Reserve(std::size_t{slabs_} * kSlabBytes));
    meta_ = static_cast<Slab*>(Reserve(slabs_ * sizeof(Slab)));
    withRoom_ = static_cast<std::uint64_t*>(Reserve(kClasses * words * sizeof(std::uint64_t)));
    unused_ = static_cast<std::uint64_t*>(Reserve(words * sizeof(std::uint64_t)));
    if (base_ && meta_ && withRoom_ && unused_) {
        end_ = base_ + std::size_t{slabs_} * kSlabBytes;
        return;
    }
    // Must run while slabs_ still holds the count, since the unmap lengths derive from it. end_
    // stays null, which makes Allocate refuse every request.
    unmapAll();
    slabs_ = 0;
}

SlabHeap::~SlabHeap() { unmapAll(); }

void SlabHeap::unmapAll() {
    const std::size_t words = Words(slabs_);
    if (base_) munmap(base_, std::size_t{slabs_} * kSlabBytes);
    if (meta_) munmap(meta_, slabs_ * sizeof(Slab));
    if (withRoom_) munmap(withRoom_, kClasses * words * sizeof(std::uint64_t));
    if (unused_) munmap(unused_, words * sizeof(std::uint64_t));
    base_ = end_ = nullptr;
    meta_ = nullptr;
    withRoom_ = unused_ = nullptr;
}

void SlabHeap::set(std::uint64_t& word, std::uint32_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (on)
        word |= bit;
    else
        word &= ~bit;
}

void SlabHeap::setRoom(std::size_t cls, std::uint32_t s, bool on) {
    set(roomWord(cls, s / 64), s, on);
}

// Scans only words that cover slabs below highest_, as no bit above it is ever set. The zero test
// is needed because __builtin_ctzll is undefined for 0. Bit 3 of word 1 gives slab 67.
template <class Word>
std::uint32_t SlabHeap::lowestSet(Word word) const {
    for (std::size_t w = 0, n = Words(highest_); w < n; ++w)
        if (const std::uint64_t bits = word(w))
            return static_cast<std::uint32_t>(w * 64 +
                                              static_cast<std::size_t>(__builtin_ctzll(bits)));
    return kNone;
}

std::uint32_t SlabHeap::lowestWithRoom(std::size_t cls) const {
    return lowestSet([&](std::size_t w) { return roomWord(cls, w); });
}

std::uint32_t SlabHeap::lowestUnused() const {
    return lowestSet([&](std::size_t w) { return unused_[w]; });
}

// s: an unused slab below highest_, or kNone for the next one above them.
std::uint32_t SlabHeap::takeSlab(std::size_t cls, std::uint32_t s) {
    if (s == kNone) {
        if (highest_ == slabs_) return kNone;
        s = highest_++;
    } else {
        set(unused_[s / 64], s, false);
    }
    meta_[s] = Slab{};
    meta_[s].size = static_cast<std::uint8_t>(cls + 1);
    setRoom(cls, s, true);
    ++slabsInUse_;
    return s;
}

// The slab must have no blocks in use. Its free list lives in the pages being dropped, so the
// bookkeeping is reset too and carving starts again from 0. The room bit goes before current is
// chosen anew, or the search could return this very slab.
void SlabHeap::release(std::uint32_t s) {
    Slab& slab = meta_[s];
    const std::size_t cls = slab.size - 1u;
    madvise(slabStart(s), slab.carved, MADV_DONTNEED);
    setRoom(cls, s, false);
    slab = Slab{};
    set(unused_[s / 64], s, true);
    --slabsInUse_;
    SizeClass& c = classes_[cls];
    if (c.empty == s) c.empty = kNone;
    if (c.current == s) c.current = lowestWithRoom(cls);
}

void* SlabHeap::Allocate(std::size_t n) {
    if (n == 0 || n > kLargest || !end_) return nullptr;
    // Sizes round up to the grain: 16 gives class 0 (16 bytes), 17 gives class 1 (32 bytes).
    const std::size_t cls = (n - 1) / kGrain;
    const std::size_t bytes = blockBytes(cls);
    SizeClass& c = classes_[cls];
    // Repeats because a room bit may be stale: it is cleared only here, when the slab is found
    // full, and Free may have moved current away before that. Such a slab costs one more pass.
    for (;;) {
        if (c.current != kNone) {
            Slab& slab = meta_[c.current];
            void* p = slab.free;
            if (p) {
                slab.free = *static_cast<void**>(p);
            } else if (slab.carved + bytes <= kSlabBytes) {
                p = slabStart(c.current) + slab.carved;
                slab.carved += static_cast<std::uint32_t>(bytes);
            }
            if (p) {
                // A slab that gets its first block is no longer the kept empty one; otherwise Trim
                // would release it with a live block inside.
                if (slab.used++ == 0 && c.empty == c.current) c.empty = kNone;
                return p;
            }
            setRoom(cls, c.current, false);  // full
        }
        drainOtherThreads();
        // The lowest room of all: a slab of this size with room, or an unused one below it.
        c.current = lowestWithRoom(cls);
        const std::uint32_t unused = lowestUnused();
        // With room in slab 9 but slab 4 unused, slab 4 is taken. If both searches give kNone,
        // takeSlab extends highest_, or returns kNone once the reserve is used up.
        if (c.current == kNone || unused < c.current) c.current = takeSlab(cls, unused);
        if (c.current == kNone) return nullptr;
    }
}

void SlabHeap::Free(void* p) {
    const std::uint32_t s =
        static_cast<std::uint32_t>((static_cast<char*>(p) - base_) / kSlabBytes);
    Slab& slab = meta_[s];
    const std::size_t cls = slab.size - 1u;
    // Taken before the block joins the free list, which would make the slab look as if it had room
    // all along.
    const bool wasFull = slab.free == nullptr && slab.carved + blockBytes(cls) > kSlabBytes;
    *static_cast<void**>(p) = slab.free;
    slab.free = p;
    SizeClass& c = classes_[cls];
    if (wasFull) setRoom(cls, s, true);
    if (s < c.current) c.current = s;  // also when it had none: kNone is above every slab
    if (--slab.used > 0) return;
    // Empty: keep one such slab per size, the lowest, so that a crowd that swings about a slab's
    // worth does not hand pages back and take them again every few frames.
    if (c.empty == kNone) {
        c.empty = s;
    } else if (s < c.empty) {
        const std::uint32_t higher = c.empty;
        c.empty = s;
        release(higher);
    } else {
        release(s);
    }
}

// Pushes onto a lock-free list linked through the blocks' first words. The release order makes
// that link visible to the acquire in drainOtherThreads. Until drained, the block still counts as
// used in its slab.
void SlabHeap::FreeFromOtherThread(void* p) {
    void* head = fromOthers_.load(std::memory_order_relaxed);
    do {
        *static_cast<void**>(p) = head;
    } while (!fromOthers_.compare_exchange_weak(head, p, std::memory_order_release,
                                                std::memory_order_relaxed));
}

void SlabHeap::drainOtherThreads() {
    if (!fromOthers_.load(std::memory_order_relaxed)) return;
    // Takes the whole list at once, so no single node is ever popped while others push.
    void* p = fromOthers_.exchange(nullptr, std::memory_order_acquire);
    while (p) {
        // Read before Free, which overwrites the block's first word with its own link.
        void* next = *static_cast<void**>(p);
        Free(p);
        p = next;
    }
}

// Draining first lets queued blocks empty their slabs. Must run on the heap's thread, since it
// goes through Free and release.
std::size_t SlabHeap::Trim() {
    drainOtherThreads();
    std::size_t handedBack = 0;
    for (SizeClass& c : classes_)
        if (c.empty != kNone) {
            handedBack += meta_[c.empty].carved;
            release(c.empty);
        }
    return handedBack;
}

// Counts whole blocks rather than requested sizes: a 17-byte request adds 32.
std::size_t SlabHeap::BytesInUse() const {
    std::size_t bytes = 0;
    for (std::uint32_t s = 0; s < highest_; ++s)
        if (meta_[s].size) bytes += std::size_t{meta_[s].used} * blockBytes(meta_[s].size - 1u);
    return bytes;
}

void TrimProgramHeaps() {
    if (SlabHeap* heap = ProgramHeap()) heap->Trim();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long ProgramBytesInUse() {
#if defined(__GLIBC__)
    const SlabHeap* heap = ProgramHeap();
    return static_cast<long>(mallinfo2().uordblks + (heap ? heap->BytesInUse() : 0));
#else
    return -1;
#endif
}

}  // namespace ef
