/*
 * Checks how an Animator gathers scaled frame time into steps through a list of images and how it
 * drives the sprite of its object. Most tests begin with Animated, which supplies the sprite and a
 * frame time of one whole interval at a rate of 10. They then call Animate and read the sprite's
 * image and the animator's index, which names the image the next step will show. The Time values
 * are global, so a test that needs others sets them after Animated. The last test goes through the
 * engine's own frames instead.
 */
#include "EngineFixture.h"

#include "quorl/Animator.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using quorl::Animator;
using quorl::GameObject;
using quorl::Sprite;

using Components = std::vector<std::shared_ptr<quorl::Component>>;

// Each image is named after its position, so the sprite's image tells which step was shown.
std::vector<std::shared_ptr<Sprite>> FrameList(int count) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(std::make_shared<Sprite>("frame" + std::to_string(i) + ".png", false, false, 0, 0));
    }
    return frames;
}

class AnimatorTest : public testsupport::EngineFixture {
protected:
    // An object whose sprite the animator drives; each Step is one frame long enough for one step.
    std::shared_ptr<Animator> Animated(std::shared_ptr<Animator> animator) {
        // No frame list has this image, so a sprite still showing it has not been stepped. A
        // further call replaces sprite and object, and Shown then watches the new pair.
        sprite = std::make_shared<Sprite>("still.png", false, false, 0, 0);
        object =
            GameObject::Create_ComponentsFirst<GameObject>(Components{sprite, animator}, "animated", "Untagged", 3);
        quorl::Time::DeltaTime(0.1);
        return animator;
    }
    // The sprite's image after each of `count` steps.
    std::vector<std::string> Shown(Animator& animator, int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            animator.Animate();
            shown.push_back(sprite->Texture());
        }
        return shown;
    }

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<GameObject> object;
};

struct RateCase {
    int fps;
    double timeScale;
    int framesPerStep; // 0: never steps
};

class AnimatorRateTest : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AnimatorRateTest, StepsOnceTheIntervalOfScaledTimeHasGathered) {
    const RateCase& c = GetParam();
    // More images than the 60 frames run, so the index cannot wrap and each step changes it.
    const auto animator = Animated(std::make_shared<Animator>(c.fps, FrameList(200)));
    quorl::Time::TimeScale(c.timeScale);
    // Replaces the frame time set by Animated. At rate 10 a step needs 0.1 s, or 14.4 of these
    // frames, so it falls on the 15th. The next falls on the 30th and not the 29th: the surplus is
    // dropped at each step.
    quorl::Time::DeltaTime(1.0 / 144.0);
    std::vector<int> stepFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = animator->Index();
        animator->Animate();
        if (animator->Index() != before) {
            stepFrames.push_back(frame);
        }
    }
    std::vector<int> expected;
    // The test of framesPerStep keeps a case of 0 from looping forever; it expects no step at all.
    for (int frame = c.framesPerStep; c.framesPerStep > 0 && frame <= 60; frame += c.framesPerStep) {
        expected.push_back(frame);
    }
    EXPECT_EQ(stepFrames, expected);
}

// Frames per step are 144 / (fps * scale), rounded up: 144 / (10 * 2) is 7.2, so 8, and 144 / (30
// * 0.5) is 9.6, so 10. A rate of 0 never steps and a negative one steps each frame.
INSTANTIATE_TEST_SUITE_P(Rates, AnimatorRateTest,
                         ::testing::Values(RateCase{10, 1.0, 15}, RateCase{10, 2.0, 8}, RateCase{30, 0.5, 10},
                                           RateCase{5, 1.5, 20}, RateCase{0, 1.0, 0}, RateCase{0, 2.0, 0},
                                           RateCase{-3, 1.0, 1}));

TEST_F(AnimatorTest, LoopingListStartsOverAndAOneShotStaysOnItsLastFrame) {
    const auto animator = Animated(std::make_shared<Animator>(10, FrameList(4)));
    EXPECT_EQ(Shown(*animator, 6), (std::vector<std::string>{"frame0.png", "frame1.png", "frame2.png", "frame3.png",
                                                             "frame0.png", "frame1.png"}));

    const auto oneShot = Animated(std::make_shared<Animator>(10, FrameList(4)));
    oneShot->Play(false);
    EXPECT_EQ(Shown(*oneShot, 6), (std::vector<std::string>{"frame0.png", "frame1.png", "frame2.png", "frame3.png",
                                                            "frame3.png", "frame3.png"}));
    EXPECT_FALSE(oneShot->Playing());
    // The index is back at 0 although the last image stays up, so the next Play starts over.
    EXPECT_EQ(oneShot->Index(), 0);
    // Played again, it starts over.
    oneShot->Play(false);
    EXPECT_EQ(Shown(*oneShot, 1), std::vector<std::string>{"frame0.png"});
}

TEST_F(AnimatorTest, OneFrameOneShotStopsAtItsFirstStep) {
    const auto animator = Animated(std::make_shared<Animator>(10, FrameList(1)));
    animator->Play(false);
    // The first step both shows the image and ends the run; the second call changes nothing.
    EXPECT_EQ(Shown(*animator, 2), (std::vector<std::string>{"frame0.png", "frame0.png"}));
    EXPECT_FALSE(animator->Playing());
}

