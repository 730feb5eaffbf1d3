#!/usr/bin/env python3
"""Plays the real game binary in a real X window the way a player would and checks what it shows,
what it writes and how it ends.

  scripted_run.py floor  BINARY REPOSITORY SHOTS   a floor won, the next begun, saved and shown again
  scripted_run.py death  BINARY REPOSITORY SHOTS   death in the start room's spikes, game over, restart

Screenshots stay in SHOTS so that a failing run can be looked at."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, XSessionError  # noqa: E402

# Window pixels of the buttons and of the regions whose colour tells the screens apart.
PLAY_BUTTON = (400, 240)
SLOT_0 = (245, 390)
NEXT_LEVEL_BUTTON = (640, 282)
PAUSE_MAIN_MENU_BUTTON = (640, 330)
GAME_OVER_RESTART_BUTTON = (640, 204)
AROUND_THE_START = (600, 320, 80, 80)
# The key that walks from the middle of the start room towards a spike group, where Tamblo's hair
# is when he stands in the middle of that group, and the minimap tile of the neighbour on that side
# (bluish when there is one, near black when not).
SPIKE_GROUPS = [("a", (400, 300, 60, 100), (1072, 120, 40, 40)), ("d", (820, 300, 60, 100), (1168, 120, 40, 40)),
                ("w", (605, 90, 70, 80), (1120, 72, 40, 40)), ("s", (605, 500, 70, 80), (1120, 168, 40, 40))]

# (x, y, width, height) -> mean colour expected there, per screen.
SCREENS = {
    "main menu": [((274, 209, 252, 62), (69, 56, 61)), ((280, 40, 720, 110), (109, 88, 54))],
    "save choice": [((0, 680, 200, 40), (33, 33, 33)), ((75, 235, 340, 270), (197, 177, 139))],
    "transition": [((0, 0, 400, 100), (0, 0, 0)), ((468, 320, 350, 70), (60, 60, 60))],
    "level": [((10, 10, 200, 325), (209, 187, 147)), ((1010, 10, 260, 260), (32, 29, 38))],
    "boss room": [((440, 30, 400, 20), (103, 55, 63)), ((10, 10, 200, 325), (209, 187, 147))],
    "level complete": [((500, 200, 260, 50), (46, 36, 36)), ((0, 0, 1280, 720), (62, 47, 41))],
    "death": [((10, 10, 200, 325), (55, 18, 14)), ((514, 173, 252, 62), (29, 16, 21))],
    "game over": [((514, 173, 252, 62), (71, 58, 61)), ((440, 40, 400, 100), (90, 24, 21))],
}
TOLERANCE = 25


class RunFailed(Exception):
    pass


def looks_like(session, path, screen):
    for region, expected in SCREENS[screen]:
        seen = session.mean(path, *region)
        if max(abs(a - b) for a, b in zip(seen, expected)) > TOLERANCE:
            return False, f"{region} is {seen}, expected about {expected}"
    return True, ""


def expect_screen(session, name, screen, timeout=8.0):
    """Takes screenshots until the window shows `screen`; fails with the last one's difference."""
    deadline = time.time() + timeout
    attempt = 0
    while True:
        path = session.shot(f"{name}" if attempt == 0 else f"{name}-{attempt}")
        ok, why = looks_like(session, path, screen)
        if ok:
            return path
        if time.time() > deadline:
            raise RunFailed(f"{name}: not the {screen} screen: {why} (see {path})")
        attempt += 1
        time.sleep(0.25)


def tamblo_hair(session, path, rectangle):
    """Pixels of Tamblo's teal hair in a rectangle."""
    return session.count(path, rectangle, lambda p: p[1] > 120 and p[2] > 100 and p[0] < 90)


def ink(session, path, rectangle):
    """Pixels of the slot buttons' dark text in a rectangle of parchment."""
    return session.count(path, rectangle, lambda p: max(p) < 70)


def check_log(session):
    log = session.log()
    errors = [line for line in log.splitlines() if " ERROR " in line]
    if errors:
        raise RunFailed("the log has ERROR lines:\n" + "\n".join(errors[:10]))
    for marker in ("AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"):
        if marker in log:
            raise RunFailed(f"the log has a sanitizer report ({marker}):\n{log[-3000:]}")


def finish(session):
    session.close_window()
    code = session.wait_exit(15)
    check_log(session)
    if code != 0:
        raise RunFailed(f"the game ended with {code}")


