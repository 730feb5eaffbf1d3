"""The soundtrack. Each function composes one piece and returns its samples."""

import dsp
import instruments as ins
from score import Song, chord, note


def _arpeggio(song, bus, chords, pattern, step, octave, gain, **kw):
    """Walk each bar's chord tones by `pattern` (indices into the chord,
    stacked over octaves), one note every `step` beats."""
    for bar, name in enumerate(chords):
        tones = chord(name, octave)
        ladder = tones + [t + 12 for t in tones] + [t + 24 for t in tones]
        for k, idx in enumerate(pattern):
            if idx is None:
                continue
            vel = 1.0 if k == 0 else 0.75
            sound = ins.harp(song.rng, ladder[idx], song.secs(step), vel, **kw)
            song.place(bus, bar * 4 + k * step, sound, gain)


def _pads(song, bus, chords, octave, gain, voice=ins.pad, bars=1, **kw):
    for bar, name in enumerate(chords):
        if bar % bars:
            continue
        sound = voice(song.rng, chord(name, octave), song.secs(4 * bars) * 0.98, 1.0, **kw)
        song.place(bus, bar * 4, sound, gain, humanise=0.0)


def game():
    """Exploring the dungeon: D minor, a walking pace, harp and flute over hand drums."""
    song = Song(bpm=105, beats=64, seed=101)
    song.bus("lead", gain=1.0, send=0.35, echo=(0.75, 0.28))
    song.bus("harp", gain=1.1, send=0.4)
    song.bus("bass", gain=0.65, send=0.05)
    song.bus("pad", gain=0.8, send=0.6)
    song.bus("drums", gain=0.8, send=0.15)
    song.bus("bell", gain=1.2, send=0.7)

    chords = ["Dm", "Dm", "Bb", "C", "Dm", "Gm", "Bb", "A",
              "Bb", "C", "Am", "Dm", "Gm", "Bb", "A", "A7"]
    verse = ("A4:1.5 D5:.5 E5:.5 F5:1.5 | E5:1 D5:1 A4:2 | F5:1.5 G5:.5 A5:1 F5:1 | "
             "G5:1.5 F5:.5 E5:1 C5:1 | D5:1.5 E5:.5 F5:1 A5:1 | Bb5:1.5 A5:.5 G5:1 D5:1 | "
             "D5:1 F5:1 E5:1.5 D5:.5 | C#5:3 r:1").replace("|", "")
    bridge = ("D6:2 C6:1 Bb5:1 | C6:1.5 Bb5:.5 A5:1 G5:1 | A5:2 G5:1 E5:1 | "
              "F5:1.5 E5:.5 D5:2 | G5:1 A5:1 Bb5:1 D6:1 | C6:1 Bb5:.5 A5:.5 G5:1 F5:1 | "
              "E5:1 F5:1 G5:1 E5:1 | C#5:1.5 D5:.5 E5:1 r:1").replace("|", "")
    song.melody("lead", ins.flute, verse, start=0)
    song.melody("lead", ins.lead_pulse, bridge, start=32, gain=0.9)
    song.melody("lead", ins.flute, bridge, start=32, transpose=-12, gain=0.45)

    _arpeggio(song, "harp", chords, [0, 1, 2, 3, 4, 2, 3, 1], 0.5, 3, 0.55, time60=1.1)
    _pads(song, "pad", chords, 3, 0.9)

    for bar, name in enumerate(chords):
        root = chord(name, 2)[0]
        fifth = root + 7
        groove = [(0, root, 1.0), (1.5, root, 0.5), (2, fifth, 1.0), (3, root + 12, 0.5),
                  (3.5, fifth, 0.5)]
        for beat, pitch, length in groove:
            song.place("bass", bar * 4 + beat, ins.bass_tri(song.rng, pitch, song.secs(length) * 0.9,
                                                            1.0 if beat == 0 else 0.8))
        if bar >= 8:
            song.place("bell", bar * 4, ins.bell(song.rng, chord(name, 5)[0], 0, 0.6))

    for bar in range(16):
        b = bar * 4
        song.place("drums", b, ins.kick(song.rng, 0.8))
        song.place("drums", b + 2, ins.kick(song.rng, 0.6))
        if bar % 4 == 3:
            song.place("drums", b + 2.5, ins.kick(song.rng, 0.45))
        song.place("drums", b + 1, ins.frame_drum(song.rng, 0.7))
        song.place("drums", b + 3, ins.frame_drum(song.rng, 0.75, 120.0))
        for k in range(8):
            song.place("drums", b + k * 0.5, ins.shaker(song.rng, 0.9 if k % 2 else 0.5))
        if bar % 8 == 7:
            for k, t in enumerate((3.0, 3.25, 3.5, 3.75)):
                song.place("drums", b + t, ins.frame_drum(song.rng, 0.5 + 0.1 * k, 150.0 - 12 * k))
    return dsp.master(song.render(wet=0.4), rms_db=-18.0, ceiling_db=-1.5)