TEST_F(AnimatorTest, StopKeepsThePlaceAndTheGatheredTimeAndGathersNothingMore) {
    const auto animator = Animated(std::make_shared<Animator>(10, FrameList(4)));
    Shown(*animator, 2);
    quorl::Time::DeltaTime(0.06);
    animator->Animate(); // 0.06 of 0.1 gathered
    animator->Stop();
    // Three frames of 0.06 would be more than a whole interval if a stopped animator gathered
    // time.
    EXPECT_EQ(Shown(*animator, 3), (std::vector<std::string>(3, "frame1.png")));
    animator->Play(true);
    // Still 0.06 gathered: 0.03 more is not yet a step, another 0.03 is. Had the stopped frames
    // counted, the first would step; had the time before the stop been lost, neither would.
    quorl::Time::DeltaTime(0.03);
    EXPECT_EQ(Shown(*animator, 2), (std::vector<std::string>{"frame1.png", "frame2.png"}));
}

TEST_F(AnimatorTest, StateChangeRestartsAtTheFirstFrameButTheSameStateKeepsItsPlace) {
    const std::map<std::string, std::vector<std::string>> states{{"idle", {"i0", "i1", "i2", "i3"}},
                                                                 {"walk", {"w0", "w1"}}};
    const auto animator = Animated(std::make_shared<Animator>(10, states));
    animator->CurrentState("idle");
    EXPECT_EQ(Shown(*animator, 2), (std::vector<std::string>{"i0", "i1"}));
    animator->CurrentState("idle");
    // Two images were shown, so i2 is next; a restart would have put the index at 0.
    EXPECT_EQ(animator->Index(), 2);
    animator->CurrentState("walk");
    EXPECT_EQ(animator->CurrentState(), "walk");
    EXPECT_EQ(Shown(*animator, 3), (std::vector<std::string>{"w0", "w1", "w0"}));
}

TEST_F(AnimatorTest, WithoutImagesForItsStateOnlyTheMirroringApplies) {
    const std::map<std::string, std::vector<std::string>> states{{"idle", {"i0"}}, {"empty", {}}};
    // Names missing from the map and a name listed without images behave alike.
    for (const std::string state : {"", "unknown", "empty"}) {
        const auto animator = Animated(std::make_shared<Animator>(10, states));
        animator->CurrentState(state);
        animator->FlipX(true);
        EXPECT_EQ(Shown(*animator, 2), (std::vector<std::string>(2, "still.png"))) << "state '" << state << "'";
        EXPECT_TRUE(sprite->FlipX());
    }
}

TEST_F(AnimatorTest, MirroringFollowsAtTheNextStepAndOverridesTheSprite) {
    const auto animator = Animated(std::make_shared<Animator>(10, FrameList(2)));
    animator->FlipX(true);
    EXPECT_FALSE(sprite->FlipX());
    animator->Animate();
    EXPECT_TRUE(sprite->FlipX());
    animator->FlipX(false);
    // A change made directly on the sprite lasts until the next step, which writes the animator's
    // own direction again.
    sprite->FlipX(true);
    animator->Animate();
    EXPECT_FALSE(sprite->FlipX());
}

TEST_F(AnimatorTest, ObjectWithoutSpriteOrOwnerIsSkipped) {
    const auto animator = std::make_shared<Animator>(10, FrameList(3));
    quorl::Time::DeltaTime(0.1);
    // First without an owner, then with an owner that has no sprite. Each call brings a whole
    // interval, yet neither the index nor the playing state moves.
    animator->Animate();
    const auto spriteless = GameObject::Create_ComponentsFirst<GameObject>(Components{animator}, "bare", "Untagged", 3);
    animator->Animate();
    animator->Animate();
    EXPECT_EQ(animator->Index(), 0);
    EXPECT_TRUE(animator->Playing());
}

TEST_F(AnimatorTest, EngineAdvancesOnlyTheFirstAnimatorOfActiveTopLevelObjects) {
    auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    const auto make = [&scene](bool listed, bool active) {
        auto sprite = std::make_shared<Sprite>("still.png", false, false, 0, 0);
        // A negative rate steps on each frame whatever its length, so the index counts the frames
        // that reached the animator; two frames leave it at 2, short of wrapping in a list of
        // three.
        auto first = std::make_shared<Animator>(-1, FrameList(3));
        auto second = std::make_shared<Animator>(-1, FrameList(3));
        auto object = GameObject::Create_ComponentsFirst<GameObject>(Components{sprite, first, second}, "o", "U", 3);
        object->Active(active);
        if (listed) {
            scene->Contents().push_back(object);
        }
        // The object is returned along with its animators, so that one left out of the scene can
        // still be handed to AddChild.
        return std::make_tuple(object, first, second);
    };
    const auto [shown, first, second] = make(true, true);
    const auto [off, offAnimator, offSecond] = make(true, false);
    const auto [child, childAnimator, childSecond] = make(false, true);
    GameObject::AddChild(shown, child);

    Frame();
    Frame();
    EXPECT_EQ(first->Index(), 2);
    EXPECT_EQ(second->Index(), 0);
    EXPECT_EQ(offAnimator->Index(), 0);
    EXPECT_EQ(childAnimator->Index(), 0);
}

} // namespace
