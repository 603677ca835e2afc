"""Writes and reads the three audio formats. Signals are stereo arrays with a full scale of 1."""

import pathlib
import subprocess
import tempfile
import wave

import numpy as np

from sounds.dsp import RATE

FULL_SCALE = 32768
OGG_SERIAL = 1
MP3_QUALITY = 5
MP3_OVERLAP = 1152  # samples: one frame

# In the LAME header of a stereo MP3: the samples to drop at the start and at the end, and its checksum.
LAME_DROP_COUNTS = slice(177, 180)
LAME_COUNT_BITS = 12
LAME_CHECKSUM = slice(190, 192)
CRC16_POLYNOMIAL = 0xA001


def write_wav(path: pathlib.Path, signal: np.ndarray) -> None:
    """Writes 16-bit samples, without dither."""
    with wave.open(str(path), "wb") as file:
        file.setparams((2, 2, RATE, len(signal), "NONE", ""))
        file.writeframes(_pcm(signal))


def write_ogg(path: pathlib.Path, signal: np.ndarray, quality: int) -> None:
    """Writes Vorbis, which keeps a signal's exact length."""
    options = ["--quiet", "--raw", f"--quality={quality}", f"--serial={OGG_SERIAL}"]
    subprocess.run(["oggenc", *options, "-o", path, "-"], input=_pcm(signal), check=True)


def write_mp3(path: pathlib.Path, loop: np.ndarray) -> None:
    """Writes MP3 that decodes to exactly the loop, with no click where its ends meet.

    An encoder takes a signal to have silence on both sides, and smears that step into the first and
    last samples. So it is given the loop continued a little each way, and the header's counts of
    samples for the decoder to drop are raised by as much.
    """
    continued = np.concatenate([loop[-MP3_OVERLAP:], loop, loop[:MP3_OVERLAP]])
    with tempfile.NamedTemporaryFile(suffix=".wav") as source:
        write_wav(pathlib.Path(source.name), continued)
        options = ["--quiet", "--noreplaygain", f"-V{MP3_QUALITY}"]
        subprocess.run(["lame", *options, source.name, path], check=True)
    data = bytearray(path.read_bytes())
    counts = int.from_bytes(data[LAME_DROP_COUNTS], "big") + (MP3_OVERLAP << LAME_COUNT_BITS | MP3_OVERLAP)
    data[LAME_DROP_COUNTS] = counts.to_bytes(3, "big")
    data[LAME_CHECKSUM] = _crc16(data[: LAME_CHECKSUM.start]).to_bytes(2, "big")
    path.write_bytes(data)


def read(path: pathlib.Path) -> np.ndarray:
    """Decodes a file of any of the formats."""
    command = {
        ".wav": ["sox", path, "-t", "raw", "-"],
        ".ogg": ["oggdec", "--quiet", "--raw", "-o", "-", path],
        ".mp3": ["lame", "--quiet", "--decode", "-t", path, "-"],
    }[path.suffix]
    pcm = subprocess.run(command, check=True, capture_output=True).stdout
    return np.frombuffer(pcm, "<i2").reshape(-1, 2) / FULL_SCALE


def _crc16(data: bytes) -> int:
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = crc >> 1 ^ (CRC16_POLYNOMIAL if crc & 1 else 0)
    return crc


def _pcm(signal: np.ndarray) -> bytes:
    return np.clip(np.round(signal * FULL_SCALE), -FULL_SCALE, FULL_SCALE - 1).astype("<i2").tobytes()
