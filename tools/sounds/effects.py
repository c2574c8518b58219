"""The game's sound effects, one function per sound of the bank.

Each function takes the sound's length in seconds (from the bank), the
sample rate and a seeded random generator, and returns exactly that many
seconds of samples. Looping sounds come back seamless: their end runs on
into their start. Levelling happens afterwards, in make_sounds.py.
"""

import math

from synth import (TAU, env_decay, env_points, filt, fit, fm, loop_crossfade, midi_hz,
                   mix_into, multiply, noise, one_pole_lowpass, pluck, samples, saw, silence,
                   sine, square, svf, triangle)


# --- helpers shared by several effects ----------------------------------------------


def tone(freq, seconds, rate, shape=sine, attack=0.004, tau=0.1, hold=0.0):
    n = samples(seconds, rate)
    return multiply(shape(freq, n, rate), env_decay(n, rate, attack, tau, hold))


def bell(freq, seconds, rate, tau=0.25, ratio=3.5, index=2.0):
    n = samples(seconds, rate)
    env = env_decay(n, rate, 0.002, tau)
    return multiply(fm(freq, n, rate, ratio, index, env), env)


def click(rate, rng, freq=3000.0, seconds=0.012, q=2.0):
    """A short filtered tick: ratchets, latches, rollers."""
    n = samples(seconds, rate)
    burst = multiply(noise(n, rng), env_decay(n, rate, 0.0005, seconds / 4))
    return filt(burst, "bandpass", freq, rate, q)


def thump(rate, rng, start=140.0, end=45.0, seconds=0.35, tau=0.08, grit=0.3):
    """A low body hit: a falling sine with a breath of noise on top."""
    n = samples(seconds, rate)
    body = sine(lambda t: end + (start - end) * math.exp(-t / 0.03), n, rate)
    env = env_decay(n, rate, 0.001, tau)
    knock = filt(multiply(noise(n, rng), env_decay(n, rate, 0.0005, 0.012)), "lowpass", 2500, rate)
    return [b * e + k * grit for b, e, k in zip(body, env, knock)]


def formant_voice(pitch, vowels, seconds, rate, rng, vibrato=5.5, breath=0.04):
    """A little sung syllable: a buzzing source through three vowel
    resonances that glide from vowel to vowel over the sound.

    pitch is a function of time (Hz); vowels a list of (time, (f1, f2, f3))."""
    n = samples(seconds, rate)
    src = saw(lambda t: pitch(t) * (1.0 + 0.012 * math.sin(TAU * vibrato * t)), n, rate)
    src = [s + b * breath for s, b in zip(src, noise(n, rng))]

    def formant(k):
        def f(t):
            for (t0, v0), (t1, v1) in zip(vowels, vowels[1:]):
                if t < t1:
                    u = max(0.0, (t - t0) / (t1 - t0))
                    return v0[k] + (v1[k] - v0[k]) * u
            return vowels[-1][1][k]
        return f

    out = silence(n)
    for k, gain, q in ((0, 1.0, 6.0), (1, 0.6, 9.0), (2, 0.3, 12.0)):
        mix_into(out, svf(src, formant(k), rate, q, "band"), 0, gain)
    return out


VOWEL = {
    "a": (800, 1200, 2600), "e": (500, 1900, 2600), "i": (320, 2400, 3100),
    "o": (520, 850, 2450), "u": (340, 800, 2300),
}


def vowel(v, scale_by=1.0):
    return tuple(f * scale_by for f in VOWEL[v])


# --- the characters' voices (heard when a character or group is selected) ---------
# Tuxa is small and light: a high, quick "tu-shah!" rising at the end.
# Druv is mid-sized: a round "hrum!" dropping a little.
# Qub is big: a low, bouncing "oh-boh".


def voice_tuxa(rate, rng):
    d = 0.55
    pitch = lambda t: 520.0 + 160.0 * min(1.0, t / 0.35) ** 2
    shape = [(0.0, vowel("u", 1.3)), (0.16, vowel("u", 1.3)), (0.24, vowel("a", 1.3)), (d, vowel("a", 1.3))]
    v = formant_voice(pitch, shape, d, rate, rng)
    n = len(v)
    env = env_points([(0.0, 0.0), (0.015, 1.0), (0.14, 0.8), (0.17, 0.15), (0.22, 1.0), (0.42, 0.8), (d, 0.0)],
                     n, rate)
    v = multiply(v, env)
    # The "sh" between the syllables.
    hush = filt(noise(n, rng), "bandpass", 3600, rate, 1.5)
    mix_into(v, multiply(hush, env_points([(0.15, 0.0), (0.18, 0.5), (0.23, 0.0)], n, rate)), 0, 1.0)
    return v


