// rooms.cpp: the rooms the root owns besides the home screen.
#include "app/room.h"

#include "training/score_screen.h"

#include "cards/cards_game.h"
#include "hexagon/hexagon_game.h"
#include "training/exercise_frame.h"
#include "training/help_pages.h"
#include "training/skill_reports.h"
#include "wordcircle/word_circle_game.h"

namespace app {

// Builds the rooms and hands their ownership to the caller, each room receiving the same root,
// which must outlive them.
std::vector<std::unique_ptr<Room>> makeRooms(AppRoot& root) {
    std::vector<std::unique_ptr<Room>> rooms;
    // The order of these calls is the order in which pages are registered, and also the order in
    // which AppRoot::room() searches, so a new room's place here matters.
    rooms.push_back(std::make_unique<training::ScoreScreen>(root));
    rooms.push_back(std::make_unique<cards::CardsGame>(root));
    rooms.push_back(std::make_unique<hexagon::HexagonGame>(root));
    rooms.push_back(std::make_unique<training::ExerciseFrame>(root));
    rooms.push_back(std::make_unique<training::SkillReports>(root));
    rooms.push_back(std::make_unique<training::HelpPages>(root));
    rooms.push_back(std::make_unique<wordcircle::WordCircleGame>(root));
    return rooms;
}

} // namespace app
