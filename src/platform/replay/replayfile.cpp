/*
 * Turns a replay into bytes and back: head, frames, checkpoints and a fixed-size end, with no
 * field tags, so writer and reader must go through the same fields in the same order. The encoders
 * append to the caller's string, and frames may be encoded one at a time and joined later to a
 * head and a count. Decoding goes through a Reader whose first failure sticks, so it can run on
 * through many fields and give one verdict at the end. Fixed-size values are copied in the
 * machine's own byte order.
 */
#include "platform/replay/replayfile.hpp"

#include <algorithm>
#include <cstring>

#include "platform/storage/atomicfile.hpp"

namespace ef {
namespace {

constexpr char kMagic[4] = {'E', 'F', 'R', 'P'};
/// 2 added the wall clock and a person's adverts; files of format 1 are still read.
constexpr std::uint8_t kFormat = 2;
/// An advert a person closed, in a frame's events: this byte, plus 1 when watched to its end.
constexpr std::uint8_t kAdvertEvent = 0xA0;
constexpr char kEnd[4] = {'E', 'N', 'D', '.'};
/// More than any real run holds: a count past it is damage, not a reason to allocate.
constexpr std::uint64_t kMaxCount = 1u << 26;

// Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02. A full 64-bit value takes ten bytes, so out must have room for that many.
std::size_t varintInto(char* out, std::uint64_t v) {
    std::size_t n = 0;
    while (v >= 0x80) out[n++] = static_cast<char>((v & 0x7f) | 0x80), v >>= 7;
    out[n++] = static_cast<char>(v);
    return n;
}
void putVarint(std::string& out, std::uint64_t v) {
    char b[10];
    out.append(b, varintInto(b, v));
}
// Copies the value as it lies in memory, so a float comes back bit for bit. T must be plain data
// and have the same size as the type the reader asks for.
template <class T>
void putRaw(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof b);
}
void putText(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out.append(s);
}

/// Reads in order; the first failure sticks and names what was being read.
class Reader {
  public:
    explicit Reader(std::string_view b) : b_(b) {}
    // The message doubles as the flag, so the text given to Fail must not be empty.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return at_ == b_.size(); }
    /// The next byte, not taken (0 at the end: the read that follows says it is cut short).
    std::uint8_t peek() const { return at_ < b_.size() ? static_cast<std::uint8_t>(b_[at_]) : 0; }
    void Fail(const std::string& what) {
        if (ok()) error_ = what;
    }
    std::uint64_t varint(const char* what) {
        std::uint64_t v = 0;
        // Shifts run from 0 to 63, ten bytes in all; if the tenth still says more follow, the
        // number is damaged.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= b_.size()) return Fail(std::string("cut short in ") + what), 0;
            const auto c = static_cast<std::uint8_t>(b_[at_++]);
            v |= static_cast<std::uint64_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        return Fail(std::string("damaged number in ") + what), 0;
    }
    // Gives 0 after any failure, this one or an earlier one, so a loop or a reserve that uses it
    // does nothing with a damaged number.
    std::uint64_t count(const char* what) {
        const std::uint64_t n = varint(what);
        // Each counted thing takes a byte at least: more than the bytes left is a cut or damage.
        if (n > kMaxCount || n > b_.size() - at_) Fail(std::string("cut short or damaged in ") + what);
        return ok() ? n : 0;
    }
    // A failed read gives a zero value and takes no bytes. An earlier failure does not stop later
    // reads, so loops over many items must ask ok() themselves.
    template <class T>
    T raw(const char* what) {
        T v{};
        if (b_.size() - at_ < sizeof v) return Fail(std::string("cut short in ") + what), v;
        std::memcpy(&v, b_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::string text(const char* what) {
        const std::uint64_t n = count(what);
        if (!ok() || b_.size() - at_ < n) return Fail(std::string("cut short in ") + what), std::string();
        std::string s(b_.substr(at_, n));
        at_ += n;
        return s;
    }
    // Moves on only when the bytes match and records no failure, leaving the caller to word the
    // error.
    bool literal(const char (&m)[4]) {
        if (b_.size() - at_ < 4 || std::memcmp(b_.data() + at_, m, 4) != 0) return false;
        at_ += 4;
        return true;
    }

  private:
    std::string_view b_;
    std::size_t at_ = 0;
    std::string error_;
};

using T = InputEvent::Type;
bool isPointer(T t) { return t == T::PointerDown || t == T::PointerMove || t == T::PointerUp; }

// The type byte decides what follows, and readEvent must branch the same way. A pointer event with
// id 3 takes 1 + 1 + 4 + 4 = 10 bytes, a key 2 and a stick axis 5; a type in none of the branches
// is its one byte.
void putEvent(std::string& out, const InputEvent& e) {
    out.push_back(static_cast<char>(e.type));
    if (isPointer(e.type)) {
        putVarint(out, static_cast<std::uint64_t>(e.pointer));
        putRaw(out, e.position.x);
        putRaw(out, e.position.y);
    } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
        out.push_back(static_cast<char>(e.key));
    } else if (e.type == T::PadDown || e.type == T::PadUp) {
        out.push_back(static_cast<char>(e.pad));
    } else if (e.type == T::PadAxis || e.type == T::Focus) {
        putRaw(out, e.position.x);
    }
}

bool readEvent(Reader& r, InputEvent& e) {
    const auto type = r.raw<std::uint8_t>("an input event");
    // Each enum byte is checked against a last known member before the cast. A member added after
    // Focus, Enter or Start would be refused until its bound here is moved.
    if (type > static_cast<std::uint8_t>(T::Focus)) return r.Fail("an unknown input event"), false;
    e.type = static_cast<T>(type);
    if (isPointer(e.type)) {
        const std::uint64_t id = r.varint("a pointer id");
        if (id > 255) return r.Fail("a damaged pointer id"), false;
        e.pointer = static_cast<int>(id);
        e.position.x = r.raw<float>("a pointer position");
        e.position.y = r.raw<float>("a pointer position");
    } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
        const auto k = r.raw<std::uint8_t>("a key");
        if (k > static_cast<std::uint8_t>(Key::Enter)) return r.Fail("an unknown key"), false;
        e.key = static_cast<Key>(k);
    } else if (e.type == T::PadDown || e.type == T::PadUp) {
        const auto b = r.raw<std::uint8_t>("a pad button");
        if (b > static_cast<std::uint8_t>(PadButton::Start)) return r.Fail("an unknown pad button"), false;
        e.pad = static_cast<PadButton>(b);
    } else if (e.type == T::PadAxis || e.type == T::Focus) {
        e.position.x = r.raw<float>("a stick position");
    }
    return r.ok();
}

}  // namespace

