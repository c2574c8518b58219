"""Small sound-synthesis kit: oscillators, envelopes, filters, mixing,
loudness and WAV output, on plain lists of floats (mono, -1 to 1).

Everything is deterministic: noise comes from a seeded random.Random, so a
sound renders to the same samples on every run.
"""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


# --- buffers ---------------------------------------------------------------------


def samples(seconds, rate):
    return max(0, int(round(seconds * rate)))


def silence(n):
    return [0.0] * n


def mix_into(buf, src, offset=0, gain=1.0, wrap=False):
    """Adds src into buf from offset; with wrap, what runs past the end comes
    in again at the start (a loop's tails fall onto its head)."""
    n = len(buf)
    if wrap:
        for i, v in enumerate(src):
            buf[(offset + i) % n] += v * gain
        return buf
    start = max(0, -offset)
    stop = min(len(src), n - offset)
    for i in range(start, stop):
        buf[offset + i] += src[i] * gain
    return buf


def scale(x, gain):
    return [v * gain for v in x]


def multiply(x, env):
    return [a * b for a, b in zip(x, env)]


def fit(x, n):
    """Exactly n samples: cut, or padded with silence."""
    return x[:n] + [0.0] * max(0, n - len(x))


# --- oscillators -------------------------------------------------------------------


def phase_track(freq, n, rate, phase=0.0):
    """The running phase (in cycles) of an oscillator whose frequency is a
    number or a function of time in seconds."""
    out = [0.0] * n
    p = phase
    if callable(freq):
        for i in range(n):
            out[i] = p
            p += freq(i / rate) / rate
    else:
        step = freq / rate
        for i in range(n):
            out[i] = p
            p += step
    return out


def sine(freq, n, rate, phase=0.0):
    return [math.sin(TAU * p) for p in phase_track(freq, n, rate, phase)]


def triangle(freq, n, rate, phase=0.0):
    out = []
    for p in phase_track(freq, n, rate, phase):
        f = p - math.floor(p)
        out.append(4.0 * f - 1.0 if f < 0.5 else 3.0 - 4.0 * f)
    return out


def _poly_blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def _steps(track):
    """Per-sample phase increments of a phase track (for the anti-aliasing)."""
    n = len(track)
    out = [0.0] * n
    for i in range(n - 1):
        out[i] = min(0.5, max(1e-6, abs(track[i + 1] - track[i])))
    if n > 1:
        out[-1] = out[-2]
    return out


def saw(freq, n, rate, phase=0.0):
    """A band-limited sawtooth (polyBLEP), so high notes do not alias."""
    track = phase_track(freq, n, rate, phase)
    steps = _steps(track)
    out = [0.0] * n
    for i in range(n):
        f = track[i] - math.floor(track[i])
        out[i] = 2.0 * f - 1.0 - _poly_blep(f, steps[i])
    return out


def square(freq, n, rate, phase=0.0, width=0.5):
    track = phase_track(freq, n, rate, phase)
    steps = _steps(track)
    out = [0.0] * n
    for i in range(n):
        f = track[i] - math.floor(track[i])
        g = f - width
        g -= math.floor(g)
        v = 1.0 if f < width else -1.0
        out[i] = v + _poly_blep(f, steps[i]) - _poly_blep(g, steps[i])
    return out


