"""The band: each instrument renders one note to a list of samples (tail included)."""

import math

import dsp
from dsp import RATE, seconds, midi_hz


def _cents(c):
    return 2.0 ** (c / 1200.0)


# --- melodic voices --------------------------------------------------------

def lead_pulse(rng, note, dur, vel=1.0):
    """Narrow pulse with delayed vibrato: the hero's whistle-like lead."""
    n = seconds(dur + 0.25)
    f = midi_hz(note)
    steps = dsp.phase_steps(f, n, 5.2, 0.18, 0.18)
    tone = dsp.mix(dsp.pulse(steps, 0.3), dsp.scale(dsp.triangle(steps), 0.6))
    tone = dsp.lowpass(tone, min(4200.0, f * 6.0))
    env = dsp.adsr(n, 0.015, 0.12, 0.72, 0.22, hold=dur)
    return dsp.scale(dsp.multiply(tone, env), 0.32 * vel)


def flute(rng, note, dur, vel=1.0):
    """Breathy triangle-sine blend: soft wooden flute."""
    n = seconds(dur + 0.3)
    f = midi_hz(note)
    steps = dsp.phase_steps(f, n, 4.8, 0.12, 0.22)
    body = dsp.mix(dsp.triangle(steps), dsp.scale(dsp.sine([s * 2 for s in steps]), 0.2))
    breath = dsp.scale(dsp.bandpass(dsp.noise(rng, n), f * 2.0, 1.5), 0.18)
    env = dsp.adsr(n, 0.06, 0.2, 0.8, 0.28, hold=dur)
    return dsp.scale(dsp.multiply(dsp.mix(body, breath), env), 0.34 * vel)


def brass(rng, note, dur, vel=1.0, bright=1.0):
    """Sawtooth horn: the filter opens on the attack like a player's breath."""
    n = seconds(dur + 0.25)
    f = midi_hz(note)
    scoop = dsp.curve([(0.0, f * 0.985), (0.05, f), (dur + 1.0, f)], n)
    steps = dsp.phase_steps(f, n, 5.0, 0.1, 0.3, glide=scoop)
    tone = dsp.mix(dsp.saw(steps), dsp.scale(dsp.saw([s * _cents(6) for s in steps]), 0.6))
    top = min(5000.0, f * (3.0 + 5.0 * vel * bright))
    cut = dsp.curve([(0.0, f * 1.2), (0.07, top), (0.35, top * 0.6), (dur + 1.0, top * 0.5)], n)
    tone = dsp.lowpass(tone, cut, 0.9)
    env = dsp.adsr(n, 0.03, 0.2, 0.75, 0.2, hold=dur)
    return dsp.scale(dsp.multiply(tone, env), 0.22 * vel)


def cello(rng, note, dur, vel=1.0):
    """Bowed low string: slow swell, wide vibrato, dark filter."""
    n = seconds(dur + 0.5)
    f = midi_hz(note)
    steps = dsp.phase_steps(f, n, 5.5, 0.16, 0.25)
    tone = dsp.mix(dsp.saw(steps), dsp.scale(dsp.pulse([s * _cents(-5) for s in steps], 0.4), 0.5))
    tone = dsp.lowpass(tone, min(2600.0, f * 5.0), 0.8)
    tone = dsp.mix(tone, dsp.scale(dsp.bandpass(tone, 900.0, 1.2), 0.6))
    env = dsp.adsr(n, 0.18, 0.3, 0.85, 0.45, hold=dur)
    return dsp.scale(dsp.multiply(tone, env), 0.26 * vel)


def harp(rng, note, dur, vel=1.0, time60=1.6, brightness=0.55):
    """Karplus-Strong plucked string for arpeggios."""
    n = seconds(max(dur, time60 * 0.8) + 0.05)
    s = dsp.pluck(rng, midi_hz(note), n, time60, brightness)
    dsp.fade_edges(s, 0.0005, 0.05)
    return dsp.scale(s, 1.2 * vel)


def bell(rng, note, dur, vel=1.0, time60=2.2, bright=1.0):
    """FM bell: the inharmonic ratio gives the dungeon chime; less bright, a music box.
    It rings for time60 whatever the written length, like a struck bell."""
    n = seconds(time60 + 0.05)
    f = midi_hz(note)
    env = dsp.exp_decay(n, time60, 0.003)
    index = [2.2 * bright * e ** 1.5 * vel for e in env]
    tone = dsp.fm(f, n, 3.5, index)
    shimmer = dsp.fm(f * 2.0 * _cents(4), n, 1.0, [0.5 * e for e in env])
    out = dsp.multiply(dsp.mix(tone, dsp.scale(shimmer, 0.25)), env)
    dsp.fade_edges(out, 0.001, 0.05)
    return dsp.scale(out, 0.28 * vel)


