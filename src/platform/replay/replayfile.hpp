#pragma once
/// A recorded run: where it started (build version, wall clock, seed and draws, hero, scene, game time, the
/// preference store and the data folder's files, the shared values), then per frame the frame
/// time and the input as the input layer saw it, with a state digest every few seconds and one
/// at the end. Written and read as compact bytes (about 3.6 kB a minute of quiet play: one byte
/// a frame, more for each touch).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/input.hpp"

namespace ef {

/// The version a replay is stamped with. Raise it with a change that alters play on purpose
/// (and re-record the shipped replays, `make rerecord`): a replay of another version is played
/// but never said to match.
inline constexpr std::string_view kBuildVersion = "eightfold-1";

struct ReplayFrame {
    float dt = 0;  ///< real seconds handed to the frame
    std::vector<InputEvent> input;  ///< fed before the frame, in order
    /// Adverts a person closed at the start of this frame: 1 watched to its end, 0 closed early.
    std::vector<std::uint8_t> adverts;
};

struct ReplayCheckpoint {
    std::uint32_t frame = 0;  ///< digest taken after this frame (0-based)
    std::uint64_t digest = 0;
};

struct Replay {
    std::string version{kBuildVersion};
    /// The wall clock at the start (seconds since 1970) and the local clock's lead on UTC; a
    /// replay gives them to the game (WallClock::Pin). 0 and false in a file made before they
    /// were kept: such a replay reads the machine's own clock.
    std::int64_t wallClock = 0;
    int utcOffset = 0;
    bool hasWallClock = false;
    /// A person closed the adverts (a window's overlay): the replay closes each where they did.
    bool personAdverts = false;
    /// An interstitial was showing as the run started (the one a level's REPLAY or a victory
    /// shows as the next scene loads): the replay shows one too, so presses go to it as they did.
    bool advertAtStart = false;
    std::uint64_t seed = 0, draws = 0;
    std::string hero;
    int scene = 0;
    /// True: the scene was loaded before the first frame (a run from the program's start); false:
    /// the first frame loads it (a level entered during play).
    bool loadedBefore = true;
    double time = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1, physicsBacklog = 0;
    std::string prefs;  ///< the store's values, as its file holds them
    std::vector<std::pair<std::string, std::string>> files;  ///< data folder files by name
    std::string shared;  ///< SharedValues::Snapshot
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheckpoint> checkpoints;
    bool finished = false;  ///< false: cut off by a crash, no final digest
    std::uint64_t finalDigest = 0;
};

/// Frames between two digests: three seconds at 60 frames a second.
inline constexpr std::uint32_t kDigestEvery = 180;

std::string EncodeReplay(const Replay& r);
/// The same with the frames given already encoded (by EncodeFrame, in order): r.frames is not read.
std::string EncodeReplay(const Replay& r, std::string_view frames, std::uint64_t frameCount);
/// A replay's bytes are these pieces in order: the head (the start state), the frame count, the
/// frames (EncodeFrame), the digest count, the digests (EncodeCheckpoint), the end (EncodeEnd).
/// The recorder keeps them apart so that a crash can write them without making anything.
std::string EncodeReplayHead(const Replay& r);
void EncodeCheckpoint(std::string& out, const ReplayCheckpoint& c);
/// The count before the frames or the digests, into out (10 bytes at most); its length.
std::size_t EncodeCount(char* out, std::uint64_t n);
/// The end: whether it finished, the final digest and the end mark, into out; its length.
inline constexpr std::size_t kReplayEndSize = 13;
void EncodeEnd(char (&out)[kReplayEndSize], bool finished, std::uint64_t finalDigest);
/// The replay, or nullopt with a message for a person (cut short, not a replay, damaged).
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error);
/// The replay in this file, or nullopt with the message ("cannot be read" for a file that is
/// missing or unreadable).
std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error);
/// One frame, as EncodeReplay writes it after the one of previousDt (0 before the first): the
/// recorder keeps a run's frames as these bytes.
void EncodeFrame(std::string& out, const ReplayFrame& f, float previousDt);

}  // namespace ef
