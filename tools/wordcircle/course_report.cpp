// course_report.cpp: a table of how the forty levels meet the course rules, for an editor to read.
#include "course_report.h"

#include "wordcircle/arabic_letters.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace wordcircle {

namespace {

// Turns a finished course into plain text: one row of counts per level, then a summary line.
// courseReport walks the levels in order while two running records grow beside it, how often a
// grid word has occurred and which letters have been on a wheel, so the figures about earlier
// levels depend on the order of the vector. The summary is worked out from those records after the
// loop. Wheels are compared as sets, so a letter repeated on one wheel counts once.
std::set<std::string> letterSet(const std::vector<std::string>& letters) {
    return {letters.begin(), letters.end()};
}

int shared(const std::set<std::string>& a, const std::set<std::string>& b) {
    return static_cast<int>(std::count_if(a.begin(), a.end(), [&](const std::string& x) { return b.contains(x); }));
}

} // namespace

std::string courseReport(const Lexicon& lexicon, const std::vector<LevelDefinition>& levels) {
    std::map<std::string, const LexiconWord*> byText;
    for (const LexiconWord& word : lexicon.words)
        byText[word.text] = &word;
    std::map<std::string, int> seen;
    std::set<std::string> wheelLetters;
    std::ostringstream out;
    out << "level  tier1 tier2 tier3  person  bonus  seen-before  shared-wheel-letters  wheel\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDefinition& level = levels[i];
        int tiers[4] = {0, 0, 0, 0}, person = 0, before = 0;
        for (const std::string& text : level.acceptedWords) {
            auto found = byText.find(text);
            // Text the lexicon does not hold, such as a filler of dots, enters neither the tier
            // counts nor seen.
            if (found == byText.end()) continue;
            // The tier is used directly as an index, so it has to lie between 0 and 3.
            ++tiers[found->second->tier];
            person += found->second->personForm ? 1 : 0;
            // The count is read before it is raised: a word on levels 3, 5 and 9 adds nothing at 3
            // and one at both 5 and 9, yet reused counts it once.
            before += seen[text]++ > 0 ? 1 : 0;
        }
        std::set<std::string> wheel = letterSet(level.wheel);
        wheelLetters.insert(wheel.begin(), wheel.end());
        int sharedLetters = i > 0 ? shared(wheel, letterSet(levels[i - 1].wheel)) : 0;
        std::string letters;
        for (const std::string& letter : level.wheel)
            letters += letter;
        out << level.STAG << "\t" << tiers[1] << "\t" << tiers[2] << "\t" << tiers[3] << "\t" << person << "\t"
            << level.bonus.size() << "\t" << before << "\t" << sharedLetters << "\t" << letters << "\n";
    }
    std::set<std::string> alphabet;
    for (const LexiconWord& word : lexicon.words)
        for (int letter : word.letters)
            alphabet.insert(lexicon.letters[letter]);
    std::string missing;
    for (const std::string& letter : alphabet)
        if (!wheelLetters.contains(letter)) missing += letter + " ";
    int reused = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const auto& s) { return s.second > 1; }));
    std::size_t bonus = 0;
    for (const LevelDefinition& level : levels)
        bonus += level.bonus.size();
    out << "grid words: " << seen.size() << ", in more than one level: " << reused << "; bonus words: " << bonus
        << "; letters on wheels: " << wheelLetters.size() << " of " << alphabet.size()
        << ", on no wheel: " << (missing.empty() ? "none" : missing) << "\n";
    return out.str();
}

} // namespace wordcircle
