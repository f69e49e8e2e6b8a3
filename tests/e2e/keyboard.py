"""Typing Slovak text through the real X keyboard. The letters get keys of their own in the
server's keymap (each small letter with its capital on the shifted level), and xdotool presses
those keys by their keysym names: the program reads them as any keyboard's keys, with no
remapping while it types. A Slovak layout would not do: it reaches ď, ĺ, ó, ŕ and every
capital only through dead keys or Caps Lock, which xdotool does not press."""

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


def keysym(name):
    value = XK.string_to_keysym(name)
    if not value:
        raise RuntimeError(f"unknown keysym {name}")
    return value


def give_slovak_keys(x_display):
    """Puts every Slovak letter on a key that nothing else uses. The desktop does this before
    a program starts, so that the program reads the keymap with them."""
    connection = xdisplay.Display(x_display)
    try:
        first = connection.display.info.min_keycode
        count = connection.display.info.max_keycode - first + 1
        mapping = connection.get_keyboard_mapping(first, count)
        # Keycode 8 is left alone: some keymaps give it no key at all.
        free = [first + i for i, syms in enumerate(mapping) if not any(syms) and first + i > 8]
        if len(free) < len(LETTERS):
            raise RuntimeError(f"only {len(free)} free keys for {len(LETTERS)} letters")
        for keycode, name in zip(free, LETTERS.values()):
            small, capital = keysym(name), keysym(name[0].upper() + name[1:])
            connection.change_keyboard_mapping(keycode, [(small, capital, small, capital)])
        connection.sync()
    finally:
        connection.close()


def missing_keys(x_display, names):
    """The keysym names among names that no key of the server's keymap holds."""
    connection = xdisplay.Display(x_display)
    try:
        return sorted({name for name in names if connection.keysym_to_keycode(keysym(name)) == 0})
    finally:
        connection.close()


def type_text(desktop, text, delay_ms=40):
    """Presses the key of every character in turn. xdotool would type a letter that has no
    key through one it binds for the moment, where a capital comes out small; so that fails
    here instead."""
    names = [keysym_name(c) for c in text]
    missing = missing_keys(desktop.env["DISPLAY"], names)
    if missing:
        raise RuntimeError(f"the keymap has no key for {', '.join(missing)}")
    desktop.run(["xdotool", "key", "--delay", str(delay_ms)] + names)
