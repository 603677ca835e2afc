"""The game's own display capitals: fat, flared and a little crooked, 100 units high."""

import re
from functools import cache

HEIGHT = 100
SPACE_WIDTH = 26
CURVE_STEPS = 6

Contour = list[tuple[float, float]]

# The first contour of a letter runs clockwise; those that cut holes in it run the other way.
OUTLINES = {
    "A": "M0 100L26 1L62 0L89 99L57 101L53 84L35 84L31 101Z M44 30L37 62L51 62Z",
    "B": "M0 2C14 0 26-1 37-1C60 0 72 10 72 26C72 36 67 43 58 47C71 51 77 60 77 72C77 92 60 101 36 101L2 100Z"
         "M30 21L30 40C41 41 46 36 46 30C46 24 40 20 30 21Z M30 59L30 80C43 81 49 76 49 69C49 62 42 58 30 59Z",
    "C": "M73 5L68 34C50 23 31 30 31 51C31 72 51 77 69 66L74 95C36 111 0 94 0 52C0 10 36-11 73 5Z",
    "D": "M0 2C50-8 81 12 81 49C81 88 50 106 2 100Z M31 26L31 75C45 74 52 64 52 50C52 35 45 26 31 26Z",
    "E": "M0 1L66-1L64 26L31 26L31 39L57 38L56 62L31 62L31 75L67 73L66 100L2 101Z",
    "F": "M0 1L66-1L64 27L32 27L32 43L57 42L56 67L32 67L34 100L2 101Z",
    "G": "M76 5L71 32C52 22 30 29 30 52C30 70 42 79 56 75L56 67L44 67L44 45L84 43L82 92C40 113 0 96 0 52"
         "C0 10 38-11 76 5Z",
    "H": "M0 1L32 0L31 36L49 36L48 0L80 1L79 100L48 101L49 63L31 63L32 101L1 100Z",
    "I": "M0 1L35-1L32 50L34 100L1 101L3 50Z",
    "K": "M0 1L32 0L31 37L49-1L82 3L59 48L85 97L51 102L31 62L32 101L1 100Z",
    "L": "M0 1L34-1L32 73L64 71L63 100L2 101Z",
    "M": "M4 1L36-1L53 42L70-1L102 1L106 100L75 101L75 52L62 83L44 83L31 52L31 101L0 100Z",
    "N": "M0 1L30-1L54 46L53 0L84 1L82 100L54 101L30 55L31 101L1 100Z",
    "O": "M45-2C75-2 90 20 90 50C90 82 73 102 45 102C16 102 0 82 0 51C0 20 16-2 45-2Z"
         "M45 27C35 27 30 37 30 50C30 64 35 74 45 74C55 74 60 64 60 50C60 37 55 27 45 27Z",
    "P": "M0 2C14 0 25-1 36-1C62-1 76 13 76 35C76 60 58 73 32 72L33 100L2 101Z"
         "M31 23L31 49C42 50 48 44 48 35C48 27 42 22 31 23Z",
    "Q": "M45-2C75-2 90 20 90 49C90 65 86 78 77 88C83 98 95 102 110 100L104 121C80 127 58 118 49 102"
         "C18 105 0 83 0 51C0 20 16-2 45-2Z"
         "M45 26C35 26 30 36 30 50C30 64 35 74 45 74C55 74 60 64 60 50C60 36 55 26 45 26Z",
    "R": "M0 2C14 0 25-1 36-1C61-1 75 12 75 32C75 46 69 56 59 62L81 97L48 102L32 69L33 100L2 101Z"
         "M31 22L31 47C42 48 47 42 47 34C47 26 42 21 31 22Z",
    "S": "M67 4L62 30C50 24 33 22 33 30C33 40 71 37 71 68C71 101 32 108 1 95L5 67C19 76 39 79 39 70"
         "C39 60 1 63 1 32C1 1 38-7 67 4Z",
    "T": "M0 1L77-1L76 29L53 28L55 100L22 101L24 29L1 30Z",
    "U": "M0 1L32 0L30 58C30 69 34 74 41 74C48 74 52 69 52 58L50 0L81 1L81 58C81 89 66 102 41 102"
         "C15 102 1 89 1 58Z",
    "V": "M0 2L33-1L44 60L55-1L87 2L62 100L26 101Z",
    "W": "M0 2L31-1L38 54L48 14L72 14L82 54L89-1L120 2L102 100L71 101L60 60L49 101L18 100Z",
    "Y": "M0 3L32-1L42 33L53-1L85 3L58 62L59 100L26 101L27 62Z",
    "Z": "M2 1L71-1L71 23L38 74L73 72L72 100L0 101L0 77L33 27L3 28Z",
    "!": "M2-1L38 0L31 63L9 63Z M20 71C29 71 35 77 35 86C35 95 29 102 20 102C11 102 5 95 5 86C5 77 11 71 20 71Z",
}
# Pairs whose open sides tuck under each other.
KERNING = {
    "AT": -15, "AY": -20, "LA": -1, "PA": -12, "TA": -15, "LU": -3, "OV": -6, "QU": -20, "OA": -5,
    "AC": -5, "CA": -2, "DY": -8, "TC": -3, "TO": -3, "OW": -5, "EV": -1, "VE": -2,
}


@cache
def contours(letter: str) -> list[Contour]:
    """A letter's outlines, with their curves cut into short straight pieces."""
    found: list[Contour] = []
    for command, text in re.findall(r"([MLC])([^MLCZ]*)", OUTLINES[letter]):
        numbers = [float(number) for number in re.findall(r"-?\d+", text)]
        points = list(zip(numbers[::2], numbers[1::2]))
        if command == "M":
            found.append([])
        found[-1] += _curve_points(found[-1][-1], *points) if command == "C" else points
    return [contour[:-1] if contour[0] == contour[-1] else contour for contour in found]


def width(letter: str) -> float:
    """How much room a letter takes on the line."""
    return SPACE_WIDTH if letter == " " else max(x for x, _ in contours(letter)[0])


def _curve_points(*controls: tuple[float, float]) -> Contour:
    """Points along a cubic curve, without its start."""
    points = []
    for step in range(1, CURVE_STEPS + 1):
        t = step / CURVE_STEPS
        weights = ((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t**3)
        points.append(tuple(sum(w * point[axis] for w, point in zip(weights, controls)) for axis in (0, 1)))
    return points