def voice_druv(rate, rng):
    d = 0.6
    pitch = lambda t: 300.0 - 60.0 * (t / d)
    shape = [(0.0, vowel("u")), (0.1, vowel("o")), (0.35, vowel("u")), (d, vowel("u", 0.8))]
    v = formant_voice(pitch, shape, d, rate, rng, vibrato=4.5)
    env = env_points([(0.0, 0.0), (0.03, 1.0), (0.3, 0.85), (d, 0.0)], len(v), rate, curve=2.0)
    return multiply(v, env)


def voice_qub(rate, rng):
    d = 0.7
    bounce = lambda t: 1.0 + 0.18 * math.sin(TAU * 3.2 * t) * math.exp(-t / 0.4)
    pitch = lambda t: (150.0 if t < 0.3 else 125.0) * bounce(t)
    shape = [(0.0, vowel("o", 0.8)), (0.25, vowel("o", 0.8)), (0.32, vowel("u", 0.7)), (0.38, vowel("o", 0.8)),
             (d, vowel("o", 0.75))]
    v = formant_voice(pitch, shape, d, rate, rng, vibrato=4.0, breath=0.02)
    env = env_points([(0.0, 0.0), (0.02, 1.0), (0.24, 0.85), (0.3, 0.2), (0.36, 1.0), (d, 0.0)], len(v), rate,
                     curve=2.0)
    return multiply(v, env)


VOICES = {"Tuxa": voice_tuxa, "Druv": voice_druv, "Qub": voice_qub}


def group_voice(names):
    """A grouped form calls out its members one after another, each a beat
    apart, the last ones overlapping the first ones' tails."""
    def render(length, rate, rng):
        out = silence(samples(length, rate))
        gap = (length - 0.7) / max(1, len(names) - 1) if len(names) > 1 else 0.0
        for k, name in enumerate(names):
            mix_into(out, VOICES[name](rate, rng), samples(k * gap, rate), 0.8)
        return out
    return render


def single_voice(name):
    return lambda length, rate, rng: VOICES[name](rate, rng)


# --- what the characters do --------------------------------------------------------


def jump(length, rate, rng):
    # A springy "boing": a rising sweep with a slight wobble, and a puff of air.
    n = samples(length, rate)
    f = lambda t: 220.0 + 700.0 * (1.0 - math.exp(-t / 0.09)) + 25.0 * math.sin(TAU * 18.0 * t)
    body = multiply(triangle(f, n, rate), env_decay(n, rate, 0.004, 0.09, hold=0.03))
    puff = multiply(svf(noise(n, rng), lambda t: 600.0 + 3000.0 * t, rate, 0.8, "band"),
                    env_points([(0.0, 0.0), (0.02, 0.5), (0.15, 0.0)], n, rate))
    return fit(mix_into(body, puff), n)


def swallow(length, rate, rng):
    # "Gulp": a wet opening, a low falling swallow, a soft pop as it goes down.
    n = samples(length, rate)
    out = silence(n)
    gulp = formant_voice(lambda t: 180.0 - 70.0 * t, [(0.0, vowel("a", 0.9)), (0.18, vowel("u", 0.7)),
                                                      (0.35, vowel("u", 0.5))], 0.35, rate, rng, breath=0.1)
    gulp = multiply(gulp, env_points([(0.0, 0.0), (0.02, 1.0), (0.25, 0.6), (0.35, 0.0)], len(gulp), rate))
    mix_into(out, gulp, samples(0.03, rate))
    mix_into(out, tone(lambda t: 500.0 * math.exp(-t / 0.05) + 90.0, 0.15, rate, tau=0.04), samples(0.4, rate), 0.8)
    wet = filt(multiply(noise(n, rng), env_points([(0.0, 0.0), (0.01, 0.6), (0.06, 0.0)], n, rate)),
               "bandpass", 1200, rate, 3.0)
    return mix_into(out, wet)


