#pragma once

#include "commands/Command.h"

#include "quorl/IKeyListener.h"
#include "quorl/Input.h"

#include <memory>
#include <utility>
#include <vector>

// The developer keys: owns one command per key and runs it when its key goes down, in every scene.
class GameBehaviour : private quorl::IKeyListener {
public:
    GameBehaviour();
    ~GameBehaviour();
    GameBehaviour(const GameBehaviour&) = delete;
    GameBehaviour& operator=(const GameBehaviour&) = delete;

private:
    struct Binding {
        quorl::Input::KeyCode key;
        std::unique_ptr<Command> command;
        bool ranForThisPress = false;
    };

    // The first bound key that went down and whose command has not yet run for this press; at
    // most one command per call.
    void OnKeyPressed() override;
    void OnKeyReleased() override;

    // In the order of the key table.
    std::vector<Binding> commands;
};
