"""Diffs, and secret values kept out of every result."""

import json

import pytest

from conftest import document, line, reply

TCP = dict(tcp="127.0.0.71:47320")
SECRET = "Sup3r-s3cret"
OLD_SECRET = "old-pass-77"


def test_the_diff_lists_each_changed_terminal_with_its_changed_lines(run_action):
    lines = [
        line("APN", changed=True, before="cmnet", after="web"),
        line("Note", before="same", after="same"),
        line("ModemPassword", changed=True, before="********", after="********"),
        line("Pin", changed=True, before=None, after="1234"),
    ]
    replies = [reply(0, document("write", lines, check=False)),
               reply(0, document("write", [line("APN")], device="127.0.0.72:47320", check=False))]
    options = {"APN": "web", "ModemPassword": SECRET, "Pin": "1234"}
    result, _ = run_action("options", dict(terminals=[TCP, dict(tcp="127.0.0.72:47320")], options=options), replies, diff=True)
    assert result["diff"] == [dict(before_header="127.0.0.71:47320", after_header="127.0.0.71:47320",
                                   before="APN=cmnet\nModemPassword=********\n",
                                   after="APN=web\nModemPassword=******** (changed)\nPin=1234\n")]


def test_no_diff_outside_diff_mode(run_action):
    result, _ = run_action("options", dict(TCP, options={"APN": "web"}), [reply(0, document("write", [line("APN", changed=True)], check=False))])
    assert "diff" not in result


# A cli that misbehaves: it shows the secrets it was given and the one the
# device held, in every place a value or a message can stand.
LEAKY_LINES = [
    line("ModemPassword", "mismatch", True, before=OLD_SECRET, after=SECRET, before_hex=OLD_SECRET.encode().hex(), value=SECRET,
         error='accepted, but wrote "%s" and read back "%s"' % (SECRET, OLD_SECRET)),
    line("APN", "verified", True, before="cmnet", after="web", note="set beside " + SECRET),
]
LEAKY_STDERR = '127.0.0.71:47320: ModemPassword: accepted, but wrote "%s" and read back "%s" (changed)\nsaw %s' % (SECRET, OLD_SECRET, SECRET)


@pytest.mark.parametrize("rc, stdout", [
    (4, document("write", LEAKY_LINES, result="verification-failed", error="ModemPassword: " + SECRET, check=False)),
    (0, "not a document: ModemPassword=" + SECRET),
    (0, document("write", LEAKY_LINES, schema="other " + SECRET, check=False)),
], ids=["document", "no-document", "other-schema"])
def test_no_secret_value_reaches_the_result_even_from_a_leaky_cli(run_action, rc, stdout):
    options = {"ModemPassword": SECRET, "APN": "web"}
    result, _ = run_action("options", dict(TCP, options=options), [reply(rc, stdout, LEAKY_STDERR)], diff=True)
    assert result["failed"] is True
    text = json.dumps(result)
    assert SECRET not in text and OLD_SECRET not in text
    assert SECRET.encode().hex() not in text and OLD_SECRET.encode().hex() not in text


def test_secret_lines_keep_what_tells_no_value(run_action):
    result, _ = run_action("options", dict(TCP, options={"ModemPassword": SECRET}),
                           [reply(4, document("write", LEAKY_LINES[:1], result="verification-failed", check=False), LEAKY_STDERR)], diff=True)
    [secret_line] = result["terminals"][0]["lines"]
    assert secret_line == dict(name="ModemPassword", result="mismatch", changed=True, before="********", after="********",
                               before_hex="********", value="********",
                               error='accepted, but wrote "********" and read back "********"')
    assert result["diff"][0]["before"] == "ModemPassword=********\n"


@pytest.mark.parametrize("names", [["ModemPassword", "APN"], ["Key3Str"], ["WPAPSK", "Key1Str", "Key2Str", "Key4Str"]])
def test_options_info_masks_secret_values_read(run_action, names):
    values = dict((name, "%s-%s" % (SECRET, name)) for name in names)
    doc = document("read", [line(name, "ok", value=value) for name, value in values.items()])
    result, _ = run_action("options_info", dict(TCP, names=names), [reply(0, doc, "echo " + " ".join(values.values()))])
    assert result["options"] == dict((name, "********" if name != "APN" else values[name]) for name in names)
    assert "_ansible_no_log" not in result
    text = json.dumps(result)
    assert all(value not in text for name, value in values.items() if name != "APN")


def test_options_info_shows_secrets_when_asked_and_marks_the_result_no_log(run_action):
    doc = document("read", [line("ModemPassword", "ok", value=SECRET)])
    result, _ = run_action("options_info", dict(TCP, names=["ModemPassword"], show_secrets=True), [reply(0, doc)])
    assert result["options"] == {"ModemPassword": SECRET}
    assert result["_ansible_no_log"] is True


def test_a_read_that_quotes_a_cut_secret_masks_it(run_action):
    error = 'the read filled the 200-byte read buffer, so the value may be cut: "%s"' % SECRET
    doc = document("read", [line("WPAPSK", "not-read", error=error)], result="read-failed", error="WPAPSK: not read")
    result, _ = run_action("options_info", dict(TCP, names=["WPAPSK"]), [reply(4, doc, "127.0.0.71:47320: WPAPSK: " + error)])
    assert result["failed"] is True
    assert SECRET not in json.dumps(result)
    assert result["msg"] == '127.0.0.71:47320: WPAPSK: the read filled the 200-byte read buffer, so the value may be cut: "********"'


def test_a_masked_result_keeps_its_numbers_and_booleans(run_action):
    # A secret that reads like a status must not turn rc or changed into text.
    doc = document("write", [line("ModemPassword", changed=True), line("Retries", changed=True)], check=False)
    result, _ = run_action("options", dict(TCP, options={"ModemPassword": "0", "Retries": 0}), [reply(0, doc)])
    assert result["rc"] == 0 and result["changed"] is True and result["terminals"][0]["changed"] is True
