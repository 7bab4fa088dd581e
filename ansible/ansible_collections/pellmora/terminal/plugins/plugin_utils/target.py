"""The terminals a task works on: their parameters and their cli arguments."""

_ONE_TARGET = dict(
    tcp=dict(type="str"),
    serial=dict(type="str"),
    device_id=dict(type="int", default=1),
    baud=dict(type="int", default=115200),
)

# Parameters every module of the collection takes.
COMMON_SPEC = dict(
    _ONE_TARGET,
    terminals=dict(
        type="list",
        elements="dict",
        options=_ONE_TARGET,
        mutually_exclusive=[("tcp", "serial")],
        required_one_of=[("tcp", "serial")],
    ),
    cli=dict(type="str", default="pellmora-cli"),
    timeout=dict(type="int"),
    library=dict(type="str"),
)

COMMON_RULES = dict(
    mutually_exclusive=[("tcp", "serial", "terminals")],
    required_one_of=[("tcp", "serial", "terminals")],
)


def targets(args):
    """The terminals to do, in turn: the list, or the one given directly."""
    if args.get("terminals") is not None:
        return list(args["terminals"])
    return [dict((key, args.get(key)) for key in _ONE_TARGET)]


def target_argv(target):
    # Every value is joined to its option by "=", so a value starting with
    # "-" can never be read as another option.
    if target.get("tcp") is not None:
        return ["--tcp=" + target["tcp"]]
    return [
        "--serial=" + target["serial"],
        "--device-id=%d" % target["device_id"],
        "--baud=%d" % target["baud"],
    ]


def target_label(target):
    """The terminal as the cli's messages name it, for a run that printed no document."""
    if target.get("tcp") is not None:
        return target["tcp"]
    return "%s device %d at %d" % (target["serial"], target["device_id"], target["baud"])


def cli_argv(args, target, command):
    """pellmora-cli's command line up to the command's own arguments."""
    argv = [args["cli"]] + target_argv(target)
    if args.get("timeout") is not None:
        argv.append("--timeout=%d" % args["timeout"])
    if args.get("library") is not None:
        argv.append("--library=" + args["library"])
    return argv + list(command)
