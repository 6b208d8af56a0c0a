"""JSON output that a person can read and diff: small values stay on one line, larger objects
and arrays open one member per line."""

import json
from pathlib import Path

LINE = 100


def _number(value):
    if isinstance(value, float):
        text = f"{value:.4f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return json.dumps(value)


def _inline(value):
    if isinstance(value, dict):
        return "{" + ", ".join(f"{json.dumps(k)}: {_inline(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(_inline(v) for v in value) + "]"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return _number(value)
    return json.dumps(value)


def dumps(value, indent=0, used=0):
    """`used`: characters already on the line before the value (its indent and key)."""
    flat = _inline(value)
    if used + len(flat) <= LINE or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, item in value.items():
            head = f"{pad}{json.dumps(key)}: "
            items.append(head + dumps(item, indent + 2, len(head) + 1))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(item, indent + 2, len(pad) + 1) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path: Path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = dumps(value) + "\n"
    if path.exists() and path.read_text() == text:
        return False
    path.write_text(text)
    return True
