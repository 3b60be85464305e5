#include "platform/slabheap.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

// The browser build keeps the system allocator: its page never hands memory back.
#if !defined(__EMSCRIPTEN__)
namespace {

using ef::SlabHeap;

constexpr std::size_t kPage = SlabHeap::kSlabBytes;

bool Resident(const void* p) {
    unsigned char in = 0;
    void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) / kPage * kPage);
    return mincore(page, kPage, &in) == 0 && (in & 1);
}

struct Block {
    unsigned char* p;
    std::size_t n;
    unsigned char mark;
};

void Fill(const Block& b) { std::memset(b.p, b.mark, b.n); }
bool Intact(const Block& b) {
    return std::all_of(b.p, b.p + b.n, [&](unsigned char c) { return c == b.mark; });
}

TEST(SlabHeap, HandsOutAlignedBlocksOfEverySizeItTakesAndNoneOfOthers) {
    SlabHeap heap(64 << 20);
    std::vector<Block> blocks;
    const std::size_t sizes[] = {1, 15, 16, 17, 31, 32, 100, 512, 1000, 1008, 1009, 1023, 1024};
    for (int round = 0; round < 40; ++round)
        for (std::size_t n : sizes) {
            auto* p = static_cast<unsigned char*>(heap.Allocate(n));
            ASSERT_NE(p, nullptr) << n;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % SlabHeap::kGrain, 0u) << n;
            EXPECT_TRUE(heap.Owns(p));
            blocks.push_back({p, n, static_cast<unsigned char>(blocks.size() * 7 + 1)});
            Fill(blocks.back());
        }
    // Written all at once: no block overlaps another.
    for (const Block& b : blocks) EXPECT_TRUE(Intact(b)) << b.n;
    EXPECT_EQ(heap.Allocate(0), nullptr);
    EXPECT_EQ(heap.Allocate(SlabHeap::kLargest + 1), nullptr);
    int onStack = 0;
    EXPECT_FALSE(heap.Owns(&onStack));
    for (const Block& b : blocks) heap.Free(b.p);
    EXPECT_EQ(heap.BytesInUse(), 0u);
}

// The fault this heap is for: after a big crowd, the few blocks still alive and the next wave's
// must not stay spread over the crowd's pages.
TEST(SlabHeap, AfterACrowdGoesTheNextWaveFillsTheLowSlabsAndTheRestGoBack) {
    SlabHeap heap(256 << 20);
    std::mt19937 random(7);
    auto size = [&] { return std::size_t{16} + random() % 300; };
    std::vector<void*> kept;
    for (int i = 0; i < 300; ++i) kept.push_back(heap.Allocate(size()));
    const std::size_t keptSlabs = heap.slabsInUse();

    std::vector<void*> crowd;
    for (int i = 0; i < 40000; ++i) crowd.push_back(heap.Allocate(size()));
    // Some of the crowd outlives the rest, spread over all of it.
    std::vector<void*> stragglers;
    for (std::size_t i = 0; i < crowd.size(); i += 4000)
        stragglers.push_back(std::exchange(crowd[i], nullptr));
    const std::size_t crowdSlabs = heap.slabsInUse();
    for (void* p : crowd)
        if (p) heap.Free(p);
    heap.Trim();
    // A slab kept only by a straggler stays; everything else of the crowd went back.
    EXPECT_LE(heap.slabsInUse(), keptSlabs + stragglers.size() + 1);

    // The next wave goes into the low slabs, not into those the crowd left behind.
    const char* highestKept = static_cast<const char*>(*std::max_element(kept.begin(), kept.end()));
    std::vector<void*> wave;
    for (int i = 0; i < 300; ++i) wave.push_back(heap.Allocate(size()));
    std::size_t aboveKept = 0;
    for (void* p : wave) aboveKept += static_cast<const char*>(p) > highestKept + 64 * kPage;
    EXPECT_LT(aboveKept, wave.size() / 10);
    EXPECT_LT(heap.slabsInUse(), crowdSlabs / 10);

    for (void* p : stragglers) heap.Free(p);
    for (void* p : wave) heap.Free(p);
    for (void* p : kept) heap.Free(p);
    heap.Trim();
    EXPECT_EQ(heap.slabsInUse(), 0u);
    EXPECT_EQ(heap.BytesInUse(), 0u);
}

