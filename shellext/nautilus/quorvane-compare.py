"""Quorvane's comparison menu in Nautilus.

The entries, their texts and what they start come from libquorvaneshell.so, installed with the
program in lib/quorvane; this file only shows them.
"""

import ctypes
import os

import gi

try:
    gi.require_version("Nautilus", "4.0")
except ValueError:
    gi.require_version("Nautilus", "3.0")
from gi.repository import GObject, Nautilus  # noqa: E402


def _load_library():
    here = os.path.dirname(os.path.realpath(__file__))
    candidates = [
        os.environ.get("QUORVANE_SHELL_LIBRARY", ""),
        # share/nautilus-python/extensions -> lib/quorvane
        os.path.join(here, "..", "..", "..", "lib", "quorvane", "libquorvaneshell.so"),
        # the build tree's share/nautilus-python/extensions -> shellext
        os.path.join(here, "..", "..", "..", "shellext", "libquorvaneshell.so"),
        "/usr/lib/quorvane/libquorvaneshell.so",
        "/usr/local/lib/quorvane/libquorvaneshell.so",
    ]
    for path in candidates:
        if path and os.path.exists(path):
            library = ctypes.CDLL(path)
            break
    else:
        return None
    library.quorvane_shell_menu_create.restype = ctypes.c_void_p
    library.quorvane_shell_menu_create.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int]
    library.quorvane_shell_menu_destroy.argtypes = [ctypes.c_void_p]
    library.quorvane_shell_menu_entry_count.restype = ctypes.c_int
    library.quorvane_shell_menu_entry_count.argtypes = [ctypes.c_void_p]
    library.quorvane_shell_menu_entry.restype = ctypes.c_char_p
    library.quorvane_shell_menu_entry.argtypes = [
        ctypes.c_void_p, ctypes.c_int,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    library.quorvane_shell_menu_help_text.restype = ctypes.c_char_p
    library.quorvane_shell_menu_help_text.argtypes = [ctypes.c_void_p, ctypes.c_int]
    library.quorvane_shell_menu_invoke.restype = ctypes.c_int
    library.quorvane_shell_menu_invoke.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p]
    return library


_LIBRARY = _load_library()


def _label(text):
    """The menu text without its access-key marks ("&&" is a plain "&")."""
    out = []
    i = 0
    while i < len(text):
        if text[i] == "&" and i + 1 < len(text):
            i += 1
        out.append(text[i])
        i += 1
    return "".join(out)


class _Menu:
    """One menu of the library, kept alive while Nautilus may activate its entries."""

    def __init__(self, folder, paths):
        array = (ctypes.c_char_p * max(len(paths), 1))(*paths)
        self.handle = _LIBRARY.quorvane_shell_menu_create(folder, array, len(paths))

    def __del__(self):
        if _LIBRARY is not None and self.handle:
            _LIBRARY.quorvane_shell_menu_destroy(self.handle)

    def items(self, provider_name):
        count = _LIBRARY.quorvane_shell_menu_entry_count(self.handle)
        submenus = {}
        top = []
        for index in range(count):
            parent = ctypes.c_int()
            offset = ctypes.c_int()
            code = ctypes.c_int()
            text = _LIBRARY.quorvane_shell_menu_entry(
                self.handle, index, ctypes.byref(parent), ctypes.byref(offset), ctypes.byref(code))
            label = _label(os.fsdecode(text))
            tip = ""
            if offset.value >= 0:
                tip = os.fsdecode(_LIBRARY.quorvane_shell_menu_help_text(self.handle, offset.value))
            item = Nautilus.MenuItem(name="%s::%d" % (provider_name, index), label=label, tip=tip)
            if offset.value >= 0:
                item.connect("activate", self._activate, offset.value)
            else:
                submenu = Nautilus.Menu()
                item.set_submenu(submenu)
                submenus[index] = submenu
            if parent.value >= 0:
                submenus[parent.value].append_item(item)
            else:
                top.append(item)
        return top

    def _activate(self, _item, offset):
        _LIBRARY.quorvane_shell_menu_invoke(self.handle, offset, None)


def _local_paths(files):
    paths = []
    for file_info in files:
        location = file_info.get_location()
        path = location.get_path() if location is not None else None
        if path is None:
            return None
        paths.append(os.fsencode(path))
    return paths


class QuorvaneCompareMenu(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, *args):
        files = args[-1]
        if _LIBRARY is None:
            return []
        paths = _local_paths(files)
        if not paths:
            return []
        menu = _Menu(None, paths)
        return menu.items("QuorvaneCompareMenu::files")

    def get_background_items(self, *args):
        folder = args[-1]
        if _LIBRARY is None:
            return []
        paths = _local_paths([folder])
        if not paths:
            return []
        menu = _Menu(paths[0], [])
        return menu.items("QuorvaneCompareMenu::background")
