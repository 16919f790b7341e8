// bar_graph.h: the seven bars and number labels that both graph pages draw, and the rules that pick their looks.
#pragma once

#include <array>
#include <optional>

namespace app {
class AppRoot;
}

namespace training {

/// Seven values, the newest first; an empty slot stands for a value there is none of.
using GraphValues = std::array<std::optional<double>, 7>;

/// The look of a bar: the tests run in order and the last that holds decides; no value, or one above 2.5 and below
/// 5, keeps the first look.
int barLook(std::optional<double> value);

/// The look of a number label: the whole number k shows at look k + 1; no value shows 0.
int labelLook(std::optional<double> value);

/// The highest number a label has a look of; above it the label shows its number in its own text.
inline constexpr int kLabelLooksUpTo = 100;

/// Sets bars `G0` to `G6` and labels `GN0` to `GN6` of the current page to the values.
void showGraph(app::AppRoot& root, const GraphValues& values);

} // namespace training
