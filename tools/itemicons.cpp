// Draws the equipment item pictures: one PNG per item definition, at the path its icon names,
// a flat shape for its slot in colours of its level; and the dim outline an empty slot shows,
// pictures/slots/<category>.png. The build runs it into its generated folder, like the other
// pictures, whenever the item definitions change:
//     build/tools/itemicons assets build/generated
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "inventory/inventorystore.hpp"
#include "inventory/item.hpp"
#include "platform/assets.hpp"

namespace {

// Each picture runs through one chain: ShapeFor turns a slot name into a point test, Draw samples
// that test into pixels coloured from a Palette, Png packs them into a complete file in memory,
// and the write lambda in main stores it. Draw and Png agree on one buffer layout, kSize by kSize
// pixels, row by row from the top. Shapes work in unit coordinates, so they don't depend on the
// pixel size. Pictures share no state except the CRC table, which is built once and then only
// read.
constexpr int kSize = 64;
// A pixel gets 4 x 4 = 16 samples, so its coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per side, for smooth edges

struct Rgba {
    std::uint8_t r, g, b, a;
};

/// Whether a point of the unit square (y down) lies in the shape, and in which of its parts:
/// 0 none, 1 body, 2 trim.
using Shape = std::function<int(float x, float y)>;

// The borders count as inside, so boxes that share an edge leave no gap between them.
bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool InDisc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
/// Inside the triangle a, b, c (either winding).
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // The sign of this cross product tells on which side of the line from p to q the point lies;
    // zero means on the line.
    auto side = [&](float px, float py, float qx, float qy) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    // Mixed signs mean outside. A zero counts as neither sign, so points on an edge are inside,
    // and reversing the winding flips all three signs without changing the answer.
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}
/// Within `half` of the segment from a to b.
bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    // t is the position along the segment, 0 at a and 1 at b. Clamping it makes the ends round;
    // unclamped, the shape would run on along the whole line.
    t = std::fmax(0.f, std::fmin(1.f, t));
    const float ex = ax + t * dx - x, ey = ay + t * dy - y;
    return ex * ex + ey * ey <= half * half;
}

