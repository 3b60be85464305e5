#pragma once
/// The loaders of outside data, each as one function of raw bytes: the fuzz harnesses call them,
/// and the regression test replays every saved crash through the same function.
#include <string_view>

namespace fuzz {

struct Target {
    const char* name;  ///< also the folder of its regression files
    void (*run)(std::string_view data);
};

/// Every target, in the order `make fuzz` runs them.
const Target* Targets(int& count);
/// The target of that name, or nullptr.
const Target* FindTarget(std::string_view name);
/// Aborts (so the fuzzer reports it) when a loader breaks a promise it makes.
void Require(bool holds, const char* what);

}  // namespace fuzz
