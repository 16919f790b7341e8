// case_name.h: readable names for table-driven cases.
#pragma once

#include <string>

namespace engine_test {

/// A parameterised case's test name: its description with spaces as underscores.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    }
};

} // namespace engine_test
