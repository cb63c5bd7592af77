#!/usr/bin/env python3
"""Compares each target's quoted includes with the targets it links.

Reads what CMake knows of a configured build tree: the targets, their sources
and include paths (the file API's codemodel) and their direct links with their
kind, PUBLIC, PRIVATE or INTERFACE (the graphviz output). Run by
scripts/check_layers.sh, which asks CMake for both.

A header belongs to
- the targets that list it among their sources, else
- the targets that compile a source of the same name beside it
  (curve_table.h beside curve_table.cpp), else
- the libraries without compiled sources (header-only) made in its folder,
  else
- the targets that compile a source in its folder.
Targets that share a folder so share its header-only headers: a target's
headers are best given a folder of their own.

A target may include its own headers and those of the targets it links: all
of its direct links, and through them, their PUBLIC and INTERFACE links. Each
quoted include of its sources and of its own headers that they reach is
resolved as the compiler does (the including file's folder, then the include
paths in order; a header-only library, which has no include paths of its own
in the codemodel, takes its folder and what its links give); one resolved to
a header of the source tree that the target may not include is a finding, and
so is one found only on the include paths of other targets. So is a direct link to a library of the tree
none of whose headers the target includes.

The graph draws a dependency of add_dependencies like a PUBLIC link: an edge
to a program, a module or a custom target is not taken for a link, one to a
library is. A header-only library of the tree lists its headers as sources:
the codemodel leaves out one that lists none, which is a finding of its own.

Prints one line per finding and exits 1 when there is any; an allow-list
(given with --allow) names findings that are accepted, one a line with a
comment above it, as "TARGET includes PATH" or "TARGET links LIBRARY".
"""

import argparse
import json
import os
import re
import sys

HEADER = (".h", ".hh", ".hpp", ".hxx")
SOURCE = (".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"\s*(?:\[\s*style\s*=\s*(\w+)\s*\])?')
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]*)",\s*shape\s*=\s*(\w+)')
# The graphviz output's edge styles: solid for PUBLIC, dashed for INTERFACE,
# dotted for PRIVATE.
PASSED_ON = {"solid", "dashed"}
NOT_LINKED = {"EXECUTABLE", "MODULE_LIBRARY", "UTILITY"}


def read_codemodel(build):
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    indexes = sorted(f for f in os.listdir(reply) if f.startswith("index-"))
    with open(os.path.join(reply, indexes[-1])) as f:
        index = json.load(f)
    entry = index["reply"]["client-kurvix-layers"]["codemodel-v2"]
    with open(os.path.join(reply, entry["jsonFile"])) as f:
        model = json.load(f)
    source_root = os.path.realpath(model["paths"]["source"])
    targets = {}
    for ref in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, ref["jsonFile"])) as f:
            target = json.load(f)
        if target.get("isGeneratorProvided") or target["type"] == "UTILITY":
            continue
        targets[target["name"]] = target
    return source_root, targets


def read_links(dot_file, targets):
    """The direct links between targets of the tree, {target: {library: passed
    on}}, and the header-only libraries that are missing from the codemodel."""
    labels, links, unlisted = {}, {name: {} for name in targets}, []
    with open(dot_file) as f:
        for line in f:
            if m := NODE.match(line):
                labels[m.group(1)] = m.group(2)
                # An INTERFACE library of our own that lists no sources; the
                # imported ones are all named with "::".
                if m.group(3) == "pentagon" and "::" not in m.group(2) and (
                        m.group(2) not in targets):
                    unlisted.append(m.group(2))
            elif m := EDGE.match(line):
                source, library = labels.get(m.group(1)), labels.get(m.group(2))
                # The graph draws add_dependencies as links too; programs,
                # modules and custom targets cannot be linked.
                if source in links and library in links and (
                        targets[library]["type"] not in NOT_LINKED):
                    style = m.group(3) or "solid"
                    links[source][library] = links[source].get(library, False) or (
                        style in PASSED_ON)
    return links, unlisted