def boss():
    """The guardian's hall: E minor with a Phrygian F, driving bass, taiko and horns."""
    song = Song(bpm=140, beats=64, seed=202)
    song.bus("brass", gain=1.5, send=0.3)
    song.bus("bass", gain=0.8, send=0.05)
    song.bus("choir", gain=0.9, send=0.5)
    song.bus("drums", gain=0.8, send=0.12)
    song.bus("arp", gain=0.5, send=0.3, echo=(0.75, 0.25))

    chords = ["Em", "Em", "F", "Em", "Em", "Em", "C", "B",
              "Am", "Am", "Em", "Em", "F", "F", "B", "B"]
    theme = ("E5:1.5 G5:.5 F#5:1 E5:1 B5:2 A5:1 G5:1 A5:1.5 G5:.5 F5:1 E5:1 E5:3 r:1 "
             "E5:1.5 G5:.5 B5:1 E6:1 D6:1 C6:.5 B5:.5 A5:1 G5:1 G5:1.5 E5:.5 C6:2 "
             "B5:2 D#5:1 F#5:1 "
             "A5:1.5 C6:.5 B5:1 A5:1 E5:2 A5:2 G5:1.5 F#5:.5 E5:1 B4:1 E5:3 r:1 "
             "F5:1 A5:1 C6:1 A5:1 F5:2 E5:1 F5:1 D#5:1 F#5:1 B5:1 A5:1 F#5:2 D#5:1 B4:1")
    song.melody("brass", ins.brass, theme)
    song.melody("brass", ins.brass, theme, transpose=-12, gain=0.55, bright=0.6)
    _pads(song, "choir", chords, 3, 1.0, voice=ins.choir, attack=0.3, release=0.6)

    for bar, name in enumerate(chords):
        root = chord(name, 1)[0]
        if root < note("E1"):
            root += 12
        steps = [0, 0, 12, 0, 3, 0, 1, 0] if name == "Em" else [0, 0, 12, 0, 7, 0, 12, 0]
        for k, offset in enumerate(steps):
            vel = 1.0 if k % 4 == 0 else 0.8
            song.place("bass", bar * 4 + k * 0.5,
                       ins.bass_saw(song.rng, root + offset, song.secs(0.5) * 0.8, vel), humanise=0.0)
        if bar >= 8:
            tones = chord(name, 4)
            for k in range(16):
                pitch = tones[(k * 2) % len(tones)] + (12 if k % 4 == 3 else 0)
                song.place("arp", bar * 4 + k * 0.25, ins.harp(song.rng, pitch, 0.1, 0.7, 0.4, 0.8))

    for bar in range(16):
        b = bar * 4
        for t in (0, 0.75, 1.5, 2.0, 2.75):
            song.place("drums", b + t, ins.kick(song.rng, 1.0 if t in (0, 2.0) else 0.75, 52.0, 0.35))
        for t in (1, 3):
            song.place("drums", b + t, ins.snare(song.rng, 1.0))
        for k in range(8):
            song.place("drums", b + k * 0.5, ins.hat(song.rng, 1.0 if k % 2 else 0.6))
            song.place("drums", b + k * 0.5 + 0.25, ins.hat(song.rng, 0.35))
        if bar % 2 == 0:
            song.place("drums", b, ins.taiko(song.rng, 1.0))
        if bar % 8 == 0:
            song.place("drums", b, ins.cymbal(song.rng, 1.0, 1.6))
        if bar % 8 == 7:
            for k in range(8):
                song.place("drums", b + 2 + k * 0.25, ins.tom(song.rng, 0.6 + 0.05 * k, 160.0 - 12 * k, 0.35))
            song.place("drums", b + 2, ins.cymbal(song.rng, 0.7, song.secs(2), swell=True))
    mixed = dsp.saturate(dsp.normalise(song.render(wet=0.3, reverb_room=0.8), 0.0), 1.5)
    return dsp.master(mixed, rms_db=-12.5, ceiling_db=-1.0)


