/*
 * Starts the game through the GameManager singleton; an exception that escapes is logged and ends
 * the program with exit code 1.
 */
#include "GameManager.h"

#include "quorl/Debug.h"

#include <exception>
#include <string>

int main() {
    try {
        GameManager::Instance()->InitializeGame();
    } catch (const std::exception& error) {
        QUORL_LOG_ERROR(std::string("Could not start the game: ") + error.what());
        return 1;
    } catch (...) {
        QUORL_LOG_ERROR("Could not start the game");
        return 1;
    }
    return 0;
}
