#include "Constants.h"
#include "quorl/Engine.h"

int main() {
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Tamblo's Ossivar", WINDOW_WIDTH, WINDOW_HEIGHT, false});
    engine.Start();
    return 0;
}