class Tree:
    def __init__(self, source_root, targets, links):
        self.root = source_root
        self.targets = targets
        self.links = links
        self.files = {}      # target -> its files of the tree (absolute)
        self.includes = {}   # target -> include paths, in order
        self.owners = {}     # header -> targets
        for name, target in targets.items():
            files, compiled = [], []
            for source in target.get("sources", []):
                if source.get("isGenerated"):
                    continue
                path = self.absolute(source["path"])
                if not path.startswith(self.root + os.sep) or not path.endswith(HEADER + SOURCE):
                    continue
                files.append(path)
                if path.endswith(HEADER):
                    self.owners.setdefault(path, set()).add(name)
                else:
                    compiled.append(path)
            self.files[name] = files
            target["compiled"] = compiled
            groups = target.get("compileGroups", [])
            self.includes[name] = [i["path"] for i in groups[0].get("includes", [])] if groups else []
        self.by_stem, self.by_folder, self.header_only = {}, {}, {}
        for name, target in targets.items():
            for path in target["compiled"]:
                self.by_stem.setdefault(os.path.splitext(path)[0], set()).add(name)
                self.by_folder.setdefault(os.path.dirname(path), set()).add(name)
            if not target["compiled"] and target["type"] != "EXECUTABLE":
                folder = self.absolute(target["paths"]["source"])
                self.header_only.setdefault(folder, set()).add(name)
        # A header-only library has no compile group to tell its include
        # paths: its headers see their own folder and what its links give,
        # a header-only link its own folder.
        for name, target in targets.items():
            if not target["compiled"] and not self.includes[name]:
                paths = [self.absolute(target["paths"]["source"])]
                for library in sorted(self.reachable(name) - {name}):
                    paths += self.includes[library] or [
                        self.absolute(targets[library]["paths"]["source"])]
                self.includes[name] = paths

        self.all_includes = sorted({p for paths in self.includes.values() for p in paths})

    def absolute(self, path):
        return os.path.realpath(os.path.join(self.root, path))

    def relative(self, path):
        return os.path.relpath(path, self.root)

    def owners_of(self, header):
        if header in self.owners:
            return self.owners[header]
        folder = os.path.dirname(header)
        return (self.by_stem.get(os.path.splitext(header)[0]) or self.header_only.get(folder)
                or self.by_folder.get(folder) or set())

    def reachable(self, name):
        """The target itself, its direct links and what they pass on."""
        seen = {name} | set(self.links[name])
        queue = list(self.links[name])
        while queue:
            for library, passed_on in self.links[queue.pop()].items():
                if passed_on and library not in seen:
                    seen.add(library)
                    queue.append(library)
        return seen

    def resolve(self, including, written, paths):
        for folder in [os.path.dirname(including)] + paths:
            candidate = os.path.realpath(os.path.join(folder, written))
            if os.path.isfile(candidate):
                return candidate
        return None

    def check(self, name):
        findings, used = [], set()
        allowed = self.reachable(name)
        queue, seen = list(self.files[name]), set(self.files[name])
        while queue:
            path = queue.pop(0)
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                # Not found on its own paths, a header of the tree found on
                # another target's is one it does not link.
                header = self.resolve(path, m.group(1), self.includes[name]) or self.resolve(
                    path, m.group(1), self.all_includes)
                if not header or not header.startswith(self.root + os.sep):
                    continue
                owners = self.owners_of(header)
                used |= owners
                where = f"{self.relative(path)}:{number}: "
                if not owners:
                    findings.append((f"{name} includes {self.relative(header)}",
                                     f"{where}{name} includes \"{m.group(1)}\", which belongs "
                                     "to no target"))
                elif not owners & allowed:
                    findings.append((f"{name} includes {self.relative(header)}",
                                     f"{where}{name} includes \"{m.group(1)}\" of "
                                     f"{', '.join(sorted(owners))}, which it does not link"))
                elif name in owners and header not in seen:
                    seen.add(header)
                    queue.append(header)
        for library in sorted(self.links[name]):
            if library not in used:
                findings.append((f"{name} links {library}",
                                 f"{name} links {library} but includes none of its headers"))
        return findings


def read_allowed(path):
    allowed = set()
    if path:
        with open(path) as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    allowed.add(" ".join(line.split()))
    return allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("graphviz")
    parser.add_argument("--allow")
    args = parser.parse_args()
    source_root, targets = read_codemodel(args.build)
    links, unlisted = read_links(args.graphviz, targets)
    tree = Tree(source_root, targets, links)
    allowed = read_allowed(args.allow)
    findings, accepted = [], set()
    for name in sorted(unlisted):
        findings.append(f"{name} is a header-only library that lists none of its headers "
                        "as sources")
    for name in sorted(targets):
        for key, line in tree.check(name):
            if key in allowed:
                accepted.add(key)
            else:
                findings.append(line)
    for key in sorted(allowed - accepted):
        findings.append(f"allowed but not found: {key}")
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
