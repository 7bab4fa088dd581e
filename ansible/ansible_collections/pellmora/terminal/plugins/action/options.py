"""Brings option values to pellmora terminals: pellmora-cli write on the managed host."""

from ansible_collections.pellmora.terminal.plugins.plugin_utils.diff import diff_of
from ansible_collections.pellmora.terminal.plugins.plugin_utils.option_lines import option_lines
from ansible_collections.pellmora.terminal.plugins.plugin_utils.terminal_action import TerminalAction, Work


class ActionModule(TerminalAction):
    COMMAND = "write"
    SPEC = dict(options=dict(type="dict", required=True))

    def prepare(self, args):
        stdin, secrets = option_lines(args["options"])
        command = ["write", "--json", "--file", "-"]
        check = bool(self._task.check_mode)
        if check:
            command.append("--check")
        if self._task.diff:
            command.append("--diff")
        return Work(command, stdin, secrets, check)

    def summarise(self, args, work, outcomes):
        result = dict(terminals=[dict(o.device, rc=o.rc) for o in outcomes])
        if self._task.diff:
            result["diff"] = [diff_of(o.device) for o in outcomes if o.changed]
        return result