def mainmenu():
    """Title: A minor, stately horn over strings, harp and distant timpani."""
    song = Song(bpm=80, beats=48, seed=303)
    song.bus("horn", gain=1.0, send=0.45)
    song.bus("flute", gain=1.0, send=0.5, echo=(1.5, 0.25))
    song.bus("strings", gain=1.0, send=0.6)
    song.bus("harp", gain=0.7, send=0.45)
    song.bus("low", gain=0.45, send=0.3)
    song.bus("drums", gain=0.8, send=0.4)

    chords = ["Am", "F", "C", "G", "Am", "Dm", "E", "E", "F", "G", "Am", "E"]
    theme = ("A4:2 C5:1 E5:1 F5:2 E5:1 C5:1 E5:1.5 D5:.5 C5:1 G4:1 B4:2 D5:2 "
             "C5:1 B4:1 A4:1 E5:1 F5:2 A5:1 F5:1 E5:1.5 D5:.5 C5:1 B4:1 G#4:2 B4:2 "
             "A5:2 G5:1 F5:1 G5:1.5 F5:.5 E5:1 D5:1 E5:1 C5:1 A4:1 C5:1 B4:2 G#4:1 E4:1")
    song.melody("horn", ins.brass, theme, gain=0.9, bright=0.45, legato=0.96)
    song.melody("flute", ins.flute, "r:32 A5:2 G5:1 F5:1 G5:1.5 F5:.5 E5:1 D5:1 "
                "E5:1 C5:1 A4:1 C5:1 B4:2 G#4:1 E4:1", gain=0.45)
    _pads(song, "strings", chords, 3, 1.0, attack=0.8, release=1.2, cutoff=1600.0)
    _arpeggio(song, "harp", chords, [0, 1, 2, 3, 5, 4, 3, 2], 0.5, 3, 0.5, time60=1.8)

    for bar, name in enumerate(chords):
        root = chord(name, 2)[0]
        song.place("low", bar * 4, ins.cello(song.rng, root, song.secs(4) * 0.95, 0.8))
        song.place("drums", bar * 4, ins.timpani(song.rng, root, 0.8 if bar % 2 == 0 else 0.55))
        if bar % 4 == 3:
            song.place("drums", bar * 4 + 3.5, ins.timpani(song.rng, root, 0.4, 0.8))
        if bar % 2 == 0:
            song.place("harp", bar * 4, ins.bell(song.rng, chord(name, 5)[2], 0, 0.45, 3.0))
    return dsp.master(song.render(wet=0.45, reverb_room=0.88), rms_db=-18.0, ceiling_db=-1.5)


def pause():
    """Resting: a hushed music box over a slow pad, no drums."""
    song = Song(bpm=70, beats=32, seed=404)
    song.bus("box", gain=2.0, send=0.6, echo=(1.5, 0.3))
    song.bus("pad", gain=1.0, send=0.7)
    song.bus("harp", gain=1.0, send=0.6)
    song.bus("bass", gain=0.45, send=0.2)

    chords = ["Dmadd9", "Bbmaj7", "F", "C", "Dm", "Bbmaj7", "Gm7", "A"]
    tune = ("D5:1.5 A5:.5 F5:1 E5:1 D5:1.5 F5:.5 A5:2 C5:1.5 F5:.5 A5:1 G5:1 E5:3 r:1 "
            "F5:1.5 E5:.5 D5:1 A4:1 Bb4:1.5 D5:.5 F5:2 G5:1.5 F5:.5 D5:1 Bb4:1 A4:2 C#5:1 E5:1")
    song.melody("box", ins.bell, tune, gain=0.6, time60=1.6, bright=0.45)
    _pads(song, "pad", chords, 3, 1.0, attack=1.2, release=1.5, cutoff=1000.0)
    _arpeggio(song, "harp", chords, [0, None, 2, None, 1, None, 2, None], 0.5, 3, 0.45, time60=2.0,
              brightness=0.35)
    for bar, name in enumerate(chords):
        root = chord(name, 2)[0]
        song.place("bass", bar * 4, ins.bass_tri(song.rng, root, song.secs(4) * 0.9, 0.45))
    return dsp.master(song.render(wet=0.55, reverb_room=0.9), rms_db=-24.0, ceiling_db=-3.0)


