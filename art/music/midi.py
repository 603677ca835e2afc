"""Just enough of the standard MIDI file format to read abc2midi's output and feed fluidsynth."""

import dataclasses
import struct

NOTE_OFF, NOTE_ON, CONTROL, PROGRAM, PRESSURE, META = 0x80, 0x90, 0xB0, 0xC0, 0xD0, 0xFF
TEMPO, END_OF_TRACK = 0x51, 0x2F
HEADER = struct.Struct(">4sIHHH")
CHUNK = struct.Struct(">4sI")
# At the format's default tempo of two beats a second, this makes a tick a millisecond.
TICKS_PER_BEAT = 500
TICKS_PER_SECOND = 1000


@dataclasses.dataclass
class Note:
    """A note, timed in crotchets."""

    start: float
    end: float
    key: int
    velocity: int


@dataclasses.dataclass
class Track:
    """One instrument's notes."""

    channel: int = 0
    program: int = 0
    notes: list = dataclasses.field(default_factory=list)


def read(data):
    """The seconds that a crotchet lasts, and the tracks that have notes."""
    *_, count, division = HEADER.unpack_from(data)
    offset, chunks = HEADER.size, []
    for _ in range(count):
        _, size = CHUNK.unpack_from(data, offset)
        offset += CHUNK.size + size
        chunks.append(list(_events(data[offset - size : offset], division)))
    tempo = next(body[1:] for _, status, body in chunks[0] if (status, body[0]) == (META, TEMPO))
    tracks = [_track(events) for events in chunks]
    return int.from_bytes(tempo, "big") / 1e6, [track for track in tracks if track.notes]


def write(events, seconds):
    """A file of the given length from (second, message bytes) pairs."""
    body, now = bytearray(), 0
    for time, message in sorted(events) + [(seconds, (META, END_OF_TRACK, 0))]:
        tick = round(time * TICKS_PER_SECOND)
        body += _number_bytes(tick - now) + bytes(message)
        now = tick
    return HEADER.pack(b"MThd", 6, 0, 1, TICKS_PER_BEAT) + CHUNK.pack(b"MTrk", len(body)) + body


def _track(events):
    track, held = Track(), {}
    for beat, status, body in events:
        kind = status & 0xF0
        if kind == PROGRAM:
            track.program = body[0]
        elif kind == NOTE_ON and body[1]:
            track.channel = status & 0x0F
            held[body[0]] = Note(beat, beat, *body)
            track.notes.append(held[body[0]])
        elif kind in (NOTE_ON, NOTE_OFF):
            held[body[0]].end = beat
    return track


def _events(chunk, division):
    """Yields (beat, status, data); abc2midi never uses running status."""
    stream, tick = iter(chunk), 0
    while (delta := _read_number(stream)) is not None:
        tick += delta
        status = next(stream)
        body = [next(stream)]
        if status == META:
            body += [next(stream) for _ in range(_read_number(stream))]
        elif status & 0xF0 not in (PROGRAM, PRESSURE):
            body.append(next(stream))
        yield tick / division, status, bytes(body)


def _read_number(stream):
    number = 0
    for byte in stream:
        number = number << 7 | byte & 0x7F
        if byte < 0x80:
            return number
    return None


def _number_bytes(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.insert(0, number & 0x7F | 0x80)
    return bytes(groups)
