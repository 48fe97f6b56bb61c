# Loaded by Python at start-up when this folder is on PYTHONPATH. Orca writes its debug log
# block-buffered, so a test reading it would see speech seconds late or not at all; opening
# that one file line-buffered lets the test follow it as Orca speaks. Orca itself is untouched.
import builtins
import os

_log = os.environ.get("ORCA_TEST_DEBUG_FILE")
if _log:
    _open = builtins.open

    def _line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
        if buffering == -1 and "w" in mode and "b" not in mode and isinstance(file, str) \
                and os.path.abspath(file) == os.path.abspath(_log):
            buffering = 1
        return _open(file, mode, buffering, *args, **kwargs)

    builtins.open = _line_buffered_open
