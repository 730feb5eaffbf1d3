#include "Engine.h"

int main() {
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Tamblo's Ossivar", 1280, 720, false});
    engine.Start();
    return 0;
}
