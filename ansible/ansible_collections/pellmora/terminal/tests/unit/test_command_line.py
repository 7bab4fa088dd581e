"""The cli's command line and standard input, per host and per target."""

import pytest

from conftest import document, line, reply

CLI = "/opt/pellmora/pellmora-cli"
WIN_CLI = "C:\\Pellmora\\pellmora-cli.exe"
WRITE = ["write", "--json", "--file", "-"]


@pytest.mark.parametrize("args, check, diff, argv", [
    (dict(tcp="127.0.0.71:47320"), False, False, ["--tcp=127.0.0.71:47320"] + WRITE),
    (dict(tcp="127.0.0.71"), True, False, ["--tcp=127.0.0.71"] + WRITE + ["--check"]),
    (dict(tcp="127.0.0.71"), False, True, ["--tcp=127.0.0.71"] + WRITE + ["--diff"]),
    (dict(tcp="127.0.0.71"), True, True, ["--tcp=127.0.0.71"] + WRITE + ["--check", "--diff"]),
    (dict(serial="/dev/ttyUSB0"), False, False, ["--serial=/dev/ttyUSB0", "--device-id=1", "--baud=115200"] + WRITE),
    (dict(serial="/dev/ttyS1", device_id="7", baud=9600, timeout=1500, library="/opt/lib/libalt.so"), False, False,
     ["--serial=/dev/ttyS1", "--device-id=7", "--baud=9600", "--timeout=1500", "--library=/opt/lib/libalt.so"] + WRITE),
    # A value starting with "-" stays the option's value.
    (dict(tcp="--show-secrets"), False, False, ["--tcp=--show-secrets"] + WRITE),
])
def test_options_runs_the_command_module_on_a_linux_host(run_action, args, check, diff, argv):
    doc = document("write", [line("APN")], check=check)
    result, host = run_action("options", dict(args, cli=CLI, options={"APN": "web", "ModemPassword": "s3c"}),
                              [reply(0, doc)], check=check, diff=diff)
    assert not result.get("failed"), result
    [(name, module_args)] = host.calls
    assert name == "ansible.builtin.command"
    assert module_args == dict(argv=[CLI] + argv, stdin="APN=web\nModemPassword=s3c\n", stdin_add_newline=False)


@pytest.mark.parametrize("shell", ["powershell", "cmd"])
def test_options_runs_win_command_with_the_same_argv_on_a_windows_host(run_action, shell):
    doc = document("write", [line("APN")], check=False)
    result, host = run_action("options", dict(tcp="127.0.0.71", cli=WIN_CLI, options={"APN": "web", "Count": 10}),
                              [reply(0, doc)], shell=shell)
    assert not result.get("failed"), result
    assert host.calls == [("ansible.windows.win_command",
                           dict(argv=[WIN_CLI, "--tcp=127.0.0.71"] + WRITE, stdin="APN=web\nCount=10\n"))]


@pytest.mark.parametrize("shell, module", [("sh", "ansible.builtin.command"), ("powershell", "ansible.windows.win_command")])
def test_info_and_restart_take_no_stdin_and_end_the_cli_options_before_names(run_action, shell, module):
    doc = document("read", [line("-x", "ok", value="1"), line("APN", "ok", value="web")])
    result, host = run_action("options_info", dict(tcp="127.0.0.71", names=["-x", "APN"]), [reply(0, doc)], shell=shell)
    assert result["options"] == {"-x": "1", "APN": "web"}
    assert host.calls == [(module, dict(argv=["pellmora-cli", "--tcp=127.0.0.71", "read", "--json", "--", "-x", "APN"]))]

    result, host = run_action("restart", dict(serial="COM3", device_id=2), [reply(0, document("restart", changed=True))], shell=shell)
    assert result["changed"] is True
    assert host.calls == [(module, dict(argv=["pellmora-cli", "--serial=COM3", "--device-id=2", "--baud=115200", "restart", "--json"]))]


def test_terminals_get_one_run_each_in_turn_and_a_failure_does_not_stop_the_rest(run_action):
    replies = [
        reply(0, document("write", [line("APN", changed=True)], device="127.0.0.71:47320", check=False)),
        reply(3, document("write", [], device="127.0.0.72:47320", result="connection-failed", error="can not connect with device", check=False),
              "127.0.0.72:47320: can not connect with device"),
        reply(0, document("write", [line("APN")], device="COM3 device 4 at 9600", check=False)),
    ]
    terminals = [dict(tcp="127.0.0.71:47320"), dict(tcp="127.0.0.72:47320"), dict(serial="COM3", device_id=4, baud=9600)]
    result, host = run_action("options", dict(terminals=terminals, options={"APN": "web"}), replies)
    assert [call[1]["argv"][1:-4] for call in host.calls] == [
        ["--tcp=127.0.0.71:47320"], ["--tcp=127.0.0.72:47320"], ["--serial=COM3", "--device-id=4", "--baud=9600"]]
    assert result["failed"] is True and result["changed"] is True and result["rc"] == 3
    assert result["msg"] == "127.0.0.72:47320: can not connect with device"
    assert [(t["device"], t["result"], t["changed"], t["rc"]) for t in result["terminals"]] == [
        ("127.0.0.71:47320", "ok", True, 0), ("127.0.0.72:47320", "connection-failed", False, 3), ("COM3 device 4 at 9600", "ok", False, 0)]


@pytest.mark.parametrize("args, msg", [
    (dict(), "one of the following is required: tcp, serial, terminals"),
    (dict(tcp="127.0.0.71", serial="COM3"), "parameters are mutually exclusive: tcp|serial|terminals"),
    (dict(terminals=[dict(tcp="127.0.0.71", serial="COM3")]), "parameters are mutually exclusive: tcp|serial"),
    (dict(terminals=[]), "terminals is empty"),
    (dict(tcp="127.0.0.71", timeout="soon"), "timeout"),
])
def test_a_target_that_is_not_exactly_one_terminal_is_refused_before_anything_runs(run_action, args, msg):
    result, host = run_action("restart", args)
    assert result["failed"] is True and msg in result["msg"]
    assert host.calls == []


def test_restart_in_check_mode_sends_nothing_and_would_change(run_action):
    result, host = run_action("restart", dict(tcp="127.0.0.71"), check=True)
    assert result["changed"] is True and not result.get("failed")
    assert host.calls == []


def test_the_sub_module_runs_outside_check_mode_and_logs_nothing_on_the_host(run_action):
    from ansible_collections.pellmora.terminal.plugins.action.options import ActionModule
    from unittest import mock
    task = mock.MagicMock(check_mode=True, no_log=False, diff=False)
    action = ActionModule(task, mock.MagicMock(socket_path=None), mock.MagicMock(), mock.MagicMock(), mock.MagicMock(), mock.MagicMock())
    module_args = dict(argv=["pellmora-cli"])
    action._update_module_args("ansible.builtin.command", module_args, {})
    assert module_args["_ansible_check_mode"] is False
    assert module_args["_ansible_no_log"] is True
