"""The game's music: one loop for the menus and one for each world, written
as short scores for a handful of synthesised instruments.

Every loop is a whole number of bars. Notes are rendered into a circular
buffer, so a note (or an echo) that rings past the last bar falls onto the
first: the loop's end runs on into its start without a seam.
"""

import math

from synth import (TAU, echo, env_decay, env_points, filt, fm, midi_hz, mix_into, multiply, noise,
                   one_pole_lowpass, pluck, samples, saw, silence, sine, square, triangle)

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' is 60, 'F#3' 54, 'Bb2' 46."""
    base = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def line(text):
    """A melody as 'E5:1 G5:.5 r:.5 ...' (note or rest r, length in beats)
    to a list of (start beat, midi note or None, beats)."""
    out, at = [], 0.0
    for token in text.split():
        name, _, beats = token.partition(":")
        length = float(beats or 1)
        out.append((at, None if name == "r" else note_number(name), length))
        at += length
    return out


def chord(names):
    return [note_number(n) for n in names.split()]


# --- instruments: (frequency, seconds held, rate, rng) -> samples ----------------------------


def marimba(freq, held, rate, rng):
    n = samples(0.6, rate)
    env = env_decay(n, rate, 0.002, 0.14)
    body = multiply(fm(freq, n, rate, 4.0, 1.4, env_decay(n, rate, 0.001, 0.03)), env)
    under = multiply(sine(freq, n, rate), env_decay(n, rate, 0.002, 0.25))
    return [a * 0.7 + b * 0.5 for a, b in zip(body, under)]


def epiano(freq, held, rate, rng):
    release = 0.35
    n = samples(held + release, rate)
    env = env_points([(0.0, 0.0), (0.004, 1.0), (0.3, 0.6), (held, 0.45), (held + release, 0.0)], n, rate, curve=2.0)
    tine = fm(freq, n, rate, 1.0, 1.3, env_decay(n, rate, 0.002, 0.3))
    bell = multiply(sine(freq * 7.0, n, rate), env_decay(n, rate, 0.001, 0.04))
    return multiply([a + b * 0.08 for a, b in zip(tine, bell)], env)


def guitar(freq, held, rate, rng):
    n = samples(held + 0.5, rate)
    return multiply(pluck(freq, n, rate, rng, 0.997, 0.45), env_points([(0.0, 1.0), (held, 0.9), (held + 0.5, 0.0)],
                                                                       n, rate))


def bass(freq, held, rate, rng):
    release = 0.06
    n = samples(held + release, rate)
    tone_ = [0.8 * a + 0.35 * b for a, b in zip(sine(freq, n, rate), saw(freq, n, rate))]
    tone_ = one_pole_lowpass(tone_, 700.0, rate)
    env = env_points([(0.0, 0.0), (0.006, 1.0), (0.12, 0.75), (held, 0.6), (held + release, 0.0)], n, rate)
    return multiply(tone_, env)


def tuba(freq, held, rate, rng):
    release = 0.08
    n = samples(held + release, rate)
    tone_ = one_pole_lowpass(square(freq, n, rate, width=0.4), 450.0, rate)
    env = env_points([(0.0, 0.0), (0.03, 1.0), (held, 0.7), (held + release, 0.0)], n, rate)
    return multiply(tone_, env)


def chip(freq, held, rate, rng):
    n = samples(held + 0.05, rate)
    tone_ = one_pole_lowpass(square(lambda t: freq * (1.0 + 0.006 * math.sin(TAU * 6.0 * t)), n, rate, 0.25),
                             3500.0, rate)
    env = env_points([(0.0, 0.0), (0.004, 1.0), (0.06, 0.6), (held, 0.5), (held + 0.05, 0.0)], n, rate)
    return multiply(tone_, env)


def whistle(freq, held, rate, rng):
    n = samples(held + 0.12, rate)
    vib = lambda t: freq * (1.0 + 0.008 * math.sin(TAU * 5.0 * t) * min(1.0, t / 0.3))
    tone_ = [a + 0.15 * b for a, b in zip(sine(vib, n, rate), triangle(lambda t: 2 * vib(t), n, rate))]
    env = env_points([(0.0, 0.0), (0.04, 1.0), (held, 0.8), (held + 0.12, 0.0)], n, rate)
    return multiply(tone_, env)


def kick(freq, held, rate, rng):
    n = samples(0.3, rate)
    body = sine(lambda t: 48.0 + 110.0 * math.exp(-t / 0.025), n, rate)
    return multiply(body, env_decay(n, rate, 0.001, 0.09))


