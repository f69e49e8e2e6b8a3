"""Typing Slovak text through the real X keyboard. The letters get keys of their own in the
server's keymap (each small letter with its capital on the shifted level), and xdotool presses
those keys by their keysym names: the program reads them as any keyboard's keys, with no
remapping while it types."""

from Xlib import XK
from Xlib import display as xdisplay

XK.load_keysym_group("latin2")

# The small letters of the Slovak alphabet beyond ASCII, by their keysym names.
LETTERS = {
    "á": "aacute", "ä": "adiaeresis", "č": "ccaron", "ď": "dcaron", "é": "eacute",
    "í": "iacute", "ĺ": "lacute", "ľ": "lcaron", "ň": "ncaron", "ó": "oacute",
    "ô": "ocircumflex", "ŕ": "racute", "š": "scaron", "ť": "tcaron", "ú": "uacute",
    "ý": "yacute", "ž": "zcaron",
}

NAMED = {" ": "space", ".": "period", ",": "comma", "!": "exclam", "?": "question"}


def keysym_name(character):
    if character in LETTERS:
        return LETTERS[character]
    if character.lower() in LETTERS:
        name = LETTERS[character.lower()]
        return name[0].upper() + name[1:]
    if character in NAMED:
        return NAMED[character]
    if character.isascii() and character.isalnum():
        return character
    raise ValueError(f"no key for {character!r}")


def give_slovak_keys(x_display):
    """Puts every Slovak letter on a key that nothing else uses. Call before the program
    starts, so that it reads the keymap with them."""
    connection = xdisplay.Display(x_display)
    first = connection.display.info.min_keycode
    count = connection.display.info.max_keycode - first + 1
    mapping = connection.get_keyboard_mapping(first, count)
    # Keycode 8 is left alone: some keymaps give it no key at all.
    free = [first + i for i, syms in enumerate(mapping) if not any(syms) and first + i > 8]
    if len(free) < len(LETTERS):
        raise RuntimeError(f"only {len(free)} free keys for {len(LETTERS)} letters")
    for keycode, name in zip(free, LETTERS.values()):
        small = XK.string_to_keysym(name)
        capital = XK.string_to_keysym(name[0].upper() + name[1:])
        if not small or not capital:
            raise RuntimeError(f"unknown keysym {name}")
        connection.change_keyboard_mapping(keycode, [(small, capital, small, capital)])
    connection.sync()
    connection.close()


def type_text(desktop, text, delay_ms=40):
    """Presses the key of every character in turn."""
    desktop.run(["xdotool", "key", "--delay", str(delay_ms)] + [keysym_name(c) for c in text])
