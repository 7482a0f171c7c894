"""Turns source files into a C++ table of built-in files.

usage: compile_resources.py RSVG_CONVERT ROOT OUTPUT_FOLDER NAME...
"""
import hashlib
import re
import subprocess
import sys
from pathlib import Path

PHRASE_FOLDER = "Texts/English/"
PHRASE_FILE = "Texts/English.qvl"
PHRASE_HEADER = ["Language English", "ISO en", "Version 1", "Author Halvorik"]
SHADER_ENDINGS = {".glsl", ".vert", ".geom", ".frag", ".comp"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def join_phrases(files):
    """One section a file, one "Key Text" a line; "#" starts a comment line."""
    lines = list(PHRASE_HEADER)
    for file in files:
        lines.append(f"Section {file.stem}")
        lines += [f"  Phrase {line}" for line in file.read_text("utf-8").splitlines() if line and line[0] != "#"]
    return ("\ufeff" + "\n".join(lines) + "\n").encode("utf-16-le")


def resolve_includes(file, included):
    """The shader with each include put in once. A compiler's message gives a file as its place in `included`."""
    number = len(included)
    included.append(file)
    lines = [f"#line 1 {number} // {file.name}"] if number else []
    for line_number, line in enumerate(file.read_text("utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            lines.append(line)
            continue
        other = (file.parent / match[1]).resolve()
        if not other.is_file():
            sys.exit(f"{file}:{line_number}: error: there is no {match[1]}")
        if other not in included:
            lines += resolve_includes(other, included)
        lines.append(f"#line {line_number + 1} {number} // {file.name}")
    return lines


def render_picture(converter, file, cache):
    picture = cache / f"{hashlib.sha1(file.read_bytes()).hexdigest()}.png"
    if not picture.exists():
        picture.write_bytes(subprocess.run([converter, file], check=True, stdout=subprocess.PIPE).stdout)
    return picture.read_bytes()


def compile_files(converter, root, names, cache):
    phrases = [root / name for name in sorted(names) if name.startswith(PHRASE_FOLDER)]
    files = {PHRASE_FILE: join_phrases(phrases)} if phrases else {}
    for name in names:
        file = root / name
        if file in phrases:
            continue
        if file.suffix == ".svg":
            files[name.removesuffix(".svg") + ".png"] = render_picture(converter, file, cache)
        elif file.suffix in SHADER_ENDINGS:
            files[name] = ("\n".join(resolve_includes(file.resolve(), [])) + "\n").encode()
        else:
            files[name] = file.read_bytes()
    return files


def write_table(files, folder):
    blob, records = bytearray(), []
    for name, content in sorted(files.items()):
        records.append(f'    {{"{name}", {{Bytes + {len(blob)}, {len(content)}}}}},')
        blob += content + bytes(-len(content) % 16)
    (folder / "Table.bin").write_bytes(blob)
    symbol = f"BuiltIn{folder.name}".replace("-", "_")
    rows = "\n".join(records)
    (folder / "Table.cpp").write_text(f"""// Generated. Content {hashlib.sha1(blob).hexdigest()}
#include "Core/BuiltInFiles.h"

asm(".pushsection .rodata\\n.balign 16\\n{symbol}: .incbin \\"{folder / 'Table.bin'}\\"\\n.popsection");
extern "C" __attribute__((visibility("hidden"))) const std::uint8_t {symbol}[];

namespace {{
constexpr const std::uint8_t* Bytes = {symbol};
const Core::BuiltInFiles::Table Files{{
{rows}
}};
}}
""")


def main(converter, root, output, *names):
    cache = Path(output) / "Pictures"
    cache.mkdir(parents=True, exist_ok=True)
    write_table(compile_files(converter, Path(root), names, cache), Path(output))


if __name__ == "__main__":
    main(*sys.argv[1:])