def spit(length, rate, rng):
    # "Ptoo": a burst of breath through the lips and a bright plop flying out.
    n = samples(length, rate)
    out = silence(n)
    burst = multiply(svf(noise(n, rng), lambda t: 5000.0 - 3500.0 * min(1.0, t / 0.2), rate, 1.2, "band"),
                     env_points([(0.0, 0.0), (0.008, 1.0), (0.08, 0.35), (0.25, 0.0)], n, rate, curve=2.0))
    mix_into(out, burst, 0, 0.8)
    mix_into(out, tone(lambda t: 900.0 - 500.0 * min(1.0, t / 0.25), 0.3, rate, triangle, tau=0.08), samples(0.02,
                                                                                                           rate))
    return out


def impact(length, rate, rng, start, end, tau, grit, band, band_tau, band_gain):
    """A thump with a filtered burst of noise over it: kicks, knocks."""
    n = samples(length, rate)
    out = fit(thump(rate, rng, start, end, length, tau=tau, grit=grit), n)
    layer = filt(multiply(noise(n, rng), env_decay(n, rate, 0.0005, band_tau)), "bandpass", band, rate, 1.5)
    return mix_into(out, layer, 0, band_gain)


def kick(length, rate, rng):
    # A firm foot: a short thump with a slap on top.
    return impact(length, rate, rng, 160.0, 55.0, 0.07, 0.6, 1800.0, 0.01, 0.8)


def little_foot(length, rate, rng):
    # A helping hand: a soft two-step "hup-hup", the second higher.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((67, 74)):
        hop = formant_voice(lambda t, f=midi_hz(note): f * (1.0 + 0.3 * t), [(0.0, vowel("u", 1.1)),
                                                                             (0.12, vowel("a", 1.1))], 0.16, rate,
                            rng)
        hop = multiply(hop, env_points([(0.0, 0.0), (0.01, 1.0), (0.16, 0.0)], len(hop), rate, curve=2.0))
        mix_into(out, hop, samples(0.05 + k * 0.22, rate), 0.9)
        mix_into(out, thump(rate, rng, 220.0, 90.0, 0.12, tau=0.03, grit=0.4), samples(0.05 + k * 0.22, rate), 0.5)
    return out


def ladder(length, rate, rng):
    # Climbing rungs: four light wooden knocks, hand, foot, hand, foot.
    n = samples(length, rate)
    out = silence(n)
    for k in range(4):
        at = samples(0.04 + k * 0.24, rate)
        rung = tone(760.0 if k % 2 == 0 else 640.0, 0.12, rate, triangle, attack=0.001, tau=0.025)
        mix_into(out, rung, at, 0.7)
        mix_into(out, click(rate, rng, 2200.0, 0.02, 3.0), at, 0.9)
    return out


# --- mechanisms -------------------------------------------------------------------


def crank(length, rate, rng):
    # A crank lever: a ratchet that speeds up, then the clunk of the lever home.
    n = samples(length, rate)
    out = silence(n)
    t, gap = 0.02, 0.085
    while t < length - 0.35:
        mix_into(out, click(rate, rng, 2600.0 + rng.uniform(-200, 200), 0.02, 2.5), samples(t, rate), 0.9)
        t += gap
        gap = max(0.045, gap * 0.88)
    mix_into(out, thump(rate, rng, 200.0, 80.0, 0.3, tau=0.06, grit=0.8), samples(length - 0.33, rate), 0.9)
    mix_into(out, click(rate, rng, 1400.0, 0.04, 1.5), samples(length - 0.33, rate), 0.8)
    return out


def crank_step(length, rate, rng):
    # One notch of a lever or a scale: three clicks and a small clunk.
    n = samples(length, rate)
    out = silence(n)
    for k in range(3):
        mix_into(out, click(rate, rng, 2900.0, 0.018, 2.5), samples(0.02 + 0.06 * k, rate), 0.8)
    mix_into(out, thump(rate, rng, 260.0, 110.0, 0.3, tau=0.05, grit=0.7), samples(0.22, rate), 0.8)
    return out


def knock(length, rate, rng):
    # A heavy stop: a deep thud with a short wooden rattle.
    return impact(length, rate, rng, 120.0, 42.0, 0.11, 0.5, 700.0, 0.03, 0.6)


def stone_door(length, rate, rng):
    # Stone sliding on stone: a low grinding rumble with an uneven scrape.
    n = samples(length, rate)
    extra = samples(0.3, rate)
    m = n + extra
    brown = one_pole_lowpass(noise(m, rng), 180.0, rate)
    grind = filt(noise(m, rng), "bandpass", 420.0, rate, 1.5)
    wobble = [0.65 + 0.35 * math.sin(TAU * 3.0 * i / rate + 1.3 * math.sin(TAU * 0.5 * i / rate)) for i in range(m)]
    x = [b * 6.0 + g * w * 0.8 for b, g, w in zip(brown, grind, wobble)]
    return loop_crossfade(x, n, rate, 0.3)


