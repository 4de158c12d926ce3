"""Both programs depend on no DLL but Windows' own and carry the PE
hardening flags (checked on the built files with objdump)."""
import os
import subprocess

from harness import ROOT

WINDOWS_DLLS = {"comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "shell32.dll",
                "user32.dll", "winspool.drv", "advapi32.dll", "ole32.dll"}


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
