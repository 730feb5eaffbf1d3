"""Sound effects. Each function takes a seeded random.Random and returns samples.

The game replays most of them in quick succession (a knife swings every
0.2 s, a slime hops every second, a dragon spits every 1.25 s), so each one
stays shorter than its fastest repeat.
"""

import math

import dsp
from dsp import RATE, seconds


def _impulses(rng, freq_curve, jitter=0.3):
    """Irregular click train whose rate follows freq_curve: stick-slip friction."""
    n = len(freq_curve)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        phase += freq_curve[i] * (1.0 + jitter * (rng.random() - 0.5)) / RATE
        if phase >= 1.0:
            phase -= 1.0
            out[i] = 0.5 + 0.5 * rng.random()
    return out


def _resonate(x, modes):
    """Sum of band-passed copies: gives an excitation the body of wood or stone."""
    return dsp.mix(*[dsp.scale(dsp.bandpass(x, f, q), g) for f, q, g in modes])


def _thud(rng, n, start_hz, end_hz, time60, noise_cut=300.0):
    sweep = dsp.curve([(0.0, start_hz), (0.05, (start_hz + end_hz) / 2), (n / RATE, end_hz)], n)
    body = dsp.multiply(dsp.sine([f / RATE for f in sweep]), dsp.exp_decay(n, time60, 0.001))
    dust = dsp.multiply(dsp.lowpass(dsp.noise(rng, n), noise_cut), dsp.exp_decay(n, time60 * 0.6, 0.001))
    return dsp.mix(body, dsp.scale(dust, 0.8))


def button_click(rng):
    """A crisp wooden tick with a little pitched body: 60 ms."""
    n = seconds(0.06)
    tick = dsp.multiply(dsp.bandpass(dsp.noise(rng, n), 2600.0, 4.0), dsp.exp_decay(n, 0.012, 0.0003))
    body = dsp.multiply(dsp.sine(dsp.phase_steps(1250.0, n)), dsp.exp_decay(n, 0.035, 0.0005))
    low = dsp.multiply(dsp.sine(dsp.phase_steps(420.0, n)), dsp.exp_decay(n, 0.03, 0.0008))
    return dsp.mix(dsp.scale(tick, 2.0), dsp.scale(body, 0.5), dsp.scale(low, 0.4))


def door(rng):
    """A heavy wooden door dragging open on its hinge, then settling with a thud: 0.8 s."""
    n = seconds(0.8)
    creak_len = seconds(0.55)
    rate = dsp.curve([(0.0, 45.0), (0.12, 110.0), (0.25, 70.0), (0.4, 140.0), (0.55, 55.0)], creak_len)
    creak = _resonate(_impulses(rng, rate, 0.6), [(380.0, 9.0, 1.0), (920.0, 7.0, 0.7),
                                             (1750.0, 6.0, 0.35), (2900.0, 5.0, 0.15)])
    creak = dsp.multiply(creak, dsp.adsr(creak_len, 0.06, 0.2, 0.8, 0.12))
    thud = _thud(rng, n - seconds(0.5), 95.0, 48.0, 0.28, 260.0)
    rattle = dsp.multiply(_resonate(dsp.noise(rng, seconds(0.12)), [(210.0, 6.0, 1.0), (540.0, 5.0, 0.5)]),
                          dsp.exp_decay(seconds(0.12), 0.1, 0.001))
    out = [0.0] * n
    dsp.add_into(out, 0, creak, 1.6)
    dsp.add_into(out, seconds(0.5), thud, 2.2)
    dsp.add_into(out, seconds(0.51), rattle, 0.8)
    return out


def melee_attack(rng):
    """A blade cutting air: a band of noise sweeping up and back down, 0.18 s."""
    n = seconds(0.18)
    cut = dsp.curve([(0.0, 500.0), (0.07, 2800.0), (0.18, 700.0)], n)
    swish = dsp.bandpass(dsp.noise(rng, n), cut, 1.6)
    air = dsp.lowpass(dsp.noise(rng, n), 900.0)
    env = [math.sin(math.pi * (i / n) ** 0.7) ** 2 for i in range(n)]
    ring = dsp.multiply(dsp.mix(dsp.sine(dsp.phase_steps(2830.0, n)),
                                dsp.scale(dsp.sine(dsp.phase_steps(4170.0, n)), 0.6)),
                        dsp.exp_decay(n, 0.12, 0.02))
    return dsp.mix(dsp.multiply(dsp.mix(swish, dsp.scale(air, 0.5)), env), dsp.scale(ring, 0.04))


