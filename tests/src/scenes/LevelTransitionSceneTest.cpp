/*
 * Pushes a level transition in front of an empty scene and steps the engine frame by frame to
 * check what it shows and when it gives way. Push builds both scenes and keeps the follower in a
 * member, which FramesUntilHandover then compares with the top of the stack. The tests cover the
 * objects shown, the walkers' positions shortly before the end, and the duration at three time
 * scales.
 */
#include "GameFixture.h"

#include "scenes/LevelTransitionScene.h"

#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A transition in front of a plain scene, as the level sequence pushes one in front of a floor.
class LevelTransitionSceneTest : public testsupport::GameFixture {
protected:
    std::shared_ptr<LevelTransitionScene> Push(int level) {
        // A new follower for every push, so a handover to one from an earlier loop pass can't be
        // mistaken for this one.
        next = std::make_shared<quorl::Scene>();
        // The record is a temporary, gone before the push: the scene must have kept its own copy.
        auto transition = std::make_shared<LevelTransitionScene>(LevelTransitionData{level}, 1700, next);
        Engine().PushScene(transition);
        return transition;
    }
    // Frames until the following scene is on top.
    int FramesUntilHandover() {
        // The count includes the frame in which the handover happens. The bound ends a run in
        // which it never comes, and the -1 then fails the caller's comparison.
        for (int count = 1; count < 2000; ++count) {
            Frames(1);
            if (Engine().PeekScene() == next) {
                return count;
            }
        }
        return -1;
    }

    std::shared_ptr<quorl::Scene> next;
};

TEST_F(LevelTransitionSceneTest, ShowsTheLevelWithTheTwoWalkersAndTheTimer) {
    for (const int level : {1, 12}) {
        SCOPED_TRACE(level);
        const auto transition = Push(level);
        std::vector<std::string> names;
        for (const auto& object : transition->Contents()) {
            names.push_back(object->Name());
        }
        // Comparing whole vectors checks the order as well as the names. The bone appears in this
        // flat list although it is also Morvek's child, as checked below.
        EXPECT_EQ(names, (std::vector<std::string>{"camera", "Level transition text", "Morvek", "Bone", "Tamblo",
                                                   "Time script"}));
        const auto text = std::dynamic_pointer_cast<quorl::Text>(Named("Level transition text"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Content(), "Going to level " + std::to_string(level));
        const auto morvek = Named("Morvek");
        ASSERT_EQ(morvek->Children().size(), 1u);
        EXPECT_EQ(morvek->Children()[0], Named("Bone"));
        Engine().PopScene();
    }
}

TEST_F(LevelTransitionSceneTest, TheWalkersCrossTheWindowWithThePlayerBehindAndTheBoneCarried) {
    Push(3);
    const auto morvek = Named("Morvek");
    const auto bone = Named("Bone");
    const auto tamblo = Named("Tamblo");
    ASSERT_TRUE(morvek && bone && tamblo);
    Frames(240); // the screen ends at the 246th
    EXPECT_GT(morvek->RelativePosition().x, 1280.0);
    EXPECT_GT(tamblo->RelativePosition().x, 1280.0);
    EXPECT_NEAR(morvek->RelativePosition().x - tamblo->RelativePosition().x, 100.0, 1.0);
    // The bone's own transform stays fixed while Morvek walks past x = 1280, so these values are
    // relative to its parent and Morvek's motion carries it.
    EXPECT_EQ(bone->Transform().position.x, 30);
    EXPECT_EQ(bone->Transform().position.y, 20);
    EXPECT_EQ(bone->Transform().scale, 0.9);
    EXPECT_EQ(bone->Transform().rotation, -70);
}

TEST_F(LevelTransitionSceneTest, HandsOverAfterItsGameTime) {
    struct Case {
        double timeScale;
        int frames;
    };
    // The 1700 ms are game time: 246 frames at normal speed make about 6.9 ms a frame, double
    // speed needs half as many, and half speed about twice as many.
    for (const Case entry : {Case{1.0, 246}, Case{2.0, 123}, Case{0.5, 491}}) {
        SCOPED_TRACE(entry.timeScale);
        quorl::Time::TimeScale(entry.timeScale);
        Push(1);
        const int frames = FramesUntilHandover();
        EXPECT_NEAR(frames, entry.frames, 1);
        EXPECT_EQ(Stack().size(), 1u) << "the transition is gone";
        Engine().PopScene();
    }
}

} // namespace