def chain(length, rate, rng):
    # A chain running over a pulley: metal links clinking on a steady beat,
    # over the low hum of the winch. The clinks wrap round the loop.
    n = samples(length, rate)
    out = silence(n)
    hum = multiply(saw(55.0, n, rate), [0.9 + 0.1 * math.sin(TAU * (4 / length) * i / rate) for i in range(n)])
    mix_into(out, one_pole_lowpass(hum, 300.0, rate), 0, 0.25)
    links = 12
    for k in range(links):
        at = samples(k * length / links + rng.uniform(0, 0.012), rate)
        ring = bell(rng.choice((1850.0, 2300.0, 2750.0)), 0.09, rate, tau=0.025, ratio=2.76, index=1.5)
        mix_into(out, ring, at, 0.5, wrap=True)
        mix_into(out, click(rate, rng, 4200.0, 0.015, 2.0), at, 0.6, wrap=True)
    return out


def conveyor(length, rate, rng):
    # A running belt: motor hum and a roller clack every quarter second.
    n = samples(length, rate)
    out = silence(n)
    motor = [0.6 * a + 0.3 * b for a, b in zip(sine(110.0, n, rate), saw(220.0, n, rate))]
    mix_into(out, one_pole_lowpass(motor, 600.0, rate), 0, 0.5)
    beats = int(round(length / 0.25))
    for k in range(beats):
        at = samples(k * length / beats, rate)
        mix_into(out, click(rate, rng, 1600.0, 0.03, 2.0), at, 0.9 if k % 2 == 0 else 0.6, wrap=True)
    rumble = one_pole_lowpass(noise(n + samples(0.2, rate), rng), 250.0, rate)
    mix_into(out, loop_crossfade(rumble, n, rate, 0.2), 0, 1.5)
    return out


def conveyor_stop(length, rate, rng):
    # The belt winding down: the motor's pitch and the clacks slow to a halt.
    n = samples(length, rate)
    slow = lambda t: max(0.0, 1.0 - t / (length * 0.9))
    motor_f = lambda t: 40.0 + 70.0 * slow(t)
    motor = [0.6 * a + 0.3 * b for a, b in zip(sine(motor_f, n, rate), saw(lambda t: 2 * motor_f(t), n, rate))]
    out = multiply(one_pole_lowpass(motor, 600.0, rate), env_points([(0.0, 0.5), (length, 0.0)], n, rate, curve=2.0))
    t, gap = 0.0, 0.25
    while t < length * 0.8:
        mix_into(out, click(rate, rng, 1600.0, 0.03, 2.0), samples(t, rate), 0.8 * slow(t))
        gap *= 1.3
        t += gap
    return out


def splash(length, rate, rng):
    # Something falls into water: a hissing crash that darkens, then bubbles.
    n = samples(length, rate)
    out = silence(n)
    crash = multiply(svf(noise(n, rng), lambda t: 4500.0 * math.exp(-t / 0.18) + 400.0, rate, 0.9, "low"),
                     env_points([(0.0, 0.0), (0.01, 1.0), (0.12, 0.5), (0.5, 0.0)], n, rate, curve=2.5))
    mix_into(out, crash, 0, 0.9)
    for k in range(7):
        at = 0.12 + k * 0.07 + rng.uniform(0, 0.04)
        base = rng.uniform(500.0, 1100.0)
        blip = tone(lambda t, b=base: b * (1.0 + 3.0 * t / 0.06), 0.06, rate, sine, attack=0.002, tau=0.02)
        mix_into(out, blip, samples(at, rate), 0.35 * (1.0 - k / 8))
    return out


def candy(length, rate, rng):
    # A candy picked up: a quick bright arpeggio of bells, C E G C.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((84, 88, 91, 96)):
        mix_into(out, bell(midi_hz(note), 0.45, rate, tau=0.12, ratio=4.0, index=1.2), samples(k * 0.045, rate), 0.6)
    return out