/// The slot's shape; the second level of a slot carries its trim.
Shape ShapeFor(const std::string& slot, bool fancy) {
    // In these lambdas the first test that matches decides the part, so details that lie over the
    // body must be tested before it. A slot name that matches none of the comparisons gets the
    // sword.
    if (slot == "headplacement")
        return [fancy](float x, float y) {
            if (fancy && (InTriangle(x, y, .22f, .45f, .08f, .12f, .32f, .38f) ||
                          InTriangle(x, y, .78f, .45f, .92f, .12f, .68f, .38f)))
                return 2;
            if (InBox(x, y, .14f, .62f, .86f, .72f)) return 2;
            return InDisc(x, y, .5f, .62f, .34f) && y <= .62f ? 1 : 0;
        };
    if (slot == "armorplacement")
        return [fancy](float x, float y) {
            if (InDisc(x, y, .5f, .18f, .12f)) return 0;  // the neck
            // The half width shrinks downwards, from about .33 at the shoulders (y = .18) to .27
            // at the hem (y = .88).
            const float half = .26f + .08f * (1 - y);
            if (!InBox(x, y, .5f - half, .18f, .5f + half, .88f)) return 0;
            // Bands .03 high repeat every .15: y = .31 gives 3.1 mod 1.5 = .1, which is trim,
            // while y = .40 gives 1.0, which is not.
            if (fancy && std::fmod(y * 10, 1.5f) < .3f) return 2;
            return InBox(x, y, .14f, .18f, .86f, .42f) && (x < .24f || x > .76f) ? 2 : 1;
        };
    if (slot == "bellplacement")
        return [fancy](float x, float y) {
            // A box minus a smaller box leaves the buckle's frame; points in its opening fall
            // through to the belt below.
            if (InBox(x, y, .38f, .36f, .62f, .64f) && !InBox(x, y, .44f, .42f, .56f, .58f))
                return 2;
            if (fancy && InBox(x, y, .06f, .44f, .94f, .56f) && std::fmod(x * 10, 2.f) < .5f)
                return 2;
            return InBox(x, y, .06f, .4f, .94f, .6f) ? 1 : 0;
        };
    if (slot == "shortplacement")
        return [fancy](float x, float y) {
            if (InBox(x, y, .2f, .14f, .8f, .26f)) return 2;
            const bool leg = InBox(x, y, .22f, .26f, .46f, .9f) ||
                             InBox(x, y, .54f, .26f, .78f, .9f) ||
                             InBox(x, y, .22f, .26f, .78f, .42f);
            if (leg && fancy && std::fmod(y * 12, 2.f) < .5f) return 2;
            return leg ? 1 : 0;
        };
    if (slot == "yedplacement")
        return [fancy](float x, float y) {
            if (InBox(x, y, .3f, .78f, .7f, .9f)) return 2;  // the cuff
            for (int f = 0; f < 4; ++f) {
                // The fingers start at x = .32, .42, .52 and .62 and are .08 wide, which leaves
                // gaps of .02. The outer two begin .06 lower, and so do their fancy tips.
                const float fx = .32f + .1f * static_cast<float>(f);
                if (InBox(x, y, fx, .14f + (f == 0 || f == 3 ? .06f : 0), fx + .08f, .45f))
                    return fancy && y < .22f + (f == 0 || f == 3 ? .06f : 0) ? 2 : 1;
            }
            if (NearSegment(x, y, .28f, .62f, .14f, .4f, .06f)) return 1;  // the thumb
            return InBox(x, y, .3f, .42f, .7f, .8f) ? 1 : 0;
        };
    if (slot == "ringplacement")
        return [fancy](float x, float y) {
            if (InDisc(x, y, .5f, .26f, fancy ? .14f : .09f)) return 2;
            // The smaller disc cuts the hole. The stone is tested first, so it covers the top of
            // the band.
            return InDisc(x, y, .5f, .6f, .3f) && !InDisc(x, y, .5f, .6f, .2f) ? 1 : 0;
        };
    if (slot == "rjelplacement")
        return [fancy](float x, float y) {
            if (fancy && InTriangle(x, y, .3f, .3f, .04f, .12f, .1f, .42f)) return 2;
            if (InBox(x, y, .26f, .8f, .86f, .88f)) return 2;  // the sole
            return InBox(x, y, .3f, .14f, .56f, .8f) || InBox(x, y, .3f, .58f, .86f, .8f) ? 1 : 0;
        };
    // sword
    return [fancy](float x, float y) {
        if (NearSegment(x, y, .2f, .8f, .3f, .7f, .05f)) return 2;                  // the grip
        // The guard crosses the blade's diagonal at right angles, with its middle at (.3, .7),
        // where the grip ends.
        if (NearSegment(x, y, .2f, .6f, .4f, .8f, fancy ? .05f : .035f)) return 2;  // the guard
        return NearSegment(x, y, .32f, .68f, .86f, .14f, fancy ? .075f : .055f) ? 1 : 0;
    };
}

/// Body and trim colours by level, and the outline.
struct Palette {
    Rgba body, trim, outline;
};
// The threshold of 2 matches the one main uses for the fancy shape, so the gold colours and the
// extra trim appear together; lower levels all get the grey set.
Palette PaletteFor(int level) {
    if (level >= 2) return {{208, 170, 70, 255}, {150, 40, 40, 255}, {50, 30, 10, 255}};
    return {{150, 158, 170, 255}, {110, 80, 50, 255}, {30, 30, 36, 255}};
}

