#include "quorl/RememberedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Left : Base {
    int left = 2;
};
struct Right : Base {
    int right = 3;
};
struct Listener {
    virtual ~Listener() = default;
    int heard = 4;
};
// Base lies behind another class here, so a pointer to it is not a pointer to the whole object.
struct Heard : Listener, Left {
    int both = 5;
};
// Two Base parts: where the pointer's Base lies decides what it is cast to.
struct Twice : Left, Right {
    int twice = 6;
};
// A virtual Base lies at another place in each kind of object that holds it.
struct Shared : virtual Base {
    int shared = 7;
};
struct Behind : Listener, Shared {
    int behind = 8;
};

struct Case {
    std::string name;
    std::shared_ptr<Base> pointer;
};

// Two objects of every kind, so that a remembered answer is tried on another object than the one
// it was learnt from; the Twice ones once through each of their Base parts.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* round : {"first", "second"}) {
        const auto twice = std::make_shared<Twice>();
        cases.push_back({std::string(round) + " base", std::make_shared<Base>()});
        cases.push_back({std::string(round) + " left", std::make_shared<Left>()});
        cases.push_back({std::string(round) + " right", std::make_shared<Right>()});
        cases.push_back({std::string(round) + " heard", std::make_shared<Heard>()});
        cases.push_back({std::string(round) + " shared", std::make_shared<Shared>()});
        cases.push_back({std::string(round) + " behind", std::make_shared<Behind>()});
        cases.push_back({std::string(round) + " twice by left",
                         std::shared_ptr<Base>(twice, static_cast<Base*>(static_cast<Left*>(twice.get())))});
        cases.push_back({std::string(round) + " twice by right",
                         std::shared_ptr<Base>(twice, static_cast<Base*>(static_cast<Right*>(twice.get())))});
    }
    return cases;
}

template <typename T>
void ExpectTheLibrarysAnswer(const char* target) {
    // Asked twice over: the second time every answer comes from memory.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(target) + " from " + c.name + ", pass " + std::to_string(pass));
            const std::shared_ptr<T> expected = std::dynamic_pointer_cast<T>(c.pointer);
            const std::shared_ptr<T> cast = quorl::RememberedCast<T>(c.pointer);
            EXPECT_EQ(cast.get(), expected.get());
            if (cast) {
                // It shares the object's ownership like the library's cast.
                EXPECT_EQ(cast.use_count(), c.pointer.use_count());
            }
        }
    }
}

TEST(RememberedCast, GivesWhatTheLibrarysCastGivesForEveryKindOfObject) {
    ExpectTheLibrarysAnswer<Base>("base");
    ExpectTheLibrarysAnswer<Left>("left");
    ExpectTheLibrarysAnswer<Right>("right");
    ExpectTheLibrarysAnswer<Heard>("heard");
    ExpectTheLibrarysAnswer<Twice>("twice");
    ExpectTheLibrarysAnswer<Listener>("listener");
    ExpectTheLibrarysAnswer<Shared>("shared");
    ExpectTheLibrarysAnswer<Behind>("behind");
}

TEST(RememberedCast, ReadsAndWritesTheObjectItPointsTo) {
    const auto heard = std::make_shared<Heard>();
    const std::shared_ptr<Base> pointer = heard;
    quorl::RememberedCast<Listener>(pointer)->heard = 40;
    quorl::RememberedCast<Listener>(pointer)->heard += 2;
    EXPECT_EQ(heard->heard, 42);
    EXPECT_EQ(quorl::RememberedCast<Heard>(pointer)->both, 5);
}

TEST(RememberedCast, NoObjectGivesNone) { EXPECT_EQ(quorl::RememberedCast<Left>(std::shared_ptr<Base>()), nullptr); }

} // namespace
