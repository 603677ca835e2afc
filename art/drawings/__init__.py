"""The game's drawings, each a function that returns SVG text."""
