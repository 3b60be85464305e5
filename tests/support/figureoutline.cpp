/*
 * Poses the figure's mesh and its outline at the same moments, one animation after another, and
 * compares the two. The outline counts as one box around the corners of all its quads, and the
 * visible mesh corners must lie inside that box, give or take the slack.
 */
#include "support/figureoutline.hpp"

#include <algorithm>
#include <cstdio>

namespace ef::test {

std::vector<std::string> OutlineFaults(const Figure& figure, const std::vector<std::string>& animations,
                                       double length) {
    // Rounding of the outline's corners: far less than a pixel of a figure on screen.
    constexpr float kSlack = 1e-4f;
    // Shared by all animations: once it holds ten faults no further moment is posed, though the
    // moment that reaches ten may still add more.
    std::vector<std::string> faults;
    std::vector<MeshQuad> mesh, outline;
    for (const std::string& name : animations) {
        const int a = figure.animationIndex(name);
        // Steps of a prime's share of a second, so that they fall between the keys too.
        for (double t = 0; t <= 2 * length && faults.size() < 10; t += 1.0 / 239) {
            figure.BuildMesh(a, t, mesh);
            figure.BuildOutline(a, t, outline);
            char at[96];
            std::snprintf(at, sizeof at, "%s at %.4f s", name.c_str(), t);
            if (mesh.empty() != outline.empty()) {
                faults.push_back(std::string(at) + (mesh.empty() ? ": an outline of nothing" : ": no outline"));
                continue;
            }
            // Here both are empty or neither is, so the box below is built from at least one quad.
            if (mesh.empty()) continue;
            float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
            for (const MeshQuad& q : outline)
                for (const Vec2& c : q.corners)
                    left = std::min(left, c.x), right = std::max(right, c.x), bottom = std::min(bottom, c.y),
                    top = std::max(top, c.y);
            for (const MeshQuad& q : mesh)
                for (const Vec2& c : q.corners)
                    if (q.alpha > 0 && (c.x < left - kSlack || c.x > right + kSlack || c.y < bottom - kSlack ||
                                        c.y > top + kSlack)) {
                        char where[96];
                        std::snprintf(where, sizeof where, ": a corner at (%.4f, %.4f) outside %.4f..%.4f, %.4f..%.4f",
                                      c.x, c.y, left, right, bottom, top);
                        faults.push_back(at + std::string(where));
                        // Leaves only this quad's corners: one fault a quad, and the next quads
                        // are still checked.
                        break;
                    }
        }
    }
    return faults;
}

}  // namespace ef::test