def floor_run(session):
    session.start_game()
    expect_screen(session, "01-main-menu", "main menu")
    session.click(*PLAY_BUTTON)
    expect_screen(session, "02-save-choice", "save choice")
    session.click(*SLOT_0)
    expect_screen(session, "03-transition", "transition")
    expect_screen(session, "04-floor-1", "level")
    before = session.shot("05-before-walking")
    if tamblo_hair(session, before, AROUND_THE_START) < 20:
        raise RunFailed("Tamblo does not stand in the middle of the start room")
    # A few steps down and to the right, until he has left the middle (crates may stand in the way).
    left = False
    for key in ("s", "d", "a", "w"):
        if session.hold_until(key, lambda path: tamblo_hair(session, path, AROUND_THE_START) < 5, 3,
                              "06-after-walking"):
            left = True
            break
    if not left:
        raise RunFailed("Tamblo did not walk away from the middle of the start room")
    session.key("F1")
    expect_screen(session, "07-boss-room", "boss room")
    session.key("F2")
    expect_screen(session, "08-level-complete", "level complete")
    saved = session.save_file(0)
    if saved is None or not re.fullmatch(rb"2;[0-9.e+-]+;[0-9.e+-]+;[0-9.e+-]+;[0-9.e+-]+;[^;\r\n]+;", saved):
        raise RunFailed(f"slot 0 after floor 1 holds {saved!r}")
    session.click(*NEXT_LEVEL_BUTTON)
    expect_screen(session, "09-transition", "transition")
    expect_screen(session, "10-floor-2", "level")
    session.key("Escape")
    time.sleep(0.3)
    session.shot("11-pause")
    session.click(*PAUSE_MAIN_MENU_BUTTON)
    expect_screen(session, "12-main-menu", "main menu")
    session.click(*PLAY_BUTTON)
    choice = expect_screen(session, "13-save-choice", "save choice")
    # Slot 0 says "Floor: 2" under its "Continue"; the empty slot 1 has nothing there.
    if ink(session, choice, (150, 425, 190, 45)) < 100 or ink(session, choice, (545, 425, 190, 45)) > 0:
        raise RunFailed("slot 0 does not show a saved run next to the empty slot 1")
    if session.save_file(0) != saved:
        raise RunFailed("slot 0 changed after the floor was left for the main menu")
    finish(session)


def death_run(session):
    session.start_game()
    expect_screen(session, "01-main-menu", "main menu")
    session.click(*PLAY_BUTTON)
    expect_screen(session, "02-save-choice", "save choice")
    session.click(*SLOT_0)
    expect_screen(session, "03-floor-1", "level", timeout=10)
    walk_into_spikes(session)
    expect_screen(session, "05-dead", "death", timeout=40)
    expect_screen(session, "06-game-over", "game over", timeout=10)
    session.click(*GAME_OVER_RESTART_BUTTON)
    expect_screen(session, "07-restart-transition", "transition")
    expect_screen(session, "08-floor-1-again", "level")
    if session.save_file(0) is not None:
        raise RunFailed("death left the save of slot 0 on disk")
    finish(session)


def walk_into_spikes(session):
    """The start room's spikes stand before its doors; the crates lie at random, so walk towards
    each group there is in turn until Tamblo stands in one, and stay there."""
    room = session.shot("04-start-room")
    # A group stands only before a door, that is towards a neighbour the minimap shows.
    groups = [(key, spikes) for key, spikes, neighbour in SPIKE_GROUPS if session.mean(room, *neighbour)[2] > 38]
    for attempt, (key, spikes) in enumerate(groups):
        if session.hold_until(key, lambda path: tamblo_hair(session, path, spikes) > 10, 8,
                              f"04-towards-the-spikes-{attempt}"):
            return
    raise RunFailed("Tamblo reached none of the start room's spike groups")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("floor", "death"):
        print(__doc__, file=sys.stderr)
        return 2
    scenario = sys.argv[1]
    binary, repository, shots = (os.path.abspath(p) for p in sys.argv[2:])
    started = time.time()
    try:
        with XSession(binary, repository, shots) as session:
            (floor_run if scenario == "floor" else death_run)(session)
    except (RunFailed, XSessionError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print(f"screenshots and the game's log are in {shots}", file=sys.stderr)
        return 1
    print(f"{scenario} run passed in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
