#pragma once

#include "quorl/IKeyListener.h"
#include "quorl/Scene.h"

// Over the level scene while play stands still: Escape or continue goes back to it, the other
// button to a new main menu. Listens for Escape only while it is on top.
class PauseScene : public quorl::Scene, public quorl::IKeyListener {
public:
    void OnCreate() override;
    // Only the key listener; the screen has no scripts to tell.
    void OnActivate() override;
    void OnDeactivate() override;
    void OnKeyPressed() override;
    void OnKeyReleased() override;
};
