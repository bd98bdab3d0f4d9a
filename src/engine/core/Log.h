#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are routine chatter: shown only when $PARTYGAME_DEBUG is set (sinks see them all).
enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Lines go to standard error unless a sink is installed (tests capture them).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
    static void Write(LogLevel level, std::string_view line);
    // Installs a sink and returns the previous one.
    static Sink SetSink(Sink sink);
    // When quiet, info lines are dropped (warnings and errors still pass).
    static void SetQuiet(bool quiet);
};

// Collects every log line while alive; restores the previous sink on destruction.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
