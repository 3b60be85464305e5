// Game test programs register every game script before any test runs: once all static
// initialisation is done, so that the start values the registration records are the real ones
// also where the standard library builds a static at run time (the browser's does).
#include <gtest/gtest.h>

#include "gameregistry.hpp"

namespace {
class RegisterGame : public ::testing::Environment {
  public:
    void SetUp() override { RegisterGameScripts(); }
};
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new RegisterGame);
}  // namespace
