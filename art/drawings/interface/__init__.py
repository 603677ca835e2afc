"""The interface: board, side panel, banners, dialogs, menu and tutorial pointers."""
