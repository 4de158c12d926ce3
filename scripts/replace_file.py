"""Writes a compiled data file whole or not at all: into a temporary file
beside it, then renamed over it, so that a failed run never leaves half a
file where the build or the program would read it."""

import os
import tempfile


def WriteReplacing(path, data, prefix):
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=directory, prefix=prefix)
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        # mkstemp's owner-only mode would travel into the packages.
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
