"""Fixtures of the unit tests: an action plugin with a fake managed host.

Run from the repository's root:
    python3 -m pytest -q ansible/ansible_collections/pellmora/terminal/tests/unit
"""

import json
import os
from unittest import mock

import pytest
from ansible.utils.collection_loader._collection_finder import _AnsibleCollectionFinder

# ansible/, the folder that holds ansible_collections/: Ansible's own finder
# makes ansible_collections.pellmora.terminal importable from it.
_COLLECTIONS = os.path.abspath(os.path.join(os.path.dirname(__file__), *[os.pardir] * 5))
_AnsibleCollectionFinder(paths=[_COLLECTIONS])._install()


def pytest_configure(config):
    # Ansible's plugin loader tries to set the finder up once more; ours stays.
    config.addinivalue_line("filterwarnings", "ignore:AnsibleCollectionFinder has already been configured")


def reply(rc=0, stdout="", stderr="", **more):
    """What the command module returns for one cli run."""
    result = dict(rc=rc, stdout=stdout, stderr=stderr, changed=True, cmd=["pellmora-cli"],
                  invocation=dict(module_args=dict(stdin="echoed stdin")))
    if rc != 0:
        result.update(failed=True, msg="non-zero return code")
    result.update(more)
    return result


def line(name, result="verified", changed=False, **more):
    return dict(dict(name=name, result=result, changed=changed), **more)


def document(command, lines=(), device="127.0.0.71:47320", result="ok", changed=None, error="", version=1,
             schema="pellmora-cli", **head):
    """A cli document of one device, as text."""
    lines = list(lines)
    if changed is None:
        changed = any(item["changed"] for item in lines)
    body = dict(schema=schema, version=version, command=command, changed=changed)
    body.update(head)
    body["devices"] = [dict(device=device, result=result, changed=changed, error=error, lines=lines)]
    return json.dumps(body, indent=2)


class FakeHost(object):
    """Stands in for _execute_module: records every module run, answers
    with the replies given, in turn."""

    def __init__(self, replies):
        self.replies = list(replies)
        self.calls = []

    def __call__(self, module_name=None, module_args=None, task_vars=None, **kwargs):
        self.calls.append((module_name, dict(module_args)))
        return self.replies.pop(0)


@pytest.fixture
def run_action():
    """run_action(module, args, replies, check=False, diff=False, shell="sh")
    -> (result, host): runs the action plugin of the module once."""

    def run(module, args, replies=(), check=False, diff=False, shell="sh"):
        plugin = __import__("ansible_collections.pellmora.terminal.plugins.action." + module, fromlist=["ActionModule"])
        task = mock.MagicMock()
        task.args = dict(args)
        task.check_mode = check
        task.diff = diff
        task.no_log = False
        task.async_val = 0
        connection = mock.MagicMock()
        connection._shell.SHELL_FAMILY = shell
        connection._shell.tmpdir = None
        action = plugin.ActionModule(task, connection, mock.MagicMock(), mock.MagicMock(), mock.MagicMock(), mock.MagicMock())
        host = FakeHost(replies)
        action._execute_module = host
        return action.run(task_vars={}), host

    return run
