"""The options whose values are secrets, and keeping them out of results.

The list mirrors the one pellmora-cli masks (device/secrets.cpp): a name is
secret when it matches exactly.
"""

import re

SECRET_OPTIONS = frozenset(("ModemPassword", "WPAPSK", "Key1Str", "Key2Str", "Key3Str", "Key4Str"))

# What stands in for a secret value, whatever its length, as the cli prints it.
MASK = "********"

# A LINE's fields that never carry a value; every other field of a secret
# line (value, before, after, their _hex twins, fields a later version adds)
# is masked.
_VALUE_FREE_FIELDS = frozenset(("name", "name_hex", "result", "changed", "error"))

# The cli quotes a value in a message between double quotes, with \" inside.
_QUOTED = re.compile(r'"(?:[^"\\]|\\.)*"')


def is_secret(name):
    return name in SECRET_OPTIONS


def mask_quoted(text):
    """Masks every quoted value of a message."""
    return _QUOTED.sub('"' + MASK + '"', text)


def mask_line(line):
    """A copy of a LINE object with a secret option's values masked.

    A null before (the device did not hold the option) stays null: it tells
    nothing about the value.
    """
    if not isinstance(line, dict) or not is_secret(line.get("name")):
        return line
    masked = {}
    for key, value in line.items():
        if key == "error" and isinstance(value, str):
            masked[key] = mask_quoted(value)
        elif key in _VALUE_FREE_FIELDS or value is None:
            masked[key] = value
        else:
            masked[key] = MASK
    return masked


def mask_message_line(text):
    """Masks the quoted values of a message line that names a secret option."""
    if any(name + ":" in text for name in SECRET_OPTIONS):
        return mask_quoted(text)
    return text


def scrub(value, secrets):
    """A copy of a result with every known secret value cut out of its texts.

    Only strings change: Ansible's remove_values would also turn a number or
    a boolean that equals a secret into a string, and a result whose rc or
    changed became text would mislead every playbook that reads it.
    """
    secrets = sorted((s for s in secrets if s), key=len, reverse=True)
    if not secrets:
        return value
    return _scrub(value, secrets)


def _scrub(value, secrets):
    if isinstance(value, str):
        for secret in secrets:
            value = value.replace(secret, MASK)
        return value
    if isinstance(value, dict):
        return {key: _scrub(item, secrets) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [_scrub(item, secrets) for item in value]
    return value
