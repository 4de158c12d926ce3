"""Runs the end-to-end tests: every test_* function of every test_*.py here,
or with --x86 those of x86_*.py, the pass of the 32-bit program.

    python3 tests/e2e/run.py [--x86] [--skip name-substring] [name-substring ...]

Each test starts the real program under Wine on the session's display and
checks what a user would see and the files it leaves. The last line reads
"N passed, N failed, N skipped".
"""
import importlib.util
import os
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import harness  # noqa: E402


def discover(prefix):
    tests = []
    for name in sorted(os.listdir(HERE)):
        if name.startswith(prefix) and name.endswith(".py"):
            found = importlib.util.spec_from_file_location(name[:-3], os.path.join(HERE, name))
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
            for attr in dir(module):
                if attr.startswith("test_") and callable(getattr(module, attr)):
                    fn = getattr(module, attr)
                    tests.append((f"{name[:-3]}.{attr}", fn, fn.__code__.co_firstlineno))
    tests.sort(key=lambda t: (t[0].split(".")[0], t[2]))
    return [(n, f) for n, f, _ in tests]


def main():
    wanted = sys.argv[1:]
    prefix = "test_"
    if "--x86" in wanted:
        wanted.remove("--x86")
        prefix = "x86_"
    skipped_names = []
    while "--skip" in wanted:
        at = wanted.index("--skip")
        skipped_names.append(wanted[at + 1])
        del wanted[at:at + 2]
    passed = failed = skipped = 0
    failures = []
    for name, fn in discover(prefix):
        if wanted and not any(w in name for w in wanted):
            continue
        if any(w in name for w in skipped_names):
            continue
        start = time.monotonic()
        try:
            fn()
            passed += 1
            status = "ok"
        except harness.Skip as e:
            skipped += 1
            status = f"skipped ({e})"
        except Exception:  # noqa: BLE001 - every failure is reported
            failed += 1
            status = "FAILED"
            failures.append((name, traceback.format_exc()))
        finally:
            harness.cleanup()
        print(f"{name}: {status} ({time.monotonic() - start:.1f} s)", flush=True)
    for name, text in failures:
        print(f"\n--- {name}\n{text}")
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
