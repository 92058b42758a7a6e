"""kestroprogress.__version__: the version of the library the module runs
against, asked of that library when the module loads, so that a newer
library under an older module reports itself. It is the project's one
version (the top-level CMakeLists.txt), the library's own answer and the
version header's, and the stubs declare it a str."""

import ast
import ctypes
import os
import re
import shutil
import subprocess
import sys

import pytest

import kestroprogress

SOURCE = os.environ["PD_SOURCE"]
BUILD = os.environ.get("PD_BUILD")
STUBS = os.path.join(os.environ["PD_PYTHON_MODULE_DIR"], "kestroprogress", "__init__.pyi")
# kestroProgressVersion() noexcept, as the C++ compiler names it.
SYMBOL = "_Z21kestroProgressVersionv"


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^project\(\s*\w+\s+VERSION\s+([0-9.]+)", f.read(), re.M)
    assert found, "no project version in CMakeLists.txt"
    return found.group(1)


def loaded_library():
    """The library this process runs the module against."""
    with open("/proc/self/maps", encoding="utf-8") as f:
        paths = {line.split()[-1] for line in f if "/libKestroProgress.so" in line}
    assert len(paths) == 1, paths
    return paths.pop()


def test_the_version_is_the_projects_and_the_librarys():
    assert isinstance(kestroprogress.__version__, str)
    assert re.fullmatch(r"\d+\.\d+\.\d+", kestroprogress.__version__)
    assert kestroprogress.__version__ == project_version()
    answer = getattr(ctypes.CDLL(loaded_library()), SYMBOL)
    answer.restype = ctypes.c_char_p
    answer.argtypes = []
    assert kestroprogress.__version__ == answer().decode()


@pytest.mark.skipif(not BUILD, reason="the version header is in the build tree")
def test_the_version_is_the_headers():
    header = os.path.join(BUILD, "widgets", "KestroProgress", "KestroProgressVersion.h")
    with open(header, encoding="utf-8") as f:
        found = re.search(r'#define KESTROPROGRESS_VERSION_STRING "([^"]*)"', f.read())
    assert found
    assert kestroprogress.__version__ == found.group(1)


def test_the_stubs_declare_the_version_a_str():
    with open(STUBS, encoding="utf-8") as f:
        tree = ast.parse(f.read(), STUBS)
    declared = [node for node in tree.body if isinstance(node, ast.AnnAssign)
                and isinstance(node.target, ast.Name) and node.target.id == "__version__"]
    assert len(declared) == 1
    assert isinstance(declared[0].annotation, ast.Name) and declared[0].annotation.id == "str"


FAKE = """\
const char* kestroProgressVersion() noexcept;
const char* kestroProgressVersion() noexcept { return "9.8.7"; }
"""


def test_the_version_comes_from_the_library_loaded(tmp_path):
    # A library that answers another version, loaded ahead of the real one:
    # a version fixed when the module was built would not follow it.
    compiler = os.environ.get("PD_CXX") or shutil.which("c++")
    if not compiler:
        pytest.skip("no C++ compiler to build a stand-in library with")
    source = tmp_path / "fake.cpp"
    source.write_text(FAKE)
    fake = tmp_path / "libfake.so"
    subprocess.run([compiler, "-shared", "-fPIC", "-o", str(fake), str(source)], check=True)
    env = dict(os.environ)
    env["LD_PRELOAD"] = ":".join(filter(None, [env.get("LD_PRELOAD"), str(fake)]))
    run = subprocess.run(
        [sys.executable, "-c", "import kestroprogress; print(kestroprogress.__version__)"],
        env=env, capture_output=True, text=True, check=True)
    assert run.stdout.strip() == "9.8.7"
