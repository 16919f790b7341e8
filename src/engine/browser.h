// browser.h: opening a web address in the system's browser, provided by the platform.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    virtual ~Browser() = default;
    /// Opens an http or https address; false when the address is refused or no browser could be started.
    virtual bool open(const std::string& address) = 0;
};

/// Whether an address may be handed to the system: http or https, a host, and no spaces or control characters.
bool isWebAddress(const std::string& address);

/// Opens nothing and remembers every address it was given (headless runs and tests).
class RecordingBrowser : public Browser {
public:
    bool open(const std::string& address) override {
        if (!isWebAddress(address)) return false;
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

} // namespace engine
