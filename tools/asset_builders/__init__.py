"""The steps of tools/build-assets. Each is a module with `build(assets: pathlib.Path) -> None`."""
