/*
 * Turns the argument list into LaunchOptions in two stages. The loop in Parse reads each argument
 * and checks its value alone; the checks after it look at combinations, so the order on the
 * command line does not matter to them. The first failure fills error and drops the options read
 * so far. Those later checks tell a missing option by its default (an empty string, -1) or, where
 * the default is also a valid value, by a flag of its own.
 */
#include "platform/launchoptions.hpp"

#include "platform/ui/panelstep.hpp"

#include <charconv>

namespace ef {
namespace {
// The whole string must be the number: "12x" and "" fail. Whole numbers take no leading space or
// plus sign, and one too large for T fails instead of wrapping. out may already be overwritten
// when this returns false ("12x" leaves 12), so callers must not use it then.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // stod throws both when there is no number and when it is out of range; either becomes a
        // plain false. It also accepts "nan", which the callers' range checks have to refuse.
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(s, &used));
            return used == s.size();
        } catch (...) {
            return false;
        }
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
/// The smallest and largest screenshot side, pixels: below it nothing can be read, above it the
/// doubled offscreen surface grows past a few hundred megabytes.
constexpr int kMinShotSide = 64;
constexpr int kMaxShotSide = 4096;

/// "WIDTHxHEIGHT", each side whole and within the bounds above.
bool parseShotSize(const std::string& s, int& width, int& height) {
    // Splits at the first x: "640x360" gives 640 and 360. "640x" leaves an empty height and
    // "1x2x3" a height of "2x3", and both fail in parseNumber.
    const std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    const bool sides = parseNumber(s.substr(0, x), width) && parseNumber(s.substr(x + 1), height);
    auto inBounds = [](int side) { return side >= kMinShotSide && side <= kMaxShotSide; };
    return sides && inBounds(width) && inBounds(height);
}