def bow_attack(rng):
    """The string's twang and the arrow's hiss leaving it: 0.35 s."""
    n = seconds(0.35)
    twang = dsp.pluck(rng, 98.0, n, 0.22, 0.85)
    twang = dsp.mix(twang, dsp.scale(dsp.pluck(rng, 196.5, n, 0.15, 0.7), 0.5))
    snap = dsp.multiply(dsp.bandpass(dsp.noise(rng, n), 1500.0, 1.5), dsp.exp_decay(n, 0.015, 0.0003))
    cut = dsp.curve([(0.0, 3200.0), (0.3, 900.0)], n)
    hiss = dsp.bandpass(dsp.noise(rng, n), cut, 2.0)
    hiss = dsp.multiply(hiss, dsp.adsr(n, 0.015, 0.1, 0.5, 0.2, hold=0.12))
    return dsp.mix(dsp.scale(twang, 3.0), dsp.scale(snap, 1.2), dsp.scale(hiss, 0.45))


def staff_attack(rng):
    """An arcane blast: a rising FM zap with a sparkling shimmer on top, 0.55 s."""
    n = seconds(0.55)
    rise = dsp.curve([(0.0, 300.0), (0.12, 1100.0), (0.55, 900.0)], n)
    index = [3.0 * e for e in dsp.exp_decay(n, 0.4, 0.002)]
    zap = [0.0] * n
    phase = mod = 0.0
    for i in range(n):
        phase += rise[i] / RATE
        mod += rise[i] * 1.5 / RATE
        zap[i] = math.sin(dsp.TWO_PI * phase + index[i] * math.sin(dsp.TWO_PI * mod))
    zap = dsp.multiply(zap, dsp.adsr(n, 0.005, 0.15, 0.35, 0.3, hold=0.2))
    shimmer = [0.0] * n
    for k, f in enumerate((1568.0, 1976.0, 2349.0, 2960.0, 3520.0)):
        m = n - seconds(0.03 * k)
        tone = dsp.sine(dsp.phase_steps(f, m, 17.0, 0.3))
        dsp.add_into(shimmer, seconds(0.03 * k), dsp.multiply(tone, dsp.exp_decay(m, 0.35, 0.004)), 0.3)
    trem = [0.6 + 0.4 * math.sin(dsp.TWO_PI * 22.0 * i / RATE) for i in range(n)]
    sparkle = dsp.multiply(dsp.highpass(dsp.noise(rng, n), 6000.0), dsp.exp_decay(n, 0.25, 0.01))
    out = dsp.mix(dsp.scale(zap, 0.7), dsp.multiply(shimmer, trem), dsp.scale(sparkle, 0.25))
    return dsp.echo(out, 0.07, 0.3, repeats=3, loop=False)


def fireball(rng):
    """A roaring gout of flame rushing past, with crackle: 0.6 s."""
    n = seconds(0.6)
    cut = dsp.curve([(0.0, 300.0), (0.12, 2600.0), (0.6, 500.0)], n)
    roar = dsp.lowpass(dsp.noise(rng, n), cut, 1.2)
    rumble = dsp.bandpass(dsp.noise(rng, n), 170.0, 2.5)
    sparks = [v if rng.random() < 0.012 else 0.0 for v in dsp.noise(rng, n)]
    crackle = dsp.bandpass(sparks, 3000.0, 1.0)
    env = dsp.adsr(n, 0.04, 0.25, 0.4, 0.3, hold=0.28)
    return dsp.multiply(dsp.mix(roar, dsp.scale(rumble, 1.6), dsp.scale(crackle, 0.8)), env)


