"""Places rectangles on a sheet without overlap."""

from typing import NamedTuple


class Box(NamedTuple):
    """A rectangle in whole content units."""

    x: int
    y: int
    width: int
    height: int

    @property
    def right(self) -> int:
        return self.x + self.width

    @property
    def bottom(self) -> int:
        return self.y + self.height

    def scaled(self, scale: int) -> "Box":
        """The same rectangle in the pixels of a larger resolution."""
        return Box(*(value * scale for value in self))

    def overlaps(self, other: "Box") -> bool:
        """Whether the two share any area."""
        return self.x < other.right and other.x < self.right and self.y < other.bottom and other.y < self.bottom


def pack(sizes: dict[str, tuple[int, int]], width: int, height: int) -> dict[str, Box]:
    """Gives each named size the topmost, then leftmost, free place, taking the tallest first."""
    placed: dict[str, Box] = {}
    for name in sorted(sizes, key=lambda name: (-sizes[name][1], -sizes[name][0], name)):
        box = _first_free(sizes[name], list(placed.values()), width, height)
        if box is None:
            raise ValueError(f"no room for frame '{name}' on a sheet of {width} x {height}")
        placed[name] = box
    return placed


def _first_free(size: tuple[int, int], taken: list[Box], width: int, height: int) -> Box | None:
    """The first place that is free, trying only those against an edge of the sheet or of another box."""
    lefts = sorted({0, *(box.right for box in taken)})
    tops = sorted({0, *(box.bottom for box in taken)})
    for box in (Box(x, y, *size) for y in tops for x in lefts):
        if box.right <= width and box.bottom <= height and not any(map(box.overlaps, taken)):
            return box
    return None
