#pragma once

#include "persistence/SaveFile.h"

#include <optional>
#include <sstream>
#include <string>

namespace testsupport {

// A run in the save file's text form, as the game writes it.
inline std::string SaveText(const persistence::SaveData& save) {
    std::ostringstream stream;
    persistence::FormatSave(stream, save);
    return stream.str();
}

// The run these bytes hold, read as the game reads a slot file's.
inline std::optional<persistence::SaveData> SaveFromText(const std::string& bytes) {
    std::istringstream stream(bytes);
    std::string problem;
    return persistence::ParseSave(stream, problem);
}

} // namespace testsupport
