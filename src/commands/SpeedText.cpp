#include "commands/SpeedText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace commands {

std::string SpeedText(double value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(1) << value;
    return stream.str();
}

} // namespace commands
