#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace ads {

// Opens store pages and shares text through the system.
class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Opens a web address in the system's browser. False when it was refused or nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Hands plain text to the system's share chooser. False when there is none.
    virtual bool Share(const std::string& text) = 0;
};

// True for an absolute http:// or https:// address with a host and no spaces or control
// characters: the only kind of text the game ever passes to another program.
bool IsWebAddress(std::string_view url);

// The desktop opener: runs the browser launcher (xdg-open) with the address as its one argument,
// straight through posix_spawnp with an argument vector, never through a shell, and only for web
// addresses. Desktops have no share chooser, so Share logs the text and does nothing else.
// Launchers that have ended are reaped on the next call and when the opener goes.
class SystemLinkOpener final : public ILinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open");
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

    bool OpenUrl(const std::string& url) override;
    bool Share(const std::string& text) override;

    // Collects launchers that have ended (does not wait).
    void Reap();
    // Waits for every launcher started (tests).
    void WaitForChildren();

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace ads
