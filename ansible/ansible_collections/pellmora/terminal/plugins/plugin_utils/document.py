"""Reading the one JSON document pellmora-cli prints with --json."""

import json

SCHEMA = "pellmora-cli"

# How much of an output a message quotes when the document is not valid.
_QUOTE_LIMIT = 300


class InvalidDocument(ValueError):
    pass


def _require(condition, why):
    if not condition:
        raise InvalidDocument(why)


def device_of(stdout, command):
    """The one DEVICE object of a one-device command's document.

    Later versions of the schema only add fields, so a newer version is
    read the same way; a document of another schema or command is refused.
    """
    _require(stdout.strip() != "", "the standard output was empty")
    try:
        document = json.loads(stdout)
    except ValueError as e:
        raise InvalidDocument("the standard output is not JSON (%s)" % e)
    _require(isinstance(document, dict), "the document is not a JSON object")
    _require(document.get("schema") == SCHEMA, "the document's schema is %s, not %s" % (json.dumps(document.get("schema")), SCHEMA))
    version = document.get("version")
    _require(isinstance(version, int) and not isinstance(version, bool) and version >= 1, "the document's version is %s" % json.dumps(version))
    _require(document.get("command") == command, "the document is of the command %s, not %s" % (json.dumps(document.get("command")), command))
    devices = document.get("devices")
    _require(isinstance(devices, list) and len(devices) == 1, "the document does not hold exactly one device")
    device = devices[0]
    _require(isinstance(device, dict), "the document's device is not a JSON object")
    _require(isinstance(device.get("device"), str), "the device has no name")
    _require(isinstance(device.get("result"), str), "the device has no result")
    _require(isinstance(device.get("changed"), bool), "the device does not say whether it changed")
    lines = device.get("lines")
    _require(isinstance(lines, list) and all(isinstance(line, dict) and isinstance(line.get("name"), str) for line in lines),
             "the device's lines are not a list of named lines")
    return document, device


def quote_start(label, text):
    """The start of an output, for a message about a run that went wrong."""
    text = text.strip()
    if not text:
        return "%s: (empty)" % label
    if len(text) > _QUOTE_LIMIT:
        return "%s starts: %s ... (cut: the first %d of %d characters)" % (label, text[:_QUOTE_LIMIT], _QUOTE_LIMIT, len(text))
    return "%s: %s" % (label, text)
