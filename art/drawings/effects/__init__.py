"""Board effects: frame animations, burst images, particle textures and emitter recipes."""
