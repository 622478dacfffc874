#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop as small WAV files in content/Sounds/.

Run it after a change and commit what it writes. Only the standard library is used.
"""
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Sounds")
RATE = 22050


def write(name, samples, peak_to=0.89, fade_out=0.01):
    """Normalises to `peak_to` and fades the last `fade_out` seconds, so a cut-off tail does not click."""
    os.makedirs(ROOT, exist_ok=True)
    samples = list(samples)
    tail = min(len(samples), int(fade_out * RATE))
    for i in range(tail):
        samples[len(samples) - tail + i] *= 1 - (i + 1) / tail
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, peak_to / peak)
    with wave.open(os.path.join(ROOT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def env(t, attack, decay):
    """A percussive envelope: linear attack, exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, seconds, attack=0.004, decay=0.08, shape="sine", glide=0.0, volume=1.0):
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = freq * (1 + glide * t / seconds)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # a soft bell: sine with a quiet octave and fifth
            v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
        out.append(v * env(t, attack, decay) * volume)
    return out


def noise(seconds, decay, lowpass=0.2, volume=1.0):
    out, last = [], 0.0
    rng = random.Random(7)
    for i in range(int(seconds * RATE)):
        last += (rng.uniform(-1, 1) - last) * lowpass
        out.append(last * env(i / RATE, 0.002, decay) * volume)
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, s in enumerate(t):
            out[start + i] += s
    return out


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def effects():
    write("Click", mix(tone(1400, 0.06, decay=0.012, shape="triangle"), noise(0.03, 0.006, 0.6, 0.3)))
    write("SwishIn", noise(0.28, 0.09, 0.08))
    write("SwishOut", [s for s in reversed(noise(0.22, 0.07, 0.08))])
    write("PlaceShape", mix(tone(180, 0.18, decay=0.05, glide=-0.4), noise(0.05, 0.01, 0.3, 0.4)))
    write("FillEmpty", mix(*[tone(note(-12 - k), 0.12, decay=0.04, shape="triangle", volume=0.6) for k in range(8)],
                           offsets=[k * 0.06 for k in range(8)]))
    write("Coins", mix(*[tone(note(n), 0.35, decay=0.12, shape="bell", volume=0.7) for n in (12, 16, 19, 24)],
                       offsets=[0, 0.07, 0.14, 0.21]))
    write("CoinsSpend", mix(*[tone(note(n), 0.25, decay=0.08, shape="bell", volume=0.7) for n in (19, 12)],
                            offsets=[0, 0.08]))
    write("LuckySpin", tone(2200, 0.03, decay=0.006, shape="triangle"))
    write("WarningTime", mix(tone(note(3), 0.2, decay=0.09, shape="bell"), tone(note(3), 0.2, decay=0.09, shape="bell"),
                             offsets=[0, 0.25]))
    write("Alert", mix(*[tone(note(15), 0.12, decay=0.05, shape="triangle") for _ in range(3)],
                       offsets=[0, 0.15, 0.3]))
    # One clearing sound per combo step, each a little higher and brighter.
    for step in range(6):
        root = note(3 + step * 2)
        write(f"Combo {step + 1}", mix(tone(root, 0.45, decay=0.16, shape="bell"),
                                       tone(root * 1.5, 0.45, decay=0.14, shape="bell", volume=0.6),
                                       tone(root * 2, 0.45, decay=0.12, shape="bell", volume=0.4),
                                       offsets=[0, 0.03, 0.06]))
    # Layered over the combo sound when one move clears several lines: a low thump, a rising run and a
    # sparkle, denser and longer for each extra line. Quieter than the combo sound and starting a little
    # after it, so the two together stay clear of clipping.
    for lines in (2, 3, 4):
        run = [0, 4, 7, 12, 16, 19][: lines + 1]
        notes = [tone(note(n + 15), 0.5, decay=0.12 + 0.04 * lines, shape="bell", volume=0.7) for n in run]
        thump = tone(90, 0.35, decay=0.08 + 0.03 * lines, glide=-0.5, volume=1.5)
        sparkle = noise(0.25 + 0.1 * lines, 0.06 * lines, 0.7, 0.15 * lines)
        write(f"Lines {lines}", mix(thump, sparkle, *notes, offsets=[0.04, 0.06] + [0.06 + k * 0.045 for k in range(len(run))]),
              peak_to=0.4 + 0.12 * lines)


def music():
    """A calm ten-second loop: a soft pad over four chords and a quiet plucked arpeggio."""
    bar = 2.5
    chords = [(-12, -9, -5, 0), (-16, -12, -9, -4), (-9, -5, -2, 3), (-14, -10, -7, -2)]  # Am F C G, around A3
    total = int(bar * len(chords) * RATE)
    out = [0.0] * total
    for c, chord in enumerate(chords):
        start = int(c * bar * RATE)
        for n in chord:
            f = note(n)
            for i in range(int(bar * RATE) + int(0.4 * RATE)):
                t = i / RATE
                fade = min(1.0, t / 0.6) * min(1.0, max(0.0, (bar + 0.4 - t) / 0.8))
                v = math.sin(2 * math.pi * f * t) + 0.2 * math.sin(2 * math.pi * f * 2.0 * t + 0.3)
                out[(start + i) % total] += v * fade * 0.07
        for k in range(8):
            n = chord[(k * 3) % 4] + 12
            pluck = tone(note(n), 0.6, attack=0.003, decay=0.18, shape="bell", volume=0.08)
            s = start + int(k * bar / 8 * RATE)
            for i, v in enumerate(pluck):
                out[(s + i) % total] += v
    write("Music", out, fade_out=0)  # a loop: its end runs on into its start


if __name__ == "__main__":
    effects()
    music()
    print("sounds written to", os.path.normpath(ROOT))
