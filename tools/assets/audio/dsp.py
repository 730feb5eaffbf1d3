"""Signal building blocks: oscillators, envelopes, filters, reverb, mixing.

Everything works on plain Python lists of floats at RATE samples per second.
Randomness always comes from a random.Random handed in by the caller, so a
fixed seed gives the same samples on every run.
"""

import math

RATE = 22050
TWO_PI = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db(value):
    return 10.0 ** (value / 20.0)


# --- envelopes -------------------------------------------------------------

def adsr(length, attack, decay, sustain, release, hold=None):
    """Amplitude envelope over `length` samples (times in seconds).

    The note is held for `hold` seconds (default: everything before the
    release), then released from whatever level it reached, so short notes
    never jump.
    """
    a = max(1, seconds(attack))
    d = max(1, seconds(decay))
    r = max(1, seconds(release))
    held = length - r if hold is None else min(length, seconds(hold))
    out = [0.0] * length
    level = 0.0
    for i in range(min(held, length)):
        if i < a:
            level = i / a
        elif i < a + d:
            level = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            level = sustain
        out[i] = level
    start = max(0, held)
    for i in range(start, length):
        k = (i - start) / r
        out[i] = level * (1.0 - k) ** 2 if k < 1.0 else 0.0
    return out


def exp_decay(length, time60, attack=0.002):
    """Percussive envelope: a short linear attack, then -60 dB after time60 s."""
    a = max(1, seconds(attack))
    k = math.log(1000.0) / (time60 * RATE)
    return [(i / a) if i < a else math.exp(-k * (i - a)) for i in range(length)]


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Ramp the ends of a one-shot sound so it starts and stops without a click."""
    n = len(x)
    fi = min(n, max(1, seconds(fade_in)))
    fo = min(n, max(1, seconds(fade_out)))
    for i in range(fi):
        x[i] *= i / fi
    for i in range(fo):
        x[n - 1 - i] *= i / fo
    return x


def curve(points, length):
    """Piecewise-linear control curve from (time in s, value) points."""
    out = [0.0] * length
    pts = [(seconds(t), v) for t, v in points]
    for i in range(length):
        while len(pts) > 1 and i >= pts[1][0]:
            pts.pop(0)
        if len(pts) == 1 or i <= pts[0][0]:
            out[i] = pts[0][1]
        else:
            (t0, v0), (t1, v1) = pts[0], pts[1]
            out[i] = v0 + (v1 - v0) * (i - t0) / max(1, t1 - t0)
    return out


# --- oscillators -----------------------------------------------------------

def _blep(t, dt):
    # Polynomial band-limited step correction; keeps saw and pulse edges
    # from aliasing into metallic whistles at this low sample rate.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def phase_steps(freq, length, vibrato_hz=0.0, vibrato_depth=0.0, vibrato_delay=0.0,
                glide=None):
    """Per-sample phase increments; vibrato depth in semitones fades in after a delay."""
    steps = [0.0] * length
    delay = seconds(vibrato_delay)
    ramp = max(1, seconds(0.25))
    for i in range(length):
        f = freq if glide is None else glide[i]
        if vibrato_depth and i > delay:
            depth = vibrato_depth * min(1.0, (i - delay) / ramp)
            f *= 2.0 ** (depth * math.sin(TWO_PI * vibrato_hz * i / RATE) / 12.0)
        steps[i] = f / RATE
    return steps


def saw(steps, phase=0.0):
    out = [0.0] * len(steps)
    for i, dt in enumerate(steps):
        out[i] = 2.0 * phase - 1.0 - _blep(phase, dt)
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def pulse(steps, duty=0.5, phase=0.0):
    out = [0.0] * len(steps)
    for i, dt in enumerate(steps):
        v = 1.0 if phase < duty else -1.0
        v += _blep(phase, dt)
        p2 = phase - duty
        if p2 < 0.0:
            p2 += 1.0
        v -= _blep(p2, dt)
        out[i] = v
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def triangle(steps, phase=0.0):
    out = [0.0] * len(steps)
    for i, dt in enumerate(steps):
        out[i] = 4.0 * abs(phase - 0.5) - 1.0
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def sine(steps, phase=0.0):
    out = [0.0] * len(steps)
    sin = math.sin
    for i, dt in enumerate(steps):
        out[i] = sin(TWO_PI * phase)
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def fm(freq, length, ratio, index_env, phase=0.0):
    """Two-operator FM; index_env is a per-sample modulation index."""
    out = [0.0] * length
    sin = math.sin
    wc = TWO_PI * freq / RATE
    wm = wc * ratio
    for i in range(length):
        out[i] = sin(wc * i + phase + index_env[i] * sin(wm * i))
    return out


def noise(rng, length):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(length)]


def pluck(rng, freq, length, time60=1.5, brightness=0.6):
    """Karplus-Strong string: a noise burst circulating in a tuned, lossy delay."""
    period = RATE / freq
    delay = period - 0.5              # the averaging filter adds half a sample
    di = int(delay)
    fr = delay - di
    loss = 10.0 ** (-3.0 / (time60 * freq))
    burst = int(period) + 1
    exc = lowpass(noise(rng, burst), 600.0 + 7000.0 * brightness)
    out = [0.0] * length
    a, c = 0.5 * (1.0 - fr) * loss, 0.5 * fr * loss
    b = 0.5 * loss
    for n in range(length):
        v = exc[n] if n < burst else 0.0
        if n - di - 2 >= 0:
            v += a * out[n - di] + b * out[n - di - 1] + c * out[n - di - 2]
        out[n] = v
    return out


# --- filters ---------------------------------------------------------------

def svf(x, cutoff, q=0.707, mode="low"):
    """Zero-delay state-variable filter; `cutoff` is a number or a per-sample list.

    Stable at any cutoff, so it can sweep freely for whooshes and filter envelopes.
    """
    n = len(x)
    out = [0.0] * n
    k = 1.0 / q
    ic1 = ic2 = 0.0
    varying = isinstance(cutoff, list)
    nyq = RATE * 0.49
    tan = math.tan
    g = tan(math.pi * min(cutoff, nyq) / RATE) if not varying else 0.0
    a1 = 1.0 / (1.0 + g * (g + k))
    for i in range(n):
        if varying and (i & 15) == 0:
            g = tan(math.pi * min(max(cutoff[i], 10.0), nyq) / RATE)
            a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = v0 - k * v1 - v2
    return out


def lowpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "low")


def highpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "high")


def bandpass(x, cutoff, q=2.0):
    return svf(x, cutoff, q, "band")


# --- mixing ----------------------------------------------------------------

def scale(x, gain):
    return [v * gain for v in x]


def multiply(x, y):
    return [a * b for a, b in zip(x, y)]


def mix(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def add_into(buf, start, sound, gain=1.0, wrap=False):
    """Mix `sound` into `buf` from `start`; with wrap, whatever runs past the end
    re-enters at the beginning, which is what makes a loop seamless."""
    n = len(buf)
    for j, v in enumerate(sound):
        i = start + j
        if i >= n:
            if not wrap:
                break
            i %= n
        buf[i] += gain * v


def saturate(x, drive):
    """Soft tanh saturation, level-compensated so a drive of 1 is almost linear."""
    t = math.tanh
    norm = 1.0 / t(drive)
    return [t(drive * v) * norm for v in x]


# --- loop-aware effects ----------------------------------------------------

def circular(process, x, warm):
    """Run a stateful filter over a loop as if it had been playing for ever:
    feed it the loop's last `warm` samples first, so its state at the start
    equals its state at the end."""
    warm = min(warm, len(x))
    y = process(x[len(x) - warm:] + x)
    return y[warm:]


def echo(x, delay, feedback, repeats=6, loop=True):
    """Feedback delay; in a loop the repeats wrap around to the start."""
    n = len(x)
    d = seconds(delay)
    out = list(x)
    gain = 1.0
    for k in range(1, repeats + 1):
        gain *= feedback
        shift = d * k
        if loop:
            for i in range(n):
                out[i] += gain * x[(i - shift) % n]
        else:
            for i in range(shift, n):
                out[i] += gain * x[i - shift]
    return out


_COMBS = (558, 594, 638, 678, 711, 754, 783, 808)
_ALLPASSES = (278, 220, 170, 112)


def reverb(x, room=0.84, damp=0.3):
    """Mono Schroeder-Freeverb: parallel damped combs into serial allpasses.

    Returns only the wet signal, so callers choose the mix.
    """
    n = len(x)
    wet = [0.0] * n
    for size in _COMBS:
        buf = [0.0] * size
        idx = 0
        store = 0.0
        d1, d2 = damp, 1.0 - damp
        for i in range(n):
            y = buf[idx]
            store = y * d2 + store * d1
            buf[idx] = x[i] + store * room
            wet[i] += y
            idx += 1
            if idx == size:
                idx = 0
    for size in _ALLPASSES:
        buf = [0.0] * size
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = wet[i]
            buf[idx] = v + b * 0.5
            wet[i] = b - v
            idx += 1
            if idx == size:
                idx = 0
    g = 1.0 / len(_COMBS)
    return [v * g for v in wet]


# --- levels ----------------------------------------------------------------

def peak(x):
    return max(abs(v) for v in x) if x else 0.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def remove_dc(x):
    mean = sum(x) / len(x)
    return [v - mean for v in x]


def normalise(x, peak_db):
    p = peak(x)
    return scale(x, db(peak_db) / p) if p > 0 else x


def soft_knee(x, knee, ceiling):
    """Leave everything below `knee` alone and bend what is above it smoothly
    towards `ceiling`: a memoryless limiter, so a loop stays a loop."""
    span = ceiling - knee
    t = math.tanh
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = abs(v)
        if a > knee:
            a = knee + span * t((a - knee) / span)
            v = a if v > 0 else -a
        out[i] = v
    return out


def master(x, rms_db, ceiling_db=-1.0):
    """Bring a piece to a target loudness (RMS) without its peaks passing the ceiling."""
    x = scale(x, db(rms_db) / rms(x))
    ceiling = db(ceiling_db)
    return soft_knee(x, ceiling * 0.6, ceiling) if peak(x) > ceiling * 0.6 else x
