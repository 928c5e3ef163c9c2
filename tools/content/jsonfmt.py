"""Writes content JSON the way the level files are laid out: short values on one line, longer
ones broken up, so a placed piece or a prop reads as one line."""
import json

WIDTH = 130


def _inline(value):
    return json.dumps(value, separators=(", ", ": "))


def format_json(value, indent=0):
    text = _inline(value)
    if len(text) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return text
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + format_json(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for key, item in value.items():
        head = json.dumps(key) + ": "
        text = _inline(item)
        if len(pad) + len(head) + len(text) <= WIDTH:
            items.append(pad + head + text)
        else:
            items.append(pad + head + format_json(item, indent + 2))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, value):
    with open(path, "w", encoding="utf-8") as out:
        out.write(format_json(value) + "\n")
