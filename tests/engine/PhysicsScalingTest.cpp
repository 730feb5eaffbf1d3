#include "PhysicsFixture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using quorl::BoxCollider;
using quorl::CircleCollider;
using quorl::GameObject;
using Batch = std::vector<std::shared_ptr<GameObject>>;

// Short-lived trigger colliders (slashes, arrows, blasts), each over a lasting trigger of its own:
// a batch arrives and the one before it leaves in every update.
class PhysicsScalingTest : public testsupport::PhysicsFixture {
protected:
    // Far enough apart that only a slash and its own plate ever touch.
    static quorl::Point Place(int index, int count) {
        constexpr double SPACING = 20.0;
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        return {(index % perRow) * SPACING, (index / perRow) * SPACING};
    }

    Batch Slashes(int count) {
        Batch batch;
        for (int i = 0; i < count; ++i) {
            batch.push_back(Spawn("Slash", Place(i, count), {Dynamic(), std::make_shared<CircleCollider>(2, true)}));
        }
        return batch;
    }

    // Out of the list and queued as GameObject::Destroy does, without its search of the list.
    void Retire(const Batch& batch) {
        auto& contents = scene->Contents();
        contents.erase(contents.end() - static_cast<std::ptrdiff_t>(batch.size()), contents.end());
        for (const auto& object : batch) {
            Physics().DestroyObject(object);
        }
    }

    // The fastest of a few updates in which `count` contacts begin and `count` end.
    double FastestTurnoverMilliseconds(int count) {
        StartOver();
        for (int i = 0; i < count; ++i) {
            Spawn("Plate", Place(i, count), {std::make_shared<BoxCollider>(4, 4, true)});
        }
        Batch previous = Slashes(count);
        Step();
        double fastest = std::numeric_limits<double>::max();
        for (int round = 0; round < 3; ++round) {
            Retire(previous);
            previous = Slashes(count);
            const auto start = std::chrono::steady_clock::now();
            Step();
            fastest = std::min(
                fastest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        StartOver();
        return fastest;
    }
};

// Each ended contact used to search every stored contact: sixteen times the colliders cost about
// two hundred and fifty times as much. Found directly, the cost grows with the count, give or
// take the caches.
TEST_F(PhysicsScalingTest, EndingContactsCostsTimeInProportionToTheirNumber) {
    const double small = FastestTurnoverMilliseconds(250);
    const double large = FastestTurnoverMilliseconds(4000);
    RecordProperty("ms_250", std::to_string(small));
    RecordProperty("ms_4000", std::to_string(large));
    EXPECT_LT(large / small, 96.0) << small << " ms for 250, " << large << " ms for 4000";
}

} // namespace
