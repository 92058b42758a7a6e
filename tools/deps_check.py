#!/usr/bin/python3
"""Checks that what a run opened from the system comes from packages it may rely on.

A package installed by hand on one machine hides a missing entry in
tools/setup.sh or in a package's Depends until a fresh machine runs the tests.
This reads what a run opened (an `strace -f -y -e trace=openat,execve,mmap -o LOG`
trace), finds the Debian package of every such file, and fails on any
package that the run's allowed set does not reach through Depends and
Pre-Depends:

  deps_check.py --trace LOG --setup tools/setup.sh
      the tests: the packages tools/setup.sh installs
  deps_check.py --trace LOG --debs A.deb B.deb ... --package NAME [--host PKG]
      a package's smoke run: the Depends of the package NAME (through the
      project's own packages given as .deb files), and the program hosting the
      run when that is not the package's own (Qt's qml tool for the QML module)

Packages every Debian system has (Essential, or of priority required) are
always allowed. Files no package owns (caches, the build tree) are not
checked.
"""

import argparse
import glob
import os
import re
import subprocess
import sys

SYSTEM_PREFIXES = ("/usr/", "/lib/", "/lib64/", "/bin/", "/sbin/", "/etc/", "/opt/")
# strace -y writes the file behind each descriptor as <path>.
OPENED = re.compile(r'^\d+\s+(?:openat|open)\(.*\) = \d+<(.*)>$')
EXECUTED = re.compile(r'^\d+\s+execve\("((?:[^"\\]|\\.)*)"')
MAPPED_CODE = re.compile(r'^\d+\s+mmap\([^,]*, \d+, [A-Z_|]*PROT_EXEC[A-Z_|]*, [A-Z_|]+, \d+<(.*)>, ')
SHARED_OBJECT = re.compile(r"\.so(\.[0-9.]+)?$")
# Read while a tool lists what is installed (pytest's plugin search reads
# every distribution's metadata, Python's site every .pth file, pkg-config
# every .pc file, ldconfig its folders' list), or picked by the machine's own
# configuration (name service modules, glibc's locale aliases, the cursor
# theme X's cursor library looks up): none of these is something the run
# needs.
NOT_NEEDS = re.compile(r"(\.dist-info|\.egg-info)(/|$)|/dist-packages/[^/]+\.pth$"
                       r"|/pkgconfig/[^/]+\.pc$|^/etc/ld\.so\.conf\.d/"
                       r"|/libnss_[^/]+\.so[.0-9]*$|^/(usr/share/locale|etc)/locale\.alias$"
                       r"|^/usr/share/icons/[^/]+/(cursors/|index\.theme$|cursor\.theme$)")


def error(message):
    """A run that could not be checked: never a pass, and not a finding either."""
    print(message, file=sys.stderr)
    sys.exit(2)


def opened_paths(trace):
    """What a run opened, from `strace -f -y -e trace=openat,execve,mmap`.

    A shared object counts only when its code was mapped: Qt opens every
    plugin of a folder to read its metadata, but loads only the one it picks.
    """
    opened, loaded = set(), set()
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = MAPPED_CODE.match(line)
            if m:
                loaded.add(m.group(1))
                continue
            m = OPENED.match(line) or EXECUTED.match(line)
            if m:
                opened.add(m.group(1))
    if not opened:
        error(f"deps_check: {trace} names no opened file; was it written by strace -f -y?")
    paths = set()
    for path in opened | loaded:
        path = os.path.normpath(path)
        if not path.startswith(SYSTEM_PREFIXES) or NOT_NEEDS.search(path) or os.path.isdir(path):
            continue
        if SHARED_OBJECT.search(path) and path not in loaded:
            continue
        paths.add(path)
    return paths


def file_owners():
    """Path -> package, from dpkg's own lists (one read instead of dpkg -S per file)."""
    owners = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[: -len(".list")].split(":")[0]
        with open(listing, encoding="utf-8", errors="replace") as f:
            for line in f:
                path = line.rstrip("\n")
                if path and path != "/.":
                    owners.setdefault(path, package)
    return owners


