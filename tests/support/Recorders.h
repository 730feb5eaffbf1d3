#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"
#include "quorl/Component.h"
#include "quorl/GameObject.h"
#include "quorl/IKeyListener.h"
#include "quorl/IMouseListener.h"
#include "quorl/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What the recorders below heard, in order: "<name>.<hook>" for scripts and scenes, "<name> <what>"
// for listeners.
using Journal = std::vector<std::string>;

// A script that notes its start, update and scene hooks; `onUpdate` runs after the update is noted.
class RecordingScript : public quorl::BehaviourScript {
public:
    RecordingScript(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnStart() override { journal.push_back(name + ".start"); }
    void OnUpdate() override {
        journal.push_back(name + ".update");
        if (onUpdate) {
            const auto hook = onUpdate; // the hook may replace itself
            hook();
        }
    }
    void OnActivate() override { journal.push_back(name + ".activate"); }
    void OnDeactivate() override { journal.push_back(name + ".deactivate"); }

    std::function<void()> onUpdate;

private:
    Journal& journal;
    std::string name;
};

// A script that notes "contact" for every trigger contact that begins on its object.
class ContactProbe : public quorl::BehaviourScript {
public:
    explicit ContactProbe(Journal& journal) : journal(journal) {}
    void OnTriggerEnter2D(std::shared_ptr<quorl::Collider>) override { journal.push_back("contact"); }

private:
    Journal& journal;
};

// A scene that notes its create, activate and deactivate hooks and then tells its scripts. Unless
// built WITHOUT_SCRIPT, its create hook also adds an object carrying a RecordingScript named
// "<name>'s script", so what reaches the scene's scripts is noted too.
class RecordingScene : public quorl::Scene {
public:
    static constexpr bool WITHOUT_SCRIPT = false;

    RecordingScene(Journal& journal, std::string name, bool holdsScript = true)
        : journal(journal), name(std::move(name)), holdsScript(holdsScript) {}
    void OnCreate() override {
        journal.push_back(name + ".create");
        if (!holdsScript) {
            return;
        }
        script = std::make_shared<RecordingScript>(journal, name + "'s script");
        quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
            "holder", "Untagged", 0, std::vector<std::shared_ptr<quorl::Component>>{script});
    }
    void OnActivate() override {
        journal.push_back(name + ".activate");
        Scene::OnActivate();
    }
    void OnDeactivate() override {
        journal.push_back(name + ".deactivate");
        Scene::OnDeactivate();
    }

    std::shared_ptr<RecordingScript> script;

private:
    Journal& journal;
    std::string name;
    bool holdsScript;
};

// A key listener that notes "<name> pressed" and "<name> released"; `onPressed` runs after a press
// is noted.
class KeyListener : public quorl::IKeyListener {
public:
    KeyListener(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnKeyPressed() override {
        journal.push_back(name + " pressed");
        if (onPressed) {
            const auto reaction = onPressed; // it may replace itself
            reaction();
        }
    }
    void OnKeyReleased() override { journal.push_back(name + " released"); }

    std::function<void()> onPressed;

private:
    Journal& journal;
    std::string name;
};

// A mouse listener that notes "<name> moved", "pressed", "held" and "released".
class MouseListener : public quorl::IMouseListener {
public:
    MouseListener(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnMouseMoved() override { journal.push_back(name + " moved"); }
    void OnMousePressed() override { journal.push_back(name + " pressed"); }
    void OnMouseHeld() override { journal.push_back(name + " held"); }
    void OnMouseReleased() override { journal.push_back(name + " released"); }

private:
    Journal& journal;
    std::string name;
};

} // namespace testsupport
