"""Options and names refused before anything runs."""

import json

import pytest

from conftest import reply, document, line

TCP = dict(tcp="127.0.0.71:47320")
SECRET = "Sup3r-s3cret"


@pytest.mark.parametrize("options, msg", [
    ({}, "options is empty"),
    ({"APN": True}, "the value of option APN is a bool"),
    ({"APN": None}, "the value of option APN is a null"),
    ({"APN": 1.5}, "the value of option APN is a float"),
    ({"APN": ["a"]}, "the value of option APN is a list"),
    ({"APN": {"a": 1}}, "the value of option APN is a dict"),
    ({"ModemPassword": SECRET + "\n~MODEM=0"}, "the value of option ModemPassword holds a line feed"),
    ({"ModemPassword": SECRET + "\r"}, "the value of option ModemPassword holds a carriage return"),
    ({"ModemPassword": SECRET + "\0"}, "the value of option ModemPassword holds a NUL byte"),
    ({"APN=x": "web"}, "option name 'APN=x' holds \"=\""),
    ({"#APN": "web"}, "option name '#APN' starts with \"#\""),
    ({"A\nPN": "web"}, "holds a line feed"),
    ({"": "web"}, "is not a non-empty string"),
    ({5: "web"}, "option name 5 is not a non-empty string"),
    ("APN", "options"),
])
def test_options_refuses_what_no_option_line_can_carry(run_action, options, msg):
    # A good secret beside the bad line: no message may quote it either.
    args = dict(TCP, options={**{"ModemPassword": SECRET}, **options} if isinstance(options, dict) and options else options)
    result, host = run_action("options", args)
    assert result["failed"] is True
    assert msg in result["msg"]
    assert host.calls == []
    assert SECRET not in json.dumps(result)


@pytest.mark.parametrize("names, msg", [
    ([], "names is empty"),
    (["APN=x"], "holds \"=\""),
    (["#APN"], "starts with \"#\""),
    (["AP\rN"], "holds a carriage return"),
])
def test_options_info_refuses_names_no_read_can_take(run_action, names, msg):
    result, host = run_action("options_info", dict(TCP, names=names))
    assert result["failed"] is True and msg in result["msg"]
    assert host.calls == []


@pytest.mark.parametrize("value, text", [("web", "web"), (42, "42"), (-3, "-3"), ("  blanks # kept \\ ", "  blanks # kept \\ "), ("", ""),
                                         ("caf\u00e9", "caf\u00e9")])
def test_strings_and_integers_are_taken_as_text_exactly(run_action, value, text):
    _, host = run_action("options", dict(TCP, options={"Note": value}), [reply(0, document("write", [line("Note")], check=False))])
    assert host.calls[0][1]["stdin"] == "Note=%s\n" % text
