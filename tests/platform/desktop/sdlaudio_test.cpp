// Opening the sound device: a machine without one says so in one line of the log, and nothing
// of the audio libraries' own reaches the error stream.
#include "platform/desktop/sdlaudio.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.hpp"

namespace {

/// What the process writes to its error stream while it lives.
class ErrorStreamCatch {
  public:
    ErrorStreamCatch() : path_(testing::TempDir() + "eightfold-sdlaudio-stderr.txt") {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~ErrorStreamCatch() { Restore(); }
    std::string Written() {
        Restore();
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
};

struct Machine {
    const char* name;
    const char* driver;  ///< SDL_AUDIODRIVER
    const char* device;  ///< AUDIODEV, or nullptr
    bool opens;
};

// A device name no machine has stands for a machine without a sound card: ALSA answers it as it
// answers a missing card 0, with its lines of errors.
const Machine kMachines[] = {
    {"no sound card", "alsa", "eightfold-no-such-card", false},
    {"the dummy driver", "dummy", nullptr, true},
};

}  // namespace

TEST(SdlMixerAudioOpen, SaysInOneLineWhenThereIsNoSoundDevice) {
    for (const Machine& m : kMachines) {
        setenv("SDL_AUDIODRIVER", m.driver, 1);
        if (m.device)
            setenv("AUDIODEV", m.device, 1);
        else
            unsetenv("AUDIODEV");
        ef::LogCapture log;
        std::string written;
        bool opened = false;
        {
            ErrorStreamCatch caught;
            {
                ef::SdlMixerAudio audio;
                opened = audio.Open();
            }
            written = caught.Written();
        }
        EXPECT_EQ(opened, m.opens) << m.name;
        EXPECT_EQ(written, "") << m.name << ": the audio libraries' own lines";
        int said = 0;
        for (const ef::LogLine& l : log.lines()) said += l.text.rfind("no sound device (", 0) == 0;
        EXPECT_EQ(said, m.opens ? 0 : 1) << m.name;
        EXPECT_EQ(log.count(ef::LogLevel::Warning), m.opens ? 0 : 1) << m.name;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // as the other tests run
    unsetenv("AUDIODEV");
}
