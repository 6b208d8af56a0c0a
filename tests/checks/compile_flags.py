"""The compiler command of one entry of compile_commands.json without its source, output and
dependency-file arguments, so the checks can compile a probe with exactly the flags a real
source of the build gets."""
import os
import shlex


def flags_of(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or os.path.realpath(
                os.path.join(entry["directory"], arg)) == os.path.realpath(entry["file"]):
            continue
        out.append(arg)
    # A compiler cache in front would answer a probe from its cache or refuse -H and -fsyntax-only.
    if out and "ccache" in os.path.basename(out[0]):
        out = out[1:]
    return out