def candy_flight(length, rate, rng):
    # The candy flies to its trophy: a rising shimmer.
    n = samples(length, rate)
    out = multiply(svf(noise(n, rng), lambda t: 800.0 + 5000.0 * t / length, rate, 4.0, "band"),
                   env_points([(0.0, 0.0), (length * 0.7, 0.8), (length, 0.0)], n, rate))
    sparkle = multiply(triangle(lambda t: midi_hz(79 + 17 * t / length), n, rate),
                       env_points([(0.0, 0.0), (length * 0.8, 0.3), (length, 0.0)], n, rate))
    trem = [0.6 + 0.4 * math.sin(TAU * 24.0 * i / rate) for i in range(n)]
    return mix_into(out, multiply(sparkle, trem))


def candy_landing(length, rate, rng):
    # It lands in its slot: a soft thunk under a clear two-note ding.
    n = samples(length, rate)
    out = fit(thump(rate, rng, 300.0, 150.0, 0.2, tau=0.04, grit=0.2), n)
    mix_into(out, bell(midi_hz(91), length, rate, tau=0.15, ratio=3.0, index=1.0), 0, 0.6)
    mix_into(out, bell(midi_hz(96), length - 0.06, rate, tau=0.15, ratio=3.0, index=1.0), samples(0.06, rate), 0.6)
    return out


def score_tick(length, rate, rng):
    # One point counted: a tiny high blip, short enough to repeat fast.
    n = samples(length, rate)
    blip = multiply(sine(2093.0, n, rate), env_decay(n, rate, 0.001, length / 5))
    return mix_into(blip, multiply(sine(4186.0, n, rate), env_decay(n, rate, 0.001, length / 10)), 0, 0.3)


def claw_open(length, rate, rng):
    # The claw's fingers open: a hiss of air and a latch released.
    n = samples(length, rate)
    out = multiply(filt(noise(n, rng), "highpass", 2500.0, rate),
                   env_points([(0.0, 0.0), (0.03, 0.5), (length * 0.6, 0.2), (length, 0.0)], n, rate))
    servo = multiply(square(lambda t: 260.0 + 200.0 * t / length, n, rate, width=0.3),
                     env_points([(0.0, 0.0), (0.02, 0.2), (length * 0.7, 0.15), (length, 0.0)], n, rate))
    mix_into(out, one_pole_lowpass(servo, 1500.0, rate))
    mix_into(out, click(rate, rng, 1800.0, 0.03, 2.0), samples(0.01, rate), 1.2)
    return out


def claw_close(length, rate, rng):
    # The fingers close: the servo whines down and the jaws clamp shut.
    n = samples(length, rate)
    servo = multiply(square(lambda t: 460.0 - 220.0 * t / length, n, rate, width=0.3),
                     env_points([(0.0, 0.0), (0.02, 0.2), (length * 0.65, 0.15), (length * 0.7, 0.0)], n, rate))
    out = one_pole_lowpass(servo, 1500.0, rate)
    mix_into(out, thump(rate, rng, 240.0, 100.0, 0.2, tau=0.04, grit=0.9), samples(length * 0.68, rate), 0.9)
    mix_into(out, click(rate, rng, 3000.0, 0.03, 2.0), samples(length * 0.68, rate), 1.0)
    return out


def error_buzz(length, rate, rng):
    # Not now: two low buzzing notes, the second lower.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((50, 46)):
        d = 0.17
        b = multiply(square(midi_hz(note), samples(d, rate), rate, width=0.35),
                     env_points([(0.0, 0.0), (0.005, 1.0), (d - 0.02, 0.8), (d, 0.0)], samples(d, rate), rate))
        mix_into(out, one_pole_lowpass(b, 1800.0, rate), samples(0.02 + k * 0.2, rate), 0.7)
    return out


def water_jet(length, rate, rng):
    # A jet of water: a steady roaring hiss with a gurgle under it.
    n = samples(length, rate)
    m = n + samples(0.3, rate)
    hiss = filt(noise(m, rng), "bandpass", 2200.0, rate, 0.6)
    roar = one_pole_lowpass(noise(m, rng), 350.0, rate)
    gurgle = [0.7 + 0.3 * math.sin(TAU * 5.0 * i / rate + 2.0 * math.sin(TAU * 0.7 * i / rate)) for i in range(m)]
    x = [h * 0.6 + r * 3.0 * g for h, r, g in zip(hiss, roar, gurgle)]
    return loop_crossfade(x, n, rate, 0.3)