// A frame is one head byte: bit 0 says a new frame time (four bytes) follows, the rest count its
// input events (127: the count follows as a number). A frame of the same time and no input is
// the one byte 0.
void EncodeFrame(std::string& out, const ReplayFrame& f, float previousDt) {
    // Compared by bits, not by value, so the time is restored exactly: 0.0 and -0.0 count as
    // different.
    const bool newDt = std::memcmp(&f.dt, &previousDt, sizeof f.dt) != 0;
    const std::size_t n = f.input.size() + f.adverts.size();
    // Two events at a new time give 2 << 1 | 1 = 5. The head itself holds counts up to 126; from
    // 127 on it is 0xFE or 0xFF and the real count comes next.
    out.push_back(static_cast<char>((newDt ? 1 : 0) | (std::min<std::size_t>(n, 127) << 1)));
    if (n >= 127) putVarint(out, n);
    if (newDt) putRaw(out, f.dt);
    for (const InputEvent& e : f.input) putEvent(out, e);
    for (std::uint8_t watched : f.adverts) out.push_back(static_cast<char>(kAdvertEvent + (watched ? 1 : 0)));
}

std::string EncodeReplay(const Replay& r) {
    std::string frames;
    // DecodeReplay starts from 0 as well, so a first frame with a time of 0 is written without it.
    float dt = 0;
    for (const ReplayFrame& f : r.frames) EncodeFrame(frames, f, dt), dt = f.dt;
    return EncodeReplay(r, frames, r.frames.size());
}

