"""The result of a run, from the cli's exit status and what it printed."""

import json

import pytest

from conftest import document, line, reply

TCP = dict(tcp="127.0.0.71:47320")
OPTIONS = dict(TCP, options={"APN": "web"})

WRITTEN = document("write", [line("APN", changed=True)], check=False)
HELD = document("write", [line("APN")], check=False)
MISMATCH = document("write", [line("APN", "mismatch", True, error='accepted, but wrote "web" and read back "we"')],
                    result="verification-failed", error="APN: read back a different value", check=False)
REFUSED = document("write", [line("APN", "refused", error="the device did not take the write")],
                   result="verification-failed", error="APN: refused", check=False)
LOST = document("write", [line("APN", "not-written", error="the connection was lost before the first line")],
                result="connection-failed", error="connection lost before the first line", check=False)
STOPPED = document("write", [line("APN", "not-written", error="stopped by request")], result="stopped", check=False)


@pytest.mark.parametrize("rc, stdout, stderr, failed, changed, msg", [
    (0, WRITTEN, "", False, True, None),
    (0, HELD, "", False, False, None),
    (2, "", "pellmora-cli: standard input:1: not an option line NAME=VALUE: \"APN\"", True, False,
     "pellmora-cli: standard input:1: not an option line NAME=VALUE: \"APN\""),
    (3, LOST, "127.0.0.71:47320: APN: not written: the connection was lost before the first line", True, False,
     "127.0.0.71:47320: APN: not written: the connection was lost before the first line"),
    (4, MISMATCH, "127.0.0.71:47320: APN: accepted, but wrote \"web\" and read back \"we\" (changed)", True, True,
     "127.0.0.71:47320: APN: accepted, but wrote \"web\" and read back \"we\" (changed)"),
    (4, REFUSED, "", True, False, "pellmora-cli exited with status 4: APN: refused"),
    (5, STOPPED, "127.0.0.71:47320: APN: not written: stopped by request", True, False, "stopped by request"),
    (6, "", "pellmora-cli: cannot load the device library", True, False, "pellmora-cli: cannot load the device library"),
    (7, HELD, "pellmora-cli: report.csv: cannot be written", True, False, "report.csv: cannot be written"),
    # No document where one belongs.
    (0, "", "", True, False, "printed no valid JSON document: the standard output was empty"),
    (0, '{"schema": "pellmora-cli", "version": 1,', "", True, False, "the standard output is not JSON"),
    (4, "127.0.0.71:47320: APN: refused", "", True, False, "standard output: 127.0.0.71:47320: APN: refused"),
    (3, "", "", True, False, "pellmora-cli exited with status 3 and printed nothing"),
    (0, document("write", [line("APN")], schema="other-tool", check=False), "", True, False, 'schema is "other-tool"'),
    (0, document("read", [line("APN", "ok", value="web")]), "", True, False, 'of the command "read", not write'),
    (0, document("write", [line("APN")], version=0, check=False), "", True, False, "version is 0"),
    (0, '[{"schema": "pellmora-cli"}]', "", True, False, "not a JSON object"),
    (0, json.dumps(dict(schema="pellmora-cli", version=1, command="write", check=False, devices=[])), "", True, False,
     "exactly one device"),
    # A newer version only adds fields: read the same way.
    (0, document("write", [line("APN", changed=True, attempt_ms=12)], version=3, check=False, host="pc-1"), "", False, True, None),
    # Exit status 0 but a device or line that did not take is never ok.
    (0, MISMATCH, "", True, True, "exited with status 0 but reported verification-failed: APN: read back a different value"),
    (0, document("write", [line("APN", "not-verified", True)], check=False), "", True, True, "these lines did not take: APN"),
], ids=["written", "held", "bad-input", "lost", "mismatch", "refused-no-stderr", "stopped", "no-library", "status-7",
        "empty", "cut-json", "text-not-json", "nothing-at-all", "other-schema", "other-command", "version-0", "not-an-object",
        "no-device", "newer-version", "mismatch-exit-0", "not-verified-exit-0"])
def test_options_result_from_exit_status_and_document(run_action, rc, stdout, stderr, failed, changed, msg):
    result, _ = run_action("options", OPTIONS, [reply(rc, stdout, stderr)])
    assert bool(result.get("failed")) is failed, result
    assert result["changed"] is changed
    assert result["rc"] == rc
    if msg is None:
        assert "msg" not in result
    else:
        assert msg in result["msg"]
    [terminal] = result["terminals"]
    assert terminal["rc"] == rc
    assert "invocation" not in json.dumps(result) and "echoed stdin" not in json.dumps(result)


