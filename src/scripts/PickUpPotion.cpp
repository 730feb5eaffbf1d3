/*
 * Reacts to the player touching a potion: checks the touched object's tag, has its Potion
 * component work on the player, then retires the object.
 */
#include "scripts/PickUpPotion.h"

#include "levelgen/Play.h"
#include "potions/Potion.h"
#include "ui/Tags.h"

#include "quorl/Debug.h"
#include "quorl/GameObject.h"

void PickUpPotion::OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) {
    const auto touched = other ? other->GameObject().lock() : nullptr;
    if (!touched || touched->Tag() != ui::tags::Potion) {
        return;
    }
    const auto potion = touched->GetComponent<potions::Potion>();
    // An object with the tag but no Potion component stays in the room.
    if (!potion) {
        QUORL_LOG_WARNING("GameObject: " + touched->Name() + " is tagged Potion but carries no potion");
        return;
    }
    if (const auto player = GameObject().lock()) {
        potion->ApplyTo(player);
    }
    // Used up whether or not it found stats to raise.
    levelgen::Retire(touched);
}
