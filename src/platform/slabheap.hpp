#pragma once
/// A heap for the small blocks of one thread, in slabs of one block size each, that hands the
/// memory of a crowd back once the crowd is gone.
///
/// The system allocator places a new block wherever a free one fits, so after a big crowd the
/// few objects still alive (the next wave, a drop) end up spread over the pages the crowd took,
/// one or two to a page, and none of those pages can go back. An endless level's crowds keep
/// growing, and so did its memory at quiet moments. Here each size has its own slabs and a new
/// block always goes to the lowest slab with room: what lives long gathers in the low slabs, and
/// the slabs above them empty out and are handed back.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ef {

class SlabHeap {
  public:
    static constexpr std::size_t kSlabBytes = 4096;  // a page: an empty slab goes back whole
    static constexpr std::size_t kGrain = 16;        // block sizes are multiples of this
    static constexpr std::size_t kLargest = 1024;    // bigger blocks are not this heap's

    /// Reserves address space for `reserveBytes` (rounded down to whole slabs); memory is taken
    /// only as blocks are handed out. An empty heap (no space could be had) hands out nothing.
    explicit SlabHeap(std::size_t reserveBytes);
    ~SlabHeap();
    SlabHeap(const SlabHeap&) = delete;
    SlabHeap& operator=(const SlabHeap&) = delete;

    /// A block of at least n bytes (n of 1 to kLargest), aligned to kGrain; nullptr for other
    /// sizes and when the reserved space is used up, so the caller takes it elsewhere.
    void* Allocate(std::size_t n);
    bool Owns(const void* p) const {
        return static_cast<const char*>(p) >= base_ && static_cast<const char*>(p) < end_;
    }
    /// Takes back a block of this heap, on the heap's own thread.
    void Free(void* p);
    /// Takes back a block from any other thread: it is queued, and freed on the heap's thread
    /// at its next slab change or trim.
    void FreeFromOtherThread(void* p);
    /// Hands back every empty slab, also the one each size keeps for a crowd that comes and
    /// goes. Returns the bytes handed back.
    std::size_t Trim();

    std::size_t slabsInUse() const { return slabsInUse_; }
    /// The bytes of the blocks handed out and not yet back (counted, for reports and tests).
    std::size_t BytesInUse() const;

  private:
    static constexpr std::size_t kClasses = kLargest / kGrain;
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Slab {
        void* free = nullptr;      // blocks given back, in a list through their first word
        std::uint32_t carved = 0;  // bytes from the start ever handed out
        std::uint16_t used = 0;
        std::uint8_t size = 0;  // block size class + 1; 0 for a slab of no size
    };
    struct SizeClass {
        std::uint32_t current = kNone;  // the lowest slab with room
        std::uint32_t empty = kNone;    // an empty slab kept for the next crowd
    };

    char* slabStart(std::uint32_t s) const { return base_ + std::size_t{s} * kSlabBytes; }
    static std::size_t blockBytes(std::size_t cls) { return (cls + 1) * kGrain; }
    /// The lowest slab whose bit is set, of the words word(0), word(1), ... up to highest_.
    template <class Word>
    std::uint32_t lowestSet(Word word) const;
    std::uint32_t lowestWithRoom(std::size_t cls) const;
    std::uint32_t lowestUnused() const;
    void unmapAll();
    std::uint32_t takeSlab(std::size_t cls, std::uint32_t s);
    void release(std::uint32_t s);
    void drainOtherThreads();
    // The room bits of all sizes for the same 64 slabs lie side by side, so that the few low
    // slabs of every size share a page of bits.
    std::uint64_t& roomWord(std::size_t cls, std::size_t word) const {
        return withRoom_[word * kClasses + cls];
    }
    void setRoom(std::size_t cls, std::uint32_t s, bool on);
    static void set(std::uint64_t& word, std::uint32_t i, bool on);

    char* base_ = nullptr;
    char* end_ = nullptr;
    std::uint32_t slabs_ = 0;
    std::uint32_t highest_ = 0;  // slabs ever taken, from the start
    std::uint32_t slabsInUse_ = 0;
    Slab* meta_ = nullptr;               // one per slab, in its own reserved space
    std::uint64_t* withRoom_ = nullptr;  // slabs that have room, a bit each, the sizes side by side
    std::uint64_t* unused_ = nullptr;    // slabs below highest_ that belong to no size
    SizeClass classes_[kClasses];
    std::atomic<void*> fromOthers_{nullptr};
};

/// The heap of the program's small blocks (see newdelete.cpp), or nullptr in builds that keep
/// the system's allocator and before the first allocation.
SlabHeap* ProgramHeap();
/// The bytes the program's allocators have handed out and not had back (the system's and the
/// slab heap's), or -1 where the system does not tell.
long ProgramBytesInUse();
/// Hands the free pages of both allocators back to the system, so that resident memory shows
/// what the program holds, not the high-water mark of its biggest crowd so far.
void TrimProgramHeaps();

}  // namespace ef
