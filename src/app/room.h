// room.h: a unit that owns screens of its own (a game, the exercise frame) and registers their entry steps.
#pragma once

#include <memory>
#include <vector>

namespace app {

class AppRoot;

class Room {
public:
    virtual ~Room() = default;
    /// Registers the entry steps of the room's pages; runs once, after the shell's own.
    virtual void registerPages() = 0;
};

/// Every room of the game, in the order their pages are registered (rooms.cpp lists them).
std::vector<std::unique_ptr<Room>> makeRooms(AppRoot& root);

} // namespace app
