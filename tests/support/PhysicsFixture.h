#pragma once

#include "EngineFixture.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Point.h"
#include "quorl/RigidBody.h"
#include "quorl/Scene.h"

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Drops everything written to standard output and standard error while it lives.
class LogDiscard {
public:
    LogDiscard() : oldOut(std::cout.rdbuf(nullptr)), oldErr(std::cerr.rdbuf(nullptr)) {}
    ~LogDiscard() {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        std::cout.clear();
        std::cerr.clear();
    }
    LogDiscard(const LogDiscard&) = delete;
    LogDiscard& operator=(const LogDiscard&) = delete;

private:
    std::streambuf* oldOut;
    std::streambuf* oldErr;
};

// Writes every trigger hook it receives into a shared journal as "<object>.<hook>:<other object>",
// and runs the test's own reaction to it afterwards.
class TriggerJournal : public quorl::BehaviourScript {
public:
    using Lines = std::vector<std::string>;
    using Reaction = std::function<void(const std::shared_ptr<quorl::Collider>&)>;

    TriggerJournal(Lines& journal, std::string owner) : journal(journal), owner(std::move(owner)) {}

    void OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) override { Record("enter", other, onEnter); }
    void OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) override { Record("stay", other, onStay); }
    void OnTriggerExit2D(std::shared_ptr<quorl::Collider> other) override { Record("exit", other, onExit); }

    Reaction onEnter;
    Reaction onStay;
    Reaction onExit;

private:
    void Record(const char* hook, const std::shared_ptr<quorl::Collider>& other, const Reaction& reaction) {
        const auto otherObject = other ? other->GameObject().lock() : nullptr;
        journal.push_back(owner + "." + hook + ":" + (otherObject ? otherObject->Name() : "?"));
        if (reaction) {
            const Reaction keep = reaction; // the reaction may replace itself
            keep(other);
        }
    }

    Lines& journal;
    std::string owner;
};

// A scene of its own on the stack and an empty physics world around every test.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClearWorld();
        scene = std::make_shared<quorl::Scene>();
        Engine().PushScene(scene);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClearWorld();
    }

    static quorl::PhysicsManager& Physics() { return *Engine().PhysicsManager(); }
    static void Step() { Physics().Update(); }

    // A top-level object of the test's scene.
    std::shared_ptr<quorl::GameObject> Spawn(const std::string& name, quorl::Point position,
                                             const std::vector<std::shared_ptr<quorl::Component>>& components) {
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, name, "Untagged", 0);
        object->Transform().position = position;
        scene->Contents().push_back(object);
        return object;
    }

    // The object's trigger journal, added as its last component.
    std::shared_ptr<TriggerJournal> Listen(const std::shared_ptr<quorl::GameObject>& object) {
        auto script = std::make_shared<TriggerJournal>(journal, object->Name());
        quorl::GameObject::AddComponent(object, script);
        return script;
    }

    // Empties the scene and the world and forgets what the old objects heard, even of their parting.
    void StartOver() {
        scene->Contents().clear();
        ClearWorld();
        journal.clear();
    }

    static std::shared_ptr<quorl::RigidBody> Dynamic(double mass = 1.0, float damping = 0.0f) {
        return std::make_shared<quorl::RigidBody>(mass, 1.0, quorl::BodyType::dynamicBody, damping);
    }

    std::shared_ptr<quorl::Scene> scene;
    TriggerJournal::Lines journal;

private:
    // Bodies left by an earlier test would otherwise stay in the engine's one world.
    static void ClearWorld() {
        const LogDiscard quiet;
        Physics().ResetWorld();
        Step();
    }
};

} // namespace testsupport
