#!/usr/bin/env python3
"""Writes the libFuzzer seed corpus in tests/fuzz/corpus/: one valid document of each kind
of outside input, as the plug-in itself writes it."""

import io
import pathlib
import struct
import zipfile

root = pathlib.Path(__file__).resolve().parents[2]
corpus = root / "tests" / "fuzz" / "corpus"
presets = root / "resources" / "presets"

factory = (presets / "Factory" / "01 Fully Funked.qfpreset").read_bytes()
default = (presets / "User" / "Default.qfpreset").read_bytes()


def host_state_block(text: bytes) -> bytes:
    return b"VC2!" + struct.pack("<i", len(text) + 1) + text + b"\0"


def preset_archive(second_name: str = "Two.qfpreset", name_bytes: bytes = b"") -> bytes:
    """Two presets; the run of "#" in the second name becomes name_bytes, in both headers."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data, method in (("Folder/One.qfpreset", factory, zipfile.ZIP_STORED),
                                   (second_name, default, zipfile.ZIP_DEFLATED)):
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            archive.writestr(info, data)
    placeholder = b"#" * len(name_bytes)
    return out.getvalue().replace(placeholder, name_bytes) if name_bytes else out.getvalue()


def odd_numbers_state() -> bytes:
    """Values beyond a double's range both ways, a long underflowing one, zeros with a sign and
    a subnormal, in the factory preset."""
    values = {b"Depth": b"1e-400", b"Time": b"0." + b"0" * 16000 + b"1", b"Low Level": b"-0",
              b"Input Gain": b"4.9e-324", b"Output Gain": b"1e400", b"Bypass": b"-1e-400"}
    text = factory
    for name, value in values.items():
        start = text.index(b'id="' + name + b'" value="') + len(name) + 13
        text = text[:start] + value + text[text.index(b'"', start):]
    return text


seeds = {
    "hostStateBlock": {"default": host_state_block(default.replace(b'Version="65536"', b'Version="65536" uiWidth="900" uiHeight="300"')),
                       "odd-numbers": host_state_block(odd_numbers_state())},
    "stateText": {"factory": factory, "odd-numbers": odd_numbers_state()},
    "presetFile": {"factory": factory},
    "defaultPreset": {"default": default},
    "clipboardText": {"factory": factory},
    "favoritesFile": {"favorites": b'<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<Favorites version="1">\r\n'
                                   b'  <Favorite path="Factory/01 Fully Funked.qfpreset"/>\r\n</Favorites>\r\n'},
    "settingsFile": {"globals": b'<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<VexmoorGlobals uiWidth="900" uiHeight="300" '
                                b'openGLmode="1" toolTips="1" animationPlayer="1"\r\n                glowRenderer="1" outrunMode="1"/>\r\n'},
    "clapParameterText": {"depth": b"\x0050.0", "output": b"\x08-6.0 dB", "bypass": b"\x0eOn"},
    # Names the framework would decode to a zero before their end: refused, never unpacked.
    "presetArchive": {"two-presets": preset_archive(),
                      "overlong-zero-2": preset_archive("a##b.qfpreset", b"\xc0\x80"),
                      "overlong-zero-3": preset_archive("a###b.qfpreset", b"\xe0\x80\x80"),
                      "overlong-zero-long-tail": preset_archive("a##" + "b" * 900 + ".qfpreset", b"\xc0\x80")},
}

for kind, files in seeds.items():
    folder = corpus / kind
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
