#pragma once

#include "quorl/Button.h"

#include <memory>
#include <string>

namespace persistence {

constexpr int SAVE_SLOT_WIDTH = 340;
constexpr int SAVE_SLOT_HEIGHT = 270;

// One slot of the save choice: says whether the slot holds a run (and its floor) and, clicked,
// continues or starts the run in that slot.
class UISaveSlot : public quorl::Button {
public:
    UISaveSlot(const std::string& name, const std::string& tag, int layer, double width, double height);

    // In the scene on top, with its texts as children, as the slot's file stands now.
    static std::shared_ptr<UISaveSlot> Create(int slot);
};

} // namespace persistence
