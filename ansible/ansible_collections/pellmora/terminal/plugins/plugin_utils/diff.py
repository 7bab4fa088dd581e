"""Ansible's diff of a terminal, from the before and after the cli reports with --diff."""


def _text(lines, field):
    # A null before (the option was not held) and a left-out one (the read
    # before the write failed) give no line.
    return "".join("%s=%s\n" % (line["name"], line[field]) for line in lines if line.get(field) is not None)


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
