// The automation driver's command lines: every line gets one answer object with "ok", and a
// refused line changes nothing. One driver serves the whole run, as a long script would.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/Automation.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

app::AutomationDriver& Driver() {
    static std::unique_ptr<app::AutomationDriver> driver = [] {
        app::AutomationOptions o;
        o.dataFolder = fuzz::ScratchFolder() / "profile";
        o.render = false;
        o.startTime = engine::DateTime::FromParts(2026, 4, 1, 10, 0, 0);
        return std::make_unique<app::AutomationDriver>(o);
    }();
    return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    app::AutomationDriver& d = Driver();
    const std::string_view input = fuzz::AsText(data, size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string line(input.substr(start, end - start));
        // Long steps only slow the search down (kept to two seconds); quitting would end the run.
        nlohmann::json c = nlohmann::json::parse(line, nullptr, false);
        const bool quit = c.is_object() && c.contains("cmd") && c["cmd"] == "quit";
        if (c.is_object() && c.contains("cmd") && c["cmd"] == "step" && c.contains("seconds") &&
            c["seconds"].is_number() && c["seconds"].get<double>() > 2.0)
            c["seconds"] = 2.0;
        if (!quit) {
            const auto before = d.State();
            const nlohmann::json a =
                c.is_object() && c.contains("cmd") && c["cmd"] == "step" ? d.Handle(c) : d.Handle(line);
            Check(a.is_object() && a.contains("ok") && a["ok"].is_boolean());
            if (!a["ok"].get<bool>())
                Check(a.contains("error") && a["error"].is_string() && d.State() == before);
        }
        start = end + 1;
    }
    return 0;
}
