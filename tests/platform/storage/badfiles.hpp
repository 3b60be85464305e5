#pragma once
// Files that no store of the data folder can read: each store (preferences, inventory,
// equipped items) must keep them aside and never write over them.
#include <string>
#include <vector>

namespace ef::test {

struct BadFile {
    const char* what;
    std::string text;
};

inline const std::vector<BadFile>& UnreadableFiles() {
    static const std::vector<BadFile> files = {
        {"not JSON", "{\"version\": 1, \"ints\": {"},
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"bytes", std::string("\0\x01\xff{", 4)},
        {"two documents", "{} {}"},
    };
    return files;
}

}  // namespace ef::test
