"""The full-screen pictures: game backgrounds, menu, splashes, and the window icons."""