def fm(freq, n, rate, ratio, index, index_env=None):
    """Two-operator FM: a sine carrier whose phase a sine at ratio x freq
    moves by index (x index_env per sample): bells, glass, mallets."""
    track = phase_track(freq, n, rate)
    out = [0.0] * n
    for i in range(n):
        k = index * (index_env[i] if index_env else 1.0)
        out[i] = math.sin(TAU * track[i] + k * math.sin(TAU * ratio * track[i]))
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def pluck(freq, n, rate, rng, damping=0.996, brightness=0.5):
    """Karplus-Strong string: a burst of noise recirculated through a short
    delay with a gentle low-pass; guitar, harp, marimba-like tones."""
    period = max(2, int(round(rate / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # Soften the excitation: a darker burst gives a rounder tone.
    for _ in range(int((1.0 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        v = line[idx]
        out[i] = v
        nxt = line[(idx + 1) % period]
        line[idx] = damping * (0.5 * (v + nxt) * 0.9 + prev * 0.1)
        prev = v
        idx = (idx + 1) % period
    return out


# --- envelopes --------------------------------------------------------------------


def env_points(points, n, rate, curve=1.0):
    """A piecewise envelope through (seconds, level) points; curve > 1 bends
    each segment towards exponential-looking decays."""
    out = [0.0] * n
    if not points:
        return out
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / rate
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        t0, v0 = pts[j]
        if j + 1 >= len(pts) or t < t0:
            out[i] = v0 if t >= t0 else pts[0][1]
            continue
        t1, v1 = pts[j + 1]
        u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
        if curve != 1.0 and v1 < v0:
            u = 1.0 - (1.0 - u) ** curve
        out[i] = v0 + (v1 - v0) * u
    return out


def env_decay(n, rate, attack, decay_tau, hold=0.0):
    """A quick linear attack, an optional hold, then an exponential decay with
    time constant decay_tau (seconds)."""
    a = max(1, samples(attack, rate))
    h = samples(hold, rate)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            out[i] = i / a
        elif i < a + h:
            out[i] = 1.0
        else:
            out[i] = math.exp(-(i - a - h) / (decay_tau * rate))
    return out


def fade_edges(x, rate, fade_in=0.002, fade_out=0.01):
    """No click at the start or the end of a one-shot."""
    n = len(x)
    a = min(n, samples(fade_in, rate))
    b = min(n, samples(fade_out, rate))
    for i in range(a):
        x[i] *= i / a
    for i in range(b):
        x[n - 1 - i] *= i / b
    return x


# --- filters ----------------------------------------------------------------------


class Biquad:
    """A second-order filter (direct form I) with the usual cookbook shapes."""

    def __init__(self, b0, b1, b2, a0, a1, a2):
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    @staticmethod
    def make(kind, freq, rate, q=0.7071, gain_db=0.0):
        w = TAU * min(freq, rate * 0.49) / rate
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        a = 10.0 ** (gain_db / 40.0)
        if kind == "lowpass":
            return Biquad((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha)
        if kind == "highpass":
            return Biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha)
        if kind == "bandpass":  # peak gain 1
            return Biquad(alpha, 0.0, -alpha, 1 + alpha, -2 * cw, 1 - alpha)
        if kind == "peak":
            return Biquad(1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a)
        if kind == "highshelf":
            s = 2.0 * math.sqrt(a) * alpha
            return Biquad(a * ((a + 1) + (a - 1) * cw + s), -2 * a * ((a - 1) + (a + 1) * cw),
                          a * ((a + 1) + (a - 1) * cw - s), (a + 1) - (a - 1) * cw + s,
                          2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - s)
        raise ValueError(kind)

    def process(self, x):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = [0.0] * len(x)
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def filt(x, kind, freq, rate, q=0.7071, gain_db=0.0):
    return Biquad.make(kind, freq, rate, q, gain_db).process(x)


def svf(x, cutoff, rate, q=0.7071, mode="low"):
    """A state-variable filter whose cutoff (Hz, a number or a function of
    time) may move every sample: sweeps, wah, closing filters."""
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * len(x)
    fixed = None if callable(cutoff) else math.tan(math.pi * min(cutoff, rate * 0.45) / rate)
    for i, v in enumerate(x):
        g = fixed if fixed is not None else math.tan(math.pi * min(max(cutoff(i / rate), 10.0), rate * 0.45) / rate)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = v - k * v1 - v2
    return out


def one_pole_lowpass(x, freq, rate):
    a = math.exp(-TAU * freq / rate)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def echo(x, rate, delay, feedback, mix, wrap=False):
    """A feedback delay; with wrap the echoes of the end fall onto the start
    (for loops: a second pass lets the circular feedback settle)."""
    d = max(1, samples(delay, rate))
    n = len(x)
    y = list(x)
    for _ in range(2 if wrap else 1):
        for i in range(n):
            j = i - d
            if j >= 0:
                y[i] = x[i] + feedback * y[j]
            elif wrap:
                y[i] = x[i] + feedback * y[j + n]
    return [a + (b - a) * mix for a, b in zip(x, y)]


# --- loops ------------------------------------------------------------------------


def loop_crossfade(x, n, rate, fade=0.25):
    """A seamless loop of n samples from a render of at least n + fade
    seconds: the render's overhang is faded over the loop's head, so the end
    runs on into the start."""
    f = min(samples(fade, rate), len(x) - n, n // 2)
    out = x[:n]
    for i in range(f):
        u = i / f
        out[i] = x[i] * math.sin(0.5 * math.pi * u) + x[n + i] * math.cos(0.5 * math.pi * u)
    return out


# --- loudness ---------------------------------------------------------------------


def _k_weighting(rate):
    """The two stages of the broadcast loudness weighting (a high shelf near
    1.7 kHz and a high-pass near 38 Hz), derived for any sample rate."""
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (g / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = Biquad((vh + vb * k / q + k * k), 2.0 * (k * k - vh), (vh - vb * k / q + k * k),
                   a0, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    high = Biquad(1.0, -2.0, 1.0, a0, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k)
    high.b0, high.b1, high.b2 = 1.0, -2.0, 1.0  # unnormalised numerator, as the weighting has it
    return shelf, high


def loudness(x, rate):
    """Gated loudness in LUFS of a mono signal (400 ms blocks, 75 % overlap,
    absolute gate at -70, relative gate 10 below). A sound shorter than a
    block is one block."""
    shelf, high = _k_weighting(rate)
    y = high.process(shelf.process(x))
    block = samples(0.4, rate)
    hop = max(1, block // 4)
    if len(y) <= block:
        blocks = [sum(v * v for v in y) / max(1, len(y))]
    else:
        blocks = []
        for start in range(0, len(y) - block + 1, hop):
            seg = y[start:start + block]
            blocks.append(sum(v * v for v in seg) / block)
    lufs = lambda p: -0.691 + 10.0 * math.log10(p) if p > 0 else -200.0
    gated = [p for p in blocks if lufs(p) > -70.0]
    if not gated:
        return -200.0
    threshold = lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if lufs(p) > threshold]
    return lufs(sum(gated) / len(gated))


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def soft_limit(x, ceiling):
    """Leaves everything below the knee alone and bends what rises above it
    smoothly towards the ceiling, so a loud transient never clips."""
    knee = ceiling * 0.7
    span = ceiling - knee
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = abs(v)
        if a > knee:
            a = knee + span * math.tanh((a - knee) / span)
            v = a if v > 0 else -a
        out[i] = v
    return out


def level(x, rate, target_lufs, ceiling_db):
    """Gain to the target loudness, then the soft limit at the ceiling; the
    limiter's small loss is made up in a second pass."""
    ceiling = 10.0 ** (ceiling_db / 20.0)
    y = x
    for _ in range(3):
        current = loudness(y, rate)
        if current < -150:
            raise ValueError("silent sound")
        y = soft_limit(scale(y, 10.0 ** ((target_lufs - current) / 20.0)), ceiling)
    return y


# --- files ------------------------------------------------------------------------


def write_wav(path, x, rate):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def rng_for(name):
    """One seeded generator per sound, independent of the order of rendering."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % (2 ** 31)
    return random.Random(seed)
