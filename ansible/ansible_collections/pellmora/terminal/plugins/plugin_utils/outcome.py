"""Turning one cli run (exit status, document, error output) into a terminal's outcome."""

from ansible_collections.pellmora.terminal.plugins.plugin_utils.document import InvalidDocument, device_of, quote_start
from ansible_collections.pellmora.terminal.plugins.plugin_utils.secrets import mask_line, mask_message_line

# Line results that say a line did not take, whatever the exit status says:
# such a line never counts as done.
_FAILED_LINE_RESULTS = frozenset(("mismatch", "not-verified", "refused", "not-written", "not-read"))


class Outcome(object):
    """One terminal's part of a task's result.

    device is the cli's DEVICE object with secret values masked, or a
    stand-in naming the terminal when the run printed no valid document.
    """

    def __init__(self, device, rc, failed, msg, document=None):
        self.device = device
        self.rc = rc
        self.failed = failed
        self.msg = msg
        self.document = document

    @property
    def changed(self):
        return bool(self.device.get("changed"))


def _error_lines(run):
    return [mask_message_line(line) for line in run.stderr.splitlines() if line.strip()]


def _masked(device):
    device = dict(device)
    device["lines"] = [mask_line(line) for line in device["lines"]]
    return device


def _stand_in(label, msg):
    return dict(device=label, result="failed", changed=False, error=msg, lines=[])


def outcome_of(run, command, label, check=None):
    """The outcome of a run of `command` on the terminal named label.

    check, when not None, is whether --check was given: a document that
    says otherwise is not the answer to this run.
    """
    errors = _error_lines(run)
    if run.rc is None:
        msg = "\n".join(filter(None, [run.msg] + errors)) or "pellmora-cli could not be run"
        return Outcome(_stand_in(label, msg), None, True, msg)
    try:
        document, device = device_of(run.stdout, command)
        if check is not None and document.get("check") is not check:
            raise InvalidDocument("the document says check is %s, but the run was%s a check" % (document.get("check"), "" if check else " not"))
    except InvalidDocument as e:
        if run.rc != 0 and not run.stdout.strip():
            # Bad input and a library that cannot be loaded stop the cli
            # before any document: its message is all there is.
            msg = "\n".join(filter(None, [run.msg] + errors)) or "pellmora-cli exited with status %d and printed nothing" % run.rc
        else:
            msg = "pellmora-cli (exit status %d) printed no valid JSON document: %s; %s; %s" % (
                run.rc, e, quote_start("standard output", run.stdout), quote_start("error output", "\n".join(errors)))
        return Outcome(_stand_in(label, msg), run.rc, True, msg)

    device = _masked(device)
    msg = "\n".join(errors)
    failed = run.rc != 0
    if not failed and device["result"] != "ok":
        failed = True
        msg = "\n".join(errors + ["pellmora-cli exited with status 0 but reported %s: %s" % (device["result"], device.get("error", ""))])
    elif not failed:
        bad = [line["name"] for line in device["lines"] if line.get("result") in _FAILED_LINE_RESULTS]
        if bad:
            failed = True
            msg = "\n".join(errors + ["pellmora-cli exited with status 0 but these lines did not take: %s" % ", ".join(bad)])
    if failed and not msg:
        msg = "pellmora-cli exited with status %d: %s" % (run.rc, device.get("error") or device["result"])
    return Outcome(device, run.rc, failed, msg if failed else "", document)