def test_a_document_that_is_not_one_quotes_the_start_of_both_outputs(run_action):
    stdout = "x" * 5000
    result, _ = run_action("options", OPTIONS, [reply(0, stdout, "first\nsecond")])
    assert "standard output starts: " + "x" * 300 + " ... (cut: the first 300 of 5000 characters)" in result["msg"]
    assert "error output: first\nsecond" in result["msg"]
    assert result["terminals"] == [dict(device="127.0.0.71:47320", result="failed", changed=False, error=result["msg"], lines=[], rc=0)]


@pytest.mark.parametrize("check, doc_check", [(True, False), (False, True), (True, None)])
def test_a_document_whose_check_differs_from_the_run_is_not_trusted(run_action, check, doc_check):
    head = {} if doc_check is None else dict(check=doc_check)
    result, _ = run_action("options", OPTIONS, [reply(0, document("write", [line("APN", "unchanged")], **head))], check=check)
    assert result["failed"] is True and "printed no valid JSON document" in result["msg"]


def test_a_cli_that_cannot_be_run_fails_with_the_module_message(run_action):
    result, _ = run_action("options", OPTIONS, [reply(2, msg="[Errno 2] No such file or directory: b'pellmora-cli'")])
    assert result["failed"] is True and result["rc"] == 2
    assert result["msg"] == "[Errno 2] No such file or directory: b'pellmora-cli'"
    module_failure = dict(failed=True, msg="MODULE FAILURE", module_stderr="/usr/bin/python3: not found")
    result, _ = run_action("options", OPTIONS, [module_failure])
    assert result["failed"] is True and result["rc"] == 1
    assert result["msg"] == "MODULE FAILURE\n/usr/bin/python3: not found"


@pytest.mark.parametrize("rc, stdout, stderr, failed, options", [
    (0, document("read", [line("APN", "ok", value="web"), line("Note", "ok", value="")]), "", False, {"APN": "web", "Note": ""}),
    (4, document("read", [line("APN", "ok", value="web"), line("Pin", "not-read", error="the device answered the read with 4003 (no such option)")],
                 result="read-failed", error="Pin: not read"),
     "127.0.0.71:47320: Pin: the device answered the read with 4003 (no such option)", True, {"APN": "web"}),
    (3, document("read", [], result="connection-failed", error="can not connect with device"), "127.0.0.71:47320: can not connect with device",
     True, {}),
    (0, "not json", "", True, {}),
], ids=["read", "not-held", "no-connection", "no-document"])
def test_options_info_returns_what_was_read_whole_and_fails_on_the_rest(run_action, rc, stdout, stderr, failed, options):
    result, _ = run_action("options_info", dict(TCP, names=["APN", "Pin"]), [reply(rc, stdout, stderr)])
    assert bool(result.get("failed")) is failed
    assert result["changed"] is False
    assert result["options"] == options
    assert result["rc"] == rc
    if stderr:
        assert result["msg"] == stderr


def test_options_info_on_terminals_gives_each_device_its_options(run_action):
    replies = [reply(0, document("read", [line("APN", "ok", value="a")], device="127.0.0.71:47320")),
               reply(0, document("read", [line("APN", "ok", value="b")], device="COM3 device 1 at 115200"))]
    result, _ = run_action("options_info", dict(terminals=[TCP, dict(serial="COM3")], names=["APN"]), replies)
    assert "options" not in result
    assert result["terminals"] == [dict(device="127.0.0.71:47320", options={"APN": "a"}),
                                   dict(device="COM3 device 1 at 115200", options={"APN": "b"})]


@pytest.mark.parametrize("rc, stdout, failed, changed", [
    (0, document("restart", changed=True), False, True),
    (3, document("restart", result="connection-failed", error="can not connect with device", changed=False), True, False),
    (0, document("write", changed=True, check=False), True, False),
], ids=["requested", "no-connection", "other-command"])
def test_restart_changes_when_the_restart_was_requested(run_action, rc, stdout, failed, changed):
    result, _ = run_action("restart", TCP, [reply(rc, stdout)])
    assert bool(result.get("failed")) is failed and result["changed"] is changed


@pytest.mark.parametrize("rc, lines, failed, changed", [
    (0, [line("APN", "would-change", True, before="cmnet", after="web"), line("Note", "unchanged")], False, True),
    (0, [line("APN", "unchanged"), line("Note", "unchanged")], False, False),
    (4, [line("APN", "would-change", True), line("Note", "not-read", error="the read was not answered")], True, True),
], ids=["would-change", "nothing-to-change", "not-read"])
def test_check_mode_changes_when_a_write_would_and_fails_on_a_line_not_read(run_action, rc, lines, failed, changed):
    doc = document("write", lines, check=True, result="ok" if rc == 0 else "verification-failed")
    result, host = run_action("options", dict(OPTIONS, options={"APN": "web", "Note": "x"}), [reply(rc, doc)], check=True)
    assert "--check" in host.calls[0][1]["argv"]
    assert bool(result.get("failed")) is failed and result["changed"] is changed
