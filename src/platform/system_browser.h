// system_browser.h: web addresses handed to the desktop's opener, without a shell in between.
#pragma once

#include <string>

#include "engine/browser.h"

namespace platform {

class SystemBrowser : public engine::Browser {
public:
    /// `opener` is the program that takes the address as its only argument.
    explicit SystemBrowser(std::string opener = "xdg-open") : m_opener(std::move(opener)) {}
    bool open(const std::string& address) override;

private:
    std::string m_opener;
};

} // namespace platform