// Two passes are needed, because outlining a pixel depends on the part and coverage of its
// neighbours, which must all be known first.
std::vector<Rgba> Draw(const Shape& shape, const Palette& palette) {
    std::vector<int> part(kSize * kSize);
    std::vector<float> cover(kSize * kSize);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int hits = 0, kind = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of their sub-cells: pixel 10 with sx = 0 samples
                    // x = 10.125 / 64.
                    const float x = (static_cast<float>(px) + (sx + .5f) / kSamples) / kSize;
                    const float y = (static_cast<float>(py) + (sy + .5f) / kSamples) / kSize;
                    if (int k = shape(x, y)) {
                        ++hits;
                        // The highest part wins, so a single trim sample makes the whole pixel
                        // trim.
                        kind = std::max(kind, k);
                    }
                }
            part[py * kSize + px] = kind;
            cover[py * kSize + px] = static_cast<float>(hits) / (kSamples * kSamples);
        }
    std::vector<Rgba> pixels(kSize * kSize, Rgba{0, 0, 0, 0});
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const int i = py * kSize + px;
            bool edge = false;
            for (int d = 0; d < 4 && part[i]; ++d) {
                // d steps through the right, left, lower and upper neighbour.
                const int nx = px + (d == 0) - (d == 1), ny = py + (d == 2) - (d == 3);
                // The bounds tests come first and stop the evaluation before part is indexed
                // outside the buffer. The picture's border therefore counts as an edge too.
                edge = edge || nx < 0 || ny < 0 || nx >= kSize || ny >= kSize ||
                       part[ny * kSize + nx] == 0;
            }
            if (part[i] == 0) {
                // A soft outline just outside the shape.
                float near = 0;
                for (int d = 0; d < 4; ++d) {
                    const int nx = px + (d == 0) - (d == 1), ny = py + (d == 2) - (d == 3);
                    if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize)
                        near = std::fmax(near, cover[ny * kSize + nx]);
                }
                if (near > 0) {
                    // The opacity follows the best covered neighbour: coverage .5 gives alpha 127.
                    pixels[i] = palette.outline;
                    pixels[i].a = static_cast<std::uint8_t>(255 * near);
                }
                continue;
            }
            Rgba c = edge ? palette.outline : part[i] == 2 ? palette.trim : palette.body;
            // Lighter towards the top left, as if lit from there.
            const float light = 1.15f - .3f * (static_cast<float>(px + py) / (2 * kSize));
            auto lit = [light](std::uint8_t v) {
                // The cap keeps a brightened channel within a byte.
                return static_cast<std::uint8_t>(std::fmin(255.f, static_cast<float>(v) * light));
            };
            // Edge pixels stay unlit, so the outline has one even colour.
            if (!edge) c = {lit(c.r), lit(c.g), lit(c.b), c.a};
            pixels[i] = c;
        }
    return pixels;
}

// --- a PNG file with stored (uncompressed) deflate blocks ---

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a caller pass an earlier result as crc to continue over
    // more data.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // PNG stores its integers with the high byte first: 64 becomes 0, 0, 0, 64.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the checksum also covers the four type letters;
    // hence the joined body.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()));
}

std::vector<std::uint8_t> Png(const std::vector<Rgba>& pixels) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < kSize; ++y) {
        // Each row starts with its filter byte, so raw holds 64 * (1 + 64 * 4) = 16448 bytes.
        raw.push_back(0);  // no filter
        for (int x = 0; x < kSize; ++x) {
            const Rgba& p = pixels[y * kSize + x];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // A stored block's length has 16 bits, so longer data must be split. At the present size one
    // block is enough.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The low bit marks the last block, and zero in the two bits above it means stored.
        z.push_back(at + n == raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement: 16448 is 0x4040, written as
        // 40 40 BF BF.
        z.push_back(static_cast<std::uint8_t>(n & 0xff));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xff));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(at),
                 raw.begin() + static_cast<long>(at + n));
    }
    // This is the Adler-32 checksum that ends a zlib stream. It runs over the raw bytes, not over
    // the block headers in z.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, kSize);
    Put32(header, kSize);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: itemicons ASSETS_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    ef::Assets::SetRoot(argv[1]);
    const std::filesystem::path out = argv[2];
    const ItemCatalog* all = ItemCatalog::Shipped();
    if (!all) return 1;
    auto write = [&out](const std::string& picture, const std::vector<Rgba>& pixels) {
        const auto png = Png(pixels);
        const std::filesystem::path file = out / picture;
        // An output stream doesn't create missing folders, and the picture's path may name some.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    };
    // Items without a picture are skipped. If two items name the same path, the later one's
    // drawing replaces the earlier.
    for (const Item& item : all->items)
        if (!item.icon.picture.empty())
            write(item.icon.picture,
                  Draw(ShapeFor(item.equipementcategory, item.equipementlevel >= 2),
                       PaletteFor(item.equipementlevel)));
    // Body and trim share one colour, so an empty slot shows a plain silhouette without inner
    // detail.
    const Palette empty = {{70, 82, 106, 255}, {70, 82, 106, 255}, {52, 60, 80, 255}};
    for (const SlotRecord& slot : kSlotRecords)
        write(std::string("pictures/slots/") + slot.category + ".png",
              Draw(ShapeFor(slot.category, false), empty));
    return 0;
}
