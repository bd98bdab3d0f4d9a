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

    // A line nobody would see (a debug line without $PARTYGAME_DEBUG, an info line while quiet,
    // no sink installed) is not even formatted; short lines are formatted on the stack.
    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... args) {
        Format(LogLevel::Debug, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Format(LogLevel::Info, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Format(LogLevel::Warning, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Format(LogLevel::Error, f, std::forward<A>(args)...);
    }
    static void Write(LogLevel level, std::string_view line);
    // True when a line of this level would reach a sink or standard error.
    static bool Heard(LogLevel level);
    // Installs a sink and returns the previous one.
    static Sink SetSink(Sink sink);
    // When quiet, info lines are dropped (warnings and errors still pass).
    static void SetQuiet(bool quiet);

private:
    template <class... A>
    static void Format(LogLevel level, fmt::format_string<A...> f, A&&... args) {
        if (!Heard(level)) return;
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<A>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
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
