"""Both programs depend on no DLL but Windows' own and carry the PE
hardening flags (checked on the built files with objdump)."""
import os
import subprocess

from harness import ROOT

WINDOWS_DLLS = {"comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "shell32.dll",
                "user32.dll", "winspool.drv", "advapi32.dll", "ole32.dll", "gdiplus.dll"}


def pe_facts(arch):
    objdump = {"x64": "x86_64-w64-mingw32-objdump", "x86": "i686-w64-mingw32-objdump"}[arch]
    exe = os.path.join(ROOT, "build", arch, "miharuka.exe")
    out = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    dlls = {line.split(":", 1)[1].strip().lower() for line in out.splitlines() if "DLL Name:" in line}
    return dlls, out


def test_imports_are_only_windows_dlls_and_the_header_is_hardened():
    for arch, flags in (("x64", ("DYNAMIC_BASE", "NX_COMPAT", "HIGH_ENTROPY_VA")),
                        ("x86", ("DYNAMIC_BASE", "NX_COMPAT"))):
        dlls, dump = pe_facts(arch)
        assert dlls and dlls <= WINDOWS_DLLS, (arch, dlls - WINDOWS_DLLS)
        for flag in flags:
            assert flag in dump, (arch, flag)


# Names the static C++ runtime leaves in a program that links its streams,
# locales or standard exception classes (type names of their classes, kept
# for exceptions and dynamic_cast even in a stripped file) or its demangler
# (the words it prints). The exception classes come with two whole
# std::string instantiations; src/runtime keeps them out. The test programs
# link all of it through GoogleTest, which shows that the names are found
# when they are there.
RUNTIME_MARKS = {
    "iostreams": b"St8ios_base",
    "stream buffers": b"St15basic_streambuf",
    "locale facets": b"NSt6locale5facetE",
    "demangler": b"{default arg#",
    "standard exception classes": b"St12length_error",
}


def test_programs_carry_no_streams_locales_exception_classes_or_demangler():
    for arch in ("x64", "x86"):
        with open(os.path.join(ROOT, "build", arch, "miharuka.exe"), "rb") as f:
            image = f.read()
        found = [what for what, mark in RUNTIME_MARKS.items() if mark in image]
        assert not found, (arch, found)
    with open(os.path.join(ROOT, "build", "x64", "tests", "win_tests.exe"), "rb") as f:
        tests = f.read()
    assert all(mark in tests for mark in RUNTIME_MARKS.values()), "the marks no longer name what they look for"
