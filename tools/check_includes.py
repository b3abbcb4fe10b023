#!/usr/bin/env python3
"""The #include "..." graph of the source tree against its layers.

A module is a .h/.cpp pair (tui/windows). Two faults are named, and either
makes the exit status 1:
  - an include of a folder that is not below the includer's layer (LAYER
    below, as the README's Layout has them); the season may read the
    reports' writers, and so may the mail; the league includes nothing of
    the toolkit (APART);
  - modules that include each other, directly or round a loop: each loop is
    printed as the set of its modules.
Usage: check_includes.py [SRC]   (default: src beside this tool's folder)
"""
import os
import re
import sys

LAYER = {'text': 1, 'platform': 2, 'tui': 3, 'league': 4, 'dialogs': 5, 'weekly': 6, 'setup': 7, 'reports': 7,
         'season': 7, 'mail': 7, 'shell': 8}
SIDEWAYS = {('season', 'reports'), ('mail', 'reports')}
# Below but out of reach: the league is data and formats, and knows no screen.
APART = {('league', 'tui')}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder(module):
    return module.split('/', 1)[0] if '/' in module else ''


def read_graph(src):
    edges = {}
    for top, _, names in os.walk(src):
        for name in names:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(top, name)
            module = os.path.splitext(os.path.relpath(path, src))[0].replace(os.sep, '/')
            targets = edges.setdefault(module, set())
            with open(path, encoding='latin-1') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and os.path.exists(os.path.join(src, m.group(1))):
                        target = os.path.splitext(m.group(1))[0]
                        if target != module:
                            targets.add(target)
    return edges


def upward(edges):
    faults = []
    for module, targets in sorted(edges.items()):
        mine = folder(module)
        for target in sorted(targets):
            theirs = folder(target)
            if mine == theirs or mine not in LAYER or theirs not in LAYER:
                continue
            if LAYER[theirs] >= LAYER[mine] and (mine, theirs) not in SIDEWAYS:
                faults.append(f'{module} includes {target}, which is not below it')
            elif (mine, theirs) in APART:
                faults.append(f'{module} includes {target}: {mine} knows nothing of {theirs}')
    return faults


def loops(edges):
    """Strongly connected components of more than one module (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    edges = read_graph(src)
    faults = upward(edges) + ['a loop: {' + ', '.join(c) + '}' for c in loops(edges)]
    for fault in faults:
        print(fault)
    if not faults:
        print(f'{len(edges)} modules: every include goes down a layer or stays in its folder, and none loops')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
