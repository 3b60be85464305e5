// Writes scene and template files in the house layout: two-space indent, keys in the order they
// were written, and a value on one line when it is small (a few levels deep at most) and fits in
// the line; otherwise one member per line. Formatting a formatted file changes nothing.
//
//     sceneformat FILE...           rewrites the files that are not formatted
//     sceneformat --check FILE...   lists them and exits 1, changing nothing
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLineWidth = 120;
/// Deeper values always get a line per member, so object definitions stay readable.
constexpr int kInlineDepth = 3;

int depthOf(const Json& j) {
    int deepest = 0;
    if (j.is_structured())
        for (const auto& e : j) deepest = std::max(deepest, depthOf(e));
    return j.is_structured() ? deepest + 1 : 0;
}

std::string oneLine(const Json& j) {
    if (!j.is_structured() || j.empty()) return j.dump();
    std::string out;
    bool nested = false;
    for (const auto& e : j) nested = nested || e.is_structured();
    if (j.is_array()) {
        // Scalars close up ([0, -2.5, 0]); lists of objects or lists breathe ([ {...} ]).
        for (const auto& e : j) out += (out.empty() ? "" : ", ") + oneLine(e);
        return nested ? "[ " + out + " ]" : "[" + out + "]";
    }
    for (const auto& [key, value] : j.items())
        out += (out.empty() ? "" : ", ") + Json(key).dump() + ": " + oneLine(value);
    return "{ " + out + " }";
}

/// Writes j whose first line starts after `used` columns of the line, at the given indent.
void write(const Json& j, std::size_t indent, std::size_t used, bool top, std::string& out) {
    if (!j.is_structured() || j.empty() || (!top && depthOf(j) <= kInlineDepth)) {
        std::string line = oneLine(j);
        // The closing comma a member may get counts against the width too.
        if (!j.is_structured() || j.empty() || used + line.size() + 1 <= kLineWidth) {
            out += line;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_array() ? "[\n" : "{\n";
    std::size_t i = 0;
    for (const auto& [key, value] : j.items()) {
        out += pad;
        std::size_t at = pad.size();
        if (j.is_object()) {
            std::string k = Json(key).dump() + ": ";
            out += k;
            at += k.size();
        }
        write(value, indent + 2, at, false, out);
        out += ++i < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    int unformatted = 0, broken = 0;
    for (int a = 1; a < argc; ++a) {
        std::string file = argv[a];
        if (file == "--check") {
            check = true;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json doc = Json::parse(text.str(), nullptr, false);
        if (!in || doc.is_discarded()) {
            std::fprintf(stderr, "%s: not readable JSON\n", file.c_str());
            ++broken;
            continue;
        }
        std::string formatted;
        write(doc, 0, 0, true, formatted);
        formatted += "\n";
        if (formatted == text.str()) continue;
        ++unformatted;
        if (check) {
            std::printf("%s: not formatted (make format)\n", file.c_str());
        } else if (!(std::ofstream(file, std::ios::binary | std::ios::trunc) << formatted)) {
            std::fprintf(stderr, "%s: cannot write\n", file.c_str());
            ++broken;
        }
    }
    return broken || (check && unformatted) ? 1 : 0;
}
