#!/usr/bin/env python3
"""Fails when a library's sources lie inside the folder of a library above it.

The libraries and their order come from Source/CMakeLists.txt, lowest first, and each folder's CMakeLists.txt names the
library that its lumaret_sources fills. A library's folder is the deepest folder that holds all of its source folders
below one top folder of Source: Model fills Source/Model, Source/Library and Source/Interoperability/LightWave, so it
has three. A folder of a library may hold sources of the libraries above it, as Source/Core holds CoreWindows, but
never of one below it, so that a folder never seems to include a layer that it stands on.
"""

import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
source = os.path.join(root, 'Source')


def read(path):
    with open(path, encoding='utf-8') as file:
        return re.sub(r'#.*', '', file.read())


def ancestor(folders):
    return os.path.commonpath(folders) if len(folders) > 1 else folders[0]


def inside(folder, outer):
    return folder == outer or folder.startswith(outer + '/')


order = re.findall(r'^\s*lumaret_library\(\s*(\w+)', read(os.path.join(source, 'CMakeLists.txt')), re.M)
rank = {name: index for index, name in enumerate(order)}

filled = {}  # library: its source folders, relative to the repository
for folder, _, files in os.walk(source):
    if 'CMakeLists.txt' in files:
        relative = os.path.relpath(folder, root)
        for name in re.findall(r'\blumaret_sources\(\s*(\w+)', read(os.path.join(folder, 'CMakeLists.txt'))):
            if name not in rank:
                sys.exit(f'{relative}/CMakeLists.txt: {name} is no library of Source/CMakeLists.txt')
            filled.setdefault(name, []).append(relative)

homes = {}  # library: its folders, one for each top folder of Source that it fills
for name, folders in filled.items():
    tops = {}
    for folder in folders:
        tops.setdefault(folder.split('/')[1], []).append(folder)
    homes[name] = [ancestor(group) for group in tops.values()]

faults = []
for lower, folders in sorted(filled.items(), key=lambda item: rank[item[0]]):
    for folder in sorted(folders):
        for higher, outers in homes.items():
            if rank[higher] <= rank[lower]:
                continue
            for outer in outers:
                if inside(folder, outer) and not any(inside(folder, shown) for shown, _ in faults):
                    faults.append((folder, f'{folder} holds sources of {lower}, which lies below {higher}, '
                                           f'inside {outer}, the folder of {higher}'))

if faults:
    print('A library lies inside the folder of a layer above it (Scripts/check-layers.py):', file=sys.stderr)
    for _, fault in faults:
        print('  ' + fault, file=sys.stderr)
    print('Give it a folder of its own under Source, named for it, with its tests and benchmarks beside it.',
          file=sys.stderr)
    sys.exit(1)
print(f'The folders of the {len(order)} libraries follow their layers.')
