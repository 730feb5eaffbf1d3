#include <gtest/gtest.h>

#include <cstdlib>

// Tests run headless unless the caller chose drivers (e.g. a real X display).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