def snare(freq, held, rate, rng):
    n = samples(0.22, rate)
    rattle = filt(multiply(noise(n, rng), env_decay(n, rate, 0.001, 0.05)), "highpass", 1500.0, rate)
    body = multiply(sine(190.0, n, rate), env_decay(n, rate, 0.001, 0.03))
    return [a * 0.7 + b * 0.5 for a, b in zip(rattle, body)]


def brush(freq, held, rate, rng):
    n = samples(0.25, rate)
    return filt(multiply(noise(n, rng), env_points([(0.0, 0.0), (0.03, 1.0), (0.25, 0.0)], n, rate, 2.0)),
                "bandpass", 3000.0, rate, 0.8)


def clap(freq, held, rate, rng):
    n = samples(0.2, rate)
    env = [0.0] * n
    for k, at in enumerate((0.0, 0.011, 0.022)):
        e = env_decay(n - samples(at, rate), rate, 0.0005, 0.006 if k < 2 else 0.04)
        mix_into(env, e, samples(at, rate))
    return filt(multiply(noise(n, rng), env), "bandpass", 1300.0, rate, 1.2)


def hat(freq, held, rate, rng):
    n = samples(0.06, rate)
    return filt(multiply(noise(n, rng), env_decay(n, rate, 0.0005, 0.012)), "highpass", 7000.0, rate)


def shaker(freq, held, rate, rng):
    n = samples(0.08, rate)
    env = env_points([(0.0, 0.0), (0.02, 1.0), (0.08, 0.0)], n, rate)
    return filt(multiply(noise(n, rng), env), "highpass", 5000.0, rate)


def rim(freq, held, rate, rng):
    n = samples(0.06, rate)
    return multiply(filt(noise(n, rng), "bandpass", 1800.0, rate, 6.0), env_decay(n, rate, 0.0005, 0.01))


def drip(freq, held, rate, rng):
    n = samples(0.09, rate)
    return multiply(sine(lambda t: freq * (1.0 + 2.5 * min(1.0, t / 0.05)), n, rate), env_decay(n, rate, 0.002, 0.03))


def blip(freq, held, rate, rng):
    n = samples(0.12, rate)
    return multiply(sine(lambda t: freq * (1.0 - 0.5 * min(1.0, t / 0.12)), n, rate), env_decay(n, rate, 0.001, 0.04))


# --- the score ---------------------------------------------------------------------------


