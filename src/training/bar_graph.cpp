// bar_graph.cpp: the bar rule, the label rule and the graph pages' bars and labels.
#include "training/bar_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_root.h"
#include "engine/picture.h"

namespace training {

namespace {
// Far above any score a player reaches; keeps the cut to a whole number defined for any stored value.
constexpr double kLargestLabel = 1e9;

long long wholePart(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return 0;
    return static_cast<long long>(std::trunc(std::clamp(*value, 0.0, kLargestLabel)));
}
} // namespace

int barLook(std::optional<double> value) {
    if (!value) return 1;
    const double v = *value;
    int look = 1;
    if (v <= 2.5) look = 1;
    for (int step = 1; step <= 7; ++step)
        if (v >= 5.0 * step) look = 1 + step;
    for (int step = 0; step < 12; ++step)
        if (v > 40.0 + 5.0 * step) look = 9 + step;
    return look;
}

int labelLook(std::optional<double> value) {
    return static_cast<int>(std::min<long long>(wholePart(value), kLabelLooksUpTo)) + 1;
}

void showGraph(app::AppRoot& root, const GraphValues& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string k = std::to_string(i);
        if (auto bar = root.control<engine::Picture>("G" + k)) bar->showLook(barLook(values[i]));
        auto label = root.control<engine::Picture>("GN" + k);
        if (!label) continue;
        const long long whole = wholePart(values[i]);
        if (whole <= kLabelLooksUpTo) {
            label->showLook(labelLook(values[i]));
            continue;
        }
        // A percentage over the target is written out whole, on a look of its own that marks it as above 100.
        label->showLook("over");
        if (auto number = label->part<engine::TextField>("Value")) {
            number->setText(std::to_string(whole));
            number->setVisible(true);
        }
    }
}

} // namespace training
