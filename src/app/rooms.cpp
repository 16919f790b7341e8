// rooms.cpp: the rooms the root owns besides the home screen.
#include "app/room.h"

namespace app {

std::vector<std::unique_ptr<Room>> makeRooms(AppRoot&) {
    std::vector<std::unique_ptr<Room>> rooms;
    return rooms;
}

} // namespace app
