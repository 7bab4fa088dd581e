"""Running pellmora-cli on the managed host through a command module."""


def _posix_args(argv, stdin):
    args = dict(argv=argv)
    if stdin is not None:
        # The option lines are taken as they are: no line feed added.
        args.update(stdin=stdin, stdin_add_newline=False)
    return args


def _windows_args(argv, stdin):
    args = dict(argv=argv)
    if stdin:
        args.update(stdin=stdin)
    return args


# The command module per shell family of the connection: Windows hosts
# have PowerShell, or cmd over SSH (which runs PowerShell modules too).
_RUNNERS = {
    "powershell": ("ansible.windows.win_command", _windows_args),
    "cmd": ("ansible.windows.win_command", _windows_args),
}
_DEFAULT_RUNNER = ("ansible.builtin.command", _posix_args)


def command_module(shell_family, argv, stdin=None):
    """The module that runs argv on such a host, and its arguments."""
    name, make_args = _RUNNERS.get(shell_family, _DEFAULT_RUNNER)
    return name, make_args(argv, stdin)


# The message both command modules fail with when the command ran and
# exited with a status other than 0.
_EXITED_NON_ZERO = "non-zero return code"


class CliRun(object):
    """What one run of the cli gave: its exit status and outputs.

    rc is None when the command module failed before the cli ran (no
    interpreter on the host, say); msg then says why.
    """

    def __init__(self, rc, stdout, stderr, msg=""):
        self.rc = rc
        self.stdout = stdout
        self.stderr = stderr
        self.msg = msg


def from_module_result(result):
    """A CliRun from a command module's result.

    Only the exit status, the outputs and the message are kept: the rest
    (invocation with its stdin, cmd) never reaches the task's result.
    """
    rc = result.get("rc")
    msg = str(result.get("msg") or "")
    if msg == _EXITED_NON_ZERO or not result.get("failed"):
        # The cli ran: what it printed tells the rest.
        msg = ""
    elif result.get("module_stderr"):
        msg += "\n" + str(result["module_stderr"])[:500]
    return CliRun(rc if isinstance(rc, int) and not isinstance(rc, bool) else None,
                  str(result.get("stdout") or ""), str(result.get("stderr") or ""), msg.strip())