class Song:
    """A loop of `bars` bars of four beats at `bpm`, mixed in tracks so that
    a track can carry its own effect (the sewer's echoes)."""

    def __init__(self, bpm, bars, rate, rng):
        self.beat = 60.0 / bpm
        self.rate = rate
        self.rng = rng
        self.beats = bars * 4
        self.n = samples(self.beats * self.beat, rate)
        self.tracks = {}

    def track(self, name):
        return self.tracks.setdefault(name, silence(self.n))

    def play(self, track, instrument, beat, note, beats=1.0, gain=1.0):
        freq = midi_hz(note) if note is not None else 0.0
        held = beats * self.beat
        sound = instrument(freq, held, self.rate, self.rng)
        # A touch of life: the players are never exactly even.
        g = gain * (1.0 + self.rng.uniform(-0.08, 0.08))
        mix_into(self.track(track), sound, samples((beat % self.beats) * self.beat, self.rate), g, wrap=True)

    def melody(self, track, instrument, text, start=0.0, gain=1.0, legato=0.9, transpose=0):
        for at, note, beats in line(text):
            if note is not None:
                self.play(track, instrument, start + at, note + transpose, beats * legato, gain)

    def drums(self, track, instrument, pattern, gain=1.0, step=0.5):
        """One bar's pattern of x (hit), o (soft hit) and . (rest), a letter
        per step, played in every bar of the loop."""
        for bar in range(self.beats // 4):
            for k, ch in enumerate(pattern):
                if ch != ".":
                    self.play(track, instrument, bar * 4 + k * step, None, step, gain * (1.0 if ch == "x" else 0.45))

    def mix(self, gains, effects=None):
        out = silence(self.n)
        for name, buf in self.tracks.items():
            if effects and name in effects:
                buf = effects[name](buf)
            mix_into(out, buf, 0, gains.get(name, 1.0))
        return out


def _arpeggio(song, track, instrument, chords, per_bar, pattern, step, gain, octave=0):
    """Plays each bar's chord as a broken chord: pattern gives the chord-tone
    index for every step."""
    for bar, notes in enumerate(chords):
        for k, idx in enumerate(pattern):
            if idx is None:
                continue
            note = notes[idx % len(notes)] + 12 * (idx // len(notes)) + 12 * octave
            song.play(track, instrument, bar * per_bar + k * step, note, step * 0.9, gain)


def menu_theme(song):
    # Bright and easy, C major, a marimba over a plucked bass: "come and play".
    prog = [chord(c) for c in ("C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4") * 2]
    _arpeggio(song, "keys", marimba, prog, 4, [0, 1, 2, 3, 2, 1, 2, 1], 0.5, 0.45)
    for bar, notes in enumerate(prog):
        root = notes[0] - 12
        song.play("bass", bass, bar * 4, root, 1.5, 0.9)
        song.play("bass", bass, bar * 4 + 2, root + 7, 1.0, 0.7)
        song.play("bass", bass, bar * 4 + 3, root + 12, 0.5, 0.6)
        song.play("bass", bass, bar * 4 + 3.5, root + 7, 0.5, 0.6)
    song.melody("lead", whistle, "E5:1 G5:1 A5:1.5 G5:.5 E5:1 C5:1 D5:2 "
                                 "C5:1 E5:1 F5:1.5 E5:.5 D5:1 B4:1 C5:2", gain=0.4)
    song.melody("lead", whistle, "r:16 E5:.5 F5:.5 G5:1 C6:1.5 B5:.5 A5:1 E5:1 F5:2 "
                                 "A5:1 G5:1 F5:1 D5:1 E5:1 D5:1 C5:2", gain=0.4, start=0, legato=0.85)
    song.drums("drums", kick, "x...x...", 0.8)
    song.drums("drums", snare, "..x...x.", 0.5)
    song.drums("drums", hat, "oxoxoxox", 0.35)
    return song.mix({"keys": 0.8, "bass": 0.8, "lead": 0.6, "drums": 0.7})


def lab_theme(song):
    # The laboratory: bubbly chip arpeggios in A minor over a pulsing bass,
    # a little mad and busy.
    prog = [chord(c) for c in ("A3 C4 E4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4",
                               "A3 C4 E4", "A3 C4 E4", "D4 F4 A4", "E4 G#4 B4")]
    _arpeggio(song, "arp", chip, prog, 4, [0, 1, 2, 3, 2, 1, 0, 1, 0, 2, 3, 4, 3, 2, 1, 2], 0.25, 0.32)
    for bar, notes in enumerate(prog):
        root = notes[0] - 24
        for k in range(8):
            song.play("bass", bass, bar * 4 + k * 0.5, root + (12 if k in (3, 7) else 0), 0.4, 0.75)
    song.melody("lead", marimba, "r:4 E5:.5 D5:.5 C5:.5 B4:.5 C5:1 A4:1 r:4 G4:.5 A4:.5 B4:.5 C5:.5 D5:1 B4:1 "
                                 "r:4 E5:.5 F5:.5 E5:.5 D5:.5 C5:1 E5:1 F5:1 E5:1 D5:1 B4:1 G#4:2", gain=0.6)
    for bar in range(8):
        song.play("fx", blip, bar * 4 + 3.75, 96 - 2 * (bar % 3), 0.2, 0.25)
    song.drums("drums", kick, "x.x.x.x.", 0.7)
    song.drums("drums", clap, "..x...x.", 0.45)
    song.drums("drums", hat, ".x.x.x.x", 0.35)
    return song.mix({"arp": 0.6, "bass": 0.7, "lead": 0.8, "fx": 0.7, "drums": 0.7})


def sewer_theme(song):
    # The sewer: slow and sly in D minor, a tuba bass, a plucked tune with
    # echoes down the pipes and water dripping in time.
    prog = [chord(c) for c in ("D3 F3 A3", "Bb2 D3 F3", "G2 Bb2 D3", "A2 C#3 E3") * 2]
    for bar, notes in enumerate(prog):
        root = notes[0] - 12
        song.play("bass", tuba, bar * 4, root, 0.8, 0.9)
        song.play("bass", tuba, bar * 4 + 1.5, root + 7, 0.4, 0.6)
        song.play("bass", tuba, bar * 4 + 2, root + 12 - 5, 0.8, 0.75)
        song.play("bass", tuba, bar * 4 + 3, root + 7, 0.8, 0.6)
        for k, note in enumerate(notes):
            song.play("chords", guitar, bar * 4 + 1 + k * 0.02, note + 12, 0.5, 0.3)
            song.play("chords", guitar, bar * 4 + 3 + k * 0.02, note + 12, 0.5, 0.25)
    song.melody("tune", guitar, "A4:1.5 F4:.5 D4:1 E4:1 F4:1.5 D4:.5 Bb3:2 "
                                "G4:1 F4:.5 E4:.5 D4:1 Bb3:1 A3:1 C#4:1 E4:2 "
                                "A4:1.5 F4:.5 D4:1 E4:1 F4:1 G4:1 F4:1 D4:1 "
                                "Bb4:1 A4:.5 G4:.5 F4:1 D4:1 E4:1 C#4:1 D4:2", gain=0.55)
    drips = [0.75, 2.25, 3.5, 5.0, 6.75, 9.5, 11.25, 13.0, 14.5, 17.75, 19.0, 21.25, 23.5, 25.75, 27.0, 29.5, 31.25]
    for k, at in enumerate(drips):
        song.play("drips", drip, at, (81, 86, 84, 88)[k % 4], 0.2, 0.35)
    song.drums("drums", brush, "..x...x.", 0.4)
    song.drums("drums", rim, "x..x..x.", 0.3)
    rate = song.rate
    wet = {"tune": lambda b: echo(b, rate, song.beat * 0.75, 0.35, 0.5, wrap=True),
           "drips": lambda b: echo(b, rate, song.beat * 0.5, 0.45, 0.6, wrap=True)}
    return song.mix({"bass": 0.8, "chords": 0.6, "tune": 0.8, "drips": 0.8, "drums": 0.7}, wet)


def airport_theme(song):
    # The airport: an easy bossa in F, electric piano chords, a walking bass
    # and a shaker, like a lounge before boarding.
    prog = [chord(c) for c in ("F3 A3 C4 E4", "G3 Bb3 D4 F4", "A3 C4 E4 G4", "Bb3 D4 F4 A4",
                               "G3 Bb3 D4 F4", "C3 E3 Bb3 D4", "F3 A3 C4 E4", "C3 E3 G3 Bb3")]
    comp = [0.0, 1.5, 2.5, 3.5]
    for bar, notes in enumerate(prog):
        for at in comp:
            for k, note in enumerate(notes):
                song.play("keys", epiano, bar * 4 + at + k * 0.01, note, 0.9 if at else 1.4, 0.22)
        root = notes[0] - 12 if notes[0] >= 53 else notes[0]
        root -= 12
        song.play("bass", bass, bar * 4, root, 1.4, 0.85)
        song.play("bass", bass, bar * 4 + 1.5, root + 7, 0.45, 0.6)
        song.play("bass", bass, bar * 4 + 2, root + 7, 1.4, 0.75)
        song.play("bass", bass, bar * 4 + 3.5, root, 0.45, 0.6)
    song.melody("lead", whistle, "r:1 A5:.5 G5:.5 F5:1 E5:1 r:1 Bb5:.5 A5:.5 G5:2 "
                                 "r:1 C6:.5 Bb5:.5 A5:1 G5:1 F5:1 D5:1 C5:2 "
                                 "r:1 A5:.5 G5:.5 F5:1 D5:1 r:1 E5:.5 F5:.5 G5:2 "
                                 "A5:1 F5:1 E5:1 C5:1 F5:3 r:1", gain=0.35)
    song.drums("drums", shaker, "xooxooxoxooxooxo", 0.3, step=0.25)
    song.drums("drums", rim, "x..x..x...x..x..", 0.35, step=0.25)
    song.drums("drums", kick, "x...x...", 0.5)
    return song.mix({"keys": 0.7, "bass": 0.8, "lead": 0.7, "drums": 0.7})


# Each loop: its tempo, its length in bars and its score.
MUSIC = {
    "MusicaMenu": (112, 8, menu_theme),
    "MusicaLab": (124, 8, lab_theme),
    "MusicaEsgoto": (84, 8, sewer_theme),
    "MusicaAeroporto": (100, 8, airport_theme),
}


def render(sound_id, rate, rng):
    bpm, bars, score = MUSIC[sound_id]
    return score(Song(bpm, bars, rate, rng))


def length_of(sound_id, rate):
    """The loop's length in seconds, to the sample."""
    bpm, bars, _ = MUSIC[sound_id]
    return samples(bars * 4 * 60.0 / bpm, rate) / rate
