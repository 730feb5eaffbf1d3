/*
 * Drives the save choice with real clicks: a main menu is pushed, a click opens the choice over
 * it, and then a slot, a gap or the back button is clicked. The tests put slot files into a folder
 * of their own and compare the slot texts, the scene stack and the save manager's current slot
 * with them. The files have to be in place before the scene opens, as the texts show what stood in
 * the folder at that moment.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"

#include "persistence/UISaveSlot.h"
#include "scenes/ChooseSaveScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"

#include "quorl/GameObject.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The save choice over the main menu, its slots read from a folder of the test's own.
class ChooseSaveSceneTest : public testsupport::GameFixture {
protected:
    // The ASSERT here leaves just this helper, so a failed opening is reported but the calling
    // test runs on.
    void Open() {
        menu = std::make_shared<MainMenuScene>();
        Engine().PushScene(menu);
        Click({400, 240});
        ASSERT_TRUE(TopAs<ChooseSaveScene>());
    }

    // The texts of a slot's button, top line first.
    static std::vector<std::string> SlotTexts(int slot) {
        std::vector<std::string> texts;
        // A slot that is not found gives an empty list, which equals none of the expected ones, so
        // a missing button fails the comparison.
        const auto button = quorl::GameObject::Find("Save slot " + std::to_string(slot));
        if (!button) {
            return texts;
        }
        for (const auto& child : button->Children()) {
            if (const auto text = std::dynamic_pointer_cast<quorl::Text>(child)) {
                texts.push_back(text->Content());
            }
        }
        return texts;
    }

    testsupport::SavesFolder saves;
    std::shared_ptr<quorl::Scene> menu;
};

using Texts = std::vector<std::string>;

TEST_F(ChooseSaveSceneTest, SlotsShowTheFilesAsTheyStandWhenTheSceneOpens) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> files;
        Texts slots[3];
    };
    // The first field is the floor on show: "4;5;1;1;1;Sword;" gives Floor: 4. A second field of
    // 0, or a line that ends after two fields, makes the slot offer a new game, while a line
    // ending after the last field does no harm.
    const Case cases[] = {
        {"no saves", {}, {{"New game"}, {"New game"}, {"New game"}}},
        {"one save", {{1, "4;5;1;1;1;Sword;"}}, {{"New game"}, {"Continue", "Floor: 4"}, {"New game"}}},
        {"three saves",
         {{0, "2;5;1;1;1;Rusty knife;"}, {1, "12;5;1;1;1;Bow;"}, {2, "3;1.5;1;1;1;Katana;\r\n"}},
         {{"Continue", "Floor: 2"}, {"Continue", "Floor: 12"}, {"Continue", "Floor: 3"}}},
        {"a broken and a dead save",
         {{0, "2;5;"}, {2, "5;0;1;1;1;Sword;"}},
         {{"New game"}, {"New game"}, {"New game"}}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The folder lasts for the whole test, so the files of the case before have to go first;
        // remove does nothing for a slot without a file.
        for (int slot = 0; slot < 3; ++slot) {
            std::filesystem::remove(saves.SlotPath(slot));
        }
        for (const auto& [slot, bytes] : entry.files) {
            saves.Write(slot, bytes);
        }
        const testsupport::LogCapture quiet;
        Open();
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(SlotTexts(slot), entry.slots[slot]) << "slot " << slot;
        }
        // Takes off the save choice, then the main menu, so that the next Open starts on an empty
        // stack.
        Engine().PopScene();
        Engine().PopScene();
    }
}

TEST_F(ChooseSaveSceneTest, ObjectsStandWhereTheScreenPutsThem) {
    Open();
    std::vector<std::string> names;
    for (const auto& object : Engine().PeekScene()->Contents()) {
        names.push_back(object->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"camera", "Back button", "Container", "Info text", "Info text",
                                               "Save slot 0", "Save slot text", "Save slot 1", "Save slot text",
                                               "Save slot 2", "Save slot text"}));
    const quorl::Point centres[] = {{245, 390}, {640, 390}, {1035, 390}};
    for (int slot = 0; slot < 3; ++slot) {
        const auto button = quorl::GameObject::Find("Save slot " + std::to_string(slot));
        ASSERT_TRUE(std::dynamic_pointer_cast<persistence::UISaveSlot>(button));
        EXPECT_EQ(button->RelativePosition().x, centres[slot].x);
        EXPECT_EQ(button->RelativePosition().y, centres[slot].y);
    }
}

TEST_F(ChooseSaveSceneTest, AClickAnywhereOnASlotChoosesItAndTheGapsChooseNothing) {
    saves.Write(2, "6;5;1;1;1;Bow;");
    struct Case {
        quorl::Point click;
        int slot; // -1: nothing chosen
        int floor;
    };
    // A slot reaches 170 sideways and 135 up and down from its centre, edge included: 245 - 170 =
    // 75 and 390 + 135 = 525 still hit, while 526 misses. At x = 442 the click is 197 from the
    // first centre and 198 from the second, which is in the gap.
    const Case cases[] = {
        {{442, 390}, -1, 0}, {{1062, 526}, -1, 0}, {{75, 390}, 0, 1},   {{415, 255}, 0, 1},
        {{640, 390}, 1, 1},  {{640, 430}, 1, 1},   {{1035, 390}, 2, 6}, {{1205, 525}, 2, 6},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.click.x << ", " << entry.click.y);
        // A new manager has no slot chosen yet, so the choice of the case before cannot pass for
        // this one's.
        saves.Manager() = persistence::SaveManager(saves.Path());
        Open();
        Click(entry.click);
        EXPECT_EQ(saves.Manager().CurrentSlot(), entry.slot);
        const auto transition = TopAs<LevelTransitionScene>();
        EXPECT_EQ(transition != nullptr, entry.slot >= 0);
        if (transition) {
            EXPECT_EQ(transition->Level(), entry.floor);
            EXPECT_EQ(Stack().size(), 3u) << "main menu, save choice, transition";
        }
        // Two or three scenes are left, depending on the click, so this pops until none is on top.
        while (Engine().PeekScene()) {
            Engine().PopScene();
        }
    }
}

TEST_F(ChooseSaveSceneTest, BackReturnsToTheSameMainMenu) {
    Open();
    Click({86, 55});
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Stack().front(), menu);
}

TEST_F(ChooseSaveSceneTest, WithSavingSwitchedOffASaveThatAppearsLaterStillStartsANewRun) {
    const std::string blocked = saves.Path() + "/blocked";
    std::ofstream(blocked) << "a file where the folder should go";
    {
        const testsupport::LogCapture quiet;
        saves.Manager() = persistence::SaveManager(blocked);
    }
    ASSERT_FALSE(saves.Manager().SavingEnabled());
    // The folder can now be made and gets a floor-6 save, but the manager was built while it was
    // blocked; floor 1 below shows that this save is not picked up.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked + "/slot-0.save") << "6;5;1;1;1;Bow;";
    Open();
    Click({245, 390});
    const auto transition = TopAs<LevelTransitionScene>();
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->Level(), 1);
}

} // namespace
