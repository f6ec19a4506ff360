/*
 * Keeps the fingers that are down in one vector, oldest press first. press appends, move edits in
 * place and lift erases without reordering, so the newest bow finger is found by searching from
 * the back.
 */
#include "battle/BattleFingers.h"

#include <algorithm>

namespace {

// More fingers than a hand has: room made once, so a press in the battle takes no memory.
constexpr size_t kFingersReserved = 10;

}  // namespace

BattleFingers::BattleFingers() {
    _down.reserve(kFingersReserved);
}

void BattleFingers::press(int id, Owner owner, const vh::Vec2& location) {
    // Drops any older entry with this id, so ids stay unique and a finger pressed again counts as
    // the newest.
    lift(id);
    _down.push_back({id, owner, location});
}

BattleFingers::Owner BattleFingers::move(int id, const vh::Vec2& location) {
    auto found = std::find_if(_down.begin(), _down.end(), [id](const Finger& f) { return f.id == id; });
    if (found == _down.end()) {
        return Owner::NONE;
    }
    found->location = location;
    return found->owner;
}

BattleFingers::Owner BattleFingers::lift(int id) {
    auto found = std::find_if(_down.begin(), _down.end(), [id](const Finger& f) { return f.id == id; });
    if (found == _down.end()) {
        return Owner::NONE;
    }
    // Copied before the erase, which invalidates `found`.
    const Owner owner = found->owner;
    _down.erase(found);
    return owner;
}

bool BattleFingers::isHeldBy(Owner owner) const {
    return std::any_of(_down.begin(), _down.end(), [owner](const Finger& f) { return f.owner == owner; });
}

bool BattleFingers::hasOwnedFinger() const {
    return std::any_of(_down.begin(), _down.end(), [](const Finger& f) { return f.owner != Owner::NONE; });
}

// With bow fingers 3 then 5 down this gives 5; once 5 lifts, 3.
int BattleFingers::getAimingFinger() const {
    auto found =
        std::find_if(_down.rbegin(), _down.rend(), [](const Finger& f) { return f.owner == Owner::BOW; });
    return found != _down.rend() ? found->id : -1;
}

// A finger may also rest at the origin, so getAimingFinger is what tells "none" apart.
vh::Vec2 BattleFingers::getAim() const {
    auto found =
        std::find_if(_down.rbegin(), _down.rend(), [](const Finger& f) { return f.owner == Owner::BOW; });
    return found != _down.rend() ? found->location : vh::Vec2::ZERO;
}
