#pragma once

#include "quorl/GameObject.h"

#include <memory>
#include <string>

// Tamblo as a fresh run starts him: stats, picture, body, scripts, animations, feet collider and
// hurt sound, holding the named weapon (the starting knife for a name no weapon has). Its pictures
// come from the theme current now. It is in no scene and no room yet.
std::shared_ptr<quorl::GameObject> BuildPlayerCharacter(const std::string& weaponName);
