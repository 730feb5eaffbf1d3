#include "FuzzLoop.h"
#include "LogCapture.h"
#include "ThemeFolders.h"

#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using testsupport::FuzzVerdict;
using testsupport::ThemeFolders;

constexpr char RELATIVE_PATH[] = "enemies/fuzzed.collider";
constexpr std::size_t READ_BOUND = 4096; // what the reader takes of a file at most

bool IsSize(double value) { return value >= 0.1 && value <= 4096.0; }
bool IsOffset(double value) { return value >= -4096.0 && value <= 4096.0; }

// Any bytes in a collider file: a box or circle of sane sizes and offsets whose shape and flags are
// those of the record, with nothing logged; or the empty circle and one error line naming the file.
TEST(ColliderFileFuzz, EveryFileIsASaneColliderOrTheEmptyCircleWithAnError) {
    testsupport::FuzzLoop loop("collider", {"box", "circle", "true", "0.1", "0.09", "4096", "4096.01", "-4096"});
    const ThemeFolders folders;
    const std::string path = std::string("assets/sprites/default/") + RELATIVE_PATH;
    loop.Run([&](const std::string& bytes) -> FuzzVerdict {
        // A new file each time: rewriting one in place makes ext4 flush it to disk on closing.
        std::filesystem::remove(path);
        ThemeFolders::AddFile("default", RELATIVE_PATH, bytes);
        const testsupport::LogCapture log;
        const std::shared_ptr<quorl::Collider> collider = ui::theme::ThemedCollider(RELATIVE_PATH);
        if (!collider) {
            return {"no collider"};
        }
        if (collider->GameObject().lock()) {
            return {"the collider already has an owner"};
        }
        const auto box = std::dynamic_pointer_cast<quorl::BoxCollider>(collider);
        const auto circle = std::dynamic_pointer_cast<quorl::CircleCollider>(collider);
        if (!box && !circle) {
            return {"neither a box nor a circle"};
        }
        if (circle && circle->radius == 0.0) {
            if (collider->IsTrigger() || collider->GivesFeedback() || collider->OffsetX() != 0.0 ||
                collider->OffsetY() != 0.0) {
                return {"a circle of radius 0 that is not the empty fallback circle"};
            }
            if (log.Count("") != 1 || log.Count("ERROR") != 1 || log.Count(path) != 1) {
                return {"the fallback without exactly one error line naming the file; logged: " + log.All()};
            }
            return {};
        }
        if (!log.All().empty()) {
            return {"a usable collider logged: " + log.All()};
        }
        if (!IsOffset(collider->OffsetX()) || !IsOffset(collider->OffsetY())) {
            return {"an offset out of range"};
        }
        if (box ? !IsSize(box->width) || !IsSize(box->height) : !IsSize(circle->radius)) {
            return {"a size out of range"};
        }
        if (bytes.size() < READ_BOUND) {
            std::istringstream stream(bytes);
            ui::theme::ThemeColliderData record;
            stream >> record;
            if ((record.type == "box") != static_cast<bool>(box) ||
                collider->IsTrigger() != (record.isTrigger == "true") ||
                collider->GivesFeedback() != (record.givesFeedback == "true")) {
                return {"shape or flags differ from the record's"};
            }
        }
        return {"", true};
    });
}

} // namespace
