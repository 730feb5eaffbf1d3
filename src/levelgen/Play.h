#pragma once

#include "levelgen/Room.h"

#include "quorl/GameObject.h"

#include <memory>

// Entering and leaving play. A room owns the objects shown in it; the level scene's list holds the
// current room's objects only while that room is shown. Short-lived objects (melee slashes, magic
// blasts, damage numbers, the death overlay) live in the scene's list only; every other object that
// gameplay creates is also entered in the current room's list, so that it leaves and comes back
// with its room when the player changes rooms. Whoever destroys one first takes it out of that
// list: Retire does both.
namespace levelgen {

// Where an entered object lies.
enum class Lies {
    InRoom,   // placed in the room's frame: also a child of the room's root object
    OnItsOwn, // in window coordinates, or under a parent of its own (a knight's sword, a bomb's blast)
};

// The room shown now (the current floor's `currentRoom`); null before the first floor.
std::shared_ptr<Room> CurrentRoom();

// Whether the actor is a top-level object of the scene on top of the stack. A script that runs on
// after its floor was popped earlier in the same frame is told no, and then makes and destroys
// nothing: whatever it would have made would land in the next screen.
bool InPlay(const std::shared_ptr<quorl::GameObject>& actor);

// Appends the object to the current room's list and, when it lies in the room, makes it a child of
// the room's root object. Without a current room it warns and keeps nothing.
void Enter(const std::shared_ptr<quorl::GameObject>& object, Lies where);
// The same for a given room, shown or not: the room populator fills rooms before any is current.
void Enter(Room& room, const std::shared_ptr<quorl::GameObject>& object, Lies where);

// Erases every entry of the object and of each of its children from the room's list; the object
// stays as it is otherwise (the player walking into the next room).
void Leave(Room& room, const std::shared_ptr<quorl::GameObject>& object);

// Takes the object out of play for good, but only while it is in play: it leaves the current room's
// list with its children, and then the engine destroys it (off its parent, out of the scene, its
// body queued). The list goes first because destroying detaches the children, which the list would
// then keep. An object whose floor was popped earlier in this frame stays with that floor.
// Short-lived objects go the same way; the room's list just holds none of them.
// By value: the caller's handle may be an entry of the very list the object leaves.
void Retire(std::shared_ptr<quorl::GameObject> object);

} // namespace levelgen