std::size_t EncodeCount(char* out, std::uint64_t n) { return varintInto(out, n); }

void EncodeCheckpoint(std::string& out, const ReplayCheckpoint& c) {
    putVarint(out, c.frame);
    putRaw(out, c.digest);
}

// One flag byte, eight of digest and the four of the end mark make 13. kReplayEndSize must match,
// since the reader refuses bytes after the mark.
void EncodeEnd(char (&out)[kReplayEndSize], bool finished, std::uint64_t finalDigest) {
    out[0] = finished ? 1 : 0;
    std::memcpy(out + 1, &finalDigest, sizeof finalDigest);
    std::memcpy(out + 9, kEnd, 4);
}

// frames must hold exactly frameCount frames from EncodeFrame, the first encoded against a time of
// 0: the reader finds where they end only by counting them.
std::string EncodeReplay(const Replay& r, std::string_view frames, std::uint64_t frameCount) {
    std::string out = EncodeReplayHead(r);
    putVarint(out, frameCount);
    out.append(frames);
    putVarint(out, r.checkpoints.size());
    for (const ReplayCheckpoint& c : r.checkpoints) EncodeCheckpoint(out, c);
    char end[kReplayEndSize];
    EncodeEnd(end, r.finished, r.finalDigest);
    out.append(end, sizeof end);
    return out;
}

std::string EncodeReplayHead(const Replay& r) {
    std::string out(kMagic, 4);
    out.push_back(static_cast<char>(kFormat));
    putText(out, r.version);
    // Without a wall clock zeros fill these fields, so the head keeps one layout and the flag bit
    // alone tells whether they count.
    putRaw(out, r.hasWallClock ? r.wallClock : std::int64_t{0});
    putRaw(out, static_cast<std::int32_t>(r.hasWallClock ? r.utcOffset : 0));
    // A wall clock with a person's adverts gives 1 | 2 = 3. The reader refuses anything above 7,
    // so a further flag needs that bound raised too.
    out.push_back(static_cast<char>((r.hasWallClock ? 1 : 0) | (r.personAdverts ? 2 : 0) | (r.advertAtStart ? 4 : 0)));
    putVarint(out, r.seed);
    putVarint(out, r.draws);
    putText(out, r.hero);
    putVarint(out, static_cast<std::uint64_t>(r.scene));
    out.push_back(r.loadedBefore ? 1 : 0);
    putRaw(out, r.time);
    putVarint(out, static_cast<std::uint64_t>(r.frameCount));
    putRaw(out, r.timeScale);
    putRaw(out, r.physicsBacklog);
    putText(out, r.prefs);
    putVarint(out, r.files.size());
    for (const auto& [name, bytes] : r.files) putText(out, name), putText(out, bytes);
    putText(out, r.shared);
    return out;
}