def pad(rng, notes, dur, vel=1.0, cutoff=1400.0, attack=0.5, release=1.0, detune=8.0):
    """Soft string pad: three detuned saws per chord note under a warm lowpass."""
    n = seconds(dur + release)
    voice_sum = [0.0] * n
    for note in notes:
        f = midi_hz(note)
        for c in (-detune, 0.0, detune):
            steps = dsp.phase_steps(f * _cents(c), n, 4.6 + rng.random(), 0.06, 0.4)
            voice = dsp.saw(steps, rng.random())
            for i, v in enumerate(voice):
                voice_sum[i] += v
    tone = dsp.lowpass(voice_sum, cutoff, 0.6)
    env = dsp.adsr(n, attack, 0.4, 0.85, release, hold=dur)
    return dsp.scale(dsp.multiply(tone, env), 0.07 * vel / math.sqrt(len(notes)))


def choir(rng, notes, dur, vel=1.0, attack=0.7, release=1.2):
    """Wordless 'ah': pulse voices through two vowel formants."""
    n = seconds(dur + release)
    src = [0.0] * n
    for note in notes:
        f = midi_hz(note)
        for c in (-6.0, 6.0):
            steps = dsp.phase_steps(f * _cents(c), n, 5.0 + rng.random() * 0.6, 0.1, 0.2)
            for i, v in enumerate(dsp.pulse(steps, 0.45, rng.random())):
                src[i] += v
    ah = dsp.mix(dsp.bandpass(src, 750.0, 3.0), dsp.scale(dsp.bandpass(src, 1150.0, 4.0), 0.6),
                 dsp.scale(dsp.lowpass(src, 400.0), 0.3))
    env = dsp.adsr(n, attack, 0.5, 0.9, release, hold=dur)
    return dsp.scale(dsp.multiply(ah, env), 0.09 * vel / math.sqrt(len(notes)))


def bass_tri(rng, note, dur, vel=1.0):
    """Round triangle bass with a sine sub and a little pluck at the front."""
    n = seconds(dur + 0.08)
    f = midi_hz(note)
    steps = dsp.phase_steps(f, n)
    tone = dsp.mix(dsp.triangle(steps), dsp.scale(dsp.sine(steps), 0.5))
    click = dsp.scale(dsp.pluck(rng, f * 2.0, n, 0.25, 0.3), 0.5)
    env = dsp.adsr(n, 0.006, 0.15, 0.7, 0.07, hold=dur)
    return dsp.scale(dsp.multiply(dsp.mix(tone, click), env), 0.42 * vel)


def bass_saw(rng, note, dur, vel=1.0):
    """Growling driven saw bass for the boss."""
    n = seconds(dur + 0.06)
    f = midi_hz(note)
    steps = dsp.phase_steps(f, n)
    tone = dsp.mix(dsp.saw(steps), dsp.scale(dsp.pulse([s * 0.5 for s in steps], 0.5), 0.5))
    cut = dsp.curve([(0.0, 1800.0 * vel), (0.12, 420.0), (dur + 1.0, 380.0)], n)
    tone = dsp.saturate(dsp.lowpass(tone, cut, 1.3), 1.8)
    env = dsp.adsr(n, 0.004, 0.1, 0.8, 0.05, hold=dur)
    return dsp.scale(dsp.multiply(tone, env), 0.3 * vel)


# --- drums -----------------------------------------------------------------

def kick(rng, vel=1.0, low=48.0, length=0.45):
    n = seconds(length)
    sweep = dsp.curve([(0.0, low * 3.2), (0.035, low * 1.4), (length, low)], n)
    body = dsp.sine([f / RATE for f in sweep])
    env = dsp.exp_decay(n, length * 0.9, 0.001)
    snap = dsp.multiply(dsp.lowpass(dsp.noise(rng, n), 3000.0), dsp.exp_decay(n, 0.02, 0.0005))
    out = dsp.mix(dsp.multiply(body, env), dsp.scale(snap, 0.3))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.02), 0.9 * vel)


def snare(rng, vel=1.0, tone_hz=190.0, length=0.28):
    n = seconds(length)
    drum = dsp.multiply(dsp.sine(dsp.phase_steps(tone_hz, n)), dsp.exp_decay(n, 0.09, 0.001))
    wires = dsp.bandpass(dsp.noise(rng, n), 3200.0, 0.8)
    wires = dsp.multiply(wires, dsp.exp_decay(n, length * 0.8, 0.001))
    out = dsp.mix(dsp.scale(drum, 0.6), dsp.scale(wires, 0.9))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.02), 0.5 * vel)