TEST(SlabHeap, AnEmptySlabGoesBackToTheSystemAndComesBackZeroed) {
    SlabHeap heap(16 << 20);
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < 3 * kPage / 64; ++i) {
        blocks.push_back(static_cast<unsigned char*>(heap.Allocate(64)));
        std::memset(blocks.back(), 0xAB, 64);
    }
    unsigned char* last = blocks.back();
    ASSERT_TRUE(Resident(last));
    for (unsigned char* p : blocks) heap.Free(p);
    // One empty slab per size stays for the next crowd until a trim.
    EXPECT_EQ(heap.slabsInUse(), 1u);
    EXPECT_FALSE(Resident(last));
    EXPECT_GE(heap.Trim(), kPage);
    EXPECT_EQ(heap.slabsInUse(), 0u);
    EXPECT_FALSE(Resident(blocks.front()));
    auto* again = static_cast<unsigned char*>(heap.Allocate(64));
    EXPECT_EQ(again, blocks.front());
    EXPECT_EQ(again[8], 0);
}

TEST(SlabHeap, WhenTheReservedSpaceIsUsedUpItSaysSoAndTakesFreedRoomAgain) {
    SlabHeap heap(2 * kPage);
    std::vector<void*> blocks;
    while (void* p = heap.Allocate(512)) blocks.push_back(p);
    EXPECT_EQ(blocks.size(), 2 * kPage / 512);
    EXPECT_EQ(heap.Allocate(16), nullptr);  // no slab left for another size
    heap.Free(blocks[3]);
    EXPECT_EQ(heap.Allocate(512), blocks[3]);

    SlabHeap none(kPage - 1);
    EXPECT_EQ(none.Allocate(16), nullptr);
    EXPECT_FALSE(none.Owns(blocks[0]));
}

TEST(SlabHeap, BlocksFreedOnOtherThreadsComeBackAtTheNextSlabChange) {
    SlabHeap heap(16 << 20);
    std::vector<void*> blocks;
    for (int i = 0; i < 2000; ++i) blocks.push_back(heap.Allocate(48));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = static_cast<std::size_t>(t); i < blocks.size(); i += 4)
                heap.FreeFromOtherThread(blocks[i]);
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(heap.BytesInUse(), blocks.size() * 48);  // queued, not yet taken back
    heap.Trim();
    EXPECT_EQ(heap.BytesInUse(), 0u);
    EXPECT_EQ(heap.slabsInUse(), 0u);
}

// Random use against a record of what is out: every block keeps its bytes until it is freed.
TEST(SlabHeap, RandomUseNeverHandsOutABlockThatIsStillOut) {
    SlabHeap heap(64 << 20);
    std::mt19937 random(11);
    std::vector<Block> out;
    std::size_t bytes = 0;
    auto inBlocks = [](std::size_t n) {
        return (n + SlabHeap::kGrain - 1) / SlabHeap::kGrain * SlabHeap::kGrain;
    };
    for (int step = 0; step < 200000; ++step) {
        const bool grow = out.size() < 50 || random() % 100 < (step / 20000 % 2 ? 35 : 60);
        if (grow) {
            const std::size_t n = 1 + random() % (random() % 8 ? 128 : SlabHeap::kLargest);
            auto* p = static_cast<unsigned char*>(heap.Allocate(n));
            ASSERT_NE(p, nullptr);
            out.push_back({p, n, static_cast<unsigned char>(random())});
            Fill(out.back());
            bytes += inBlocks(n);
        } else {
            const std::size_t i = random() % out.size();
            ASSERT_TRUE(Intact(out[i])) << "step " << step;
            heap.Free(out[i].p);
            bytes -= inBlocks(out[i].n);
            out[i] = out.back();
            out.pop_back();
        }
        if (step % 50000 == 0) heap.Trim();
    }
    EXPECT_EQ(heap.BytesInUse(), bytes);
    for (const Block& b : out) ASSERT_TRUE(Intact(b));
}

// The program's own new and delete use a heap like these, outside the sanitizer and browser builds.
TEST(SlabHeap, TheProgramHeapTakesTheSmallBlocksOfItsThreadOnly) {
    auto small = std::make_unique<int>(5);
    ef::SlabHeap* heap = ef::ProgramHeap();
    if (!heap) GTEST_SKIP() << "this build keeps the system allocator";
    EXPECT_TRUE(heap->Owns(small.get()));
    auto big = std::make_unique<char[]>(SlabHeap::kLargest * 4);
    EXPECT_FALSE(heap->Owns(big.get()));
    auto mine = std::make_unique<std::vector<int>>(10, 1);
    std::thread([&] {
        auto theirs = std::make_unique<int>(6);
        EXPECT_FALSE(heap->Owns(theirs.get()));
        mine.reset();  // a block of this heap, freed on another thread
    }).join();
    heap->Trim();
    EXPECT_EQ(*small, 5);
}

}  // namespace
#endif
