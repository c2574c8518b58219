#!/usr/bin/env python3
"""Makes every sound of assets/sounds/bank.json: synthesises it, levels it to
the game's one loudness and writes it as OGG Vorbis where the bank says.

    tools/sounds/make_sounds.py                 # every sound
    tools/sounds/make_sounds.py Jump Batida     # only these

Needs Python 3.11 and oggenc (Debian's vorbis-tools). The bank is the list:
its id, file, loop flag and length decide what is made; a sound here with
no entry in the bank, or an entry with no sound here, is an error. Effects
are mono at 22.05 kHz, music mono at 44.1 kHz: rates the mixer takes
without a fractional resampling, which would shorten a loop. The output is
the same on every run (seeded noise, fixed stream serials), so only changed
sounds show up as changed files.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import effects  # noqa: E402
import music  # noqa: E402
from synth import fade_edges, level, loudness, peak, rng_for, write_wav  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
BANK = ROOT / "assets" / "sounds" / "bank.json"

EFFECT_RATE = 22050
MUSIC_RATE = 44100
# Every file is levelled to this loudness (LUFS); the bank's per-sound volume
# sets the balance between effects and music in the game.
TARGET_LUFS = -18.0
CEILING_DB = -1.5
EFFECT_QUALITY = "3"
MUSIC_QUALITY = "1"


def serial_of(sound_id):
    return rng_for(sound_id).randrange(1, 2 ** 31)


def make(entry, workdir):
    sound_id = entry["id"]
    rng = rng_for(sound_id)
    if sound_id in music.MUSIC:
        rate = MUSIC_RATE
        expected = music.length_of(sound_id, rate)
        if abs(entry.get("length", 0) - expected) > 0.001:
            raise SystemExit(f'{sound_id}: the bank\'s "length" must be {expected:.3f} (the loop\'s length)')
        x = music.render(sound_id, rate, rng)
    elif sound_id in effects.EFFECTS:
        rate = EFFECT_RATE
        x = effects.render(sound_id, entry.get("length", 1.0), rate, rng)
    else:
        raise SystemExit(f'{sound_id}: no sound is made for it here (add it to effects.py or music.py)')
    x = level(x, rate, TARGET_LUFS, CEILING_DB)
    if not entry.get("loop", False):
        x = fade_edges(x, rate)
    wav = workdir / (sound_id.replace(":", "_") + ".wav")
    write_wav(wav, x, rate)
    out = BANK.parent / entry["file"]
    out.parent.mkdir(parents=True, exist_ok=True)
    quality = MUSIC_QUALITY if sound_id in music.MUSIC else EFFECT_QUALITY
    subprocess.run(["oggenc", "--quiet", "--discard-comments", "-q", quality, "--serial", str(serial_of(sound_id)),
                    "-o", str(out), str(wav)], check=True)
    return sound_id, len(x) / rate, loudness(x, rate), peak(x), out.stat().st_size


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("ids", nargs="*", help="only these sounds")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    if not shutil.which("oggenc"):
        raise SystemExit("oggenc is missing: apt-get install vorbis-tools")

    bank = json.loads(BANK.read_text())
    entries = bank["sounds"]
    known = {e["id"] for e in entries}
    made_here = set(effects.EFFECTS) | set(music.MUSIC)
    for missing in sorted(made_here - known):
        raise SystemExit(f"{missing}: made here but not in {BANK.relative_to(ROOT)}")
    unknown = [i for i in args.ids if i not in known]
    if unknown:
        raise SystemExit(f"not in the bank: {', '.join(unknown)}")
    chosen = [e for e in entries if not args.ids or e["id"] in args.ids]

    with tempfile.TemporaryDirectory(prefix="tdq_sounds_") as tmp:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, min(args.jobs, os.cpu_count() or 1))) as pool:
            results = list(pool.map(make, chosen, [pathlib.Path(tmp)] * len(chosen)))
    total = 0
    for sound_id, seconds, lufs, pk, size in results:
        total += size
        print(f"{sound_id:18} {seconds:6.2f} s  {lufs:6.1f} LUFS  peak {pk:5.3f}  {size / 1024:6.1f} KiB")
    print(f"{len(results)} sounds, {total / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
