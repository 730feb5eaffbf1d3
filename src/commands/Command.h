#pragma once

// One developer action, run when its key goes down.
class Command {
public:
    virtual ~Command() {}
    virtual void Execute() = 0;
};
