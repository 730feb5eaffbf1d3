"""Writing music down: note names, chords, phrases, and a Song that mixes them."""

import random

import dsp
from dsp import RATE

_PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_CHORD = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
          "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
          "madd9": (0, 3, 7, 14), "dim": (0, 3, 6)}


def note(name):
    """'C#4' -> 61 (MIDI; C4 is middle C)."""
    pc = _PITCH[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def chord(name, octave=3):
    """'Bbmaj7' -> MIDI notes of the chord with its root in `octave`."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    quality = name[len(root):]
    base = note(root + str(octave))
    return [base + i for i in _CHORD[quality]]


def phrase(text):
    """'A4:1.5 D5:.5 r:2 E5:1:0.7' -> [(beat, length, midi or None, velocity)]."""
    out = []
    beat = 0.0
    for token in text.split():
        parts = token.split(":")
        length = float(parts[1])
        vel = float(parts[2]) if len(parts) > 2 else 1.0
        pitch = None if parts[0] == "r" else note(parts[0])
        out.append((beat, length, pitch, vel))
        beat += length
    return out


class Bus:
    """One mixer strip: its own buffer, level, reverb send and optional echo."""

    def __init__(self, length, gain=1.0, send=0.2, echo=None):
        self.buf = [0.0] * length
        self.gain = gain
        self.send = send
        self.echo = echo


class Song:
    """A piece on a beat grid. A loop wraps every note tail (and the reverb)
    back into its start; a one-shot piece gets `tail` seconds to ring out."""

    def __init__(self, bpm, beats, seed, loop=True, tail=0.0):
        self.bpm = bpm
        self.beat_samples = RATE * 60.0 / bpm
        self.loop = loop
        self.length = int(round(beats * self.beat_samples)) + (0 if loop else dsp.seconds(tail))
        self.rng = random.Random(seed)
        self.buses = {}

    def bus(self, name, **settings):
        self.buses[name] = Bus(self.length, **settings)

    def secs(self, beats):
        return beats * 60.0 / self.bpm

    def place(self, bus, beat, sound, gain=1.0, humanise=0.004):
        jitter = (self.rng.random() * 2.0 - 1.0) * humanise
        start = int(round(beat * self.beat_samples + jitter * RATE))
        if start < 0:
            start += self.length if self.loop else -start
        dsp.add_into(self.buses[bus].buf, start, sound, gain, wrap=self.loop)

    def melody(self, bus, instrument, text, start=0.0, transpose=0, gain=1.0,
               legato=0.92, **kw):
        for beat, length, pitch, vel in phrase(text):
            if pitch is None:
                continue
            vel *= 0.92 + 0.08 * self.rng.random()
            sound = instrument(self.rng, pitch + transpose, self.secs(length) * legato, vel, **kw)
            self.place(bus, start + beat, sound, gain)

    def render(self, reverb_room=0.84, reverb_damp=0.3, wet=0.35):
        n = self.length
        dry = [0.0] * n
        send = [0.0] * n
        for b in self.buses.values():
            buf = b.buf
            if b.echo:
                delay_beats, feedback = b.echo
                buf = dsp.echo(buf, self.secs(delay_beats), feedback, loop=self.loop)
            for i, v in enumerate(buf):
                dry[i] += v * b.gain
                send[i] += v * b.gain * b.send
        if self.loop:
            verb = dsp.circular(lambda x: dsp.reverb(x, reverb_room, reverb_damp), send,
                                dsp.seconds(8.0))
        else:
            verb = dsp.reverb(send, reverb_room, reverb_damp)
        out = [d + wet * w for d, w in zip(dry, verb)]
        return dsp.remove_dc(out) if self.loop else out
