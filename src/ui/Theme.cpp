#include "ui/Theme.h"

#include "GameManager.h"
#include "utils/NumberFormat.h"
#include "utils/SemicolonWhitespaceCtype.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <locale>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::theme {

namespace {

constexpr char SPRITES_FOLDER[] = "assets/sprites";
constexpr char TRUE_FLAG[] = "true";

// Sizes and offsets a sprite of this game can have; outside them the physics world breaks (sizes
// that vanish or overflow when narrowed to float, positions that turn to NaN).
constexpr double SMALLEST_SIZE = 0.1;
constexpr double LARGEST_PIXELS = 4096.0;
// A record is a few dozen bytes; this much is read of a file at most.
constexpr std::size_t LONGEST_RECORD = 4096;

struct NumberField {
    const char* name;
    const std::string& token;
};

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

bool IsOffset(double value) { return value >= -LARGEST_PIXELS && value <= LARGEST_PIXELS; }

bool IsSize(double value) { return value >= SMALLEST_SIZE && value <= LARGEST_PIXELS; }

std::string Pixels(double value) { return utils::SignificantDigits(value, 6); }

// The fields as numbers, in order, when all of them convert and are in range. Otherwise logs why,
// naming the file, and gives nothing: "stod" when a token holds no number, `outOfRange` when a
// value is unfit. `unread` says why the record is empty, when it is.
std::optional<std::vector<double>> Numbers(std::initializer_list<NumberField> fields, bool (*inRange)(double),
                                           const std::string& outOfRange, const std::string& path,
                                           const std::string& unread) {
    std::vector<double> values;
    for (const NumberField& field : fields) {
        const std::optional<double> value = LeadingNumber(field.token);
        if (!value) {
            const std::string why =
                unread.empty() ? std::string(field.name) + " '" + field.token + "' does not start with a usable number"
                               : unread;
            QUORL_LOG_ERROR("stod (collider file " + path + ": " + why + ")");
            return std::nullopt;
        }
        if (!inRange(*value)) {
            QUORL_LOG_ERROR(outOfRange + " in " + path + ": " + field.name + " " + Pixels(*value));
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Reads the record from the first bytes of the file; why it could not, or empty.
std::string ReadRecord(const std::string& path, ThemeColliderData& data) {
    const quorl::io::FileStart start = quorl::io::ReadFileStart(path, LONGEST_RECORD);
    switch (start.status) {
    case quorl::io::FileStart::Status::missing:
        return "no such file";
    case quorl::io::FileStart::Status::directory:
    case quorl::io::FileStart::Status::notRegularFile:
        return "not a regular file";
    case quorl::io::FileStart::Status::notOpened:
        return "cannot be opened";
    case quorl::io::FileStart::Status::read:
        break;
    }
    std::istringstream record(start.bytes);
    record >> data;
    if (start.longer && record.eof()) {
        // The last token read may have been cut at the bound.
        data = ThemeColliderData{};
        return "no record within its first " + std::to_string(LONGEST_RECORD) + " bytes";
    }
    return "";
}

// The record of a collider file, read once for the current theme. A file that cannot be read
// leaves every field empty, which fails the checks like a broken one, each time it is asked for.
const ThemeColliderRecord& KnownRecord(const std::string& path) {
    std::unordered_map<std::string, ThemeColliderRecord>& known =
        GameManager::Instance()->GetThemeManager().KnownLookups().colliders;
    if (const auto found = known.find(path); found != known.end()) {
        return found->second;
    }
    ThemeColliderRecord record;
    record.unread = ReadRecord(path, record.data);
    return known.emplace(path, std::move(record)).first->second;
}

// What a collider file that cannot be used gives: an empty circle.
std::shared_ptr<quorl::Collider> FallbackCollider() {
    return std::make_shared<quorl::CircleCollider>(0.0, false, 0.0, 0.0, false);
}

} // namespace

std::string ThemedPath(const std::string& relativePath) {
    ThemeManager& themes = GameManager::Instance()->GetThemeManager();
    std::unordered_map<std::string, std::string>& known = themes.KnownLookups().paths;
    if (const auto found = known.find(relativePath); found != known.end()) {
        return found->second;
    }
    const std::string themed = std::string(SPRITES_FOLDER) + "/" + themes.CurrentTheme() + "/" + relativePath;
    const std::string path =
        quorl::io::FileExists(themed) ? themed : std::string(SPRITES_FOLDER) + "/default/" + relativePath;
    return known.emplace(relativePath, path).first->second;
}

std::string ThemedSprite(const std::string& relativePath) { return ThemedPath(relativePath); }

std::shared_ptr<quorl::Collider> ThemedCollider(const std::string& relativePath) {
    const std::string path = ThemedPath(relativePath);
    const ThemeColliderRecord& record = KnownRecord(path);
    const ThemeColliderData& data = record.data;
    const std::string& unread = record.unread;

    const bool isTrigger = data.isTrigger == TRUE_FLAG;
    const bool givesFeedback = data.givesFeedback == TRUE_FLAG;
    const std::string offsetRange = "Collider offset is not between -" + Pixels(LARGEST_PIXELS) + " and " +
                                    Pixels(LARGEST_PIXELS) + " pixels";
    const std::optional<std::vector<double>> offsets = Numbers(
        {{"x offset", data.offsetX}, {"y offset", data.offsetY}}, IsOffset, offsetRange, path, unread);
    if (!offsets) {
        return FallbackCollider();
    }
    const std::string sizeRange =
        "Collider size is not between " + Pixels(SMALLEST_SIZE) + " and " + Pixels(LARGEST_PIXELS) + " pixels";

    if (data.type == "box") {
        const std::optional<std::vector<double>> size =
            Numbers({{"width", data.width}, {"height", data.height}}, IsSize, sizeRange, path, unread);
        if (!size) {
            return FallbackCollider();
        }
        return std::make_shared<quorl::BoxCollider>((*size)[0], (*size)[1], isTrigger, (*offsets)[0], (*offsets)[1],
                                                    givesFeedback);
    }
    const std::optional<std::vector<double>> radius =
        Numbers({{"radius", data.radius}}, IsSize, sizeRange, path, unread);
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
