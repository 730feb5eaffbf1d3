#pragma once

#include "levelgen/Stats.h"

#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"

#include <memory>
#include <string>

// On a thrown tennis ball or the boss's king bomb: a fuse of 2 s of scaled time, then an explosion
// that hurts everybody within the gadget's range for 0.5 s, then ball and explosion are gone.
class TennisBallBehaviour : public quorl::BehaviourScript {
public:
    static constexpr double FUSE_SECONDS = 2.0;
    static constexpr double EXPLOSION_SECONDS = 0.5;

    // A bomb object carrying this script, in the scene on top (null without one): a solid, damped
    // dynamic ball named `name` showing `picture` (relative to the theme folders).
    static std::shared_ptr<quorl::GameObject> CreateBomb(const std::string& name, const std::string& picture);

    void OnStart() override;
    void OnUpdate() override;

    double elapsed = 0.0;
    bool exploded = false;

private:
    void Explode(const std::shared_ptr<quorl::GameObject>& bomb, const levelgen::WeaponStats& gadget);
};
