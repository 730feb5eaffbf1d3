#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"
#include "GameManager.h"
#include "utils/SemicolonWhitespaceCtype.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <initializer_list>
#include <optional>
#include <vector>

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

bool IsFinite(double value) { return std::isfinite(value); }

// NaN fails the comparison as well.
bool IsPositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

// The tokens as numbers, in order, when all of them convert and are plausible. Otherwise logs why
// and gives nothing: "stod" when a token holds no number, `implausible` when a value is unfit.
std::optional<std::vector<double>> Numbers(std::initializer_list<std::string> tokens, bool (*plausible)(double),
                                           const std::string& implausible) {
    std::vector<double> values;
    for (const std::string& token : tokens) {
        const std::optional<double> value = LeadingNumber(token);
        if (!value) {
            QUORL_LOG_ERROR("stod");
            return std::nullopt;
        }
        values.push_back(*value);
    }
    if (!std::all_of(values.begin(), values.end(), plausible)) {
        QUORL_LOG_ERROR(implausible);
        return std::nullopt;
    }
    return values;
}

// What a collider file that cannot be used gives: an empty circle.
std::shared_ptr<quorl::Collider> FallbackCollider() {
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
    const std::optional<std::vector<double>> offsets =
        Numbers({data.offsetX, data.offsetY}, IsFinite, "Collider offset is not a finite number in " + path);
    if (!offsets) {
        return FallbackCollider();
    }
    const std::string implausibleSize = "Collider size is not a positive finite number in " + path;

    if (data.type == "box") {
        const std::optional<std::vector<double>> size =
            Numbers({data.width, data.height}, IsPositiveFinite, implausibleSize);
        if (!size) {
            return FallbackCollider();
        }
        return std::make_shared<quorl::BoxCollider>((*size)[0], (*size)[1], isTrigger, (*offsets)[0], (*offsets)[1],
                                                    givesFeedback);
    }
    const std::optional<std::vector<double>> radius = Numbers({data.radius}, IsPositiveFinite, implausibleSize);
    if (!radius) {
        return FallbackCollider();
    }
    return std::make_shared<quorl::CircleCollider>((*radius)[0], isTrigger, (*offsets)[0], (*offsets)[1],
                                                   givesFeedback);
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
