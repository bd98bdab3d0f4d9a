/*
 * Sends each log line to the one installed sink or, without one, to standard error after filtering
 * by level. LogCapture swaps its own sink in and puts the previous one back, so nested captures
 * must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

bool Log::Heard(LogLevel level) {
    if (CurrentSink()) return true;
    // Read once, on the first call that finds no sink; later changes to the environment have no
    // effect.
    static const bool debug = std::getenv("PARTYGAME_DEBUG") != nullptr;
    if (level == LogLevel::Debug && !debug) return false;
    if (level == LogLevel::Info && Quiet()) return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    if (!Heard(level)) return;
    const char* prefix = level == LogLevel::Debug     ? "debug"
                         : level == LogLevel::Info    ? "info"
                         : level == LogLevel::Warning ? "warning"
                                                      : "error";
    // The view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        // Copies the text, because the view may point into Format's stack buffer, which is gone
        // after the call.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
