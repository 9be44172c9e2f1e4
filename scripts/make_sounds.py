#!/usr/bin/env python3
"""Writes the game's sounds to assets/audio/ (or --out DIR).

16-bit mono 22050 Hz WAV, built from plucked-string and bell tones on a
pentatonic scale. Pure arithmetic, no randomness: the same files every run.
"""
import argparse
import math
import os
import struct
import wave

RATE = 22050


def note_hz(name):
    """'A4' style note name to frequency (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    letter, rest = name[0], name[1:]
    semis = steps[letter]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def pluck(freq, seconds, decay=0.35, brightness=1.0):
    """A soft plucked string: decaying harmonics, upper ones dying faster."""
    n = int(seconds * RATE)
    out = [0.0] * n
    attack = int(0.004 * RATE)
    for h in range(1, 7):
        f = freq * h
        if f > RATE * 0.45:
            break
        amp = brightness ** (h - 1) / h ** 1.6
        tau = decay / (1.0 + 0.9 * (h - 1))
        w = 2.0 * math.pi * f / RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / (tau * RATE)) * math.sin(w * i)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return out


def bell(freq, seconds, decay=0.5):
    """A small bell: a few inharmonic partials."""
    n = int(seconds * RATE)
    out = [0.0] * n
    attack = int(0.002 * RATE)
    for ratio, amp, tau in ((1.0, 1.0, decay), (2.76, 0.45, decay * 0.5),
                            (5.40, 0.25, decay * 0.25), (8.93, 0.12, decay * 0.15)):
        f = freq * ratio
        if f > RATE * 0.45:
            continue
        w = 2.0 * math.pi * f / RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / (tau * RATE)) * math.sin(w * i)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return out


def mix_into(buf, sound, start, gain=1.0, wrap=False):
    for i, v in enumerate(sound):
        j = start + i
        if j >= len(buf):
            if not wrap:
                break
            j %= len(buf)
        buf[j] += gain * v


def finish(buf, peak, fade_out=0.0):
    """Normalise to `peak` and fade the tail to silence."""
    top = max(abs(v) for v in buf) or 1.0
    out = [v * peak / top for v in buf]
    fade = int(fade_out * RATE)
    for k in range(fade):
        out[len(out) - 1 - k] *= k / fade
    return out


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def ui_sound(notes, length, peak=0.5):
    """notes: (start seconds, generator output, gain)."""
    buf = [0.0] * int(length * RATE)
    for start, sound, gain in notes:
        mix_into(buf, sound, int(start * RATE), gain)
    return finish(buf, peak, fade_out=0.02)


def music_loop(melody, bass, beat, peak=0.35):
    """A seamless loop: note tails wrap round to the start."""
    steps = len(melody)
    buf = [0.0] * int(round(steps * beat * RATE))
    for k, name in enumerate(melody):
        if name:
            mix_into(buf, pluck(note_hz(name), 1.8, decay=0.6, brightness=0.8),
                     int(round(k * beat * RATE)), 0.8, wrap=True)
    bass_step = steps // len(bass)
    for k, name in enumerate(bass):
        mix_into(buf, pluck(note_hz(name), 4.0, decay=1.4, brightness=0.5),
                 int(round(k * bass_step * beat * RATE)), 0.9, wrap=True)
    return finish(buf, peak)


def build():
    sounds = {}
    # A light high pluck for tapping a grid cell.
    sounds["cell"] = ui_sound([(0.0, pluck(note_hz("E6"), 0.12, decay=0.05), 1.0)], 0.12)
    # An ordinary button: a short mid pluck.
    sounds["btn"] = ui_sound([(0.0, pluck(note_hz("G5"), 0.09, decay=0.04), 1.0)], 0.09)
    # A main-screen function button: two rising notes.
    sounds["btn_func"] = ui_sound([(0.0, pluck(note_hz("D5"), 0.16, decay=0.06), 1.0),
                                   (0.06, pluck(note_hz("A5"), 0.10, decay=0.05), 0.9)], 0.16)
    # Closing a panel: two falling notes.
    sounds["back"] = ui_sound([(0.0, pluck(note_hz("A5"), 0.15, decay=0.05), 1.0),
                               (0.06, pluck(note_hz("E5"), 0.09, decay=0.05), 0.9)], 0.15)
    # Something done: a rising pentatonic bell arpeggio.
    sounds["finish"] = ui_sound([(0.00, bell(note_hz("C5"), 0.30, 0.12), 1.0),
                                 (0.06, bell(note_hz("E5"), 0.24, 0.12), 0.9),
                                 (0.12, bell(note_hz("G5"), 0.18, 0.12), 0.9),
                                 (0.18, bell(note_hz("C6"), 0.12, 0.10), 0.8)], 0.30)
    # Two calm 8-second loops, sixteen half-second steps each.
    sounds["bgm_1"] = music_loop(
        ["D5", "", "E5", "F#5", "A5", "", "F#5", "E5",
         "D5", "", "B4", "", "A4", "B4", "D5", ""],
        ["D3", "A2", "B2", "A2"], 0.5)
    sounds["bgm_2"] = music_loop(
        ["A4", "C5", "D5", "", "E5", "", "D5", "C5",
         "A4", "", "G4", "A4", "C5", "", "A4", ""],
        ["A2", "E3", "D3", "E3"], 0.5)
    return sounds


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, samples in build().items():
        write_wav(os.path.join(args.out, name + ".wav"), samples)


if __name__ == "__main__":
    main()
