#pragma once
/// The log sink: plain, warning and error lines. The desktop writes them to standard error with
/// a level prefix; tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ef {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Replaces the sink; an empty sink restores the standard-error writer. Returns the old one.
    static Sink SetSink(Sink sink);
};

/// Collects every line written while it lives (and still forwards nothing to standard error).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line of that level contains the text.
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace ef
