"""Ansible's diff of a terminal, from the before and after the cli reports with --diff."""


# Marks a changed line whose two sides read the same, as a secret's do once
# masked: without it the diff would show the change as an unchanged line.
SAME_TEXT_MARK = " (changed)"


def _text(lines, field):
    # A null before (the option was not held) and a left-out one (the read
    # before the write failed) give no line.
    return "".join(_line(line, field) for line in lines if line.get(field) is not None)


def _line(line, field):
    mark = SAME_TEXT_MARK if field == "after" and line.get("before") == line["after"] else ""
    return "%s=%s%s\n" % (line["name"], line[field], mark)


def diff_of(device):
    """One diff entry for a terminal: its changed lines, values as the cli
    reported them (secrets masked)."""
    changed = [line for line in device["lines"] if line.get("changed")]
    return dict(
        before_header=device["device"],
        after_header=device["device"],
        before=_text(changed, "before"),
        after=_text(changed, "after"),
    )
