#!/usr/bin/env python3
"""Writes lyd.wav, the click played at every mark: a double click, 8-bit mono PCM at 22050 Hz.

Run it from anywhere; it writes next to itself. The output is deterministic, so running it
again must leave the committed file unchanged.
"""

import math
import pathlib
import struct

RATE = 22050
DATA_BYTES = 3146  # about 143 ms
SILENCE = 128
PEAK = 25  # about a fifth of full scale
CLICK_SAMPLES = 88  # about 4 ms
CLICK_STARTS_MS = (19, 101)
TONE_HZ = 2000.0


def click_shape():
    """One click: a 2 kHz burst with a fast attack and a linear decay, peaking at PEAK."""
    raw = []
    for n in range(CLICK_SAMPLES):
        attack = min(1.0, (n + 1) / 4.0)
        decay = 1.0 - n / CLICK_SAMPLES
        raw.append(attack * decay * math.cos(2.0 * math.pi * TONE_HZ * n / RATE))
    scale = PEAK / max(abs(v) for v in raw)
    return [round(v * scale) for v in raw]


def samples():
    data = [SILENCE] * DATA_BYTES
    shape = click_shape()
    for start_ms in CLICK_STARTS_MS:
        start = round(start_ms * RATE / 1000)
        for i, offset in enumerate(shape):
            data[start + i] = SILENCE + offset
    return bytes(data)


def wave_file(data):
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)  # PCM, mono, byte rate, align, bits
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"  # chunks are word-aligned
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    target = pathlib.Path(__file__).resolve().with_name("lyd.wav")
    target.write_bytes(wave_file(samples()))


if __name__ == "__main__":
    main()