def gameover():
    """Defeat: a slow D minor lament on a bowed cello, plucked chords and far drums."""
    song = Song(bpm=64, beats=32, seed=505)
    song.bus("cello", gain=1.0, send=0.45)
    song.bus("pad", gain=0.9, send=0.7)
    song.bus("harp", gain=0.5, send=0.5)
    song.bus("drums", gain=0.8, send=0.5)

    chords = ["Dm", "Bb", "Gm", "A", "Dm", "Bb", "Gm", "A7"]
    lament = ("A4:2 F4:1 E4:1 D4:3 F4:1 G4:2 Bb4:1 A4:1 E4:3 r:1 "
              "F4:1 E4:1 D4:1 A4:1 Bb4:2 A4:1 G4:1 G4:1.5 F4:.5 E4:1 D4:1 C#4:3 r:1")
    song.melody("cello", ins.cello, lament, legato=0.97)
    _pads(song, "pad", chords, 3, 1.0, attack=1.0, release=1.5, cutoff=900.0)
    for bar, name in enumerate(chords):
        tones = chord(name, 3)
        for k, pitch in enumerate([tones[0] - 12] + tones):
            song.place("harp", bar * 4 + k * 0.08, ins.harp(song.rng, pitch, 0.5, 0.7, 2.5, 0.3))
        if bar % 4 == 0:
            song.place("drums", bar * 4, ins.timpani(song.rng, note("D2"), 0.7, 2.2))
        if bar % 4 == 3:
            song.place("drums", bar * 4 + 2, ins.timpani(song.rng, note("A1"), 0.5, 2.0))
    return dsp.master(song.render(wet=0.5, reverb_room=0.9), rms_db=-23.0, ceiling_db=-3.0)


def victory():
    """Floor cleared: a D major brass fanfare with timpani, harp sweep and crash."""
    song = Song(bpm=120, beats=8, seed=606, loop=False, tail=1.6)
    song.bus("brass", gain=1.4, send=0.35)
    song.bus("low", gain=0.8, send=0.35)
    song.bus("harp", gain=0.6, send=0.5)
    song.bus("drums", gain=0.8, send=0.35)

    t = 1.0 / 3.0
    song.melody("brass", ins.brass, f"D5:{t} D5:{t} D5:{t} A5:1.5 F#5:.5 A5:1 "
                "G5:.5 A5:.5 B5:.5 C#6:.5 D6:3:1.1", legato=0.9, bright=1.2)
    for beat, name, length in ((1, "D", 2.5), (4, "G", 1), (5, "A", 1), (6, "D", 3)):
        for pitch in chord(name, 4):
            song.place("low", beat, ins.brass(song.rng, pitch, song.secs(length) * 0.9, 0.7, 0.7))
    for beat, pitch in ((0, "D2"), (1, "D2"), (4, "G2"), (5, "A1")):
        song.place("drums", beat, ins.timpani(song.rng, note(pitch), 0.9, 1.2))
    for k in range(8):
        song.place("drums", 5 + k * 0.125, ins.timpani(song.rng, note("A1"), 0.35 + 0.06 * k, 0.4))
    song.place("drums", 6, ins.timpani(song.rng, note("D2"), 1.0, 2.0))
    song.place("drums", 6, ins.cymbal(song.rng, 1.0, 2.2))
    song.place("drums", 4, ins.cymbal(song.rng, 0.6, song.secs(2), swell=True))
    scale_up = [note(n) for n in ("D4", "E4", "F#4", "G4", "A4", "B4", "C#5", "D5",
                                  "E5", "F#5", "G5", "A5", "B5", "C#6", "D6")]
    for k, pitch in enumerate(scale_up):
        song.place("harp", 4 + k * (2.0 / len(scale_up)), ins.harp(song.rng, pitch, 0.3, 0.8, 1.2, 0.6))
    out = song.render(wet=0.4, reverb_room=0.86)
    dsp.fade_edges(out, 0.001, 0.5)
    return dsp.master(out, rms_db=-14.0, ceiling_db=-1.0)