/// "FIRST-LAST", two whole numbers with FIRST at most LAST (a single number is both ends).
template <class T>
bool parseRange(const std::string& s, T& first, T& last) {
    // "3-8" gives 3 and 8, "5" gives 5 and 5, "8-3" fails. A leading minus is taken for the dash
    // and leaves FIRST empty, so a range cannot start below 0.
    const std::size_t dash = s.find('-');
    if (dash == std::string::npos) return parseNumber(s, first) && parseNumber(s, last);
    return parseNumber(s.substr(0, dash), first) && parseNumber(s.substr(dash + 1), last) && first <= last;
}
}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: eightfold [--headless] [--autoplay] [--scene NAME|INDEX] [--frames N]\n"
           "                 [--dt SECONDS] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "                 [--max-game-seconds T] [--levels all|FIRST-LAST] [--screenshot FILE.png]\n"
           "                 [--hero NAME|all] [--report FILE.csv [--seeds FIRST-LAST] [--jobs N]]\n"
           "                 [--screenshot-size WIDTHxHEIGHT] [--unfocus-at FRAME]\n"
           "                 [--open press:PATH|show:PATH ...] [--open-at FRAME] [--pref KEY=NUMBER ...]\n"
           "                 [--soak] [--show-colliders] [--record FILE] [--replay FILE]\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    bool shotSized = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option: "--scene --headless" names a scene "--headless". Fails only at the
        // end of the list.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return error = a + " needs a value", false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--soak") {
            o.soak = true;
        } else if (a == "--show-colliders") {
            o.showColliders = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--hero") {
            if (!value(o.hero)) return std::nullopt;
        } else if (a == "--levels") {
            // parseRange would accept a single number, so the dash is asked for separately: one
            // level is written "4-4". "all" skips the parsing and leaves levelsFrom and levelsTo
            // as they were.
            if (!value(o.levels) ||
                (o.levels != "all" && (o.levels.find('-') == std::string::npos ||
                                       !parseRange(o.levels, o.levelsFrom, o.levelsTo) || o.levelsFrom < 1)))
                return error = "--levels takes all or FIRST-LAST", std::nullopt;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else if (a == "--seeds") {
            if (!value(v) || !parseRange(v, o.seedsFrom, o.seedsTo))
                return error = "--seeds needs FIRST-LAST, whole numbers, FIRST at most LAST", std::nullopt;
            o.seedsGiven = true;
        } else if (a == "--jobs") {
            if (!value(v) || !parseNumber(v, o.jobs) || o.jobs < 1)
                return error = "--jobs needs a whole number of at least 1", std::nullopt;
        } else if (a == "--tally") {
            o.tally = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--screenshot-size") {
            if (!value(v) || !parseShotSize(v, o.screenshotWidth, o.screenshotHeight))
                return error = "--screenshot-size needs WIDTHxHEIGHT, each side from " + std::to_string(kMinShotSide) +
                               " to " + std::to_string(kMaxShotSide) + " pixels",
                       std::nullopt;
            // Remembered apart because the default size can also be asked for by name, and the
            // check after the loop must notice that too.
            shotSized = true;
        } else if (a == "--unfocus-at") {
            // Negative frames are refused because -1 stands for never.
            if (!value(v) || !parseNumber(v, o.unfocusAt) || o.unfocusAt < 0)
                return error = "--unfocus-at needs a whole number of at least 0", std::nullopt;
        } else if (a == "--open") {
            // The parsed step is used only as a check; the text itself is kept, and repeated
            // options add up in the order given.
            if (!value(v) || !PanelStep::Parse(v)) return error = "--open needs press:PATH or show:PATH", std::nullopt;
            o.open.push_back(v);
        } else if (a == "--pref") {
            // A missing value and a missing equals sign both end as npos and share one message.
            // The first sign splits, so "a=-3" gives a and -3, while "a=b=3" fails on "b=3".
            const std::size_t eq = value(v) ? v.find('=') : std::string::npos;
            int number = 0;
            if (eq == std::string::npos || eq == 0 || !parseNumber(v.substr(eq + 1), number))
                return error = "--pref needs KEY=NUMBER", std::nullopt;
            o.prefs.emplace_back(v.substr(0, eq), number);
        } else if (a == "--open-at") {
            if (!value(v) || !parseNumber(v, o.openAt) || o.openAt < 0)
                return error = "--open-at needs a whole number of at least 0", std::nullopt;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number of at least 0", std::nullopt;
        } else if (a == "--dt") {
            // Written as a negated range because every comparison with NaN is false: "nan" is
            // refused here, where dt <= 0 || dt > 1 would let it through.
            if (!value(v) || !parseNumber(v, o.dt) || !(o.dt > 0 && o.dt <= 1))
                return error = "--dt needs seconds above 0 and at most 1", std::nullopt;
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed))
                return error = "--seed needs a whole number", std::nullopt;
            // 0 is both the default and a valid seed, so the --replay check needs this flag to
            // know that one was given.
            o.seedGiven = true;
        } else if (a == "--max-game-seconds") {
            if (!value(v) || !parseNumber(v, o.maxGameSeconds) || !(o.maxGameSeconds > 0))
                return error = "--max-game-seconds needs seconds above 0", std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // The autoplay drives its own frames without a window (or plays the frames of a screenshot);
    // asked for in a window it would be silently ignored.
    if (o.autoplay && !o.headless && o.screenshot.empty())
        return error = "--autoplay needs --headless or --screenshot", std::nullopt;
    if (shotSized && o.screenshot.empty()) return error = "--screenshot-size needs --screenshot", std::nullopt;
    if (o.unfocusAt >= 0 && o.screenshot.empty()) return error = "--unfocus-at needs --screenshot", std::nullopt;
    // Past the last frame the picture would silently show the focused game.
    if (o.unfocusAt >= 0 && o.frames >= 0 && o.unfocusAt >= o.frames)
        return error = "--unfocus-at needs a frame below --frames", std::nullopt;
    // The check after this one finds the last step's frame and asks for frames beyond it. With
    // openAt 60 and two steps 30 apart, 60 + 30 + 1 = 91, so --frames must be at least 92. A
    // negative frames means no limit and skips it.
    if (!o.open.empty() && o.screenshot.empty()) return error = "--open needs --screenshot", std::nullopt;
    // A step past the last frame would silently leave its panel out of the picture.
    if (!o.open.empty() && o.frames >= 0 &&
        o.openAt + kOpenSpacing * static_cast<long>(o.open.size() - 1) + 1 >= o.frames)
        return error = "--open's steps need frames after them below --frames", std::nullopt;
    if (!o.report.empty() && (!o.autoplay || !o.headless || o.levels.empty() || o.soak))
        return error = "--report needs --headless --autoplay --levels", std::nullopt;
    // jobs has no flag of its own: it counts as given once it differs from the default.
    if ((o.seedsGiven || o.jobs != kDefaultJobs) && o.report.empty())
        return error = "--seeds and --jobs need --report", std::nullopt;
    if (o.tally && (!o.autoplay || o.levels.empty())) return error = "--tally needs --autoplay --levels", std::nullopt;
    if (!o.record.empty() && (o.hero == "all" || !o.replay.empty()))
        return error = "--record takes one run: not --hero all, not --replay", std::nullopt;
    // A replay brings its own start and input: nothing else may play or set it up.
    if (!o.replay.empty() && (o.autoplay || !o.scene.empty() || o.seedGiven || !o.hero.empty() || !o.prefs.empty() ||
                              !o.screenshot.empty()))
        return error = "--replay takes no --autoplay, --scene, --seed, --hero, --pref or --screenshot", std::nullopt;
    // Any --levels is refused here, even a range of one level such as "2-2".
    if (o.soak && (!o.autoplay || !o.levels.empty()))
        return error = "--soak needs --autoplay on one level", std::nullopt;
    return o;
}

}  // namespace ef
