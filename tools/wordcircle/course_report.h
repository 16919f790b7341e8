// course_report.h: a table of how the forty levels meet the course rules, for an editor to read.
#pragma once

#include "lexicon.h"
#include "wordcircle/level_set.h"

#include <string>
#include <vector>

namespace wordcircle {

/// One line per level: grid words by tier, person forms, bonus words, words seen on earlier levels, the wheel
/// letters shared with the level before; then the letters no wheel carries.
std::string courseReport(const Lexicon& lexicon, const std::vector<LevelDefinition>& levels);

} // namespace wordcircle
