"""What the three action plugins share: their parameters, one cli run per
terminal on the managed host, and the result made of those runs."""

from ansible.errors import AnsibleAction, AnsibleActionFail
from ansible.plugins.action import ActionBase

from ansible_collections.pellmora.terminal.plugins.plugin_utils.outcome import outcome_of
from ansible_collections.pellmora.terminal.plugins.plugin_utils.remote import command_module, from_module_result
from ansible_collections.pellmora.terminal.plugins.plugin_utils.secrets import scrub
from ansible_collections.pellmora.terminal.plugins.plugin_utils.target import COMMON_RULES, COMMON_SPEC, cli_argv, target_label, targets

# The exit status a terminal counts with when the cli could not be run at all.
NOT_RUN_RC = 1


class Work(object):
    """What a task runs on every terminal: the cli command, its standard
    input and the secret values that must not appear in the result."""

    def __init__(self, command, stdin=None, secrets=(), check=None):
        self.command = command
        self.stdin = stdin
        self.secrets = set(secrets)
        self.check = check


class TerminalAction(ActionBase):
    # The cli command whose document a run prints.
    COMMAND = None
    # This module's parameters besides the common ones.
    SPEC = {}

    def prepare(self, args):
        """The Work for these parameters; raises AnsibleActionFail on refused input."""
        raise NotImplementedError

    def summarise(self, args, work, outcomes):
        """This module's own part of the result."""
        raise NotImplementedError

    def check_mode_result(self, args):
        """The result in check mode without running anything, or None to run."""
        return None

    def _update_module_args(self, module_name, module_args, task_vars):
        super(TerminalAction, self)._update_module_args(module_name, module_args, task_vars)
        # The cli checks by itself (--check) and must run in check mode too;
        # the command modules would skip it.
        module_args["_ansible_check_mode"] = False
        # The module's arguments hold the option values (its stdin): the
        # host's log must not record them.
        module_args["_ansible_no_log"] = True

    def run(self, tmp=None, task_vars=None):
        del tmp
        result = {}
        work = Work(None)
        try:
            result = super(TerminalAction, self).run(None, task_vars)
            spec = dict(COMMON_SPEC)
            spec.update(self.SPEC)
            args = self.validate_argument_spec(spec, **COMMON_RULES)[1]
            work = self.prepare(args)
            skipped = self._task.check_mode and self.check_mode_result(args)
            if skipped:
                result.update(skipped)
            else:
                todo = targets(args)
                if not todo:
                    refuse("terminals is empty: name at least one terminal")
                outcomes = [self._run_one(args, work, target, task_vars) for target in todo]
                result.update(self._common(outcomes))
                result.update(self.summarise(args, work, outcomes))
        except AnsibleAction as e:
            result.update(e.result)
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return scrub(result, work.secrets)

    def _run_one(self, args, work, target, task_vars):
        argv = cli_argv(args, target, work.command)
        name, module_args = command_module(self._connection._shell.SHELL_FAMILY, argv, work.stdin)
        module_result = self._execute_module(module_name=name, module_args=module_args, task_vars=task_vars)
        return outcome_of(from_module_result(module_result), self.COMMAND, target_label(target), work.check)

    @staticmethod
    def _common(outcomes):
        common = dict(
            changed=any(o.changed for o in outcomes),
            rc=max(NOT_RUN_RC if o.rc is None else o.rc for o in outcomes),
        )
        failed = [o for o in outcomes if o.failed]
        if failed:
            common.update(failed=True, msg="\n".join(o.msg for o in failed))
        return common


def refuse(msg):
    raise AnsibleActionFail(msg)
