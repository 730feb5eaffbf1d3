#include "ui/HUDStat.h"

#include <locale>
#include <sstream>

std::string FormatStatValue(double value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(3);
    stream << value;
    return stream.str();
}
