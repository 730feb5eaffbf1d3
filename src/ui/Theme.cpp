#include "ui/Theme.h"

#include "BoxCollider.h"
#include "CircleCollider.h"
#include "Debug.h"
#include "FileUtilities.h"
#include "GameManager.h"
#include "utils/SemicolonWhitespaceCtype.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <optional>

namespace ui::theme {

namespace {

constexpr char SPRITES_FOLDER[] = "assets/sprites";
constexpr char TRUE_FLAG[] = "true";

// Read as std::stod reads: leading blanks skipped, the longest leading number taken, the rest of
// the token ignored. No number at the front, or one out of range, gives nothing.
std::optional<double> LeadingNumber(const std::string& token) {
    const char* begin = token.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

std::shared_ptr<quorl::Collider> FallbackCollider(const std::string& reason) {
    QUORL_LOG_ERROR(reason);
    return std::make_shared<quorl::CircleCollider>(0.0, false, 0.0, 0.0, false);
}

} // namespace

std::string ThemedPath(const std::string& relativePath) {
    const std::string themed =
        std::string(SPRITES_FOLDER) + "/" + GameManager::Instance()->GetThemeManager().CurrentTheme() + "/" + relativePath;
    if (quorl::io::FileExists(themed)) {
        return themed;
    }
    return std::string(SPRITES_FOLDER) + "/default/" + relativePath;
}

std::string ThemedSprite(const std::string& relativePath) { return ThemedPath(relativePath); }

std::shared_ptr<quorl::Collider> ThemedCollider(const std::string& relativePath) {
    const std::string path = ThemedPath(relativePath);
    ThemeColliderData data;
    // A file that does not open leaves every field empty, which fails below like a broken one.
    quorl::io::OpenFileForReading(path, [&data](std::istream& stream) { stream >> data; });

    const bool isTrigger = data.isTrigger == TRUE_FLAG;
    const bool givesFeedback = data.givesFeedback == TRUE_FLAG;
    const std::optional<double> offsetX = LeadingNumber(data.offsetX);
    const std::optional<double> offsetY = LeadingNumber(data.offsetY);
    if (!offsetX || !offsetY) {
        return FallbackCollider("stod");
    }
    if (!std::isfinite(*offsetX) || !std::isfinite(*offsetY)) {
        return FallbackCollider("Collider offset is not a finite number in " + path);
    }
    // NaN fails the comparison as well.
    const auto plausibleSize = [](double size) { return size > 0.0 && std::isfinite(size); };

    if (data.type == "box") {
        const std::optional<double> width = LeadingNumber(data.width);
        const std::optional<double> height = LeadingNumber(data.height);
        if (!width || !height) {
            return FallbackCollider("stod");
        }
        if (!plausibleSize(*width) || !plausibleSize(*height)) {
            return FallbackCollider("Collider size is not a positive finite number in " + path);
        }
        return std::make_shared<quorl::BoxCollider>(*width, *height, isTrigger, *offsetX, *offsetY, givesFeedback);
    }
    const std::optional<double> radius = LeadingNumber(data.radius);
    if (!radius) {
        return FallbackCollider("stod");
    }
    if (!plausibleSize(*radius)) {
        return FallbackCollider("Collider size is not a positive finite number in " + path);
    }
    return std::make_shared<quorl::CircleCollider>(*radius, isTrigger, *offsetX, *offsetY, givesFeedback);
}

std::istream& operator>>(std::istream& stream, ThemeColliderData& data) {
    stream.imbue(std::locale(stream.getloc(), new utils::SemicolonWhitespaceCtype));
    stream >> data.type;
    if (data.type == "box") {
        stream >> data.width >> data.height;
    } else {
        stream >> data.radius;
    }
    return stream >> data.isTrigger >> data.offsetX >> data.offsetY >> data.givesFeedback;
}

} // namespace ui::theme