// Fields are read on after a failure and the verdict is taken at the end, so error names the first
// thing that went wrong and a half-filled replay is dropped.
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error) {
    Reader in(bytes);
    if (!in.literal(kMagic)) return error = "not a replay", std::nullopt;
    const auto format = in.raw<std::uint8_t>("the format");
    if (format == 0 || format > kFormat)
        return error = "a replay of format " + std::to_string(format) + ", newer than this build reads (" +
                       std::to_string(kFormat) + ")",
               std::nullopt;
    Replay r;
    r.version = in.text("the version");
    // Format 1 has no bytes for these fields, so they keep the values a new Replay starts with and
    // reading goes straight on to the seed.
    if (format >= 2) {
        r.wallClock = in.raw<std::int64_t>("the wall clock");
        r.utcOffset = in.raw<std::int32_t>("the wall clock");
        const auto flags = in.raw<std::uint8_t>("the wall clock");
        r.hasWallClock = (flags & 1) != 0;
        r.personAdverts = (flags & 2) != 0;
        r.advertAtStart = (flags & 4) != 0;
        if (flags > 7 || r.utcOffset < -86400 || r.utcOffset > 86400) in.Fail("a damaged wall clock");
    }
    r.seed = in.varint("the seed");
    r.draws = in.varint("the draws");
    r.hero = in.text("the hero");
    const std::uint64_t scene = in.varint("the scene");
    if (scene > 1000) in.Fail("a damaged scene number");
    r.scene = static_cast<int>(scene);
    r.loadedBefore = in.raw<std::uint8_t>("the start") != 0;
    r.time = in.raw<double>("the start time");
    r.frameCount = static_cast<std::int64_t>(in.varint("the start time"));
    r.timeScale = in.raw<float>("the start time");
    r.physicsBacklog = in.raw<float>("the start time");
    r.prefs = in.text("the preferences");
    const std::uint64_t files = in.count("the saved files");
    for (std::uint64_t i = 0; i < files && in.ok(); ++i) {
        // Read into a variable first: C++ does not fix the order in which a call's arguments are
        // evaluated, and the name must be taken before the contents.
        std::string name = in.text("the saved files");
        r.files.emplace_back(std::move(name), in.text("the saved files"));
    }
    r.shared = in.text("the shared values");
    const std::uint64_t frames = in.count("the frames");
    // count has already refused a number larger than the bytes left, so damage cannot ask for more
    // frames than the input could hold.
    r.frames.reserve(frames);
    float dt = 0;
    for (std::uint64_t i = 0; i < frames && in.ok(); ++i) {
        ReplayFrame f;
        const auto head = in.raw<std::uint8_t>("the frames");
        std::uint64_t n = head >> 1;
        if (n == 127) n = in.count("the frames");
        f.dt = (head & 1) ? in.raw<float>("the frames") : dt;
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (in.ok() && !(f.dt >= 0 && f.dt <= 1)) in.Fail("a damaged frame time");
        for (std::uint64_t k = 0; k < n && in.ok(); ++k) {
            // Adverts and input share one list and are told apart by the first byte, so input
            // event types must stay below kAdvertEvent. In format 1 such a byte goes to readEvent
            // and fails as unknown.
            if (format >= 2 && in.peek() >= kAdvertEvent) {
                const auto a = in.raw<std::uint8_t>("an advert");
                if (a > kAdvertEvent + 1) in.Fail("an unknown input event");
                f.adverts.push_back(static_cast<std::uint8_t>(a - kAdvertEvent));
                continue;
            }
            InputEvent e;
            if (readEvent(in, e)) f.input.push_back(e);
        }
        // Carried over for the next frame, which leaves its time out when it is the same.
        dt = f.dt;
        r.frames.push_back(std::move(f));
    }
    const std::uint64_t checks = in.count("the digests");
    for (std::uint64_t i = 0; i < checks && in.ok(); ++i) {
        ReplayCheckpoint c;
        c.frame = static_cast<std::uint32_t>(in.varint("the digests"));
        c.digest = in.raw<std::uint64_t>("the digests");
        r.checkpoints.push_back(c);
    }
    r.finished = in.raw<std::uint8_t>("the end") != 0;
    r.finalDigest = in.raw<std::uint64_t>("the end");
    // The mark must be the last four bytes, so a file cut short or added to is not taken for a
    // whole one.
    if (in.ok() && !in.literal(kEnd)) in.Fail("cut short at the end");
    if (in.ok() && !in.atEnd()) in.Fail("damaged: bytes after its end");
    if (!in.ok()) return error = in.error(), std::nullopt;
    return r;
}

// An unreadable file and a damaged one both give nullopt; only the text in error tells them apart.
std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error) {
    const auto bytes = ReadFile(file);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    return DecodeReplay(*bytes, error);
}

}  // namespace ef
