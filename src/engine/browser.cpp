// browser.cpp: which addresses may leave the game.
#include "engine/browser.h"

#include <algorithm>

namespace engine {

bool isWebAddress(const std::string& address) {
    const std::string_view a = address;
    std::string_view rest;
    if (a.starts_with("https://"))
        rest = a.substr(8);
    else if (a.starts_with("http://"))
        rest = a.substr(7);
    else
        return false;
    // Without any of these marks, the whole remainder counts as the host.
    const auto hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty() || rest.front() == '-') return false;
    return std::none_of(a.begin(), a.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

} // namespace engine
