"""Reads option values from pellmora terminals: pellmora-cli read on the managed host."""

from ansible_collections.pellmora.terminal.plugins.plugin_utils.option_lines import check_name
from ansible_collections.pellmora.terminal.plugins.plugin_utils.secrets import MASK, is_secret
from ansible_collections.pellmora.terminal.plugins.plugin_utils.terminal_action import TerminalAction, Work, refuse


def _values(outcome):
    """The values read whole, name to value (secret ones as the device
    object holds them: masked)."""
    return dict((line["name"], line["value"]) for line in outcome.device["lines"] if isinstance(line.get("value"), str))


def _shown(outcome, values):
    """The values with the secret ones as read, from the unmasked document."""
    if outcome.document is None:
        return values
    for line in outcome.document["devices"][0]["lines"]:
        if isinstance(line, dict) and is_secret(line.get("name")) and isinstance(line.get("value"), str):
            values[line["name"]] = line["value"]
    return values


class ActionModule(TerminalAction):
    COMMAND = "read"
    SPEC = dict(
        names=dict(type="list", elements="str", required=True),
        show_secrets=dict(type="bool", default=False),
    )

    def check_mode_result(self, args):
        return None  # a read changes nothing, so it runs in check mode too

    def prepare(self, args):
        if not args["names"]:
            refuse("names is empty: give at least one option name")
        for name in args["names"]:
            check_name(name)
        # "--" ends the cli's options: a name starting with "-" stays a name.
        return Work(["read", "--json", "--"] + list(args["names"]))

    def summarise(self, args, work, outcomes):
        show = args["show_secrets"]
        read = []
        for outcome in outcomes:
            values = _values(outcome)
            if show:
                values = _shown(outcome, values)
            read.append(dict(device=outcome.device["device"], options=values))
        result = dict(changed=False)
        if args.get("terminals") is not None:
            result["terminals"] = read
        else:
            result["options"] = read[0]["options"]
        if show:
            # The values stay in the registered result; Ansible hides the
            # result from its output and logs.
            result["_ansible_no_log"] = True
        else:
            work.secrets.update(_secret_values(outcomes))
        return result


def _secret_values(outcomes):
    """The secret values read, so that no text of the result can quote them."""
    found = set()
    for outcome in outcomes:
        if outcome.document is None:
            continue
        for line in outcome.document["devices"][0]["lines"]:
            if isinstance(line, dict) and is_secret(line.get("name")) and isinstance(line.get("value"), str) and line["value"] != MASK:
                found.add(line["value"])
    return found
