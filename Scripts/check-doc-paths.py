#!/usr/bin/env python3
"""Fails when a document names a file or folder in backticks that the repository does not hold.

A path is a word in backticks that has a slash and starts with a folder of the repository or of Source, or that ends
in an extension of the files that we write. It may name its file from any folder, so `Frame/Passes/HazePass.h`,
`HazePass.h` and `Source/Gx/Frame/Passes/HazePass.h` all hold. A word in capitals that names nothing here stands for
any name, as in `Fuzz/Corpus/TARGET` or `Tests/Support/X.h`, but `UI` and `IO` are the folders. Paths outside the
repository (`$XDG_CONFIG_HOME/...`, `/dev`, `build/...`) and what the build or the program writes are left alone.
"""

import os
import re
import subprocess
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
tracked = subprocess.run(['git', '-C', root, 'ls-files'], capture_output=True, text=True, check=True).stdout.split()
folders = {os.path.dirname(path) for path in tracked}
for folder in list(folders):
    while folder:
        folder = os.path.dirname(folder)
        folders.add(folder)
entries = set(tracked) | folders
names = {segment for entry in entries for segment in entry.split('/')}
tops = {path.split('/')[0] for path in entries} | {path.split('/')[1] for path in entries if path.startswith('Source/')}
extensions = {'h', 'cpp', 'inl', 'glsl', 'frag', 'vert', 'comp', 'cmake', 'sh', 'py', 'md', 'txt', 'json', 'supp', 'svg'}


def words(span):
    for word in span.split():
        word = word.strip('"<>,;()').rstrip('/')
        if re.fullmatch(r'[\w.*/-]+', word) and not word.startswith(('build/', '/')):
            yield word


def is_path(word):
    segments = word.split('/')
    named = re.fullmatch(r'[\w*-]+\.(\w+)', segments[-1])
    return (len(segments) > 1 and segments[0] in tops) or bool(named and named.group(1) in extensions)


def segment_pattern(segment):
    stem, dot, extension = segment.partition('.')
    if segment not in names and re.fullmatch(r'[A-Z][A-Z0-9_]*', stem):
        return '[^/]+' + re.escape(dot + extension)
    return re.escape(segment).replace(r'\*', '[^/]*')


def exists(word):
    pattern = re.compile('(?:.*/)?' + '/'.join(segment_pattern(segment) for segment in word.split('/')))
    return any(pattern.fullmatch(entry) for entry in entries)


documents = sorted(path for path in tracked if re.fullmatch(r'Docs/[^/]+\.md|README\.md', path))
faults = []
for document in documents:
    with open(os.path.join(root, document), encoding='utf-8') as file:
        for number, line in enumerate(file, 1):
            for span in re.findall(r'`([^`]+)`', line):
                faults += [f'{document}:{number}: {word}' for word in words(span) if is_path(word) and not exists(word)]

if faults:
    print('These paths in backticks name nothing in the repository (Scripts/check-doc-paths.py):', file=sys.stderr)
    for fault in faults:
        print('  ' + fault, file=sys.stderr)
    sys.exit(1)
print(f'Every path in backticks of {len(documents)} documents exists.')