def hat(rng, vel=1.0, length=0.06):
    n = seconds(length)
    out = dsp.multiply(dsp.highpass(dsp.noise(rng, n), 7000.0, 0.9), dsp.exp_decay(n, length, 0.0005))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.005), 0.28 * vel)


def shaker(rng, vel=1.0, length=0.09):
    n = seconds(length)
    env = dsp.adsr(n, length * 0.35, length * 0.3, 0.3, length * 0.3)
    out = dsp.multiply(dsp.bandpass(dsp.noise(rng, n), 6000.0, 1.2), env)
    return dsp.scale(out, 0.25 * vel)


def frame_drum(rng, vel=1.0, tone_hz=110.0, length=0.35):
    """Hand drum: a damped low membrane with a soft slap."""
    n = seconds(length)
    sweep = dsp.curve([(0.0, tone_hz * 1.5), (0.03, tone_hz), (length, tone_hz * 0.95)], n)
    body = dsp.multiply(dsp.sine([f / RATE for f in sweep]), dsp.exp_decay(n, length, 0.001))
    slap = dsp.multiply(dsp.bandpass(dsp.noise(rng, n), 1200.0, 1.0), dsp.exp_decay(n, 0.04, 0.0005))
    out = dsp.mix(body, dsp.scale(slap, 0.4))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.02), 0.6 * vel)


def tom(rng, vel=1.0, tone_hz=90.0, length=0.5):
    n = seconds(length)
    sweep = dsp.curve([(0.0, tone_hz * 1.6), (0.05, tone_hz * 1.05), (length, tone_hz)], n)
    body = dsp.multiply(dsp.sine([f / RATE for f in sweep]), dsp.exp_decay(n, length, 0.001))
    skin = dsp.multiply(dsp.lowpass(dsp.noise(rng, n), 1500.0), dsp.exp_decay(n, 0.08, 0.0005))
    out = dsp.mix(body, dsp.scale(skin, 0.35))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.02), 0.7 * vel)


def timpani(rng, note, vel=1.0, length=1.6):
    """Tuned kettle drum: a few inharmonic membrane modes and a felt thump."""
    n = seconds(length)
    f = midi_hz(note)
    out = [0.0] * n
    for ratio, gain, t60 in ((1.0, 1.0, length), (1.5, 0.5, length * 0.6),
                             (1.98, 0.3, length * 0.45), (2.44, 0.15, length * 0.3)):
        partial = dsp.multiply(dsp.sine(dsp.phase_steps(f * ratio, n)), dsp.exp_decay(n, t60, 0.002))
        dsp.add_into(out, 0, partial, gain)
    thump = dsp.multiply(dsp.lowpass(dsp.noise(rng, n), 500.0), dsp.exp_decay(n, 0.12, 0.001))
    out = dsp.mix(out, dsp.scale(thump, 0.8))
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.05), 0.45 * vel)


def cymbal(rng, vel=1.0, length=1.8, swell=False):
    """Crash, or with swell a reversed-sounding rise into a downbeat."""
    n = seconds(length)
    metal = dsp.highpass(dsp.noise(rng, n), 4500.0, 0.7)
    ring = dsp.bandpass(dsp.noise(rng, n), 7600.0, 2.0)
    tone = dsp.mix(metal, dsp.scale(ring, 0.4))
    if swell:
        env = [(i / n) ** 2.5 for i in range(n)]
    else:
        env = dsp.exp_decay(n, length, 0.002)
    out = dsp.multiply(tone, env)
    return dsp.scale(dsp.fade_edges(out, 0.001, 0.03), 0.22 * vel)


def taiko(rng, vel=1.0, length=0.9):
    """Huge low drum for the boss: deep pitch drop and a woody attack."""
    n = seconds(length)
    sweep = dsp.curve([(0.0, 140.0), (0.06, 62.0), (length, 48.0)], n)
    body = dsp.multiply(dsp.sine([f / RATE for f in sweep]), dsp.exp_decay(n, length, 0.001))
    wood = dsp.multiply(dsp.bandpass(dsp.noise(rng, n), 700.0, 1.5), dsp.exp_decay(n, 0.07, 0.0005))
    out = dsp.saturate(dsp.mix(body, dsp.scale(wood, 0.6)), 1.5)
    return dsp.scale(dsp.fade_edges(out, 0.0005, 0.03), 0.8 * vel)
