"""The check that what a run opens comes from the packages it may rely on.

Traces are written here in strace's own form (-f -y), naming real files of
packages installed on this machine: the QML WorkerScript module, which
Debian's QtQuick module does not pull in, and its library, which the module
depends on.
"""

import os
import subprocess
import sys

import pytest

CHECK = os.path.join(os.environ.get("PD_SOURCE", "."), "tools", "deps_check.py")


def package_file(package, suffix):
    files = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True,
                           text=True).stdout.split()
    found = [f for f in files if f.endswith(suffix) and os.path.isfile(f)]
    assert found, f"{package} has no file ending in {suffix}"
    return found[0]


QMLDIR = package_file("qml6-module-qtqml-workerscript", "/WorkerScript/qmldir")
PLUGIN = package_file("qml6-module-qtqml-workerscript", "plugin.so")
LIBRARY = os.path.realpath(package_file("libqt6qmlworkerscript6", ".so.6"))
METADATA = package_file("python3-pytest", ".dist-info/METADATA")


def opened(path, fd=3):
    return f'100 openat(AT_FDCWD</tmp>, "{path}", O_RDONLY|O_CLOEXEC) = {fd}<{path}>'


def mapped(path, fd=3):
    return (f"100 mmap(NULL, 4096, PROT_READ|PROT_EXEC, MAP_PRIVATE|MAP_DENYWRITE, "
            f"{fd}<{path}>, 0) = 0x7f0000000000")


def run(tmp_path, lines, *args):
    trace = tmp_path / "trace.log"
    trace.write_text("\n".join(lines) + "\n")
    return subprocess.run([sys.executable, CHECK, "--trace", str(trace), *args],
                          capture_output=True, text=True)


def setup_script(tmp_path, packages):
    script = tmp_path / "setup.sh"
    script.write_text("PACKAGES=(\n  " + " ".join(packages) + "  # what the tests need\n)\n")
    return str(script)


@pytest.mark.parametrize("packages, trace, outside", [
    # The fault that reached CI: the module is opened, setup does not install it.
    (["qml6-module-qtquick"], [opened(QMLDIR)], "qml6-module-qtqml-workerscript"),
    (["qml6-module-qtqml-workerscript"], [opened(QMLDIR)], None),
    # A library comes through the Depends of what setup installs.
    (["qml6-module-qtqml-workerscript"], [opened(LIBRARY), mapped(LIBRARY)], None),
    (["fontconfig"], [opened(LIBRARY), mapped(LIBRARY)], "libqt6qmlworkerscript6"),
    # A shared object read but never mapped as code is a plugin folder's
    # metadata scan, not a load; mapped, it is loaded.
    (["fontconfig"], [opened(PLUGIN)], None),
    (["fontconfig"], [opened(PLUGIN), mapped(PLUGIN)], "qml6-module-qtqml-workerscript"),
], ids=["module-missing", "module-listed", "library-by-depends", "library-missing",
        "plugin-scanned", "plugin-loaded"])
def test_setup_covers_what_the_tests_open(tmp_path, packages, trace, outside):
    result = run(tmp_path, trace, "--setup", setup_script(tmp_path, packages))
    if outside:
        assert result.returncode == 1, result.stdout
        assert f"deps_check:   {outside}: " in result.stderr
    else:
        assert result.returncode == 0, result.stderr


def test_reading_installed_metadata_is_no_need(tmp_path):
    result = run(tmp_path, [opened(METADATA)], "--setup", setup_script(tmp_path, ["fontconfig"]))
    assert result.returncode == 0, result.stderr


def test_a_trace_that_names_nothing_never_passes(tmp_path):
    result = run(tmp_path, ["100 +++ exited with 0 +++"], "--setup",
                 setup_script(tmp_path, ["fontconfig"]))
    assert result.returncode not in (0, 1)
    assert "names no opened file" in result.stderr


def test_setup_naming_a_package_that_is_not_installed_is_an_error(tmp_path):
    result = run(tmp_path, [opened(QMLDIR)], "--setup",
                 setup_script(tmp_path, ["no-such-package-here"]))
    assert result.returncode not in (0, 1)
    assert "no-such-package-here" in result.stderr


def make_deb(tmp_path, name, depends):
    root = tmp_path / name
    (root / "DEBIAN").mkdir(parents=True)
    (root / "DEBIAN" / "control").write_text(
        f"Package: {name}\nVersion: 1.0\nArchitecture: all\nMaintainer: t <t@t.invalid>\n"
        f"Description: probe\nDepends: {depends}\n")
    deb = tmp_path / f"{name}.deb"
    subprocess.run(["dpkg-deb", "--build", "--root-owner-group", str(root), str(deb)], check=True,
                   capture_output=True)
    return str(deb)


@pytest.mark.parametrize("depends, ok", [
    ("qml6-module-qtquick, qml6-module-qtquick-templates", False),
    ("qml6-module-qtquick, qml6-module-qtqml-workerscript", True),
    # Through a sibling package made in the same run, versioned as cpack writes it.
    ("probe-lib (= 1.0)", True),
], ids=["depends-lack-the-module", "depends-hold-the-module", "through-a-sibling"])
def test_a_package_smoke_run_sees_only_its_depends(tmp_path, depends, ok):
    debs = [make_deb(tmp_path, "probe-qml", depends),
            make_deb(tmp_path, "probe-lib", "qml6-module-qtqml-workerscript (>= 6)")]
    result = run(tmp_path, [opened(QMLDIR), opened(PLUGIN), mapped(PLUGIN)], "--debs", *debs,
                 "--package", "probe-qml")
    assert result.returncode == (0 if ok else 1), result.stderr
    if not ok:
        assert "qml6-module-qtqml-workerscript" in result.stderr
