#!/usr/bin/env python3
"""Synthesises every music track and sound effect of the game into assets/music/.

Usage: python3 tools/assets/audio/synth.py [name ...]
Without names it writes all files. Output is deterministic: every sound has
its own fixed seed, so re-running reproduces the committed files.
"""

import multiprocessing
import os
import random
import sys
import wave
from array import array

import dsp
import effects
import music

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "..", "..", "..", "assets", "music"))

MUSIC = {
    "game": music.game,
    "boss": music.boss,
    "mainmenu": music.mainmenu,
    "pause": music.pause,
    "gameover": music.gameover,
    "victory": music.victory,
}

# Effects peak a little higher than the music: they are short and must cut through it.
EFFECT_PEAK_DB = -1.0

# name: (maker, seed, drive). Drive squeezes spiky sounds (creaks, grunts) so
# they are not drowned by the music at the low channel volumes the game uses.
EFFECTS = {
    "button_click": (effects.button_click, 11, 1.0),
    "door": (effects.door, 12, 3.0),
    "melee_attack": (effects.melee_attack, 13, 1.0),
    "bow_attack": (effects.bow_attack, 14, 2.0),
    "staff_attack": (effects.staff_attack, 15, 1.5),
    "fireball": (effects.fireball, 16, 1.0),
    "explosion": (effects.explosion, 17, 1.0),
    "slime_move": (effects.slime_move, 18, 1.5),
    "tamblo_hurt": (effects.tamblo_hurt, 19, 2.5),
    "pressureplate": (effects.pressureplate, 20, 2.0),
}


def render(name):
    if name in MUSIC:
        return MUSIC[name]()
    make, seed, drive = EFFECTS[name]
    sound = dsp.normalise(dsp.remove_dc(make(random.Random(seed))), 0.0)
    sound = dsp.saturate(sound, drive)
    return dsp.normalise(dsp.fade_edges(sound, 0.001, 0.01), EFFECT_PEAK_DB)


def write_wav(path, samples):
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(dsp.RATE)
        f.writeframes(pcm.tobytes())


def build(name):
    path = os.path.join(OUT_DIR, name + ".wav")
    samples = render(name)
    write_wav(path, samples)
    return path, len(samples) / dsp.RATE


def main(names):
    everything = list(MUSIC) + list(EFFECTS)
    unknown = [n for n in names if n not in everything]
    if unknown:
        sys.exit("unknown sound(s): " + ", ".join(unknown) + "\nknown: " + ", ".join(everything))
    os.makedirs(OUT_DIR, exist_ok=True)
    with multiprocessing.Pool(min(len(names or everything), os.cpu_count() or 1)) as pool:
        for path, duration in pool.imap(build, names or everything):
            print(f"{os.path.relpath(path)}  {duration:6.2f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
