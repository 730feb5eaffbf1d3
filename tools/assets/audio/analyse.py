#!/usr/bin/env python3
"""Prints level, length and loop-seam figures for the WAV files in assets/music/.

Usage: python3 tools/assets/audio/analyse.py [file.wav ...]
"""

import glob
import math
import os
import sys
import wave

import synth

LOOPED = {"game", "boss", "mainmenu", "pause", "gameover"}

# The channel volume the game plays each file at; the file's RMS plus this
# gain is its loudness in play, which should roughly agree across the music.
PLAY_VOLUME = {
    "game": 0.1, "boss": 0.05, "mainmenu": 0.1, "pause": 0.2, "gameover": 0.2, "victory": 0.05,
    "button_click": 0.2, "door": 0.05, "melee_attack": 0.08, "bow_attack": 0.1,
    "staff_attack": 0.05, "fireball": 0.1, "explosion": 0.05, "slime_move": 0.05,
    "tamblo_hurt": 0.05, "pressureplate": 0.1,
}


def read(path):
    with wave.open(path, "rb") as f:
        assert f.getnchannels() == 1 and f.getsampwidth() == 2, path
        raw = f.readframes(f.getnframes())
        return f.getframerate(), memoryview(raw).cast("h").tolist()


def dbfs(v):
    return 20.0 * math.log10(v / 32767.0) if v > 0 else float("-inf")


def seam(x):
    """The step and the change of slope across the loop point (last sample to
    first), beside the largest ones within 32 samples on either side of it:
    a seamless loop has nothing at the seam that its neighbourhood lacks."""
    around = x[-33:] + x[:33]
    steps = [abs(around[i + 1] - around[i]) for i in range(len(around) - 1)]
    bends = [abs(around[i + 1] - 2 * around[i] + around[i - 1]) for i in range(1, len(around) - 1)]
    seam_at = 32
    jump = steps.pop(seam_at)
    bend = max(bends.pop(seam_at - 1), bends.pop(seam_at - 1))
    return jump, max(steps), bend, max(bends)


def main(paths):
    paths = paths or sorted(glob.glob(os.path.join(synth.OUT_DIR, "*.wav")))
    total = 0
    print(f"{'file':20} {'rate':>6} {'secs':>6} {'KiB':>6} {'peak':>7} {'rms':>7} {'in play':>7}  seam")
    for path in paths:
        rate, x = read(path)
        size = os.path.getsize(path)
        total += size
        peak = max(abs(v) for v in x)
        rms = math.sqrt(sum(v * v for v in x) / len(x))
        name = os.path.splitext(os.path.basename(path))[0]
        in_play = dbfs(rms) + 20.0 * math.log10(PLAY_VOLUME[name]) if name in PLAY_VOLUME else float("nan")
        line = (f"{name:20} {rate:6} {len(x) / rate:6.2f} {size / 1024:6.0f} "
                f"{dbfs(peak):7.2f} {dbfs(rms):7.2f} {in_play:7.1f}")
        flags = []
        if name in LOOPED:
            jump, step, bend, bends = seam(x)
            line += f"  step {jump} (near: {step}), bend {bend} (near: {bends})"
            if jump > step or bend > bends:
                flags.append("SEAM")
        else:
            line += f"  ends {x[0]} .. {x[-1]}"
        if peak >= 32767:
            flags.append("CLIPS")
        if rms < 30:
            flags.append("SILENT")
        print(line + ("  " + " ".join(flags) if flags else ""))
    print(f"total {total / 1024 / 1024:.2f} MiB")


if __name__ == "__main__":
    main(sys.argv[1:])
