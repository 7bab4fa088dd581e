"""Restarts pellmora terminals: pellmora-cli restart on the managed host."""

from ansible_collections.pellmora.terminal.plugins.plugin_utils.terminal_action import TerminalAction, Work


class ActionModule(TerminalAction):
    COMMAND = "restart"

    def prepare(self, args):
        return Work(["restart", "--json"])

    def check_mode_result(self, args):
        # Nothing is sent in check mode; the restart would happen.
        return dict(changed=True, msg="check mode: no restart sent")

    def summarise(self, args, work, outcomes):
        return dict(terminals=[dict(o.device, rc=o.rc) for o in outcomes])