def owner_of(path, owners):
    # Debian 12 merges /lib into /usr/lib while dpkg's lists keep either
    # name, and a run opens a library through either, or through a link.
    candidates = [path, os.path.realpath(path)]
    for p in list(candidates):
        for a, b in (("/usr/lib/", "/lib/"), ("/lib/", "/usr/lib/"), ("/usr/bin/", "/bin/"),
                     ("/bin/", "/usr/bin/"), ("/usr/sbin/", "/sbin/"), ("/sbin/", "/usr/sbin/")):
            if p.startswith(a):
                candidates.append(b + p[len(a):])
    for p in candidates:
        if p in owners:
            return owners[p]
    return None


def installed_packages():
    """Name -> (depends text, provides text, essential or required)."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    packages = {}
    for line in out.splitlines():
        name, status, essential, priority, depends, provides = line.split("\t")
        if not status.startswith("ii"):
            continue
        packages[name] = (depends, provides, essential == "yes" or priority == "required")
    return packages


def names_in(relation_text):
    """The alternatives of each relation, names only (versions and arches dropped)."""
    groups = []
    for relation in relation_text.split(","):
        relation = relation.strip()
        if not relation:
            continue
        names = [re.split(r"[\s(:]", alt.strip(), maxsplit=1)[0] for alt in relation.split("|")]
        groups.append([n for n in names if n])
    return groups


def closure(roots, packages, extra_depends):
    providers = {}
    for name, (_, provides, _) in packages.items():
        for group in names_in(provides):
            for virtual in group:
                providers.setdefault(virtual, set()).add(name)
    allowed, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in allowed:
            continue
        allowed.add(name)
        depends = extra_depends.get(name)
        if depends is None:
            depends = packages[name][0] if name in packages else ""
        for group in names_in(depends):
            # Any alternative apt may have picked, and whoever provides a
            # virtual name, is what the relation brings.
            for alt in group:
                for real in ({alt} if alt in packages or alt in extra_depends else set()) | providers.get(alt, set()):
                    if real not in allowed:
                        todo.append(real)
    return allowed


def setup_packages(setup_script):
    text = open(setup_script, encoding="utf-8").read()
    m = re.search(r"^PACKAGES=\((.*?)^\)", text, re.S | re.M)
    if not m:
        error(f"deps_check: no PACKAGES=( ... ) list in {setup_script}")
    body = "\n".join(line.split("#")[0] for line in m.group(1).splitlines())
    return body.split()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trace", required=True)
    parser.add_argument("--setup", help="tools/setup.sh: the tests' allowed packages")
    parser.add_argument("--debs", nargs="*", default=[], help="the project's own packages")
    parser.add_argument("--package", help="the package whose smoke run the trace is")
    parser.add_argument("--host", action="append", default=[],
                        help="a package hosting the run (the qml tool's)")
    parser.add_argument("--what", default="the run", help="what the trace is of, for messages")
    args = parser.parse_args()
    if bool(args.setup) == bool(args.package):
        parser.error("give either --setup or --package")

    packages = installed_packages()
    own = {}
    for deb in args.debs:
        fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Pre-Depends", "Depends"],
                                check=True, capture_output=True, text=True).stdout
        info = dict(re.findall(r"^([\w-]+): (.*)$", fields, re.M))
        own[info["Package"]] = info.get("Pre-Depends", "") + ", " + info.get("Depends", "")

    if args.setup:
        roots = setup_packages(args.setup)
        unknown = [p for p in roots if p not in packages]
        if unknown:
            error(f"deps_check: tools/setup.sh lists packages that are not installed: {' '.join(unknown)}")
        source = "tools/setup.sh installs"
    else:
        if args.package not in own:
            error(f"deps_check: {args.package} is not among the packages given")
        roots = [args.package] + args.host
        source = f"{args.package} depends on" + (f" (or its host {', '.join(args.host)})" if args.host else "")
    roots += [name for name, (_, _, base) in packages.items() if base]
    allowed = closure(roots, packages, own)

    owners = file_owners()
    outside = {}
    for path in sorted(opened_paths(args.trace)):
        package = owner_of(path, owners)
        if package and package not in allowed:
            outside.setdefault(package, []).append(path)
    if outside:
        print(f"deps_check: {args.what} opened files of packages that nothing {source} brings:",
              file=sys.stderr)
        for package, paths in sorted(outside.items()):
            more = f" (and {len(paths) - 3} more)" if len(paths) > 3 else ""
            print(f"deps_check:   {package}: {', '.join(paths[:3])}{more}", file=sys.stderr)
        return 1
    print(f"deps_check: everything {args.what} opened from the system comes from what {source}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