def jet_chime(length, rate, rng):
    # The jet reaches its height: a soft, glassy upward chord, like water on keys.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((72, 76, 79, 84)):
        mix_into(out, pluck(midi_hz(note), n - samples(k * 0.07, rate), rate, rng, 0.998, 0.3),
                 samples(k * 0.07, rate), 0.5)
        mix_into(out, bell(midi_hz(note + 12), 0.5, rate, tau=0.2, ratio=2.0, index=0.6), samples(k * 0.07, rate), 0.15)
    return multiply(out, env_points([(0.0, 1.0), (length * 0.6, 0.8), (length, 0.0)], n, rate))


def button_click(length, rate, rng):
    # A menu button: a crisp, friendly pop.
    n = samples(length, rate)
    pop = multiply(sine(lambda t: 1400.0 * math.exp(-t / 0.02) + 600.0, n, rate), env_decay(n, rate, 0.001, 0.02))
    return mix_into(pop, click(rate, rng, 3500.0, 0.01, 2.0), 0, 0.5)


# --- the worlds, heard when a world is picked on the selector --------------------------


def world_lab(length, rate, rng):
    # The laboratory: bubbling flasks and a rising sci-fi arpeggio.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((60, 67, 72, 76, 79)):
        blip = multiply(square(midi_hz(note), samples(0.14, rate), rate, width=0.25),
                        env_decay(samples(0.14, rate), rate, 0.003, 0.05))
        mix_into(out, one_pole_lowpass(blip, 3000.0, rate), samples(k * 0.09, rate), 0.5)
    for k in range(6):
        base = rng.uniform(400.0, 900.0)
        bub = tone(lambda t, b=base: b * (1.0 + 4.0 * t / 0.05), 0.05, rate, attack=0.002, tau=0.015)
        mix_into(out, bub, samples(0.45 + k * 0.06 + rng.uniform(0, 0.03), rate), 0.4)
    return out


def world_sewer(length, rate, rng):
    # The sewer: a big drip into a pipe, its echo, and a low tone.
    n = samples(length, rate)
    out = silence(n)
    drop = tone(lambda t: 700.0 + 1400.0 * min(1.0, t / 0.04), 0.08, rate, attack=0.002, tau=0.03)
    for k, g in enumerate((0.9, 0.45, 0.22)):
        mix_into(out, drop, samples(0.02 + k * 0.22, rate), g)
    bass = multiply(sine(midi_hz(36), n, rate), env_points([(0.0, 0.0), (0.1, 0.7), (length, 0.0)], n, rate, curve=2))
    mix_into(out, bass, 0, 0.8)
    mix_into(out, pluck(midi_hz(48), n, rate, rng, 0.995, 0.2), samples(0.1, rate), 0.4)
    return out


def world_airport(length, rate, rng):
    # The airport: the three-note chime of an announcement.
    n = samples(length, rate)
    out = silence(n)
    for k, note in enumerate((79, 76, 72)):
        mix_into(out, bell(midi_hz(note), length - k * 0.22, rate, tau=0.35, ratio=2.0, index=0.9),
                 samples(k * 0.22, rate), 0.6)
    return out


EFFECTS = {
    "Tuxa": single_voice("Tuxa"),
    "Druv": single_voice("Druv"),
    "Qub": single_voice("Qub"),
    "TuxaDruv": group_voice(["Tuxa", "Druv"]),
    "TuxaQub": group_voice(["Tuxa", "Qub"]),
    "DruvQub": group_voice(["Druv", "Qub"]),
    "TuxaDruvQub": group_voice(["Tuxa", "Druv", "Qub"]),
    "Jump": jump,
    "Swallow": swallow,
    "Cospe": spit,
    "Kick": kick,
    "Pezinho": little_foot,
    "Escada": ladder,
    "Manivela": crank,
    "ManivelaPosicao": crank_step,
    "Batida": knock,
    "PortaPedra": stone_door,
    "Corrente": chain,
    "Esteira": conveyor,
    "EsteiraFadeOut": conveyor_stop,
    "Splash2": splash,
    "Coletavel": candy,
    "ColetavelAnim": candy_flight,
    "ColetavelFim": candy_landing,
    "Score": score_tick,
    "GarraAbre": claw_open,
    "GarraFecha": claw_close,
    "Erro": error_buzz,
    "Jato": water_jet,
    "JatoPiano": jet_chime,
    "Clique": button_click,
    "world:1": world_lab,
    "world:2": world_sewer,
    "world:3": world_airport,
}


def render(sound_id, length, rate, rng):
    return fit(EFFECTS[sound_id](length, rate, rng), samples(length, rate))
