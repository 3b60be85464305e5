/*
 * Passes every line to one replaceable sink, which writes to standard error until another is set.
 * LogCapture puts itself in as the sink while it lives and then restores the one it found, so
 * nested captures must end in reverse order.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace ef {
namespace {

void writeToStderr(const LogLine& line) {
    const char* prefix = line.level == LogLevel::Error     ? "error: "
                         : line.level == LogLevel::Warning ? "warning: "
                                                           : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

// Built on first use, so logging also works while other static objects are being constructed.
Log::Sink& sink() {
    static Log::Sink s = writeToStderr;
    return s;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) { sink()(LogLine{level, std::string(text)}); }

Log::Sink Log::SetSink(Sink s) {
    Sink old = std::move(sink());
    sink() = s ? std::move(s) : Sink(writeToStderr);
    return old;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // has taken the sink out.
    previous_ = Log::SetSink([this](const LogLine& l) { lines_.push_back(l); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

// An empty text matches any line of the level.
bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace ef