def explosion(rng):
    """A deep boom with a burst of rubble: 0.8 s."""
    n = seconds(0.8)
    sweep = dsp.curve([(0.0, 120.0), (0.08, 55.0), (0.8, 28.0)], n)
    boom = dsp.multiply(dsp.sine([f / RATE for f in sweep]), dsp.exp_decay(n, 0.7, 0.002))
    cut = dsp.curve([(0.0, 5000.0), (0.1, 1400.0), (0.8, 180.0)], n)
    blast = dsp.multiply(dsp.lowpass(dsp.noise(rng, n), cut), dsp.exp_decay(n, 0.6, 0.001))
    debris = [v if rng.random() < 0.02 else 0.0 for v in dsp.noise(rng, n)]
    debris = dsp.multiply(dsp.bandpass(debris, 1800.0, 1.0), dsp.exp_decay(n, 0.5, 0.05))
    return dsp.saturate(dsp.mix(dsp.scale(boom, 1.1), blast, dsp.scale(debris, 1.5)), 2.0)


def slime_move(rng):
    """A wet squelch as a slime hops: a bubbling bloop through a vocal resonance, 0.22 s."""
    n = seconds(0.22)
    glide = dsp.curve([(0.0, 160.0), (0.05, 110.0), (0.22, 330.0)], n)
    bloop = dsp.multiply(dsp.sine([f / RATE for f in glide]), dsp.adsr(n, 0.01, 0.05, 0.7, 0.08))
    form = dsp.curve([(0.0, 450.0), (0.1, 1300.0), (0.22, 700.0)], n)
    squish = dsp.bandpass(dsp.noise(rng, n), form, 6.0)
    wobble = [0.5 + 0.5 * math.sin(dsp.TWO_PI * 31.0 * i / RATE) for i in range(n)]
    squish = dsp.multiply(dsp.multiply(squish, wobble), dsp.adsr(n, 0.02, 0.08, 0.6, 0.08))
    return dsp.mix(bloop, dsp.scale(squish, 2.5))


def tamblo_hurt(rng):
    """Tamblo takes a hit: a dull impact and a short throaty 'uh', 0.3 s."""
    n = seconds(0.3)
    pitch = dsp.curve([(0.0, 165.0), (0.08, 140.0), (0.3, 100.0)], n)
    steps = [f * (1.0 + 0.04 * (rng.random() - 0.5)) / RATE for f in pitch]
    glottis = dsp.pulse(steps, 0.18)
    rough = [0.8 + 0.2 * math.sin(dsp.TWO_PI * 33.0 * i / RATE) for i in range(n)]
    voice = _resonate(dsp.multiply(glottis, rough), [(620.0, 5.0, 1.0), (1080.0, 6.0, 0.6),
                                                     (2450.0, 8.0, 0.25)])
    voice = dsp.multiply(voice, dsp.adsr(n, 0.025, 0.1, 0.6, 0.12, hold=0.17))
    impact = _thud(rng, seconds(0.12), 140.0, 70.0, 0.09, 900.0)
    out = [0.0] * n
    dsp.add_into(out, 0, impact, 0.9)
    dsp.add_into(out, seconds(0.01), voice, 1.4)
    return out


def pressureplate(rng):
    """A stone slab sinking into its socket: click, short grind, clack, 0.16 s."""
    n = seconds(0.16)
    out = [0.0] * n
    for start, body_hz, gain in ((0.0, 330.0, 1.0), (0.065, 210.0, 0.8)):
        m = n - seconds(start)
        click = dsp.multiply(dsp.bandpass(dsp.noise(rng, m), 2000.0, 3.0), dsp.exp_decay(m, 0.012, 0.0002))
        body = dsp.multiply(_resonate(dsp.noise(rng, m), [(body_hz, 12.0, 1.0), (body_hz * 2.3, 10.0, 0.5)]),
                            dsp.exp_decay(m, 0.05, 0.0005))
        dsp.add_into(out, seconds(start), dsp.mix(click, dsp.scale(body, 2.0)), gain)
    grind_len = seconds(0.05)
    grind = dsp.multiply(dsp.bandpass(dsp.noise(rng, grind_len), 900.0, 1.0),
                         dsp.adsr(grind_len, 0.01, 0.01, 1.0, 0.02))
    dsp.add_into(out, seconds(0.012), grind, 0.25)
    return out
